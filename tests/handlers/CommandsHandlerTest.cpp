/*
 * Checks the life of a CommandsHandler: create builds it and then runs init, the listeners
 * registered there react to the proxy, and destroying the handler removes them. A fake transport
 * supplies the connection and packets, and both controllers write to one shared log, so the order
 * of calls can be compared too.
 */
#include "handlers/CommandsHandler.h"

#include "events/SocketConnectionEvent.h"
#include "support/FakeSocketTransport.h"
#include "support/ScriptedGameServer.h"

#include <gtest/gtest.h>

namespace {
// A controller that records what it sees during init: its own field must be set already.
class RecordingController : public CommandsHandler
{
public:
    RecordingController(std::shared_ptr<CommandProxy> proxy, QString label, QStringList* log)
        : CommandsHandler(std::move(proxy)), _label(std::move(label)), _log(log)
    {
    }

protected:
    // A virtual call from the base constructor would not reach this override, so a logged label
    // proves that init ran after construction.
    void init(std::shared_ptr<CommandProxy> proxy) override
    {
        CommandsHandler::init(std::move(proxy));
        *_log << "init " + _label + (_commandProxy ? " with proxy" : " without proxy");
        handle(QStringLiteral("LoggedIn"), QStringLiteral("onLoggedIn"), &RecordingController::onLoggedIn);
        handleSocketEvent(SocketConnectionEvent::CONNECTED, &RecordingController::onConnected);
    }

private:
    void onLoggedIn(const Command& command) { *_log << _label + " heard " + command.name; }
    void onConnected() { *_log << _label + " connected"; }

    QString _label;
    QStringList* _log;
};
} // namespace

TEST(CommandsHandler, InitRunsOnceAfterTheFieldsAndListenersLeaveWithTheHandler)
{
    // The proxy owns the transport; this raw pointer only drives it and is valid as long as the
    // proxy lives.
    auto* fake = new FakeSocketTransport;
    auto proxy = std::make_shared<CommandProxy>(std::unique_ptr<SocketTransport>(fake));
    QStringList log;
    auto users = CommandsHandler::create<RecordingController>(proxy, "users", &log);
    auto games = CommandsHandler::create<RecordingController>(proxy, "games", &log);
    EXPECT_EQ(users->commandProxy(), proxy);
    EXPECT_EQ(log, (QStringList{"init users with proxy", "init games with proxy"}));

    proxy->connect("h", 1);
    fake->acceptConnection();
    fake->deliver(ScriptedGameServer::makePacket("LoggedIn", {"<r><user id=\"1\"/></r>"}, 1));
    // Skips the two init entries. Listeners are called in the order they were registered, users
    // before games.
    EXPECT_EQ(log.mid(2),
              (QStringList{"users connected", "games connected", "users heard LoggedIn", "games heard LoggedIn"}));

    // A destroyed controller is no longer called; the command then counts as unheard.
    log.clear();
    users.reset();
    games.reset();
    EXPECT_FALSE(proxy->hasEventListener("LoggedIn"));
    // Numbered 2 because part 1 has already been received.
    fake->deliver(ScriptedGameServer::makePacket("LoggedIn", {"<r><user id=\"1\"/></r>"}, 2));
    EXPECT_TRUE(log.isEmpty());

    // Without a proxy, init runs and registers nothing.
    auto lone = CommandsHandler::create<RecordingController>(nullptr, "lone", &log);
    EXPECT_EQ(log, QStringList{"init lone without proxy"});
}
