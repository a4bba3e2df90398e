/*
 * Converts the logout reason to an integer once, when the parameters arrive.
 */
#include "net/commands/LoggedOutCommand.h"

#include "net/commands/CommandConversion.h"

void LoggedOutCommand::setParams(Params params)
{
    Command::setParams(std::move(params));
    _reasonID = CommandConversion::integer(this->params(), 0);
}
