// The custom games list with 1,000 listed games: the time of one refresh (the list re-read and
// re-filtered, the grid reset) on the games controller's "gameCreated", and of one paint of the
// rows that fit on screen. Median and worst of many rounds.
#include "components/CustomGamesGridData.h"
#include "controllers/GamesController.h"
#include "controllers/UsersController.h"
#include "data/DataModel.h"
#include "data/GamesData.h"
#include "data/Globals.h"
#include "data/UserLogInType.h"
#include "events/GameEvent.h"
#include "net/CommandProxy.h"
#include "panels/CustomGamesPanel.h"
#include "support/FakeSocketTransport.h"
#include "support/ScriptedGameServer.h"
#include "utils/log/Log.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Ratings and durations vary with n. Game 7 gets duration 60000 * 8 = 480000, minRating 800 + 2 *
// 100 = 1000 and maxRating 1600; game 6, divisible by 3, gets 900 for both ratings.
QString gamesList(int count)
{
    QString xml = QStringLiteral("<games>");
    for (int n = 0; n < count; ++n)
        xml += QStringLiteral("<game id=\"g%1\" type=\"3\" name=\"Game %1\" duration=\"%2\" minRating=\"%3\" "
                              "maxRating=\"%4\" whiteId=\"u%1\"/>")
                   .arg(n)
                   .arg(60000 * (1 + n % 60))
                   .arg(800 + n % 5 * 100)
                   .arg(n % 3 == 0 ? 800 + n % 5 * 100 : 1600);
    return xml + QStringLiteral("</games>");
}

// Takes its own copy because sorting reorders it. The list must not be empty; with 300 rounds the
// median is element 150, the upper of the two middle values.
void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-48s median %.3f ms, worst %.3f ms (%zu rounds)\n", what, ms[ms.size() / 2], ms.back(), ms.size());
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Log::setSink([](const QString&) {});
    const int games = 1000;
    auto model = std::make_shared<DataModel>();
    auto* fake = new FakeSocketTransport;
    // The proxy takes ownership of the transport; the raw pointer stays usable for delivering
    // packets only while the proxy holds it.
    auto proxy = std::make_shared<CommandProxy>(std::unique_ptr<SocketTransport>(fake));
    proxy->cacheData = false;
    Globals::setModel(model);
    auto users = CommandsHandler::create<UsersController>(proxy, model);
    auto controller = CommandsHandler::create<GamesController>(proxy, model, users);
    Globals::setUsersController(users);
    Globals::setGamesController(controller);
    users->setInitialCurrentUser(false, UserLogInType::ANONYMOUS, std::nullopt);
    proxy->connect(QStringLiteral("bench"), 1);
    fake->acceptConnection();
    qint64 part = 0;
    // The login goes out as part 1 and the games list as part 2, both before the panel is built,
    // so the panel starts with the model already filled.
    fake->deliver(ScriptedGameServer::makePacket(
        QStringLiteral("LoggedIn"), {QStringLiteral("<users><user id=\"me\" nickname=\"player\"/></users>")}, ++part));
    fake->deliver(ScriptedGameServer::makePacket(QStringLiteral("NewGameList"), {gamesList(games)}, ++part));

    {
        CustomGamesPanel panel;
        panel.resize(900, 640);
        panel.show();
        QCoreApplication::processEvents();
        std::printf("listed games: %d of %d\n", panel.gridData()->rowCount(), int(model->games().customGames().size()));
        // The event names a game the model already holds, so the rounds announce it without the
        // benchmark adding a game. back() needs at least one custom game.
        const GamePtr last = model->games().customGames().items().back();

        std::vector<double> refresh, paint;
        QElapsedTimer t;
        for (int round = 0; round < 300; ++round) {
            t.start();
            // Only work finished before dispatchEvent returns is counted here.
            controller->dispatchEvent(GameEvent(GameEvent::GAME_CREATED, last));
            refresh.push_back(double(t.nsecsElapsed()) / 1e6);
            t.start();
            // repaint() paints at once, where update() would only queue the work and leave it
            // outside the timer.
            panel.grid()->viewport()->repaint();
            paint.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        report("refresh of 1,000 games after \"gameCreated\"", refresh);
        report("paint of the rows on screen", paint);
    }
    // The panel is gone by the end of the block above, so the globals are cleared only after its
    // last use of them, in the reverse of the order they were set.
    Globals::setGamesController(nullptr);
    Globals::setUsersController(nullptr);
    Globals::setModel(nullptr);
    return 0;
}
