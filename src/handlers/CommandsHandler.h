#pragma once

#include "events/CommandEvent.h"
#include "events/EventDispatcher.h"
#include "net/CommandProxy.h"
#include "utils/log/Log.h"

#include <functional>
#include <memory>
#include <vector>

// Base of the controllers that talk to the server: holds the command proxy.
//
// A controller's init() registers its listeners and must run after the controller's own fields
// are set, which a C++ base constructor cannot arrange. So controllers are built in two steps:
// the constructor stores its fields and hands the proxy to this base, then create<T>() runs
// init() with it. A subclass's init() first calls CommandsHandler::init().
class CommandsHandler : public EventDispatcher
{
public:
    explicit CommandsHandler(std::shared_ptr<CommandProxy> commandProxy = nullptr);
    ~CommandsHandler() override;

    template <class T, class... Args> static std::shared_ptr<T> create(Args&&... args)
    {
        auto handler = std::make_shared<T>(std::forward<Args>(args)...);
        handler->runInit();
        return handler;
    }

    const std::shared_ptr<CommandProxy>& commandProxy() const { return _commandProxy; }

protected:
    virtual void init(std::shared_ptr<CommandProxy> commandProxy);

    // Registers a listener on the proxy for one command name; it is removed again when this
    // handler is destroyed, so the proxy never calls into a controller that is gone.
    template <class F> void addCommandListener(const QString& commandName, F&& fn, int priority = 0)
    {
        if (!_commandProxy)
            return;
        _commandListeners.push_back(_commandProxy->listen(
            commandName,
            [f = std::forward<F>(fn)](Event& e) {
                if (auto* c = dynamic_cast<CommandEvent*>(&e))
                    f(*c);
            },
            priority));
    }
    // The event's command as the class its name promises; null, with a log line that starts with
    // where (the controller and handler), when it carries something else.
    template <class T> static std::shared_ptr<T> commandAs(const CommandEvent& event, const QString& where)
    {
        auto command = std::dynamic_pointer_cast<T>(event.command);
        if (!command)
            Log::log(where + QStringLiteral(" > the event carries no ") + event.type() +
                         QStringLiteral(" command; ignored"),
                     LogCategory::INFO | LogCategory::WARNING | LogCategory::COMMAND_HANDLER);
        return command;
    }

    // The same for an event of the proxy's socket connection ("connected", "autoReconnect").
    void addSocketListener(const QString& type, std::function<void(Event&)> fn, int priority = 0);

    std::shared_ptr<CommandProxy> _commandProxy;

private:
    void runInit();

    std::shared_ptr<CommandProxy> _pendingProxy;
    bool _initialised = false;
    std::vector<ScopedListener> _commandListeners;
};
