/*
 * Reads the chat room commands by position. The text getters look at params() on each call, while
 * the members are parsed once, in setParams(), and kept.
 */
#include "net/commands/ChatCreatedCommand.h"

#include "net/commands/CommandConversion.h"

void ChatCreatedCommand::setParams(Params params)
{
    // Stored first, because parseChatData() reads params().
    Command::setParams(std::move(params));
    parseChatData(ChatCommandData::DEFAULT_USERS_DATA_INDEX);
}

void ChatCreatedCommand::parseChatData(int usersDataIndex)
{
    if (!_chatData)
        _chatData = std::make_shared<ChatCommandData>();
    _chatData->parseParams(params(), usersDataIndex);
    _users = _chatData->users;
}

QString ChatCreatedCommand::id() const
{
    return CommandConversion::text(params(), 0);
}

QString ChatCreatedCommand::chatName() const
{
    return CommandConversion::text(params(), 1);
}

QString ChatCreatedCommand::password() const
{
    return CommandConversion::text(params(), 2);
}

QString ChatCreatedCommand::topic() const
{
    return CommandConversion::text(params(), 3);
}

QString ChatGameCreatedCommand::gameId() const
{
    return CommandConversion::text(params(), 5);
}

void ChatInvitedCommand::setParams(Params params)
{
    // Goes past ChatCreatedCommand to the base setter, since the parent would parse its own
    // members position, where this command carries the invitor's id.
    Command::setParams(std::move(params));
    parseChatData(5);
}

QString ChatInvitedCommand::invitorID() const
{
    return CommandConversion::text(params(), 4);
}
