#pragma once

#include "net/commands/Command.h"
#include "net/commands/data/ChatCommandData.h"

#include <QStringList>
#include <memory>

// "ChatCreated": a chat room exists. Positions: id, name, password, topic, then the members
// as XML (one `user` child with an `id` attribute each). Members that are not well-formed XML
// keep the command from being built.
class ChatCreatedCommand : public Command
{
public:
    static inline const QString CHAT_CREATED = QStringLiteral("ChatCreated");

    void setParams(Params params) override;

    QString id() const;
    QString chatName() const;
    QString password() const; // masked in log lines
    QString topic() const;

    const std::shared_ptr<ChatCommandData>& chatData() const { return _chatData; }
    // The same list as chatData()->users.
    const QStringList& users() const { return _users; }

protected:
    // Fills chatData (the one held, or a new one) with the members at usersDataIndex.
    void parseChatData(int usersDataIndex);

    std::shared_ptr<ChatCommandData> _chatData;
    QStringList _users;
};

// "ChatGameCreated": the chat room of a game exists; as "ChatCreated", plus the game's id at
// position 5.
class ChatGameCreatedCommand : public ChatCreatedCommand
{
public:
    static inline const QString CHAT_GAME_CREATED = QStringLiteral("ChatGameCreated");

    QString gameId() const;
};

// "ChatInvited": this user is invited into a room. Positions 0 to 3 as for "ChatCreated", the
// invitor's id at 4 and the members at 5.
class ChatInvitedCommand : public ChatCreatedCommand
{
public:
    static inline const QString CHAT_INVITED = QStringLiteral("ChatInvited");

    // Replaces the parent's conversion (which does not run).
    void setParams(Params params) override;

    QString invitorID() const;
};
