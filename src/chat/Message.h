#pragma once

#include "data/User.h"
#include "events/Observable.h"

#include <QDateTime>
#include <QString>
#include <memory>

class Message;
using MessagePtr = std::shared_ptr<Message>;

// One chat message. Messages of a room are linked to their neighbours so the message list can
// show a sender's header only at the first of a run. The room's list owns the messages; the
// links do not keep a message alive.
class Message : public Observable
{
public:
    explicit Message(QString text = QString(), UserPtr user = nullptr, QString messageID = QString(),
                     QDateTime timestamp = QDateTime(), int type = 0, bool isTextFlow = false);

    // For a text-flow message, rich-text markup.
    const QString& text() const { return _text; }
    void setText(QString value) { assign(QStringLiteral("text"), _text, std::move(value)); }

    // The sender; absent for a system message.
    const UserPtr& user() const { return _user; }
    void setUser(UserPtr value) { assign(QStringLiteral("user"), _user, std::move(value)); }

    const QString& messageID() const { return _messageID; }
    void setMessageID(QString value) { assign(QStringLiteral("messageID"), _messageID, std::move(value)); }

    // The local date and time the message was added; invalid when absent.
    const QDateTime& timestamp() const { return _timestamp; }
    void setTimestamp(QDateTime value) { assign(QStringLiteral("timestamp"), _timestamp, std::move(value)); }

    // A MessageType value.
    int type() const { return _type; }
    void setType(int value) { assign(QStringLiteral("type"), _type, value); }

    bool isTextFlow() const { return _isTextFlow; }
    void setIsTextFlow(bool value) { assign(QStringLiteral("isTextFlow"), _isTextFlow, value); }

    MessagePtr previousMessage() const { return _previousMessage.lock(); }
    void setPreviousMessage(const MessagePtr& value) { setLink(QStringLiteral("previousMessage"), _previousMessage, value); }

    MessagePtr nextMessage() const { return _nextMessage.lock(); }
    void setNextMessage(const MessagePtr& value) { setLink(QStringLiteral("nextMessage"), _nextMessage, value); }

private:
    void setLink(const QString& name, std::weak_ptr<Message>& link, const MessagePtr& value);

    QString _text;
    UserPtr _user;
    QString _messageID;
    QDateTime _timestamp;
    int _type = 0;
    bool _isTextFlow = false;
    std::weak_ptr<Message> _previousMessage;
    std::weak_ptr<Message> _nextMessage;
};
