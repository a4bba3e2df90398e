#pragma once

#include "chat/Message.h"
#include "utils/DateTimeFormatter.h"

#include <QFont>
#include <QCache>
#include <QHash>
#include <QStaticText>
#include <QTextDocument>
#include <QTextLayout>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <memory>

class QPainter;
class User;

// The cell of one chat message, reused for every row: the list hands it a message (setData),
// then asks it for the row's height at a width or has it paint the row. A row shows a header
// (the sender's picture, nickname and time) at the first message of a run by one sender; a
// system message (join, leave) never has one. The text of a text-flow message is the client's
// markup, converted by the markup converter; any other text is drawn as plain text.
class ChatMessageRenderer : public QObject
{
    Q_OBJECT
public:
    enum class State { Normal, Hovered, Down, Selected };

    static constexpr int PADDING = 6;
    static constexpr int HEADER_HEIGHT = 26;
    static constexpr int AVATAR_SIZE = 22;
    static constexpr int TEXT_INDENT = 30; // the text lines up with the nickname

    explicit ChatMessageRenderer(QObject* parent = nullptr);

    // Takes the message unless it is the one held (then nothing happens).
    void setData(const MessagePtr& message);
    const MessagePtr& messageData() const { return _messageData; }
    bool isSystemMessage() const { return _isSystemMessage; }
    bool showMessageHeader() const { return _showMessageHeader; }
    // The Qt rich text of a text-flow message; empty for any other.
    const QString& textFlow() const { return _textFlow; }
    // The message's time as the row shows it.
    QString timeText() const;

    // The header's picture: avatar_Unknown without a user, the picture at a non-empty
    // avatarURL, else avatar_Default.
    static QPixmap getAvatar(const User* user);

    int heightFor(int width) const;
    void paint(QPainter& painter, const QRect& rect, State state) const;

    const QFont& textFont() const { return _textFont; }

Q_SIGNALS:
    void dataChanged(const MessagePtr& oldMessage, const MessagePtr& newMessage);

private:
    // The laid-out texts of the held message at a row width, kept for the rows seen lately
    // (laying text out costs more than drawing it).
    struct RowText
    {
        std::weak_ptr<Message> message;
        int width = -1;
        QString text;
        bool header = false;
        int textHeight = 0;
        std::unique_ptr<QTextLayout> layout;
        std::unique_ptr<QTextDocument> document;
        QStaticText nickname;
        QStaticText time;
        int timeWidth = 0;
    };
    const RowText& rowText(int width) const;
    QRect textRect(const QRect& row) const;
    QPixmap smallAvatar(const QPixmap& picture) const;

    MessagePtr _messageData;
    bool _isSystemMessage = false;
    bool _showMessageHeader = false;
    QString _textFlow;
    DateTimeFormatter _clockFormatter;
    QFont _textFont;
    QFont _nicknameFont;
    QFont _timeFont;
    mutable QHash<qint64, QPixmap> _smallAvatars;
    mutable QCache<const Message*, RowText> _rowTexts{600};
};

#include "ui/ObservableListModel.h"

#include <QAbstractItemDelegate>

using ChatMessagesModel = ObservableListModel<MessagePtr>;

// Hands the rows of a ChatMessagesModel to one ChatMessageRenderer, which measures and paints
// them. The cell keeps no row between uses, so a row is always drawn from its record as it
// stands (a message whose predecessor went shows its header from then on).
class ChatMessageDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit ChatMessageDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    ChatMessageRenderer& renderer() const { return *_renderer; }

private:
    static MessagePtr messageAt(const QModelIndex& index);
    ChatMessageRenderer* _renderer;
};
