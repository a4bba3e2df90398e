/*
 * Carries out the second construction step of the controllers and writes the log lines of their
 * handlers. The constructor only parks the proxy; runInit() later passes it to the virtual init(),
 * whose base version makes it available for registering handlers.
 */
#include "handlers/CommandsHandler.h"

namespace {
constexpr std::uint32_t HANDLED_LOG = LogCategory::INFO | LogCategory::COMMAND | LogCategory::EVENT_HANDLER;
constexpr std::uint32_t WRONG_CLASS_LOG = LogCategory::INFO | LogCategory::WARNING | LogCategory::COMMAND_HANDLER;
} // namespace

// commandProxy() stays null until the base init() has run, so handlers registered earlier would be
// skipped.
CommandsHandler::CommandsHandler(std::shared_ptr<CommandProxy> commandProxy, QString logPrefix)
    : _logPrefix(std::move(logPrefix)), _pendingProxy(std::move(commandProxy))
{
}

CommandsHandler::~CommandsHandler() = default;

void CommandsHandler::runInit()
{
    if (_initialised)
        return;
    // Set before init() runs, so a nested or repeated call cannot register the handlers twice or
    // pass on the emptied pending pointer.
    _initialised = true;
    init(std::move(_pendingProxy));
}

void CommandsHandler::init(std::shared_ptr<CommandProxy> commandProxy)
{
    _commandProxy = std::move(commandProxy);
}

void CommandsHandler::logHandled(const QString& handlerName, const CommandEvent& event) const
{
    // The event's text can be long (a whole list): it is only built for a line that is written.
    if (Log::passes(HANDLED_LOG))
        Log::log(_logPrefix + handlerName + QStringLiteral(" > event: ") + event.toString(), HANDLED_LOG);
}

void CommandsHandler::logWrongClass(const QString& handlerName, const CommandEvent& event) const
{
    Log::log(_logPrefix + handlerName + QStringLiteral(" > the event carries no ") + event.type()
                 + QStringLiteral(" command; ignored"),
             WRONG_CLASS_LOG);
}
