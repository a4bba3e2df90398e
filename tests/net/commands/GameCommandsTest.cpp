/*
 * Feeds positional texts to the incoming game commands and checks the typed records and readers
 * that result. Lobby commands come first, covering queues, custom games and the XML game list;
 * play commands follow, covering moves, clocks, results and the nested restore document. Much of
 * the checking concerns texts that are missing, empty or not numeric, because the commands turn
 * these into defaults and do not refuse them. Malformed XML is the exception, and makes the
 * factory throw.
 */
#include "net/commands/GameDrawProposedCommand.h"
#include "net/commands/GameDrawRespondedCommand.h"
#include "net/commands/GameEndedCommand.h"
#include "net/commands/GameEnpassantMovedCommand.h"
#include "net/commands/GameKingCastledCommand.h"
#include "net/commands/GamePieceMovedCommand.h"
#include "net/commands/GameTimeRemainingCommand.h"
#include "net/commands/GamesRestoredCommand.h"
#include "net/commands/NewGameCreatedCommand.h"
#include "net/commands/NewGameDestroyedCommand.h"
#include "net/commands/NewGameJoinedCommand.h"
#include "net/commands/NewGameLeftCommand.h"
#include "net/commands/NewGameListCommand.h"
#include "net/commands/NewGameStartedCommand.h"
#include "net/commands/QuickPlayQueuePlayersCommand.h"
#include "net/commands/QuickPlayStartedCommand.h"
#include "net/commands/IncomingCommandSupport.h"

#include <gtest/gtest.h>

namespace {
// Compares the records field by field. QString treats null and empty as equal under ==, so the
// extra isNull check tells an unset gameName from an empty one; for the other texts that
// difference goes unnoticed.
bool sameGame(const GameCommandData& a, const GameCommandData& b)
{
    return a.gameId == b.gameId && a.gameType == b.gameType && a.gameName == b.gameName && a.duration == b.duration
           && a.minRating == b.minRating && a.maxRating == b.maxRating && a.password == b.password
           && a.creatorId == b.creatorId && a.whiteId == b.whiteId && a.blackId == b.blackId && a.greenId == b.greenId
           && a.isDurationPerMove == b.isDurationPerMove && a.gameName.isNull() == b.gameName.isNull();
}
} // namespace

TEST(GameLobbyCommands, QueuePlayersBySeat)
{
    for (const char* name : {"QuickPlayQueuePlayers", "AnonymousPlayQueuePlayers"}) {
        // The empty third text keeps its place, so the last id is still read from position 3 and
        // does not slide into the empty seat.
        auto c = received<QuickPlayQueuePlayersCommand>(name, {"g1", "w", "", "n"});
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->gameId(), "g1");
        EXPECT_EQ(c->whitePlayerId(), "w");
        EXPECT_TRUE(c->blackPlayerId().isEmpty());
        EXPECT_EQ(c->greenPlayerId(), "n");
    }
    // With only two texts, position 3 does not exist and its reader gives a null string.
    EXPECT_TRUE(received<QuickPlayQueuePlayersCommand>("QuickPlayQueuePlayers", {"g1", "w"})->greenPlayerId().isNull());
}

TEST(GameLobbyCommands, QueueGameStarts)
{
    struct Row
    {
        QStringList texts;
        int duration;
        bool perMove;
    };
    // Numbers may have blanks around them or an exponent: " 30000 " gives 30000 and "1.5e3" gives
    // 1500. The flag at position 5 is true for "1", "true" and "yes", and false for "0", "false",
    // an empty text or none. With four texts the duration is missing too and falls to 0.
    const QList<Row> rows{
        {{"g", "w", "b", "n", "600000", "1"}, 600000, true},    {{"g", "w", "b", "n", "600000", "true"}, 600000, true},
        {{"g", "w", "b", "n", "1.5e3", "yes"}, 1500, true},     {{"g", "w", "b", "n", " 30000 ", "0"}, 30000, false},
        {{"g", "w", "b", "n", "30000", "false"}, 30000, false}, {{"g", "w", "b", "n", "30000", ""}, 30000, false},
        {{"g", "w", "b", "n", "30000"}, 30000, false},          {{"g", "w", "b", "n"}, 0, false},
    };
    // The same texts go through both the quick and the anonymous class, which must agree on the
    // whole record.
    for (const Row& r : rows) {
        auto quick = received<QuickPlayStartedCommand>("QuickPlayStarted", r.texts);
        auto anonymous = received<AnonymousPlayStartedCommand>("AnonymousPlayStarted", r.texts);
        ASSERT_NE(quick, nullptr);
        ASSERT_NE(anonymous, nullptr);
        // The reference points into the record that quick holds, so it must not outlive that
        // command.
        const GameCommandData& g = *quick->gameData();
        // The joined texts are printed on failure, as the row is otherwise hard to tell from the
        // numbers alone.
        EXPECT_EQ(quick->duration(), r.duration) << r.texts.join(',').toStdString();
        EXPECT_EQ(quick->isDurationPerMove(), r.perMove) << r.texts.join(',').toStdString();
        EXPECT_EQ(g.duration, r.duration);
        EXPECT_EQ(g.isDurationPerMove, r.perMove);
        EXPECT_EQ(g.gameId, "g");
        EXPECT_EQ(g.whiteId, "w");
        EXPECT_EQ(g.blackId, "b");
        EXPECT_EQ(g.greenId, "n");
        // What the command does not carry stays unset.
        EXPECT_TRUE(g.gameName.isNull());
        EXPECT_TRUE(g.password.isNull());
        EXPECT_TRUE(g.creatorId.isNull());
        EXPECT_EQ(g.gameType, 0);
        EXPECT_EQ(g.minRating, 0);
        EXPECT_EQ(g.maxRating, 0);
        EXPECT_TRUE(sameGame(g, *anonymous->gameData()));
    }
}

TEST(GameLobbyCommands, NewGameCreatedFillsTheEightFields)
{
    auto c = received<NewGameCreatedCommand>("NewGameCreated", {"g7", "3", "Evening", "600000", "800", "1200", "pw", "u1"});
    ASSERT_NE(c, nullptr);
    const GameCommandData& g = *c->gameData();
    EXPECT_EQ(g.gameId, "g7");
    EXPECT_EQ(g.gameType, 3);
    EXPECT_EQ(g.gameName, "Evening");
    EXPECT_EQ(g.duration, 600000);
    EXPECT_EQ(g.minRating, 800);
    EXPECT_EQ(g.maxRating, 1200);
    EXPECT_EQ(g.password, "pw");
    EXPECT_EQ(g.creatorId, "u1");
    // The eight positions carry no seats and no per-move flag, so these members keep their initial
    // values.
    EXPECT_TRUE(g.whiteId.isNull());
    EXPECT_FALSE(g.isDurationPerMove);
    EXPECT_EQ(c->minRating(), 800);
    EXPECT_FALSE(c->toString().contains("pw,")); // the password stays out of log lines

    // Seven texts with awkward values: "x" is no number and gives 0, "-5" keeps its sign, and
    // "1e3" is read as 1000.
    auto seven = received<NewGameCreatedCommand>("NewGameCreated", {"g7", "x", "Evening", "", "-5", "1e3", ""});
    EXPECT_EQ(seven->gameData()->gameType, 0);
    EXPECT_EQ(seven->gameData()->minRating, -5);
    EXPECT_EQ(seven->gameData()->maxRating, 1000);
    EXPECT_TRUE(seven->gameData()->password.isEmpty());
    // The difference matters here: position 6 was sent empty, so the password is empty but not
    // null, while the creator at position 7 was not sent at all and is null.
    EXPECT_FALSE(seven->gameData()->password.isNull());
    EXPECT_TRUE(seven->gameData()->creatorId.isNull());
}

TEST(GameLobbyCommands, CustomGameIds)
{
    auto joined = received<NewGameJoinedCommand>("NewGameJoined", {"g", "u"});
    auto left = received<NewGameLeftCommand>("NewGameLeft", {"g", "v"});
    EXPECT_EQ(joined->gameId(), "g");
    EXPECT_EQ(joined->userId(), "u");
    EXPECT_EQ(left->userId(), "v");
    EXPECT_EQ(received<NewGameStartedCommand>("NewGameStarted", {"s"})->gameId(), "s");
    // The empty text after the id has no effect on the reader.
    EXPECT_EQ(received<NewGameDestroyedCommand>("NewGameDestroyed", {"d", ""})->gameId(), "d");
}

TEST(GameLobbyCommands, NewGameListRecords)
{
    // Only game elements become records, so the user element between them is skipped and two
    // records remain. The first game sets each attribute that the comparison needs; the second
    // sets only id and type, to show the defaults.
    auto list = received<NewGameListCommand>(
        "NewGameList",
        {"<games>"
         "<game id=\"1\" type=\"3\" name=\"A\" duration=\"600000\" minRating=\"800\" maxRating=\"1200\" password=\"p\""
         " creatorId=\"c\" whiteId=\"w\" blackId=\"b\" greenId=\"n\" isDurationPerMove=\"true\" whiteTimeLeft=\"5\"/>"
         "<user id=\"skip\"/>"
         "<game id=\"2\" type=\"1\"/>"
         "</games>"});
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->gamesData().size(), 2);
    // isDurationPerMove keeps its initial value here although the XML says true.
    GameCommandData expected;
    expected.gameId = "1";
    expected.gameType = 3;
    expected.gameName = "A";
    expected.duration = 600000;
    expected.minRating = 800;
    expected.maxRating = 1200;
    expected.password = "p";
    expected.creatorId = "c";
    expected.whiteId = "w";
    expected.blackId = "b";
    expected.greenId = "n";
    EXPECT_TRUE(sameGame(*list->gamesData()[0], expected)); // never per move, whatever it says
    const GameCommandData& bare = *list->gamesData()[1];
    EXPECT_EQ(bare.gameType, 1);
    EXPECT_EQ(bare.duration, 0);
    EXPECT_EQ(bare.password, "");
    // A missing attribute gives an empty string that is not null, unlike a missing position in a
    // positional command, which gives null.
    EXPECT_FALSE(bare.password.isNull());
    // The list yields the base record, not the richer restore type that carries clocks and moves.
    EXPECT_EQ(dynamic_cast<const GameRestoreCommandData*>(&bare), nullptr);

    // An empty text, no parameter at all and a root without children each count as an empty list
    // and not as an error.
    for (const QStringList& empty : {QStringList{""}, QStringList{}, QStringList{"<games/>"}})
        EXPECT_TRUE(received<NewGameListCommand>("NewGameList", empty)->gamesData().isEmpty());
    // The inner game element is never closed, so parsing fails and the factory throws instead of
    // returning an empty list.
    EXPECT_THROW(CommandFactory::getCommand("NewGameList", QVariantList{"<games><game></games>"}), CommandBuildError);
}

TEST(GamePlayCommands, PieceMoved)
{
    // Positions 3 to 5 are the start field, 6 to 8 the target and 9 the move number. The texts
    // "2", "1", "3" therefore become Coordinates(2, 1, 3).
    auto c = received<GamePieceMovedCommand>("GamePieceMoved", {"g", "1", "P", "2", "1", "3", "2", "2", "3", "14"});
    ASSERT_NE(c, nullptr);
    const PieceMoveCommandData& m = *c->pieceMoveData();
    EXPECT_EQ(m.gameId, "g");
    EXPECT_EQ(m.pieceColor, 1);
    EXPECT_EQ(m.pieceTypeShort, "P");
    EXPECT_EQ(m.form, Coordinates(2, 1, 3));
    EXPECT_EQ(m.to, Coordinates(2, 2, 3));
    EXPECT_EQ(m.moveSequence, 14);
    // An ordinary move must not carry the record type used for a produced piece, so the cast has
    // to fail.
    EXPECT_EQ(dynamic_cast<const PieceProduceCommandData*>(&m), nullptr);

    // Out-of-range fields are handed on as they arrive (the games controller checks them).
    auto wild = received<GamePieceMovedCommand>("GamePieceMoved", {"g", "7", "K", "-1", "99", "0x10", "6", "4", "x"});
    // "0x10" is read as hexadecimal and gives 16, while "-1" and "99" pass through unchanged. The
    // "x" in the last position is no number, so the move sequence becomes 0.
    EXPECT_EQ(wild->pieceMoveData()->form, Coordinates(-1, 99, 16));
    EXPECT_EQ(wild->pieceMoveData()->to, Coordinates(6, 4, 0));
    EXPECT_EQ(wild->pieceColor(), 7);
    EXPECT_EQ(wild->moveSequence(), 0);
}

TEST(GamePlayCommands, PieceProducedReadsTheLetterAtNineAndTheNumberAtTen)
{
    // The same ten texts as a plain move. Here position 9 is taken as the produced piece, so "14"
    // lands there as text, and the move number at position 10 is missing and becomes 0.
    const QStringList ten{"g", "1", "P", "2", "1", "3", "2", "2", "3", "14"};
    auto c = received<GamePieceProducedCommand>("GamePieceProduced", ten);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->pieceProduceData(), nullptr);
    // Both readers hand out the same object: the produce record is also the move record, so a
    // change through one shows through the other.
    EXPECT_EQ(c->pieceProduceData(), c->pieceMoveData());
    EXPECT_EQ(c->pieceProduceData()->producedPieceTypeSort, "14");
    EXPECT_EQ(c->moveSequence(), 0);
    EXPECT_EQ(c->pieceMoveData()->moveSequence, 0);
    EXPECT_EQ(c->pieceMoveData()->to, Coordinates(2, 2, 3));

    // With eleven texts both extra positions are filled: "Q" at 9 is the piece and "31" at 10 the
    // number.
    auto eleven = received<GamePieceProducedCommand>("GamePieceProduced",
                                                     {"g", "2", "P", "4", "1", "0", "4", "0", "0", "Q", "31"});
    EXPECT_EQ(eleven->pieceProduceData()->producedPieceTypeSort, "Q");
    EXPECT_EQ(eleven->pieceProduceData()->moveSequence, 31);
    EXPECT_EQ(eleven->pieceProduceData()->pieceColor, 2);
    EXPECT_EQ(eleven->pieceProduceData()->form, Coordinates(4, 1, 0));

    // Assigning the parameters again refills the record the command already holds.
    const auto held = eleven->pieceProduceData();
    // held was taken before this call. The pointer must stay the same while its contents change,
    // so code that keeps the record sees the new values, here "N" and 33.
    eleven->setParams(QVariantList{"g", "2", "P", "4", "1", "1", "4", "0", "1", "N", "33"});
    EXPECT_EQ(eleven->pieceProduceData(), held);
    EXPECT_EQ(held->producedPieceTypeSort, "N");
    EXPECT_EQ(held->moveSequence, 33);
}

TEST(GamePlayCommands, KingCastledAndDrawAnswers)
{
    struct Row
    {
        const char* text;
        bool value;
    };
    // Case and surrounding blanks are ignored, so "FALSE " counts as false, as do "0", "f" and an
    // empty text. Other texts count as true, even a word such as "left".
    const Row rows[] = {{"false", false}, {"0", false}, {"f", false}, {"", false},   {"FALSE ", false},
                        {"true", true},   {"1", true},  {"t", true},  {"left", true}};
    for (const Row& r : rows) {
        auto castle = received<GameKingCastledCommand>("GameKingCastled", {"g", "m1", "2", r.text});
        EXPECT_EQ(castle->rightSide(), r.value) << r.text;
        EXPECT_EQ(castle->kingOwner(), 2);
        EXPECT_EQ(castle->moveID(), "m1");
        // The answer is at position 2 here, but at position 3 for castling; both go through the
        // same row so the two classes must read flags alike.
        auto answer = received<GameDrawRespondedCommand>("GameDrawResponded", {"g", "1", r.text});
        EXPECT_EQ(answer->accepted(), r.value) << r.text;
        EXPECT_EQ(answer->playerColor(), 1);
    }
    // A flag that was not sent reads as false.
    EXPECT_FALSE(received<GameKingCastledCommand>("GameKingCastled", {"g", "m1", "2"})->rightSide());
    // The leading blank in " 2" does not spoil the number.
    auto proposed = received<GameDrawProposedCommand>("GameDrawProposed", {"g", " 2"});
    EXPECT_EQ(proposed->gameId(), "g");
    EXPECT_EQ(proposed->playerColor(), 2);
}

TEST(GamePlayCommands, ClocksAndEndsKeepNegativeNumbers)
{
    auto time = received<GameTimeRemainingCommand>("GameTimeRemaining", {"g", "1", "-1500"});
    EXPECT_EQ(time->playerColor(), 1);
    EXPECT_EQ(time->time(), -1500);

    // After the game id come three ids by seat, three by final place, three score changes in order
    // of place, and the end type at position 10. Seats and places are in different orders here, w
    // b n against w n b, so mixing up the two groups would show.
    auto ended = received<GameEndedCommand>("GameEnded", {"g", "w", "b", "n", "w", "n", "b", "15", "-3", "-12", "3"});
    EXPECT_EQ(ended->whitePlayerId(), "w");
    EXPECT_EQ(ended->firstPlayerId(), "w");
    EXPECT_EQ(ended->secondPlayerId(), "n");
    EXPECT_EQ(ended->thirdPlayerId(), "b");
    EXPECT_EQ(ended->firstPlayerScoreChange(), 15);
    EXPECT_EQ(ended->secondPlayerScoreChange(), -3);
    EXPECT_EQ(ended->thirdPlayerScoreChange(), -12);
    EXPECT_EQ(ended->gameEndType(), 3);
    // Ten texts leave position 10 out, and the end type falls back to 0.
    EXPECT_EQ(received<GameEndedCommand>("GameEnded", {"g", "w", "b", "n", "w", "n", "b", "1", "2", "3"})->gameEndType(), 0);
}

TEST(GamePlayCommands, EnpassantCarriesTheTakenFieldOnlyInItsReaders)
{
    // Position 1 is the move id, so the coordinates start at 2: start field at 2 to 4, target at 5
    // to 7 and taken field at 8 to 10.
    auto c = received<GameEnpassantMovedCommand>("GameEnpassantMoved",
                                                 {"g", "m", "1", "1", "2", "1", "2", "3", "1", "1", "3"});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pieceMoveData()->gameId, "g");
    EXPECT_EQ(c->pieceMoveData()->form, Coordinates(1, 1, 2));
    EXPECT_EQ(c->pieceMoveData()->to, Coordinates(1, 2, 3));
    // The command sends neither a piece letter nor a move number, so the shared move record leaves
    // them null and 0.
    EXPECT_TRUE(c->pieceMoveData()->pieceTypeShort.isNull());
    EXPECT_EQ(c->pieceMoveData()->moveSequence, 0);
    // The outer parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the commas inside the braces.
    EXPECT_EQ((Coordinates{c->takenK(), c->takenI(), c->takenJ()}), Coordinates(1, 1, 3));
    EXPECT_EQ(c->moveID(), "m");
}

TEST(GamePlayCommands, GamesRestoredNestsGamesAndMoves)
{
    // The first game mixes three moves with a chat element that must be skipped. The moves differ
    // on purpose: the first has no producedPiece, the second has it empty, and the third lacks its
    // start field and most of its target. The second game has only an id.
    const QString xml =
        "<restore>"
        "<game id=\"g1\" type=\"3\" name=\"N\" duration=\"600000\" minRating=\"800\" maxRating=\"1200\" password=\"p\""
        " creatorId=\"c\" whiteId=\"w\" blackId=\"b\" greenId=\"n\" whiteTimeLeft=\"1000\" blackTimeLeft=\"-2\" greenTimeLeft=\"3\">"
        "<move gameId=\"g1\" playerColor=\"0\" pieceType=\"P\" fromK=\"0\" fromI=\"1\" fromJ=\"2\" toK=\"0\" toI=\"3\" toJ=\"2\""
        " moveSequence=\"3\"/>"
        "<chat/>"
        "<move gameId=\"g1\" playerColor=\"1\" pieceType=\"P\" fromK=\"2\" fromI=\"1\" fromJ=\"0\" toK=\"2\" toI=\"2\" toJ=\"0\""
        " moveSequence=\"1\" producedPiece=\"\"/>"
        "<move moveSequence=\"2\" producedPiece=\"Q\" toK=\"5\"/>"
        "</game>"
        "<game id=\"g2\"/>"
        "</restore>";
    auto c = received<GamesRestoredCommand>("GamesRestored", {xml});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->data().documentElement().tagName(), "restore");
    ASSERT_EQ(c->games().size(), 2);
    const GameRestoreCommandData& g = *c->games()[0];
    EXPECT_EQ(g.gameId, "g1");
    EXPECT_EQ(g.gameType, 3);
    EXPECT_EQ(g.password, "p");
    EXPECT_EQ(g.greenId, "n");
    EXPECT_FALSE(g.isDurationPerMove);
    EXPECT_EQ(g.whiteTimeLeft, 1000);
    EXPECT_EQ(g.blackTimeLeft, -2);
    EXPECT_EQ(g.greenTimeLeft, 3);
    // Stops the test before the indexing below if a move was dropped or the chat element was
    // counted.
    ASSERT_EQ(g.moves.size(), 3);
    // Document order, whatever the numbers say.
    EXPECT_EQ(g.moves[0]->moveSequence, 3);
    EXPECT_EQ(g.moves[1]->moveSequence, 1);
    EXPECT_EQ(g.moves[2]->moveSequence, 2);
    EXPECT_EQ(g.moves[0]->form, Coordinates(0, 1, 2));
    EXPECT_EQ(g.moves[0]->to, Coordinates(0, 3, 2));
    EXPECT_EQ(g.moves[1]->pieceColor, 1);
    EXPECT_EQ(g.moves[1]->pieceTypeShort, "P");
    // An absent attribute and an empty one both compare equal to an empty text here.
    EXPECT_EQ(g.moves[0]->producedPiece, "");
    EXPECT_EQ(g.moves[1]->producedPiece, "");
    EXPECT_EQ(g.moves[2]->producedPiece, "Q");
    EXPECT_EQ(g.moves[2]->form, Coordinates(0, 0, 0)); // each missing coordinate gives 0
    EXPECT_EQ(g.moves[2]->to, Coordinates(5, 0, 0));
    EXPECT_TRUE(c->games()[1]->moves.isEmpty());

    // In the last case the move stands directly under the root; without a game around it, it
    // creates nothing and raises no error.
    for (const QStringList& empty : {QStringList{""}, QStringList{}, QStringList{"<restore/>"},
                                     QStringList{"<restore><move moveSequence=\"1\"/></restore>"}})
        EXPECT_TRUE(received<GamesRestoredCommand>("GamesRestored", empty)->games().isEmpty());
    // The game element is left open, so the whole document is refused and no partial list comes
    // back.
    EXPECT_THROW(CommandFactory::getCommand("GamesRestored", QVariantList{"<restore><game id=\"g\"></restore>"}),
                 CommandBuildError);
}
