// Large server lists through the whole controller stack (fake transport, command proxy, users,
// games and chat controllers built in the application's order): a "UserListOnline" of 10,000
// users and a "NewGameList" of 5,000 custom games, each timed from the packet's delivery until
// every listener has run. Each list is delivered to a fresh stack several times; the median and
// the slowest run are printed. The log is filtered off, as in a release build without console.
#include "controllers/ChatController.h"
#include "controllers/GamesController.h"
#include "controllers/UsersController.h"
#include "data/DataModel.h"
#include "data/Globals.h"
#include "data/UserLogInType.h"
#include "net/CommandProxy.h"
#include "support/FakeSocketTransport.h"
#include "support/ScriptedGameServer.h"
#include "utils/log/Log.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Stack
{
    std::shared_ptr<DataModel> model = std::make_shared<DataModel>();
    FakeSocketTransport* fake = new FakeSocketTransport;
    std::shared_ptr<CommandProxy> proxy = std::make_shared<CommandProxy>(std::unique_ptr<SocketTransport>(fake));
    std::shared_ptr<UsersController> users;
    std::shared_ptr<GamesController> games;
    std::shared_ptr<ChatController> chat;
    qint64 part = 0;
    ScopedListener bare;

    // Without controllers: only the link, with a listener that takes the command.
    explicit Stack(bool controllers, const QString& name)
    {
        Globals::setModel(model);
        proxy->cacheData = false;
        if (!controllers) {
            bare = proxy->listen(name, [](Event&) {});
            proxy->connect(QStringLiteral("bench"), 1);
            fake->acceptConnection();
            return;
        }
        users = CommandsHandler::create<UsersController>(proxy, model);
        games = CommandsHandler::create<GamesController>(proxy, model, users);
        chat = CommandsHandler::create<ChatController>(proxy, model, users);
        Globals::setGamesController(games);
        users->setInitialCurrentUser(false, UserLogInType::ANONYMOUS, std::nullopt);
        proxy->connect(QStringLiteral("bench"), 1);
        fake->acceptConnection();
        deliver(QStringLiteral("LoggedIn"), {QStringLiteral("<users><user id=\"me\" nickname=\"player\"/></users>")});
    }
    ~Stack()
    {
        Globals::setGamesController(nullptr);
        Globals::setModel(nullptr);
    }
    void deliver(const QString& name, const QStringList& params)
    {
        fake->deliver(ScriptedGameServer::makePacket(name, params, ++part));
    }
};

QString usersList(int count)
{
    QString xml = QStringLiteral("<users>");
    for (int n = 0; n < count; ++n)
        xml += QStringLiteral("<user id=\"u%1\" nickname=\"n%1\" rating=\"%2\"/>").arg(n).arg(1000 + n % 900);
    return xml + QStringLiteral("</users>");
}

QString gamesList(int count)
{
    QString xml = QStringLiteral("<games>");
    for (int n = 0; n < count; ++n)
        xml += QStringLiteral("<game id=\"g%1\" type=\"3\" name=\"game %1\" creatorId=\"c%2\" whiteId=\"c%2\"/>")
                   .arg(n)
                   .arg(n % 700);
    return xml + QStringLiteral("</games>");
}

// Milliseconds of each of `runs` deliveries of the packet to a fresh stack (with or without the
// controllers).
std::vector<double> time(const QString& name, const QString& list, int runs, int expectUsers, int expectGames,
                         bool controllers = true)
{
    std::vector<double> out;
    for (int r = 0; r < runs; ++r) {
        Stack stack(controllers, name);
        QElapsedTimer t;
        t.start();
        stack.deliver(name, {list});
        out.push_back(double(t.nsecsElapsed()) / 1e6);
        if (controllers
            && (stack.model->users().allUsers().size() < expectUsers
                || stack.model->games().allGames().size() < expectGames))
            std::fprintf(stderr, "%s: the list did not reach the model\n", qPrintable(name));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The XML parse of the same list alone, for reference: the part of the time no controller spends.
std::vector<double> parseOnly(const QString& list, int runs)
{
    std::vector<double> out;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        QDomDocument document;
        document.setContent(list);
        out.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void report(const char* what, const std::vector<double>& ms)
{
    std::printf("%-34s median %8.1f ms   slowest %8.1f ms   (%zu runs)\n", what, ms[ms.size() / 2], ms.back(), ms.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Log::consoleProperties().categories = LogCategory::NONE;
    Log::setSink([](const QString&) {});
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QString users = usersList(10000);
    const QString games = gamesList(5000);
    const struct
    {
        const char* what;
        QString name;
        const QString& list;
        int users, games;
    } lists[] = {{"UserListOnline, 10,000 users", QStringLiteral("UserListOnline"), users, 10000, 0},
                 {"NewGameList, 5,000 games", QStringLiteral("NewGameList"), games, 700, 5000}};
    for (const auto& l : lists) {
        const std::vector<double> whole = time(l.name, l.list, runs, l.users, l.games);
        const std::vector<double> link = time(l.name, l.list, runs, 0, 0, false);
        std::printf("%s\n", l.what);
        report("  whole stack", whole);
        report("  link and command alone", link);
        report("  XML parse alone", parseOnly(l.list, runs));
        std::printf("  %-32s median %8.1f ms\n", "controllers (difference)",
                    whole[whole.size() / 2] - link[link.size() / 2]);
    }
    Log::setSink({});
    return 0;
}
