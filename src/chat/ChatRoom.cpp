/*
 * Keeps the members and the message history of a room. addUser and removeUser post their notices
 * through addMessage, which links each new message to the last one, appends it and trims the
 * history. Both lists are observable, so the order of the steps decides what listeners see.
 */
#include "chat/ChatRoom.h"

#include "chat/MessageType.h"
#include "data/DataModel.h"
#include "data/Globals.h"
#include "utils/MarkupUtil.h"
#include "utils/log/Log.h"

// Without settings the defaults apply, and neither joins nor leaves are announced.
ChatRoom::ChatRoom(QString id, QString name, QString password, QString topic, std::optional<ChatRoomSettings> settings)
    : _id(std::move(id)), _name(std::move(name)), _password(std::move(password)), _topic(std::move(topic)),
      _settings(settings.value_or(ChatRoomSettings()))
{
}

QString ChatRoom::joinNotice(const QString& nickname)
{
    return QStringLiteral("<span color=\"#889409\" fontWeight=\"bold\" fontStyle=\"italic\">")
           + MarkupUtil::escapeText(nickname) + QStringLiteral("</span> joined");
}

QString ChatRoom::leaveNotice(const QString& nickname)
{
    return QStringLiteral("<span color=\"#889409\" fontWeight=\"bold\">") + MarkupUtil::escapeText(nickname)
           + QStringLiteral("</span> left");
}

void ChatRoom::addUser(const UserPtr& user)
{
    if (!user) {
        Log::log(QStringLiteral("ChatRoom > addUser > no user given; nothing added"),
                 LogCategory::INFO | LogCategory::WARNING);
        return;
    }
    // Checked before the notice, so adding a member again does not announce a second join.
    if (_users.contains(user))
        return;
    // The notice is markup without a sender, hence the null user and the text-flow flag.
    if (_settings.showUserJoinMessage)
        addMessage(joinNotice(user->nickname()), nullptr, QString(), true);
    _users.append(user);
}

void ChatRoom::removeUser(const UserPtr& user)
{
    if (!user || !_users.contains(user))
        return;
    if (_settings.showUserLeaveMessage)
        addMessage(leaveNotice(user->nickname()), nullptr, QString(), true);
    _users.removeOne(user);
}

void ChatRoom::refreshUsersList(const std::vector<UserPtr>& usersArray)
{
    _users.clear();
    // Null entries are skipped.
    for (const UserPtr& user : usersArray)
        if (user)
            _users.append(user);
}

MessagePtr ChatRoom::addMessage(const QString& text, const UserPtr& user, const QString& messageID, bool useTextFlow)
{
    int type = MessageType::SYSTEM;
    if (user) {
        // Without a model or a current user, a message that has a sender counts as RECEIVED.
        const auto model = Globals::model();
        const bool mine = model && model->users().curretnUser()
                          && static_cast<const User*>(model->users().curretnUser().get()) == user.get();
        type = mine ? MessageType::SENT : MessageType::RECEIVED;
    }
    auto message = std::make_shared<Message>(text, user, messageID, QDateTime::currentDateTime(), type, useTextFlow);
    // Both links are set before the append, so listeners to the list already find the neighbours.
    if (_lastMessage) {
        message->setPreviousMessage(_lastMessage);
        _lastMessage->setNextMessage(message);
    }
    _lastMessage = message;
    _messages.append(message);
    // The 5001st message makes the list 5001 long, and dropping index 0 brings it back to 5000.
    // Links are weak, so the new oldest message does not keep the dropped one alive.
    if (_messages.size() > MAX_MESSAGES) {
        if (!_dropLogged) {
            _dropLogged = true;
            Log::log(QStringLiteral("ChatRoom > addMessage > room ") + _id
                         + QStringLiteral(" holds %1 messages; the oldest are dropped (logged once)").arg(MAX_MESSAGES),
                     LogCategory::INFO | LogCategory::WARNING);
        }
        _messages.removeAt(0);
    }
    return message;
}
