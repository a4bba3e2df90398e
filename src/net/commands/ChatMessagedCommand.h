#pragma once

#include "net/commands/CommandConversion.h"
#include "net/commands/data/ChatMessageCommandData.h"

#include <memory>

// "ChatMessaged": a message has been said in a room: room id, sender id, message id and the
// text, plain and exactly as received (no markup of its own).
class ChatMessagedCommand : public Command
{
public:
    static inline const QString CHAT_MESSAGED = QStringLiteral("ChatMessaged");

    void setParams(Params params) override
    {
        Command::setParams(std::move(params));
        if (!_chatMessageData)
            _chatMessageData = std::make_shared<ChatMessageCommandData>();
        _chatMessageData->parseParams(this->params());
    }

    QString chatID() const { return CommandConversion::text(params(), 0); }
    QString senderID() const { return CommandConversion::text(params(), 1); }
    QString messageID() const { return CommandConversion::text(params(), 2); }
    QString messageText() const { return CommandConversion::text(params(), 3); }

    const std::shared_ptr<ChatMessageCommandData>& chatMessageData() const { return _chatMessageData; }

private:
    std::shared_ptr<ChatMessageCommandData> _chatMessageData;
};
