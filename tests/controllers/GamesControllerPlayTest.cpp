// The games controller during play: the local player's moves sent, the server's moves checked
// and applied, restore, clocks, and the games against the computer.
#include "controllers/GamesControllerFixtures.h"

#include "chat/ChatRoom.h"
#include "controllers/ChatController.h"
#include "data/FinalPositioning.h"
#include "data/GameEndType.h"
#include "data/GameState.h"
#include "events/ProduceRequestEvent.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace games_test;

namespace {

// Builds the values of a relayed move in the order the controller reads them. Seat and coordinates
// are passed on unchecked, so that tests can also build moves that must be refused.
QStringList moved(const QString& gameId, int seat, const QString& letter, const Coordinates& from, const Coordinates& to)
{
    QStringList p{gameId, QString::number(seat), letter};
    return p << fieldParams(from) << fieldParams(to) << "5";
}

// Like moved(), but the letter argument is the piece the pawn becomes and stands after the two
// fields; the moving piece is "P" in each case.
QStringList produced(const QString& gameId, int seat, const Coordinates& from, const Coordinates& to, const QString& letter)
{
    QStringList p{gameId, QString::number(seat), "P"};
    return p << fieldParams(from) << fieldParams(to) << letter << "6";
}

// Moves a piece on the board as a set-up step: no event, no turn. A pawn sent beyond its
// neighbours needs an empty target.
void place(const Game& game, const Coordinates& from, const Coordinates& to)
{
    // Player tracking is switched off for the action and then put back to its former value, so the
    // piece can move whoever's turn it is. Both fields must be on the board and the from-field
    // must hold a piece, since the nodes are dereferenced without a test.
    Board& board = *game.board();
    const bool tracking = board.trackPlayers();
    board.setTrackPlayers(false);
    BoardGraphNode* target = board.getNodeAtCoordinates(to);
    // Whatever stands on the target goes in as the captured piece; on an empty field that is null.
    ASSERT_TRUE(board.doAutomaticAction(board.getNodeAtCoordinates(from)->piece(), target, target->piece(), false));
    board.setTrackPlayers(tracking);
}

// The seats argument is ready-made attribute text and is put into the tag as it stands, so a test
// decides which seats the local player and the others hold. The three clocks differ so that a
// mix-up between seats would be noticed.
QString restoredGame(const QString& id, const QString& seats, const QStringList& moves)
{
    // The three-argument form of arg() fills the markers in one pass, so text inside the seats or
    // moves is not searched for markers again.
    return QStringLiteral("<games><game id=\"%1\" type=\"1\" %2 duration=\"600000\" whiteTimeLeft=\"1000\" "
                          "blackTimeLeft=\"2000\" greenTimeLeft=\"3000\">%3</game></games>")
        .arg(id, seats, moves.join(QString()));
}

// playerColor is 0 in each record, even where a test moves a Black or Green pawn, so the tests
// using this helper do not exercise that attribute. Without a producedPiece the attribute is still
// there, but empty.
QString moveXml(int number, const Coordinates& from, const Coordinates& to, const QString& producedPiece = QString())
{
    return QStringLiteral("<move playerColor=\"0\" pieceType=\"P\" fromK=\"%1\" fromI=\"%2\" fromJ=\"%3\" toK=\"%4\" "
                          "toI=\"%5\" toJ=\"%6\" moveSequence=\"%7\" producedPiece=\"%8\"/>")
        .arg(from.k)
        .arg(from.i)
        .arg(from.j)
        .arg(to.k)
        .arg(to.i)
        .arg(to.j)
        .arg(number)
        .arg(producedPiece);
}

// A game against the computer, created and started as the creation screen does it.
struct OfflineGame : GamesFake
{
    GamePtr game;

    void SetUp() override
    {
        // The base set-up has to come first, because it provides the games controller used on the
        // next line.
        GamesFake::SetUp();
        game = games->getNewCustomGames();
        // Has to be set before the game is created: createCustomGame() starts a game against the
        // computer at once instead of announcing it to the server.
        game->setUseAIPlayers(true);
        games->createCustomGame(game);
    }
    UserPtr ai(int seat) const { return users->getAIPlayer(seat); }
    // Drives the board view's ticker by hand, so the computer's moves depend on the number of
    // frames and not on real time.
    void tick(int frames)
    {
        for (int n = 0; n < frames; ++n)
            game->boardView()->frameTicker().tick();
    }
    // Checks a finished offline game as a whole. Players and verdicts are both given in the order
    // of the places, not of the seats.
    void expectPlaces(int type, const UserPtr& first, const UserPtr& second, const UserPtr& third,
                      const QStringList& verdicts)
    {
        // Guards the dereference below. A failed ASSERT leaves only this helper, and the calling
        // test goes on.
        ASSERT_TRUE(game->gameEndData());
        const GameEndData& end = *game->gameEndData();
        EXPECT_EQ(end.gameEndType(), type);
        EXPECT_EQ(end.first()->player(), first);
        EXPECT_EQ(end.second()->player(), second);
        EXPECT_EQ(end.third()->player(), third);
        EXPECT_EQ((QStringList{end.first()->finalPositioning(), end.second()->finalPositioning(),
                               end.third()->finalPositioning()}),
                  verdicts);
        // A game against the computer changes no rating, so each place must show a difference of
        // 0.
        for (const auto& row : end.scores())
            EXPECT_EQ(row->scoreDiff(), 0);
        EXPECT_EQ(game->state(), GameState::ENDED);
        EXPECT_FALSE(game->clockRunning());
        // The list of raised events covers the whole test, so this also fails when the end is
        // reported twice.
        EXPECT_EQ(raised.count("gameEnded:" + game->id()), 1);
    }
};

} // namespace

// --- the local player's moves ---------------------------------------------------------------

TEST_F(GamesFake, CapturingAKingSendsOnlyTheEndAndTheGameRunsOnUntilTheServerEndsIt)
{
    const GamePtr game = startQuick("q1", "me", "b1", "g1");
    click(*game, queenField(0), kingField(1));
    // The places follow from the captured king: the capturer "me" comes first, the untouched "g1"
    // second and "b1", who lost the king, last.
    EXPECT_EQ(sent("GameEnd"), QStringList{"GameEnd(q1,0,me,g1,b1)"});
    // The capture is reported through GameEnd alone; a move message beside it would tell the
    // server the same action twice.
    EXPECT_TRUE(sent("GamePieceMove").isEmpty());
    EXPECT_EQ(game->state(), GameState::RUNNING);
}

TEST_F(GamesFake, PromotionIsSentAsProduceAlsoWhenItCapturesAKing)
{
    // The local player sits Green; a Green pawn stands before White's king, on its promotion
    // position, with Green to move.
    const GamePtr game = startQuick("q2", "w1", "b1", "me");
    const Coordinates pawn(0, 2, 2);
    // This has to come before the next step, because a pawn placed beyond its neighbours needs an
    // empty target and White's pawn stands on that field at the start.
    place(*game, pawn, Coordinates(0, 0, 0)); // White's pawn steps aside
    place(*game, Coordinates(4, 0, 2), pawn);
    // place() does not pass the turn, so Green's turn is set by hand.
    game->board()->setPlayerToMove(2);
    QStringList requests;
    game->on<ProduceRequestEvent>(ProduceRequestEvent::PRODUCE_REQUEST, [&](ProduceRequestEvent&) { requests << "asked"; });

    click(*game, pawn, kingField(0));
    EXPECT_EQ(requests, QStringList{"asked"}); // the dialog chooses first
    EXPECT_TRUE(sent("GamePieceProduce").isEmpty());

    // Stands in for the user's choice in the dialog. Only now is the promotion played and sent:
    // seat 2's pawn goes from 0,2,2 to 0,3,3 and becomes "N".
    game->producePiece(pawn, kingField(0), "N", true);
    EXPECT_EQ(sent("GamePieceProduce"), QStringList{"GamePieceProduce(q2,2,P,0,2,2,0,3,3,N)"});
    // The pawn takes White's king, which for another piece would send GameEnd, but a promotion
    // goes out only as GamePieceProduce.
    EXPECT_TRUE(sent("GameEnd").isEmpty());
    EXPECT_EQ(field(*game, kingField(0))->piece()->typeShort(), "N");
}

TEST_F(GamesFake, CastlingIsSentAsTheKingsMove)
{
    const GamePtr game = startQuick("q3", "me", "b1", "g1");
    // This is the node under the king, not the piece. One step in direction 0 is the field to be
    // crossed and two steps is where the king lands; both must be cleared first.
    const BoardGraphNode* king = field(*game, kingField(0));
    const Coordinates between = king->direction(0)->coordinates();
    const Coordinates target = king->direction(0)->direction(0)->coordinates();
    place(*game, between, Coordinates(0, 0, 0));
    place(*game, target, Coordinates(0, 1, 0));

    click(*game, kingField(0), target);
    // One entry, although two pieces were placed before: set-up steps leave no history, so index 0
    // is the castling itself.
    ASSERT_EQ(game->board()->history().size(), 1u);
    EXPECT_EQ(game->board()->history()[0]->type(), PieceAction::KING_CASTLE);
    // The message names only the king, with its from-field and its field two steps on. The corner
    // piece's part of the castling is not sent.
    QStringList expected{"q3", "0", "K"};
    expected << fieldParams(kingField(0)) << fieldParams(target);
    EXPECT_EQ(sent("GamePieceMove"), QStringList{"GamePieceMove(" + expected.join(",") + ")"});
}

TEST_F(GamesFake, ResigningAnOnlineGameAsksTheServerAndChangesNothing)
{
    const GamePtr game = startQuick("q4", "me", "b1", "g1");
    // For an online game leaving is only a request: the game keeps running and has no end data. In
    // an offline game the same call ends it at once, as the resigning test further down shows.
    games->leaveGame(game);
    EXPECT_EQ(sent("GameLeave"), QStringList{"GameLeave(q4)"});
    EXPECT_EQ(game->state(), GameState::RUNNING);
    EXPECT_FALSE(game->gameEndData());
}

// --- the server's moves ---------------------------------------------------------------------

TEST_F(GamesFake, RelayedPromotionAndCastlingAreApplied)
{
    const GamePtr game = startQuick("q5", "w1", "b1", "me");
    // Black castles on its right side once the fields are clear.
    const BoardGraphNode* king = field(*game, kingField(1));
    const Coordinates between = king->direction(0)->coordinates();
    const Coordinates target = king->direction(0)->direction(0)->coordinates();
    place(*game, between, Coordinates(2, 0, 0));
    place(*game, target, Coordinates(2, 1, 0));
    game->board()->setPlayerToMove(1);
    // The third value is the castling seat and the last one picks the side: "true" is the side of
    // direction 0, which was cleared above.
    receive("GameKingCastled", {"q5", "m7", "1", "true"});
    ASSERT_TRUE(field(*game, target)->piece());
    EXPECT_EQ(field(*game, target)->piece()->typeShort(), "K");
    EXPECT_EQ(game->board()->playerToMove(), 2);

    // A White pawn on Black's pawn row promotes by taking the queen behind it.
    place(*game, Coordinates(3, 1, 0), Coordinates(3, 3, 0)); // Black's pawn steps aside
    place(*game, pawnField(0), Coordinates(3, 1, 0));
    // The castling has passed the turn to seat 2, so it is set back to White for the promotion.
    game->board()->setPlayerToMove(0);
    receive("GamePieceProduced", produced("q5", 0, Coordinates(3, 1, 0), Coordinates(3, 0, 0), "R"));
    ASSERT_TRUE(field(*game, Coordinates(3, 0, 0))->piece());
    EXPECT_EQ(field(*game, Coordinates(3, 0, 0))->piece()->typeShort(), "R");
    // The owner is checked along with the letter, since this field held Black's queen before and
    // must now hold White's new piece.
    EXPECT_EQ(field(*game, Coordinates(3, 0, 0))->piece()->owner(), 0);
    EXPECT_TRUE(sent("GamePieceProduce").isEmpty()); // relayed: nothing goes back
    EXPECT_TRUE(sent("GamePieceMove").isEmpty());
}

TEST_F(GamesFake, RelayedCastlingFollowsTheEnginesRule)
{
    // Black's right side is clear, but the corner piece has been away and back: the engine's
    // rule (and the king's move list) refuses that castling, so the relayed one is ignored.
    const GamePtr game = startQuick("q7", "w1", "b1", "me");
    const BoardGraphNode* king = field(*game, kingField(1));
    const Coordinates between = king->direction(0)->coordinates();
    const Coordinates target = king->direction(0)->direction(0)->coordinates();
    const Coordinates corner = king->direction(0)->direction(0)->direction(0)->coordinates();
    place(*game, between, Coordinates(2, 0, 0));
    place(*game, target, Coordinates(2, 1, 0));
    // The corner piece goes out to the empty target and straight back. The fields then look just
    // as they do in the castling that succeeds; only the fact that this piece has moved differs.
    place(*game, corner, target);
    place(*game, target, corner);
    game->board()->setPlayerToMove(1);
    // Taken after all set-up steps, so that the comparison shows the effect of the message alone.
    const QString before = position(*game);
    LogCapture log;
    receive("GameKingCastled", {"q7", "m7", "1", "true"});
    EXPECT_EQ(position(*game), before);
    EXPECT_TRUE(log.contains("corner piece of seat 1 has moved, ignored"));
    // A refused castling must not use up Black's turn either.
    EXPECT_EQ(game->board()->playerToMove(), 1);
}

// Each case spoils one thing in an otherwise fitting message. The seat and letter cases, for
// example, reuse the pawn and step of a valid first move, so nothing but the seat or the letter
// can be the cause of the refusal.
TEST_F(GamesFake, HostileMovesChangeNothing)
{
    const GamePtr game = startQuick("q6", "me", "b1", "g1");
    games->getGame("lobby-1"); // known, but not played here
    const Coordinates pawn = pawnField(0);
    const Coordinates step = firstTargetAtStart(pawn);
    const struct
    {
        const char* why;
        QString name;
        QStringList params;
        // A piece of the expected log line. It tells which check refused the message, because an
        // unchanged board alone would look the same for each of them.
        QString logged;
    } cases[] = {
        {"sixth out of range", "GamePieceMoved", moved("q6", 0, "P", Coordinates(6, 0, 0), step), "off the board"},
        {"row out of range", "GamePieceMoved", moved("q6", 0, "P", Coordinates(0, 4, 2), step), "off the board"},
        {"negative column", "GamePieceMoved", moved("q6", 0, "P", Coordinates(0, 1, -1), step), "off the board"},
        {"target off the board", "GamePieceMoved", moved("q6", 0, "P", pawn, Coordinates(0, 0, 9)), "off the board"},
        {"unknown game", "GamePieceMoved", moved("nope", 0, "P", pawn, step), "unknown game"},
        {"no game id", "GamePieceMoved", moved("", 0, "P", pawn, step), "no game id"},
        {"game without board", "GamePieceMoved", moved("lobby-1", 0, "P", pawn, step), "no running board"},
        {"pawn jumping onto a piece", "GamePieceMoved", moved("q6", 0, "P", pawn, Coordinates(3, 1, 0)),
         "the board refused"},
        {"empty from-field", "GamePieceMoved", moved("q6", 0, "P", Coordinates(0, 0, 0), Coordinates(0, 0, 1)),
         "no piece on"},
        {"seat 3", "GamePieceMoved", moved("q6", 3, "P", pawn, step), "seat 3 out of range"},
        {"seat -1", "GamePieceMoved", moved("q6", -1, "P", pawn, step), "seat -1 out of range"},
        {"promotion to a king", "GamePieceProduced", produced("q6", 0, pawn, step, "K"), "letter \"K\" refused"},
        {"promotion to a pawn", "GamePieceProduced", produced("q6", 0, pawn, step, "P"), "letter \"P\" refused"},
        {"promotion without letter", "GamePieceProduced", produced("q6", 0, pawn, step, ""), "letter \"\" refused"},
        {"promotion off the board", "GamePieceProduced", produced("q6", 0, Coordinates(9, 9, 9), step, "Q"),
         "off the board"},
        {"castling of seat 7", "GameKingCastled", {"q6", "m", "7", "true"}, "seat 7 out of range"},
        {"castling through pieces", "GameKingCastled", {"q6", "m", "0", "true"}, "blocked"},
        {"castling in an unknown game", "GameKingCastled", {"zz", "m", "0", "false"}, "unknown game"},
        {"en passant",
         "GameEnpassantMoved",
         {"q6", "m", "0", "1", "2", "0", "1", "1", "2", "1", "1"},
         "board left unchanged"},
    };
    // Taken once for all cases. None may change the board, so the same text has to fit after each
    // message.
    const QString before = position(*game);
    // Guards against a message with an unknown or empty game id adding a game to the model.
    const auto gamesBefore = model->games().allGames().size();
    for (const auto& c : cases) {
        // A new capture for each case, so that a line logged for an earlier case cannot satisfy a
        // later one.
        LogCapture log;
        receive(c.name, c.params);
        EXPECT_EQ(position(*game), before) << c.why;
        EXPECT_EQ(model->games().allGames().size(), gamesBefore) << c.why;
        EXPECT_TRUE(log.contains(c.logged)) << c.why;
    }
    // The filter matches part of the text, so it covers both GamePieceMove and GamePieceProduce.
    EXPECT_TRUE(link.sent().filter("GamePiece").isEmpty());
    EXPECT_EQ(game->state(), GameState::RUNNING);
}

// --- restore --------------------------------------------------------------------------------

TEST_F(GamesFake, RestoredPromotionIsThePawnsMoveCompletedByTheNextRecord)
{
    // Six moves, then White's pawn (on Black's pawn row since move 4) takes Black's knight and
    // becomes a knight: move 7, completed by record 8. The records arrive out of order.
    auto step = [](const Coordinates& from) { return firstTargetAtStart(from); };
    const Coordinates promotionField(2, 1, 2); // left by Black's pawn in move 2
    const Coordinates backRank(2, 1, 3);
    // In order of number: White's pawn 0,1,2 moves, Black's leaves 2,1,2, Green moves, White's
    // pawn 0,2,2 takes over 2,1,2, Black and Green move, and White goes on to 2,1,3. Record 8 has
    // only dummy coordinates; what it carries is the letter "N". Replayed as they arrive, the
    // records would start with a completion that has no move to complete.
    const QStringList records{
        moveXml(8, Coordinates(0, 0, 0), Coordinates(0, 0, 0), "N"),
        moveXml(3, Coordinates(4, 1, 2), step(Coordinates(4, 1, 2))),
        moveXml(7, promotionField, backRank),
        moveXml(1, Coordinates(0, 1, 2), step(Coordinates(0, 1, 2))),
        moveXml(5, Coordinates(2, 2, 2), step(Coordinates(2, 2, 2))),
        moveXml(2, Coordinates(2, 1, 2), step(Coordinates(2, 1, 2))),
        moveXml(6, Coordinates(4, 2, 2), step(Coordinates(4, 2, 2))),
        moveXml(4, Coordinates(0, 2, 2), promotionField),
    };
    receive("GamesRestored", {restoredGame("r1", "whiteId=\"me\" blackId=\"b1\" greenId=\"g1\"", records)});
    const GamePtr game = known("r1");
    ASSERT_TRUE(game && game->board());
    const Piece* knight = field(*game, backRank)->piece();
    ASSERT_TRUE(knight);
    EXPECT_EQ(knight->typeShort(), "N");
    EXPECT_EQ(knight->owner(), 0);
    EXPECT_EQ(field(*game, promotionField)->piece(), nullptr);
    // Eight records give seven entries, because record 8 completes move 7 and is no move of its
    // own.
    ASSERT_EQ(game->board()->history().size(), 7u);
    EXPECT_EQ(game->board()->history().back()->type(), PieceAction::PRODUCE);
    // Seven moves among three seats are two full rounds and one more, so seat 1 is next.
    EXPECT_EQ(game->board()->playerToMove(), 1);
    // The replay produced an "N", yet the board's default letter must read "Q" afterwards, or the
    // restored choice would carry over to later promotions.
    EXPECT_EQ(game->board()->defaultPruductionTypeShort, "Q");
    EXPECT_EQ(game->timeLeftMs(2), 3000);
    // Replayed moves run on the local board but must not be sent to the server as if the user had
    // just made them.
    EXPECT_TRUE(sent("GamePieceMove").isEmpty());
    EXPECT_TRUE(sent("GamePieceProduce").isEmpty());
}

TEST_F(GamesFake, RestoredMovesThatFailTheChecksAreSkipped)
{
    LogCapture log;
    // Only moves 1 and 4 pass. Move 2 starts off the board, move 3 starts on an empty field, and
    // move 5 is tied to record 6, whose letter is refused.
    const QStringList records{
        moveXml(1, pawnField(0), firstTargetAtStart(pawnField(0))),  moveXml(2, Coordinates(2, 9, 2), Coordinates(2, 1, 1)),
        moveXml(3, Coordinates(2, 0, 0), Coordinates(2, 0, 1)), // an empty field
        moveXml(4, pawnField(2), firstTargetAtStart(pawnField(2))),  moveXml(5, Coordinates(0, 2, 2), Coordinates(0, 2, 1)),
        moveXml(6, Coordinates(0, 0, 0), Coordinates(0, 0, 0), "K"), // completes move 5 with a king
    };
    receive("GamesRestored", {restoredGame("r4", "whiteId=\"me\" blackId=\"b1\" greenId=\"g1\"", records)});
    const GamePtr game = known("r4");
    ASSERT_TRUE(game && game->board());
    // A bad record is skipped and the replay goes on: Green's move 4 is played although both
    // records between it and White's move were dropped.
    EXPECT_EQ(game->board()->history().size(), 2u);
    // Refusing the letter drops the whole promotion, so the pawn of move 5 is still on its
    // from-field.
    EXPECT_TRUE(field(*game, Coordinates(0, 2, 2))->piece());
    EXPECT_TRUE(log.contains("off the board"));
    EXPECT_TRUE(log.contains("no piece on"));
    EXPECT_TRUE(log.contains("letter \"K\" refused"));
}

TEST_F(GamesFake, RestoringAHeldGameRebuildsItsBoardAndKeepsOneListener)
{
    const Coordinates from = pawnField(0);
    const QString xml = restoredGame("r2", "whiteId=\"me\" blackId=\"b1\" greenId=\"g1\"",
                                     {moveXml(1, from, firstTargetAtStart(from))});
    receive("GamesRestored", {xml});
    const GamePtr game = known("r2");
    ASSERT_TRUE(game && game->board());
    const auto firstBoard = game->board();
    const QString firstPosition = position(*game);

    receive("GamesRestored", {xml}); // a reconnect without log-out
    // The second restore keeps the game object, so pointers held elsewhere stay valid, but gives
    // it a new board on which the moves are replayed from the start. Replaying onto the old board
    // would play move 1 twice.
    EXPECT_EQ(known("r2"), game);
    EXPECT_NE(game->board(), firstBoard);
    EXPECT_EQ(position(*game), firstPosition);
    EXPECT_EQ(model->games().allGames().size(), 1);

    // The user's next move goes out once.
    game->board()->setPlayerToMove(0);
    const Coordinates other(0, 2, 2); // another White pawn
    click(*game, other, firstTargetAtStart(other));
    // A listener left over from the first restore would send this move a second time.
    EXPECT_EQ(sent("GamePieceMove").size(), 1);
}

TEST_F(GamesFake, RestoredGameWithoutTheLocalPlayerRunsWithoutBoard)
{
    LogCapture log;
    const Coordinates from = pawnField(0);
    // None of the three seats is "me". The game still becomes known and RUNNING, but it gets no
    // board, and the moves in the record are logged as not replayed.
    receive("GamesRestored", {restoredGame("r3", "whiteId=\"w1\" blackId=\"b1\" greenId=\"g1\"",
                                           {moveXml(1, from, firstTargetAtStart(from))})});
    const GamePtr game = known("r3");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->state(), GameState::RUNNING);
    EXPECT_FALSE(game->board());
    EXPECT_TRUE(log.contains("moves are not replayed"));
}

// --- clocks ---------------------------------------------------------------------------------

TEST_F(GamesFake, ServerClockValuesReplaceTheLocalOnes)
{
    const GamePtr game = startQuick("q7", "me", "b1", "g1");
    // The values are game id, seat and milliseconds left. The value is taken over as it is, except
    // that a negative one, such as -5 below, becomes 0.
    receive("GameTimeRemaining", {"q7", "1", "4321"});
    EXPECT_EQ(game->timeLeftMs(1), 4321);
    receive("GameTimeRemaining", {"q7", "2", "-5"});
    EXPECT_EQ(game->timeLeftMs(2), 0);
}

// --- games against the computer -------------------------------------------------------------

TEST_F(OfflineGame, StartsAtOnceWithoutTheServer)
{
    // The filter matches part of the text, so no message with "NewGame" in it may have gone out
    // during the set-up.
    EXPECT_TRUE(link.sent().filter("NewGame").isEmpty());
    EXPECT_TRUE(game->offlineGame());
    EXPECT_EQ(game->state(), GameState::RUNNING);
    EXPECT_EQ(game->whitePlayer(), me());
    EXPECT_EQ(game->blackPlayer(), ai(1));
    EXPECT_EQ(game->greenPlayer(), ai(2));
    EXPECT_EQ(game->blackPlayer()->id(), "AI_1");
    EXPECT_TRUE(game->clockRunning());
    EXPECT_EQ(raised.last(), "gameStarted:" + game->id());

    // The computer answers the user's move; nothing about it goes to the server.
    const Coordinates from = pawnField(0);
    click(*game, from, firstTargetAtStart(from));
    // Ten frames are enough for one computer move and too few for two: the history grows from 1 to
    // 2 here and to 3 after the next ten, when the turn is the user's again.
    tick(10);
    EXPECT_EQ(game->board()->history().size(), 2u);
    tick(10);
    EXPECT_EQ(game->board()->history().size(), 3u);
    EXPECT_EQ(game->board()->playerToMove(), 0);
    EXPECT_TRUE(link.sent().filter("GamePiece").isEmpty());

    // There is no one to ask in an offline game, so the proposal must not reach the server.
    games->proposeDraw(game);
    EXPECT_TRUE(sent("GameDrawPropose").isEmpty());
}

// Uses no fixture, as it needs a chat controller in place before the game is created; OfflineGame
// creates its game already in SetUp().
TEST(OfflineGameChat, PlaysInTheMainChatRoom)
{
    auto model = std::make_shared<DataModel>();
    Globals::setModel(model);
    FakeLink link;
    auto users = CommandsHandler::create<UsersController>(link.proxy, model);
    auto games = CommandsHandler::create<GamesController>(link.proxy, model, users);
    auto chat = CommandsHandler::create<ChatController>(link.proxy, model, users);
    // Has to be set before createCustomGame(), since the game is started in that call and its room
    // is compared right after it.
    Globals::setChatController(chat);
    users->setInitialCurrentUser(false, UserLogInType::ANONYMOUS, std::nullopt);
    const GamePtr game = games->getNewCustomGames();
    game->setUseAIPlayers(true);
    games->createCustomGame(game);
    EXPECT_EQ(game->chatRoom(), chat->mainChatRoom());
    // The globals outlive the test, so both are cleared to keep later tests in the same process
    // from seeing this model and chat controller.
    Globals::setChatController(nullptr);
    Globals::setModel(nullptr);
}

TEST_F(OfflineGame, UserCapturingBlacksKingWins)
{
    click(*game, queenField(0), kingField(1));
    // The player whose king fell is last and the untouched one gets "draw", the same split as in
    // an online game that ends normally.
    expectPlaces(GameEndType::NORMAL, me(), ai(2), ai(1), {"winner", "draw", "loser"});
    EXPECT_FALSE(game->computerMovePending());
    const auto moves = game->board()->history().size();
    // Thirty frames are three times what the computer needs for a move in the test above, so a
    // move still under way would show up in the history.
    tick(30);
    EXPECT_EQ(game->board()->history().size(), moves);
    EXPECT_TRUE(link.sent().filter("GameEnd").isEmpty());
}

TEST_F(OfflineGame, ComputerCapturingTheUsersKingWins)
{
    game->board()->setPlayerToMove(1);
    // The move is made on the game itself and not by clicks, because it plays the computer's part;
    // the turn was given to seat 1 for it.
    game->movePiece(queenField(1), kingField(0));
    expectPlaces(GameEndType::NORMAL, ai(1), ai(2), me(), {"winner", "draw", "loser"});
}

TEST_F(OfflineGame, ResigningEndsAtOnceWithTheUserLast)
{
    games->leaveGame(game);
    // When someone leaves, no king has been taken, so both remaining players count as winners and
    // only the one who left loses.
    expectPlaces(GameEndType::USER_LEFT, ai(1), ai(2), me(), {"winner", "winner", "loser"});
    EXPECT_TRUE(sent("GameLeave").isEmpty());
}

TEST_F(OfflineGame, WhitesTimeOutEndsTheGameOnce)
{
    // Sets seat 0's clock to 0 ms; the next accountTime() then finds the time used up, with no
    // real waiting.
    game->setPlayerTime(0, 0);
    game->accountTime();
    expectPlaces(GameEndType::TIMEOUT, ai(1), ai(2), me(), {"winner", "winner", "loser"});
    // The clock still stands at zero, so a second accounting would find the same time-out again;
    // the finished game must not report another end.
    game->accountTime();
    EXPECT_EQ(raised.count("gameEnded:" + game->id()), 1);
}

TEST_F(OfflineGame, StalemateReportedByTheGameEndsIt)
{
    // The game writes the result itself (every player "draw") and reports it.
    game->setGameEndData(
        std::make_shared<GameEndData>(me(), ai(1), ai(2), GameEndType::STALEMATE, me(), ai(1), ai(2), 0, 0, 0));
    // The result has to be in the game before this event, because the event carries only the game
    // and the places are read from there.
    game->dispatchEvent(GameEvent(Game::STALEMATE_REACHED, game));
    expectPlaces(GameEndType::STALEMATE, me(), ai(1), ai(2), {"draw", "draw", "draw"});
}
