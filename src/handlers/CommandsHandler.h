#pragma once

#include "events/CommandEvent.h"
#include "events/EventDispatcher.h"
#include "net/CommandProxy.h"
#include "utils/log/Log.h"

#include <memory>
#include <type_traits>
#include <vector>

// Base of the controllers that talk to the server: holds the command proxy and registers the
// controller's handlers of received commands and of socket events.
//
// A controller's init() registers its handlers and must run after the controller's own fields
// are set, which a C++ base constructor cannot arrange. So controllers are built in two steps:
// the constructor stores its fields and hands the proxy to this base, then create<T>() runs
// init() with it. A subclass's init() first calls CommandsHandler::init().
//
// A command handler is a member function of the controller that takes the command as its class,
// optionally followed by the handler's name (for its own log lines):
//
//     void onUserLoggedOut(const UserLoggedOutCommand& command);
//     void onGamePieceMoved(const GamePieceMovedCommand& command, const QString& handler);
//     void onLoggedIn(); // reads nothing of the command
//
// handle() registers it under a command name: each delivery first writes the line
// "<log prefix><handler> > event: <the event>", then casts the event's command once to the
// class the function takes; a command of another class is logged and goes no further.
// handleSilently() does the same without the first line.
class CommandsHandler : public EventDispatcher
{
public:
    // The log prefix starts every line the handlers write ("GamesController > ").
    explicit CommandsHandler(std::shared_ptr<CommandProxy> commandProxy = nullptr, QString logPrefix = QString());
    ~CommandsHandler() override;

    template <class T, class... Args> static std::shared_ptr<T> create(Args&&... args)
    {
        auto handler = std::make_shared<T>(std::forward<Args>(args)...);
        handler->runInit();
        return handler;
    }

    const std::shared_ptr<CommandProxy>& commandProxy() const { return _commandProxy; }
    const QString& logPrefix() const { return _logPrefix; }

protected:
    virtual void init(std::shared_ptr<CommandProxy> commandProxy);

    // The handler of one command name; it is removed again when this controller is destroyed,
    // so the proxy never calls into a controller that is gone. Without a proxy nothing is
    // registered.
    template <class C, class F>
    void handle(const QString& commandName, const QString& handlerName, F C::*handler, int priority = 0)
    {
        addHandler(commandName, handlerName, handler, priority, true);
    }
    template <class C, class F>
    void handleSilently(const QString& commandName, const QString& handlerName, F C::*handler, int priority = 0)
    {
        addHandler(commandName, handlerName, handler, priority, false);
    }

    // A member function without arguments on an event of the proxy's socket connection
    // ("connected", "autoReconnect"): kept for the controller's lifetime, or for as long as the
    // returned handle lives.
    template <class C> void handleSocketEvent(const QString& type, void (C::*handler)(), int priority = 0)
    {
        ScopedListener listener = listenToSocket(type, handler, priority);
        if (listener.active())
            _listeners.push_back(std::move(listener));
    }
    template <class C>
    [[nodiscard]] ScopedListener listenToSocket(const QString& type, void (C::*handler)(), int priority = 0)
    {
        if (!_commandProxy)
            return {};
        C* self = static_cast<C*>(this);
        return _commandProxy->socketConnection().listen(
            type, [self, handler](Event&) { (self->*handler)(); }, priority);
    }

    std::shared_ptr<CommandProxy> _commandProxy;

private:
    // What a handler's function type takes: nothing, the command, or the command and the name.
    template <class F> struct Signature;
    template <class T> struct Signature<void(const T&)>
    {
        using Command = T;
        static constexpr bool named = false;
    };
    template <class T> struct Signature<void(const T&, const QString&)>
    {
        using Command = T;
        static constexpr bool named = true;
    };

    template <class C, class F>
    void addHandler(const QString& commandName, const QString& handlerName, F C::*handler, int priority, bool logged)
    {
        static_assert(std::is_base_of_v<CommandsHandler, C>, "a handler is a member of the controller");
        if (!_commandProxy)
            return;
        C* self = static_cast<C*>(this);
        const CommandsHandler* base = this;
        _listeners.push_back(_commandProxy->listen(
            commandName,
            [self, base, handler, handlerName, logged](Event& e) {
                auto* event = dynamic_cast<CommandEvent*>(&e);
                if (!event)
                    return;
                if (logged)
                    base->logHandled(handlerName, *event);
                if constexpr (std::is_same_v<F, void()>) {
                    (self->*handler)();
                } else {
                    using S = Signature<F>;
                    const auto command = base->commandAs<typename S::Command>(*event, handlerName);
                    if (!command)
                        return;
                    if constexpr (S::named)
                        (self->*handler)(*command, handlerName);
                    else
                        (self->*handler)(*command);
                }
            },
            priority));
    }

    // The event's command as the class its name promises; null, with a log line that names the
    // handler, when it carries something else.
    template <class T> std::shared_ptr<T> commandAs(const CommandEvent& event, const QString& handlerName) const
    {
        auto command = std::dynamic_pointer_cast<T>(event.command);
        if (!command)
            logWrongClass(handlerName, event);
        return command;
    }
    void logHandled(const QString& handlerName, const CommandEvent& event) const;
    void logWrongClass(const QString& handlerName, const CommandEvent& event) const;
    void runInit();

    QString _logPrefix;
    std::shared_ptr<CommandProxy> _pendingProxy;
    bool _initialised = false;
    std::vector<ScopedListener> _listeners;
};
