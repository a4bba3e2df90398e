#pragma once
// Shared set-up of the games controller tests: the users and games controllers as the
// application builds them, the local player "me" (nickname "player") logged in, the frame clocks
// stepped by hand, and the server link either through the fake transport (every delivery
// handled before receive() returns) or over the loopback interface (scripted server).

#include "controllers/ControllerFixtures.h"
#include "controllers/GamesController.h"
#include "data/Game.h"
#include "data/UserLogInType.h"
#include "events/GameEvent.h"
#include "events/GameUserEvent.h"
#include "events/MoveMarkerEvent.h"
#include "game/FrameTicker.h"
#include "game/IBoardView.h"
#include "game/IMoveMarker.h"
#include "support/StubMarker.h"
#include "game/Piece.h"
#include "game/dataStructures/Board.h"
#include "game/dataStructures/BoardGraphNode.h"

#include <climits>
#include <gtest/gtest.h>

namespace games_test {

using namespace controller_test;

inline BoardGraphNode* field(const Game& game, const Coordinates& c)
{
    return game.board() ? game.board()->getNodeAtCoordinates(c) : nullptr;
}

// The local player clicks the marker of the piece on `from` shown on `to` (a take marker when a
// piece stands there).
inline void click(const Game& game, const Coordinates& from, const Coordinates& to)
{
    BoardGraphNode* a = field(game, from);
    BoardGraphNode* b = field(game, to);
    ASSERT_TRUE(a && a->piece() && b && game.boardView());
    const QString type = b->piece() ? MoveMarkerEvent::TAKE_CLICKED : MoveMarkerEvent::MOVE_CLICKED;
    StubMarker marker(type, a->piece(), b);
    MoveMarkerEvent event(type, &marker);
    game.boardView()->dispatchEvent(event);
}

// The first target the rules offer the piece on `from` at the start of a game (a pawn's single
// step: the first entry of its list).
inline Coordinates firstTargetAtStart(const Coordinates& from)
{
    Board board;
    BoardGraphNode* node = board.getNodeAtCoordinates(from);
    const Moves moves = board.getAvailableMoves(node->piece());
    return moves.available[0]->coordinates();
}

// Every piece on the board with its field and seat, the player to move and the history length.
inline QString position(const Game& game)
{
    if (!game.board())
        return QStringLiteral("no board");
    const Board& board = *game.board();
    QString out;
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (const Piece* p = board.getNodeAtCoordinates(Coordinates(k, i, j))->piece())
                    out += QStringLiteral("%1%2%3=%4%5 ")
                               .arg(k)
                               .arg(i)
                               .arg(j)
                               .arg(p->owner())
                               .arg(QString::fromStdString(p->typeShort()));
    return out + QStringLiteral("| to move %1 | history %2").arg(board.playerToMove()).arg(board.history().size());
}

inline QStringList fieldParams(const Coordinates& c)
{
    return {QString::number(c.k), QString::number(c.i), QString::number(c.j)};
}

// The start fields used below (seat s: back rank in sixth 2s at j 3, pawns at j 2 and in sixth
// 2s+1 at i 1).
inline Coordinates kingField(int seat)
{
    return Coordinates(2 * seat, 3, 3);
}
inline Coordinates queenField(int seat)
{
    return Coordinates(2 * seat + 1, 0, 0);
}
inline Coordinates pawnField(int seat)
{
    return Coordinates(2 * seat, 1, 2);
}

// The controllers and the local player; the link is the subclass's.
struct GamesBase : ModelFixture
{
    std::shared_ptr<CommandProxy> proxy;
    std::shared_ptr<UsersController> users;
    std::shared_ptr<GamesController> games;
    // "type:gameName" of every event raised on the controller, in order.
    QStringList raised;
    std::vector<GamePtr> raisedGames;

    void build(std::shared_ptr<CommandProxy> p)
    {
        FrameTicker::setDefaultAutomatic(false);
        proxy = std::move(p);
        users = CommandsHandler::create<UsersController>(proxy, model);
        games = CommandsHandler::create<GamesController>(proxy, model, users);
        Globals::setUsersController(users);
        Globals::setGamesController(games);
        users->setInitialCurrentUser(false, UserLogInType::ANONYMOUS, std::nullopt);
        for (const QString& type :
             {GameEvent::GAME_IN_CREATION, GameEvent::GAME_CREATED, GameEvent::GAME_STARTED, GameEvent::GAME_ENDED,
              GameEvent::GAME_DESTROYED, GameEvent::GAME_DRAW_PROPOSED, GameEvent::GAME_DRAW_ACCEPTED,
              GameEvent::GAME_DRAW_REJECTED, GameUserEvent::USER_JOINED, GameUserEvent::USER_LEFT})
            games->addEventListener(type, [this](Event& e) {
                auto& ge = static_cast<GameEvent&>(e);
                raised << e.type() + QStringLiteral(":") + (ge.game() ? ge.game()->id() : QStringLiteral("null"));
                raisedGames.push_back(ge.game());
            });
    }
    void TearDown() override
    {
        Globals::setGamesController(nullptr);
        Globals::setUsersController(nullptr);
        FrameTicker::setDefaultAutomatic(true);
        ModelFixture::TearDown();
    }

    CurrentUserPtr me() const { return users->currentUser(); }
    GamePtr known(const QString& id) const
    {
        for (const GamePtr& g : model->games().allGames())
            if (g->id() == id)
                return g;
        return nullptr;
    }

    virtual void receive(const QString& name, const QStringList& params = {}) = 0;

    // A quick game started by the server with these seats (ids; "me" is the local player).
    GamePtr startQuick(const QString& id, const QString& white, const QString& black, const QString& green,
                       int duration = 600000)
    {
        receive(QStringLiteral("QuickPlayStarted"), {id, white, black, green, QString::number(duration), "false"});
        return games->getQuickGame();
    }
};

// Through the fake transport: synchronous.
struct GamesFake : GamesBase
{
    FakeLink link;

    void SetUp() override
    {
        ModelFixture::SetUp();
        build(link.proxy);
        link.open();
        link.receive("LoggedIn", {userRecord("me", "player")});
    }
    void receive(const QString& name, const QStringList& params = {}) override { link.receive(name, params); }
    QStringList sent(const QString& name) const { return link.sentNamed(name); }
};

// Over the loopback interface against the scripted server.
struct GamesLoopback : GamesBase
{
    ScriptedGameServer server;
    QHash<QString, int> handled; // commands whose listeners have all run, by name
    std::vector<ScopedListener> counters;

    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(server.start());
        build(std::make_shared<CommandProxy>());
        proxy->connect(server.host(), server.port());
        ASSERT_TRUE(server.waitForClient());
        ASSERT_TRUE(server.waitForPacket("LoginAnonymous").has_value());
        receive("LoggedIn", {userRecord("me", "player")});
    }
    // Sends one numbered packet and waits until every listener of it has run.
    void receive(const QString& name, const QStringList& params = {}) override
    {
        if (!handled.contains(name)) {
            handled[name] = 0;
            counters.push_back(proxy->listen(
                name, [this, name](Event&) { ++handled[name]; }, INT_MIN));
        }
        const int before = handled[name];
        server.sendNumbered(name, params);
        ASSERT_TRUE(spinUntil([&] { return handled[name] > before; })) << name.toStdString();
    }
    // The parameters of the occurrence-th packet of that name the client sent (waits for it).
    QStringList sentParams(const QString& name, int occurrence = 1)
    {
        const auto packet = server.waitForPacket(name, 5000, occurrence);
        return packet ? packet->params : QStringList{QStringLiteral("<not sent>")};
    }
};

} // namespace games_test
