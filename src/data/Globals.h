#pragma once

#include "events/Observable.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class StartupSettings;
class CommandProxy;
class UsersController;
class GamesController;
class ChatController;
class DataModel;
class IMainView;

// The process-wide registry of the single instances. Every field is observable: a change raises
// a property-change notification (field name, old value, new value) on notifier().
//
// Ownership: the registry keeps the start-up settings and the model alive for the process. The
// command proxy and the controllers belong to the application object; the registry only refers
// to them, and their getters give null once they are gone. The main view clears its entry when
// it is destroyed.
class Globals
{
public:
    Globals() = delete;

    static const Observable& notifier();

    static std::shared_ptr<StartupSettings> startupSettings();
    static void setStartupSettings(std::shared_ptr<StartupSettings> value);

    static std::shared_ptr<CommandProxy> commandProxy();
    static void setCommandProxy(const std::shared_ptr<CommandProxy>& value);

    static std::shared_ptr<UsersController> usersController();
    static void setUsersController(const std::shared_ptr<UsersController>& value);

    static std::shared_ptr<GamesController> gamesController();
    static void setGamesController(const std::shared_ptr<GamesController>& value);

    static std::shared_ptr<ChatController> chatController();
    static void setChatController(const std::shared_ptr<ChatController>& value);

    static std::shared_ptr<DataModel> model();
    static void setModel(std::shared_ptr<DataModel> value);

    static IMainView* view();
    static void setView(IMainView* value);

#ifdef TCC_DEBUG_TOOLS
    // Recorded packet texts that the debug replay key feeds back as if received. Debug builds only.
    static const QStringList& debugCommandQueue();
    static void setDebugCommandQueue(QStringList value);
    // Takes the first recorded packet out of the queue; none when the queue is empty.
    static std::optional<QString> takeDebugCommand();
#endif
};
