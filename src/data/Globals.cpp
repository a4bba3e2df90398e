/*
 * Keeps one process-wide record of the shared objects and announces their replacement through a
 * single notifier. Setters for owned objects let the notifier work on the stored field itself.
 * Setters for the command proxy and the controllers go through setWeak(), which stores a weak link
 * and passes strong pointers to the notifier. The record is created on first use, so no set-up
 * call is needed before the getters or setters.
 */
#include "data/Globals.h"

#include "data/IMainView.h"
#include "data/StaticNotifier.h"

namespace {
struct State
{
    StaticNotifier notifier;
    std::shared_ptr<StartupSettings> startupSettings;
    std::weak_ptr<CommandProxy> commandProxy;
    std::weak_ptr<UsersController> usersController;
    std::weak_ptr<GamesController> gamesController;
    std::weak_ptr<ChatController> chatController;
    std::shared_ptr<DataModel> model;
    // A plain pointer without ownership; the view's destructor resets it, so it does not dangle.
    IMainView* view = nullptr;
#ifdef TCC_DEBUG_TOOLS
    QStringList debugCommandQueue;
#endif
};

// Never destroyed: records released during the process's exit would otherwise outlive it.
State& state()
{
    static auto* s = new State();
    return *s;
}

// Non-owning entries: the notification carries the objects, the registry keeps a weak link.
template <class T> void setWeak(const QString& name, std::weak_ptr<T>& field, const std::shared_ptr<T>& value)
{
    // The old object has to be locked before the field is overwritten, or the notification would
    // have no old value. It is null if that object is already gone.
    std::shared_ptr<T> held = field.lock();
    // Stored before the notifier is called, so a listener that asks the getter already finds the
    // new object.
    field = value;
    state().notifier.set(name, held, value);
}
} // namespace

const Observable& Globals::notifier()
{
    return state().notifier;
}

std::shared_ptr<StartupSettings> Globals::startupSettings()
{
    return state().startupSettings;
}
void Globals::setStartupSettings(std::shared_ptr<StartupSettings> value)
{
    state().notifier.set(QStringLiteral("startupSettings"), state().startupSettings, std::move(value));
}

std::shared_ptr<CommandProxy> Globals::commandProxy()
{
    // The returned pointer is a strong one, so the object stays alive for as long as the caller
    // holds it, even if its owner lets go meanwhile.
    return state().commandProxy.lock();
}
void Globals::setCommandProxy(const std::shared_ptr<CommandProxy>& value)
{
    setWeak(QStringLiteral("commandProxy"), state().commandProxy, value);
}

std::shared_ptr<UsersController> Globals::usersController()
{
    return state().usersController.lock();
}
void Globals::setUsersController(const std::shared_ptr<UsersController>& value)
{
    setWeak(QStringLiteral("usersController"), state().usersController, value);
}

std::shared_ptr<GamesController> Globals::gamesController()
{
    return state().gamesController.lock();
}
void Globals::setGamesController(const std::shared_ptr<GamesController>& value)
{
    setWeak(QStringLiteral("gamesController"), state().gamesController, value);
}

std::shared_ptr<ChatController> Globals::chatController()
{
    return state().chatController.lock();
}
void Globals::setChatController(const std::shared_ptr<ChatController>& value)
{
    setWeak(QStringLiteral("chatController"), state().chatController, value);
}

std::shared_ptr<DataModel> Globals::model()
{
    return state().model;
}
void Globals::setModel(std::shared_ptr<DataModel> value)
{
    state().notifier.set(QStringLiteral("model"), state().model, std::move(value));
}

IMainView* Globals::view()
{
    return state().view;
}
void Globals::setView(IMainView* value)
{
    state().notifier.set(QStringLiteral("view"), state().view, value);
}

#ifdef TCC_DEBUG_TOOLS
const QStringList& Globals::debugCommandQueue()
{
    return state().debugCommandQueue;
}
void Globals::setDebugCommandQueue(QStringList value)
{
    state().notifier.set(QStringLiteral("debugCommandQueue"), state().debugCommandQueue, std::move(value));
}
std::optional<QString> Globals::takeDebugCommand()
{
    QStringList& queue = state().debugCommandQueue;
    if (queue.isEmpty())
        return std::nullopt;
    // Works on a copy and stores it through the setter, so the notifier receives both the old
    // queue and the shorter one. With packets A and B queued, the new queue holds B and A is
    // returned.
    QStringList rest = queue;
    QString first = rest.takeFirst();
    setDebugCommandQueue(std::move(rest));
    return first;
}
#endif
