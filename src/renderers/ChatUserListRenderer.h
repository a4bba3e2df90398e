#pragma once

#include "data/User.h"
#include "ui/ObservableListModel.h"

#include <QAbstractItemDelegate>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QVariant>

class QPainter;

// Rows hand their user over as a QVariant.
Q_DECLARE_METATYPE(UserPtr)

// The cell of one chat room member, reused for every row: picture and nickname; the selected
// row shows a highlight.
class ChatUserListRenderer : public QObject
{
    Q_OBJECT
public:
    enum class State { Normal, Hovered, Down, Selected };
    static constexpr int ROW_HEIGHT = 40;
    static constexpr int AVATAR_SIZE = 28;

    explicit ChatUserListRenderer(QObject* parent = nullptr);

    // Takes the value unless it is the one held: a UserPtr, or none for anything else.
    void setData(const QVariant& value);
    const QVariant& data() const { return _data; }
    const UserPtr& userData() const { return _userData; }

    static QPixmap getAvatar(const User* user);

    void paint(QPainter& painter, const QRect& rect, State state) const;

Q_SIGNALS:
    void dataChanged(const QVariant& oldValue, const QVariant& newValue);

private:
    QVariant _data;
    UserPtr _userData;
    QFont _font;
};

using ChatUsersModel = ObservableListModel<UserPtr>;

// Hands the rows of a ChatUsersModel to one ChatUserListRenderer.
class ChatUserListDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit ChatUserListDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    ChatUserListRenderer& renderer() const { return *_renderer; }

private:
    ChatUserListRenderer* _renderer;
};
