#pragma once

#include "MainView.h"
#include "MobileClient.h"
#include "support/ScriptedGameServer.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>

// What a state's driver gets: the client (made by start()), the scripted server when the
// state asked for one, and the helpers that move the client on without sleeping.
class ShotContext
{
public:
    ShotContext();
    ~ShotContext();

    // Builds and starts the client. withServer: against the scripted loopback server (which
    // accepts and records but answers nothing by itself); else against a closed loopback port.
    bool start(bool withServer, const QStringList& extraArguments = {});
    // Answers the automatic login as a guest.
    bool logInAsGuest(const QString& id = QStringLiteral("guest1"), const QString& nickname = QStringLiteral("Guest 1"));
    // Waits until the preloading display is gone (ticking the frame clock for its fade).
    bool waitPreloaderEnded(int timeoutMs = 8000);
    bool spinUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
    void tickFrames(int frames);
    void finishTweens();
    // Lets layouts and deferred deletions run.
    void settle();

    MobileClient* client() const { return _client.get(); }
    MainView* view() const { return _client ? _client->mainView() : nullptr; }
    ScriptedGameServer* server() const { return _server.get(); }
    const QString& assetsFolder() const { return _assetsFolder; }

private:
    QTemporaryDir _assets;
    QString _assetsFolder;
    std::unique_ptr<ScriptedGameServer> _server;
    std::unique_ptr<MobileClient> _client;
};

// The states: name -> a short description and the driver (false: the state was not reached).
struct ShotState
{
    QString description;
    std::function<bool(ShotContext&)> drive;
};
std::map<QString, ShotState>& shotStates();

// Registers a state at start-up: static const ShotRegistration r("name", "what it shows", fn);
struct ShotRegistration
{
    ShotRegistration(const QString& name, const QString& description, std::function<bool(ShotContext&)> drive)
    {
        shotStates()[name] = ShotState{description, std::move(drive)};
    }
};
