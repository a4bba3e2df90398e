/*
 * Sets up the client for a screenshot: a temporary copy of the assets, a scripted server on
 * loopback, and helpers that advance events, frames and tweens. A driver calls start() first,
 * since the other helpers except spinUntil() and settle() work on what it creates; logInAsGuest()
 * and then waitPreloaderEnded() follow. Waiting goes through spinUntil(), which keeps the event
 * loop running on the calling thread.
 */
#include "ShotContext.h"

#include "game/FrameTicker.h"
#include "net/CommandProxy.h"
#include "preloaders/Preloader.h"
#include "ui/Tweens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

// The map is a local static, so it is built on first use. Registrations run as static constructors
// in other source files, whose order is not fixed, and they can fill it before main().
std::map<QString, ShotState>& shotStates()
{
    static std::map<QString, ShotState> states;
    return states;
}

ShotContext::ShotContext()
{
    _assetsFolder = _assets.path() + u'/';
    QDir source(QStringLiteral(TCC_SOURCE_DIR "/assets"));
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), _assetsFolder + name);
}

ShotContext::~ShotContext()
{
    // The client goes first, while the server it may be connected to still exists; the temporary
    // assets folder outlives both.
    _client.reset();
    _server.reset();
}

bool ShotContext::start(bool withServer, const QStringList& extraArguments)
{
    QStringList args{QStringLiteral("shellshot"), QStringLiteral("assetsFolder=") + _assetsFolder,
                     QStringLiteral("serverURL=127.0.0.1")};
    _server = std::make_unique<ScriptedGameServer>();
    // The server is started even when none is wanted, because that yields a port number; stopping
    // it leaves that port closed for the client.
    if (!_server->start())
        return false;
    const quint16 port = _server->port();
    if (!withServer) {
        _server->stop();
        _server.reset();
    }
    args << QStringLiteral("serverPort=%1").arg(port) << extraArguments;
    _client = std::make_unique<MobileClient>(args);
    _client->show();
    _client->start();
    return spinUntil([this] { return _client->startedOnStage(); });
}

bool ShotContext::logInAsGuest(const QString& id, const QString& nickname)
{
    if (!_server || !_server->waitForClient() || !_server->waitForPacket(QStringLiteral("LoginAnonymous")))
        return false;
    // Both values land inside XML attributes, so quotes and angle brackets must be escaped.
    _server->sendNumbered(QStringLiteral("LoggedIn"),
                          {QStringLiteral("<users><user id=\"%1\" nickname=\"%2\" loggedType=\"0\"/></users>")
                               .arg(id.toHtmlEscaped(), nickname.toHtmlEscaped())});
    return spinUntil([this] { return _client->preloader()->phase() != Preloader::Phase::Waiting; });
}

bool ShotContext::waitPreloaderEnded(int timeoutMs)
{
    return spinUntil(
        [this] {
            // Ticks only during the fade, one frame per check; the earlier phases advance through
            // events alone.
            if (_client->preloader()->phase() == Preloader::Phase::Fading)
                tickFrames(1);
            return _client->preloader()->phase() == Preloader::Phase::Ended;
        },
        timeoutMs);
}

bool ShotContext::spinUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds succeeds without
    // processing any event.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void ShotContext::tickFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        _client->frameClock()->tick();
}

void ShotContext::finishTweens()
{
    Tweens::finishAll();
}

void ShotContext::settle()
{
    // Deferred deletions are sent explicitly because processEvents() does not deliver them. The
    // rounds repeat since one deletion or layout can post further events.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
