/*
 * Shows one chat room and sends what is typed into it. Binding a room points the list model at the
 * room's own messages, so no copy is made here. Typed text passes the filter on each edit and once
 * more in sendCurrentMessage, which hands it to the chat controller and does not add it to the
 * list itself. The destructor lets go of the room's messages before the child widgets are torn
 * down.
 */
#include "panels/MainChatRoomPanel.h"

#include "chat/ChatRoom.h"
#include "components/AvatarLoader.h"
#include "components/ChatMessagesList.h"
#include "controllers/ChatController.h"
#include "data/Globals.h"
#include "renderers/ChatMessageRenderer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// Repairs the text in place and always answers Acceptable; QLineEdit emits returnPressed only for
// acceptable input, so another answer could block Enter. For a, tab, b with the cursor at 3, the
// tab is dropped, the text becomes ab and the cursor moves to 2.
QValidator::State ChatInputFilter::validate(QString& input, int& pos) const
{
    qsizetype removedBeforeCursor = 0;
    QString kept;
    kept.reserve(input.size());
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (input.at(i).unicode() < 0x20) {
            // Only characters dropped left of the cursor shift it.
            if (i < pos)
                ++removedBeforeCursor;
            continue;
        }
        kept += input.at(i);
    }
    // Written back only when something was dropped, so ordinary edits leave text and cursor
    // untouched.
    if (kept.size() != input.size()) {
        input = kept;
        pos = int(std::max<qsizetype>(0, pos - removedBeforeCursor));
    }
    return Acceptable;
}

MainChatRoomPanel::MainChatRoomPanel(QWidget* parent) : VtPanel(Binds::ChatRoomData, parent)
{
    setObjectName(QStringLiteral("mainChatRoomPanel"));
    setShowInTabBar(false);
    setTitle(QStringLiteral("Chat"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 14);
    column->setSpacing(10);
    _titleDisplay = new QLabel(this);
    _titleDisplay->setObjectName(QStringLiteral("titleDisplay"));
    // Room names are shown literally, even where they contain markup.
    _titleDisplay->setTextFormat(Qt::PlainText);
    _titleDisplay->setStyleSheet(QStringLiteral("QLabel { color: #CFD530; font-size: 20px; font-weight: bold; }"));
    column->addWidget(_titleDisplay);

    _messages = new ChatMessagesModel(this);
    _delegate = new ChatMessageDelegate(this);
    _messagesList = new ChatMessagesList(this);
    _messagesList->setItemDelegate(_delegate);
    _messagesList->setModel(_messages);
    _messagesList->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: #2E2E2E; width: 10px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: #6A6A6A; border-radius: 4px; min-height: 30px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"));
    column->addWidget(_messagesList, 1);
    // A picture that arrives repaints the rows that show it.
    connect(AvatarLoader::instance(), &AvatarLoader::pictureReady, _messagesList->viewport(), qOverload<>(&QWidget::update));

    auto* inputRow = new QHBoxLayout;
    inputRow->setSpacing(8);
    _messageInput = new QLineEdit(this);
    _messageInput->setObjectName(QStringLiteral("messageInput"));
    _messageInput->setMaxLength(MAX_MESSAGE_LENGTH);
    _messageInput->setValidator(new ChatInputFilter(_messageInput));
    _messageInput->setFixedHeight(36);
    _messageInput->setStyleSheet(QStringLiteral("QLineEdit { color: #ECECEC; background: #2A2A2A; border: 1px solid #555555;"
                                                " border-radius: 4px; padding: 0 8px; font-size: 14px; }"
                                                "QLineEdit:focus { border-color: #CFD530; }"
                                                "QLineEdit:disabled { color: #777777; background: #303030; }"));
    auto* send = new QPushButton(QStringLiteral("Send"), this);
    send->setObjectName(QStringLiteral("sendMessageButton"));
    send->setFixedSize(90, 36);
    send->setStyleSheet(QStringLiteral("QPushButton { color: #2A2A2A; background: #CFD530; border: none; border-radius: 4px;"
                                       " font-size: 14px; font-weight: bold; } QPushButton:hover { background: #DDE340; }"
                                       "QPushButton:disabled { background: #6A6A6A; }"));
    _sendMessageButton = send;
    inputRow->addWidget(_messageInput, 1);
    inputRow->addWidget(send);
    column->addLayout(inputRow);

    connect(_messageInput, &QLineEdit::returnPressed, this, &MainChatRoomPanel::sendCurrentMessage);
    connect(_sendMessageButton, &QAbstractButton::clicked, this, &MainChatRoomPanel::sendCurrentMessage);
}

// The model is a child object, destroyed only in the base class destructors, when the room whose
// list it points to may be gone already. Detaching it here prevents a stale pointer.
MainChatRoomPanel::~MainChatRoomPanel()
{
    _messages->setList(nullptr);
}

// A null room detaches the list and brings back the panel's own title; a room without a name gets
// that title too. The view goes to the newest message after each binding.
void MainChatRoomPanel::bindChatRoomData(const std::shared_ptr<ChatRoom>& room)
{
    _messages->setList(room ? &room->messages() : nullptr);
    _titleDisplay->setText(room && !room->name().isEmpty() ? room->name() : title());
    _messagesList->scrolToBottom();
}

void MainChatRoomPanel::sendCurrentMessage()
{
    // What the input holds went through its filter, unless it was set from code.
    QString text = _messageInput->text();
    // validate needs a cursor to correct; the value is not used afterwards.
    int cursor = 0;
    ChatInputFilter().validate(text, cursor);
    const auto& room = chatRoomData();
    if (room && !text.trimmed().isEmpty()) {
        if (const auto chat = Globals::chatController())
            chat->addMessage(room, text);
    }
    _messageInput->clear();
}

void MainChatRoomPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x34, 0x34, 0x34)); // the background
}
