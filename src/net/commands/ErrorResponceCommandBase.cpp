/*
 * Texts are read from the stored parameters on each call, while the error level is converted once
 * in setParams.
 */
#include "net/commands/ErrorResponceCommandBase.h"

#include "net/commands/CommandConversion.h"

QString ErrorResponceCommandBase::errorId() const
{
    return CommandConversion::text(params(), 0);
}

QString ErrorResponceCommandBase::errorDescription() const
{
    return CommandConversion::text(params(), 1);
}

void ErrorCommand::setParams(Params params)
{
    Command::setParams(std::move(params));
    _errorLevel = CommandConversion::integer(this->params(), 1);
}

QString ErrorCommand::errorDescription() const
{
    // Position 1 holds the level here, which moves the description to 2.
    return CommandConversion::text(params(), 2);
}
