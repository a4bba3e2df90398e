#pragma once

#include "panels/VtPanel.h"

#include <QValidator>

class ChatMessageDelegate;
class ChatMessagesList;
class QAbstractButton;
class QLabel;
class QLineEdit;
template <class T> class ObservableListModel;
class Message;

// The typed message loses every control character (U+0000 to U+001F): the input is a single
// line, and such characters have no business on the wire.
class ChatInputFilter : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// One chat room: its messages, newest at the bottom, and an input line with a send button.
// Serves as the main chat screen and as the chat page of the game side panel (which disables
// it while its game has no room). Enter or the button sends the typed text exactly as typed,
// unless it is blank; either way the input is emptied. The message is listed when the server
// sends it back. The input takes at most MAX_MESSAGE_LENGTH characters.
class MainChatRoomPanel : public VtPanel
{
    Q_OBJECT
public:
    static constexpr int MAX_MESSAGE_LENGTH = 1000;

    explicit MainChatRoomPanel(QWidget* parent = nullptr);
    ~MainChatRoomPanel() override;

    ChatMessagesList* messagesList() const { return _messagesList; }
    QLineEdit* messageInput() const { return _messageInput; }
    QAbstractButton* sendMessageButton() const { return _sendMessageButton; }
    QLabel* titleDisplay() const { return _titleDisplay; }

    void sendCurrentMessage();

protected:
    void bindChatRoomData(const std::shared_ptr<ChatRoom>& room) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ObservableListModel<std::shared_ptr<Message>>* _messages;
    ChatMessageDelegate* _delegate;
    ChatMessagesList* _messagesList;
    QLineEdit* _messageInput;
    QAbstractButton* _sendMessageButton;
    QLabel* _titleDisplay;
};
