#include "handlers/CommandsHandler.h"

CommandsHandler::CommandsHandler(std::shared_ptr<CommandProxy> commandProxy) : _pendingProxy(std::move(commandProxy)) {}

CommandsHandler::~CommandsHandler() = default;

void CommandsHandler::runInit()
{
    if (_initialised)
        return;
    _initialised = true;
    init(std::move(_pendingProxy));
}

void CommandsHandler::init(std::shared_ptr<CommandProxy> commandProxy)
{
    _commandProxy = std::move(commandProxy);
}

void CommandsHandler::addSocketListener(const QString& type, std::function<void(Event&)> fn, int priority)
{
    if (!_commandProxy)
        return;
    _commandListeners.push_back(_commandProxy->socketConnection().listen(type, std::move(fn), priority));
}
