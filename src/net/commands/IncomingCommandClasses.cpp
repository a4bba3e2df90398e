#include "net/commands/CommandFactory.h"

// The incoming command classes, one row each: the wire name and the class that the factory
// builds for it. A name without a row arrives as a plain Command.
//
//     table.insert(IncomingCommand::LOGGED_IN, build<LoggedInCommand>);

namespace {
template <class T> CommandPtr build(QString name, Command::Params params, bool sequent, bool encypted)
{
    return Command::create<T>(std::move(name), std::move(params), sequent, encypted);
}
} // namespace

void registerIncomingCommandClasses(QMap<QString, CommandFactory::Builder>& table)
{
    Q_UNUSED(table);
}
