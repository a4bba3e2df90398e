// The games controller end to end over TCP on the loopback interface, against the scripted
// server: the main roads of a game from the queue to the result.
#include "controllers/GamesControllerFixtures.h"

#include "data/FinalPositioning.h"
#include "data/GameEndType.h"
#include "data/GameState.h"
#include "data/GameType.h"

#include <gtest/gtest.h>

using namespace games_test;

// One GamePtr is fetched after the join answer and checked again after each later message, so the
// start has to fill in that same object. If a new game were created at the start, the id, board
// and clock checks on the old pointer would fail.
TEST_F(GamesLoopback, QuickQueueFromJoinToTheStartedGame)
{
    games->joinQuickGame();
    EXPECT_EQ(sentParams("QuickPlayQueueJoin"), QStringList{});
    EXPECT_EQ(model->games().quickGame(), nullptr); // nothing changes before the server answers

    receive("QuickPlayQueueJoined");
    const GamePtr quick = games->getQuickGame();
    EXPECT_EQ(quick->whitePlayer(), me());
    EXPECT_EQ(quick->state(), GameState::WAITING_PALYERS);

    // The queue names players as they come; the start names them all.
    users->getUser("b1");
    // The seats come in the order White, Black, Green after an empty first value. "b1" was fetched
    // from the users controller just before, so its seat is filled at once, while "g1" was not and
    // its seat stays null until the start message.
    receive("QuickPlayQueuePlayers", {"", "me", "b1", "g1"});
    EXPECT_EQ(quick->blackPlayer(), users->hasUser("b1"));
    EXPECT_EQ(quick->greenPlayer(), nullptr);
    EXPECT_EQ(quick->state(), GameState::WAITING_PALYERS);

    // The values are the game id, the three seats, the duration in milliseconds and a flag. 300000
    // ms is five minutes, and seat 1's clock starts from that full amount.
    receive("QuickPlayStarted", {"q-77", "me", "b1", "g1", "300000", "false"});
    EXPECT_EQ(quick->id(), "q-77");
    EXPECT_EQ(quick->gameType(), GameType::QUICK_PLAY);
    EXPECT_EQ(quick->state(), GameState::RUNNING);
    EXPECT_EQ(quick->duration(), 300000);
    EXPECT_EQ(quick->greenPlayer(), users->hasUser("g1"));
    ASSERT_TRUE(quick->board());
    EXPECT_TRUE(quick->boardView());
    EXPECT_TRUE(quick->clockRunning());
    EXPECT_EQ(quick->timeLeftMs(1), 300000);
    EXPECT_EQ(raised, QStringList{"gameStarted:q-77"});
    EXPECT_EQ(games->getRunningGames(), std::vector<GamePtr>{quick});
}

// The rating of 1250 gives a range of 1000 to 1400, so it is not centred on the player: 250 below
// and 150 above. Changing how the range is derived means changing both numbers here and in the
// confirmation.
TEST_F(GamesLoopback, CustomGameCreationAnnouncesNameDurationAndTheRatingRange)
{
    me()->setRating(1250);
    const GamePtr game = games->getNewCustomGames();
    // Copied now because the server's confirmation replaces the id in the game, and the first
    // expected event at the end of the test still carries the local one.
    const QString localId = game->id();
    EXPECT_TRUE(localId.startsWith("player_1_"));
    game->setDuration(600000);
    games->createCustomGame(game);
    EXPECT_EQ(sentParams("NewGameCreate"), (QStringList{"3", "player1", "600000", "1000", "1400", ""}));
    EXPECT_EQ(game->state(), GameState::CREATED);

    // The server's confirmation gives the local game the server's id.
    receive("NewGameCreated", {"srv-9", "3", "player1", "600000", "1000", "1400", "", "me"});
    EXPECT_EQ(game->id(), "srv-9");
    // A single entry shows that the confirmation renamed the local game and did not add a second
    // one beside it.
    EXPECT_EQ(model->games().customGames().items(), std::vector<GamePtr>{game});
    EXPECT_EQ(raised, (QStringList{"gameInCreation:" + localId, "gameCreated:srv-9"}));
    EXPECT_EQ(raisedGames, (std::vector<GamePtr>{game, game}));
}

TEST_F(GamesLoopback, LocalPawnMoveIsSentWithGameSeatLetterAndBothFields)
{
    // The arguments name White, Black and Green in that order, so "me" in the first place puts the
    // local player on seat 0, the seat that moves first.
    const GamePtr game = startQuick("q-1", "me", "b1", "g1");
    const Coordinates from = pawnField(0);
    const Coordinates to = firstTargetAtStart(from);
    click(*game, from, to);
    EXPECT_EQ(field(*game, to)->piece()->typeShort(), "P");

    QStringList expected{"q-1", "0", "P"};
    expected << fieldParams(from) << fieldParams(to);
    EXPECT_EQ(sentParams("GamePieceMove"), expected);
    // The turn passes to seat 1 on the local board as soon as the user has clicked; no server
    // message has been received since the start.
    EXPECT_EQ(game->board()->playerToMove(), 1);
}

TEST_F(GamesLoopback, ServerMoveOfAnotherSeatIsAppliedToTheLocalBoard)
{
    // The local player sits Black; White moves first.
    const GamePtr game = startQuick("q-2", "w1", "me", "g1");
    EXPECT_EQ(game->board()->playerPosition(), 1);
    const Coordinates from = pawnField(0);
    const Coordinates to = firstTargetAtStart(from);
    // A relayed move has the layout of a sent one (game, seat, letter, from-field, to-field) with
    // one more value at the end.
    QStringList params{"q-2", "0", "P"};
    params << fieldParams(from) << fieldParams(to) << "1";
    receive("GamePieceMoved", params);

    EXPECT_EQ(field(*game, from)->piece(), nullptr);
    ASSERT_TRUE(field(*game, to)->piece());
    EXPECT_EQ(field(*game, to)->piece()->owner(), 0);
    EXPECT_EQ(game->board()->playerToMove(), 1);
    // One entry, so the relayed move was played once and through the same history that local moves
    // use.
    EXPECT_EQ(game->board()->history().size(), 1u);
}

TEST_F(GamesLoopback, RestoredMovesAreReplayedInMoveNumberOrder)
{
    // Each login asks for the running games.
    EXPECT_EQ(sentParams("GamesRestore"), QStringList{"0"});

    struct Move
    {
        int seat;
        Coordinates from;
    };
    // One pawn move per seat, in turn order. Move numbers start at 1, so number n is found at
    // index n - 1.
    const Move moves[] = {{0, pawnField(0)}, {1, pawnField(1)}, {2, pawnField(2)}};
    // A number in the list picks the move and is also written as its moveSequence, so the order
    // argument changes only where a record stands in the XML, not what it says.
    auto restoreXml = [&](const QString& id, const QList<int>& order) {
        QString xml = QStringLiteral("<games><game id=\"%1\" type=\"1\" whiteId=\"me\" blackId=\"b1\" greenId=\"g1\" "
                                     "duration=\"600000\" whiteTimeLeft=\"500000\" blackTimeLeft=\"400000\" "
                                     "greenTimeLeft=\"300000\">")
                          .arg(id);
        for (int number : order) {
            const Move& m = moves[number - 1];
            const Coordinates to = firstTargetAtStart(m.from);
            // There are nine markers and nine chained calls, each filling the lowest marker left,
            // so the order of the calls has to follow the order of the numbers in the text.
            xml += QStringLiteral("<move gameId=\"%1\" playerColor=\"%2\" pieceType=\"P\" fromK=\"%3\" fromI=\"%4\" "
                                  "fromJ=\"%5\" toK=\"%6\" toI=\"%7\" toJ=\"%8\" moveSequence=\"%9\"/>")
                       .arg(id)
                       .arg(m.seat)
                       .arg(m.from.k)
                       .arg(m.from.i)
                       .arg(m.from.j)
                       .arg(to.k)
                       .arg(to.i)
                       .arg(to.j)
                       .arg(number);
        }
        return xml + QStringLiteral("</game></games>");
    };
    receive("GamesRestored", {restoreXml("r-in-order", {1, 2, 3})});
    // Here Green's move 3 stands first. Replayed as it arrives, it would come before White and
    // Black have moved; sorted by number it becomes 1, 2, 3 as in the game above.
    receive("GamesRestored", {restoreXml("r-shuffled", {3, 1, 2})});
    const GamePtr inOrder = known("r-in-order");
    const GamePtr shuffled = known("r-shuffled");
    ASSERT_TRUE(inOrder && shuffled);
    EXPECT_EQ(position(*shuffled), position(*inOrder));
    EXPECT_EQ(shuffled->board()->history().size(), 3u);
    // Three moves by seats 0, 1 and 2 bring the turn round to White again.
    EXPECT_EQ(shuffled->board()->playerToMove(), 0);
    EXPECT_EQ(shuffled->state(), GameState::RUNNING);
    // The clocks hold the three restored values and not the duration of 600000; the values differ
    // so that swapped seats would show.
    EXPECT_EQ(shuffled->timeLeftMs(0), 500000);
    EXPECT_EQ(shuffled->timeLeftMs(1), 400000);
    EXPECT_EQ(shuffled->timeLeftMs(2), 300000);
    EXPECT_EQ(raised, (QStringList{"gameStarted:r-in-order", "gameStarted:r-shuffled"}));
}

TEST_F(GamesLoopback, DrawProposalStopsTheClocksAndTheAnswersDecideWhenTheyRunAgain)
{
    const GamePtr game = startQuick("q-3", "me", "b1", "g1");
    games->proposeDraw(game);
    EXPECT_EQ(sentParams("GameDrawPropose"), QStringList{"q-3"});
    EXPECT_TRUE(game->clockRunning()); // only the server's report changes the game

    // The second value is the seat of the proposer; seat 0 is the local player, which is why the
    // initiator is me().
    receive("GameDrawProposed", {"q-3", "0"});
    EXPECT_FALSE(game->clockRunning());
    ASSERT_TRUE(game->drawProposal());
    EXPECT_EQ(game->drawProposal()->initiator(), me());

    games->acceptDraw(game);
    EXPECT_EQ(sentParams("GameDrawResponse"), (QStringList{"q-3", "true"}));
    // The answers that count for the game come from the server and name a seat: first seat 1
    // accepts, then seat 2 refuses. The local calls to accept and reject only send messages.
    receive("GameDrawResponded", {"q-3", "1", "true"});
    EXPECT_FALSE(game->clockRunning()); // an acceptance leaves them stopped

    games->rejectDraw(game);
    EXPECT_EQ(sentParams("GameDrawResponse", 2), (QStringList{"q-3", "false"}));
    // One refusal is enough: seat 1's acceptance stands, yet the overall opinion becomes REJECTED
    // and the clocks start again.
    receive("GameDrawResponded", {"q-3", "2", "false"});
    EXPECT_TRUE(game->clockRunning());
    EXPECT_EQ(game->drawProposal()->overallOpinion(), DrawOpinion::REJECTED);
    EXPECT_EQ(raised,
              (QStringList{"gameStarted:q-3", "gameDrawProposed:q-3", "gameDrawAccepted:q-3", "gameDrawRejected:q-3"}));
}

TEST_F(GamesLoopback, GameEndedGivesThePlacesAndTheRatingChanges)
{
    const GamePtr game = startQuick("q-4", "me", "b1", "g1");
    // After the game id come the seats (White, Black, Green), then the players by place, then the
    // score changes by place, then the end type. So 12 belongs to "g1" as first, -3 to "me" as
    // second and -9 to "b1" as third, whatever their seats.
    receive("GameEnded", {"q-4", "me", "b1", "g1", "g1", "me", "b1", "12", "-3", "-9", "0"});
    EXPECT_EQ(game->state(), GameState::ENDED);
    EXPECT_FALSE(game->clockRunning());
    const GameEndDataPtr& end = game->gameEndData();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->gameEndType(), GameEndType::NORMAL);
    EXPECT_EQ(end->first()->player(), users->hasUser("g1"));
    EXPECT_EQ(end->first()->finalPositioning(), FinalPositioning::WINNER);
    EXPECT_EQ(end->first()->scoreDiff(), 12);
    EXPECT_EQ(end->second()->player(), me());
    // In a normal end the second place counts as a draw, even though its score change here is
    // negative.
    EXPECT_EQ(end->second()->finalPositioning(), FinalPositioning::DRAW);
    EXPECT_EQ(end->second()->scoreDiff(), -3);
    EXPECT_EQ(end->third()->player(), users->hasUser("b1"));
    EXPECT_EQ(end->third()->scoreDiff(), -9);
    EXPECT_EQ(raised.last(), "gameEnded:q-4");
    // The ended game stays with its board for the screens that still show it.
    EXPECT_TRUE(known("q-4"));
    EXPECT_TRUE(game->board());
}
