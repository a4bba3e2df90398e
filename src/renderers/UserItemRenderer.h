#pragma once

#include "data/UserPtr.h"

#include <QPen>
#include <QPixmap>
#include <QStyledItemDelegate>

class QListView;
class SeatListModel;
class User;

// The seat card: one seat of a game that is still filling (the seated user, or an empty seat),
// painted for each row of a seat list. The row's index is the seat (0 White, 1 Black, 2 Green)
// and chooses the avatar's frame. Only the selected state changes the card's look.
class UserItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int WIDTH = 210;
    static constexpr int HEIGHT = 84;

    explicit UserItemRenderer(QObject* parent = nullptr);

    // avatar_Unknown for an empty seat, the picture at a non-empty avatarURL, else avatar_Default.
    static QPixmap getAvatar(const User* user);
    static QPen getAvatarStroke(int playerIndex);
    // The card's background colours (top, bottom) in a state.
    static QPair<QColor, QColor> gradientOf(bool selected);

    // Paints one card (the list's own hover and selection looks are never drawn behind it).
    static void paintCard(QPainter& painter, const QRect& rect, const User* user, int seat, bool selected);

    // A seat list over the model: the three cards side by side, no list highlight, repainted
    // when an avatar arrives.
    static QListView* makeSeatList(SeatListModel* model, QWidget* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
