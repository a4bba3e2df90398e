/*
 * Maps command names to builder functions in one table shared by the whole process. A lookup that
 * finds no builder, or whose builder returns null, ends in a plain Command.
 */
#include "net/commands/CommandFactory.h"

QHash<QString, CommandFactory::Builder>& CommandFactory::table()
{
    // Filled on first use; registerIncomingCommandClasses must write to the map it is given,
    // because calling the factory from there would re-enter this unfinished initialisation.
    static QHash<QString, Builder> instance = [] {
        QHash<QString, Builder> t;
        registerIncomingCommandClasses(t);
        return t;
    }();
    return instance;
}

CommandPtr CommandFactory::getCommand(const QString& command, Command::Params params, bool sequent, bool encypted)
{
    const auto& t = table();
    auto it = t.constFind(command);
    if (it != t.constEnd() && it.value()) {
        // params is copied, not moved, since the fallback below still needs it when the builder
        // returns null.
        if (CommandPtr built = it.value()(command, params, sequent, encypted))
            return built;
    }
    return std::make_shared<Command>(command, std::move(params), sequent, encypted);
}

CommandFactory::Builder CommandFactory::registerClass(const QString& name, Builder builder)
{
    auto& t = table();
    Builder previous = t.value(name);
    // An empty builder removes the name, so putting back an empty previous value restores the
    // unregistered state.
    if (builder)
        t.insert(name, std::move(builder));
    else
        t.remove(name);
    return previous;
}

void CommandFactory::unregisterClass(const QString& name)
{
    table().remove(name);
}

bool CommandFactory::hasClass(const QString& name)
{
    return table().contains(name);
}
