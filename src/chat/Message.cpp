/*
 * Builds a message and changes its neighbour links, with a notification only when the neighbour
 * differs.
 */
#include "chat/Message.h"

Message::Message(QString text, UserPtr user, QString messageID, QDateTime timestamp, int type, bool isTextFlow)
    : _text(std::move(text)), _user(std::move(user)), _messageID(std::move(messageID)), _timestamp(std::move(timestamp)),
      _type(type), _isTextFlow(isTextFlow)
{
}

void Message::setLink(const QString& name, std::weak_ptr<Message>& link, const MessagePtr& value)
{
    // A neighbour that no longer exists reads as null here.
    MessagePtr old = link.lock();
    if (old == value)
        return;
    link = value;
    // Skips building the variants when nobody listens.
    if (hasEventListener(PropertyChangeEvent::PROPERTY_CHANGE))
        notifyChange(name, QVariant::fromValue(old), QVariant::fromValue(value));
}
