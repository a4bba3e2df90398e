#pragma once

#include "chat/ChatRoomSettings.h"
#include "chat/Message.h"
#include "data/User.h"
#include "events/Observable.h"
#include "events/ObservableList.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The members and the message history of one chat room: the main room, a room the server
// announces, or the room of a game. Members are compared by identity.
class ChatRoom : public Observable
{
public:
    explicit ChatRoom(QString id = QString(), QString name = QString(), QString password = QString(),
                      QString topic = QString(), std::optional<ChatRoomSettings> settings = std::nullopt);

    // The server's room id; "0" is the main room.
    const QString& id() const { return _id; }
    void setId(QString value) { assign(QStringLiteral("id"), _id, std::move(value)); }

    const QString& name() const { return _name; }
    void setName(QString value) { assign(QStringLiteral("name"), _name, std::move(value)); }

    // As the server gives it. Its change notification never carries the value.
    const QString& password() const { return _password; }
    void setPassword(QString value) { assignSecret(QStringLiteral("password"), _password, std::move(value)); }

    const QString& topic() const { return _topic; }
    void setTopic(QString value) { assign(QStringLiteral("topic"), _topic, std::move(value)); }

    // The members, in the order they were added.
    const ObservableList<UserPtr>& users() const { return _users; }
    // The messages of the room in arrival order; past MAX_MESSAGES the oldest is dropped.
    static constexpr int MAX_MESSAGES = 5000;
    const ObservableList<MessagePtr>& messages() const { return _messages; }

    const ChatRoomSettings& settings() const { return _settings; }
    void setSettings(ChatRoomSettings value) { assign(QStringLiteral("settings"), _settings, value); }

    // Adds a member once (by identity); in a room that shows joins, the join notice comes
    // first, so the message list sees it before the member list holds the user.
    void addUser(const UserPtr& user);
    // Removes a member; in a room that shows leaves, the leave notice comes first.
    void removeUser(const UserPtr& user);
    // Replaces the members by these, in this order; adds no message.
    void refreshUsersList(const std::vector<UserPtr>& usersArray);

    // Adds a message stamped with the local date and time: SYSTEM without a sender, SENT when
    // the sender is the model's current user, RECEIVED otherwise. Returns the new message.
    MessagePtr addMessage(const QString& text, const UserPtr& user = nullptr, const QString& messageID = QString(),
                          bool useTextFlow = false);

    // The notices' markup, with the nickname escaped so it always shows as text.
    static QString joinNotice(const QString& nickname);
    static QString leaveNotice(const QString& nickname);

protected:
    MessagePtr _lastMessage;

private:
    QString _id;
    QString _name;
    QString _password;
    QString _topic;
    ObservableList<UserPtr> _users;
    ObservableList<MessagePtr> _messages;
    ChatRoomSettings _settings;
    bool _dropLogged = false;
};

using ChatRoomPtr = std::shared_ptr<ChatRoom>;
