#pragma once

#include "events/Event.h"
#include "net/commands/Command.h"

#include <memory>

// Carries one received command to its listeners on the command proxy. The type is the command's
// name, or "badCommand" when nothing listens to that name. It never bubbles.
class CommandEvent : public Event
{
public:
    static inline const QString BAD_COMMAND = QStringLiteral("badCommand");

    explicit CommandEvent(QString type, CommandPtr command_ = nullptr, bool cancelable_ = false)
        : Event(std::move(type)), command(std::move(command_)), cancelable(cancelable_)
    {
    }

    QString toString() const
    {
        return QStringLiteral("[CommandEvent type=\"") + type() + QStringLiteral("\" command=")
               + (command ? command->toString() : QStringLiteral("null")) + QStringLiteral("]");
    }

    CommandPtr command;
    bool cancelable = false;
};
