#pragma once

#include "net/commands/Command.h"

#include <QHash>
#include <QString>
#include <functional>

// Builds received commands: the class registered under the command's name, or a plain Command
// for any other name (a name outside the table, other capitals, an empty name).
//
// The table is closed: the incoming command classes are listed in IncomingCommandClasses.cpp
// (one row per class, name -> Command::create<ThatClass>), and nothing else reaches it except an
// explicit registerClass() call. Lookup respects capitals.
class CommandFactory
{
public:
    using Builder = std::function<CommandPtr(QString name, Command::Params params, bool sequent, bool encypted)>;

    // Never returns null. The command's own class converts its parameters here; a class that
    // cannot convert them throws (CommandBuildError or another std::exception), and the caller
    // decides what that packet yields.
    static CommandPtr getCommand(const QString& command = QString(), Command::Params params = std::nullopt,
                                 bool sequent = true, bool encypted = false);

    // Adds or replaces the class built for a name; returns the builder it replaced (empty if none),
    // so a caller can put it back.
    static Builder registerClass(const QString& name, Builder builder);
    template <class T> static Builder registerClass(const QString& name)
    {
        return registerClass(name, [](QString n, Command::Params p, bool s, bool e) -> CommandPtr {
            return Command::create<T>(std::move(n), std::move(p), s, e);
        });
    }
    static void unregisterClass(const QString& name);
    static bool hasClass(const QString& name);

private:
    static QHash<QString, Builder>& table();
};

// Fills the factory's table with the incoming command classes (defined in
// IncomingCommandClasses.cpp, the one place new classes are added).
void registerIncomingCommandClasses(QHash<QString, CommandFactory::Builder>& table);
