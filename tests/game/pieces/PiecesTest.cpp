/*
 * Checks piece creation, starting positions, move lists, piece values and castling against literal
 * expectations. The move tests start from an empty board, set pieces with put, ask a piece for its
 * moves, and compare the result as one string or look up single fields in it. Many tests call
 * moveToNode directly, which skips the legality question: its second argument changes the move
 * counter, so 1 marks a piece as moved and -1 takes that back. That counter decides the pawn's
 * double step, castling and the value of a piece.
 */
#include "../dataStructures/EngineTestUtil.h"

#include "data/PieceType.h"
#include "data/Player.h"
#include "data/StartingPositions.h"
#include "game/pieces/King.h"
#include "game/pieces/Pawn.h"

#include <gtest/gtest.h>

using namespace engine_test;

// A piece made by name alone belongs to seat 0, has no node and offers no moves until a board
// places it.
TEST(PieceTypeTest, LettersAndNamesFormAClosedTable)
{
    const std::pair<const char*, const char*> table[] = {{"K", "King"},   {"Q", "Queen"},  {"R", "Rook"},
                                                         {"N", "Knight"}, {"B", "Bishop"}, {"P", "Pawn"}};
    for (const auto& [letter, name] : table) {
        EXPECT_EQ(PieceType::shortToLong(letter), std::optional<std::string>(name));
        std::unique_ptr<Piece> p = Piece::create(name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->type(), name);
        EXPECT_EQ(p->typeShort(), letter);
        EXPECT_EQ(p->moved(), 0);
        EXPECT_EQ(p->owner(), 0);
        EXPECT_EQ(p->node(), nullptr);
        EXPECT_TRUE(p->moves().available.empty());
        ASSERT_NE(Board::createPiece(letter), nullptr);
        EXPECT_EQ(Board::createPiece(letter)->type(), name);
    }
    // The letter lookups accept only the exact capital letter, so "q" and even the long name
    // "King" fail. Piece::create is the reverse: it wants the exact long name.
    for (const char* bad : {"", "X", "q", "King", "KK"}) {
        EXPECT_FALSE(PieceType::shortToLong(bad)) << bad;
        EXPECT_EQ(Board::createPiece(bad), nullptr) << bad;
    }
    for (const char* bad : {"", "king", "Kings", "com.vantrel.game.pieces::King"})
        EXPECT_EQ(Piece::create(bad), nullptr);
    EXPECT_EQ(Piece::create("Queen")->value(), 9);
    EXPECT_EQ(Piece::create("Knight")->value(), 3);
    EXPECT_EQ(Piece::create("Bishop")->value(), 3);
    // This is the value of an unmoved rook; the first move lowers it to 5, as the value test below
    // shows.
    EXPECT_EQ(Piece::create("Rook")->value(), 5.3);
    EXPECT_EQ(Piece::create("King")->value(), 16);
    EXPECT_EQ(Piece::create("Pawn")->value(), 1);
    EXPECT_EQ(Player::playerColor(0), "White");
    EXPECT_EQ(Player::playerColor(2), "Green");
    // A number without a colour of its own comes back as its digits.
    EXPECT_EQ(Player::playerColor(7), "7");
}

TEST(StartingPositionTest, EachSeatInListOrder)
{
    // The default constructor sets up all three seats, unlike Board::Empty in the later tests.
    const Board board;
    const char* expected[3] = {
        "H2 G2 F2 E2 D2 C2 B2 A2 H1 G1 F1 E1 D1 C1 B1 A1",
        "A7 B7 C7 D7 I7 J7 K7 L7 A8 B8 C8 D8 I8 J8 K8 L8",
        "L11 K11 J11 I11 E11 F11 G11 H11 L12 K12 J12 I12 E12 F12 G12 H12",
    };
    for (int s = 0; s < 3; ++s) {
        std::string fields;
        std::string letters;
        // The list order is part of the contract: eight pawns, then the back row from one corner
        // to the other. Index 11 is therefore the king, for seat 0 the fourth field of H1 G1 F1
        // E1.
        for (const Piece* p : board.getPlayerPieces(s)) {
            fields += (fields.empty() ? "" : " ") + p->node()->humanCoordinatesString();
            letters += p->typeShort();
            EXPECT_EQ(p->owner(), s);
            EXPECT_EQ(p->moved(), 0);
            // Node and piece must point at each other, since both directions are read.
            EXPECT_EQ(p->node()->piece(), p);
        }
        EXPECT_EQ(fields, expected[s]);
        EXPECT_EQ(letters, "PPPPPPPPRNBKQBNR");
        EXPECT_EQ(board.kings()[static_cast<std::size_t>(s)], board.getPlayerPieces(s)[11]);
        const auto& pawns = board.getPlayerPieces(s);
        // The direction depends on the half of the board a pawn starts in: for seat 0, H2 to E2
        // get 6 and D2 to A2 get 4.
        for (std::size_t n = 0; n < 8; ++n)
            EXPECT_EQ(static_cast<const Pawn*>(pawns[n])->movementDirection(), n < 4 ? 6 : 4);
    }
    EXPECT_EQ(board.playerToMove(), 0);
    EXPECT_FALSE(board.trackPlayers());
    EXPECT_EQ(board.defaultPruductionTypeShort, "Q");
    // A seat outside 0 to 2 gives an empty list or a null king instead of failing.
    EXPECT_EQ(board.getPlayerPieces(3).size(), 0u);
    EXPECT_EQ(board.getPlayerPieces(-1).size(), 0u);
    EXPECT_EQ(board.king(3), nullptr);
    EXPECT_EQ(board.getPlayerPieces(0)[0]->toString(), "White Pawn H2");
    EXPECT_EQ(Piece::create("Rook")->toString(), "White Rook null");
}

TEST(PawnTest, ForwardDoubleStepAndBlocking)
{
    struct Case
    {
        const char* blocker;
        const char* available;
        const char* unavailable;
    };
    // The walk ends at the first occupied field. With a knight on E3, only E3 is reported as
    // unavailable and E4 appears in neither list; with the knight on E4, the single step stays
    // open. The knight belongs to an opponent, yet take stays empty because a pawn does not
    // capture straight ahead.
    const Case cases[] = {{"", "E3 E4", ""}, {"E3", "", "E3"}, {"E4", "E3", "E4"}};
    for (const Case& c : cases) {
        Board board(PlayerPosition::WHITE, Board::Empty{});
        Piece* pawn = put(board, PieceType::PAWN, 0, "E2");
        if (*c.blocker)
            put(board, PieceType::KNIGHT, 1, c.blocker);
        const Moves m = pawn->moves();
        EXPECT_EQ(names(m.available), c.available) << c.blocker;
        EXPECT_EQ(names(m.unavailable), c.unavailable) << c.blocker;
        EXPECT_TRUE(m.take.empty());
    }
}

TEST(PawnTest, CentreFieldsAddTheOppositeCentreAndACapture)
{
    struct Case
    {
        const char* field;
        const char* available;
        const char* take;
    };
    const Case cases[] = {{"E4", "E9 I5", "F9 D5 I9"}, {"D4", "D5 I9", "I5 C5 E9"}};
    for (const Case& c : cases) {
        Board board(PlayerPosition::WHITE, Board::Empty{});
        Piece* pawn = put(board, PieceType::PAWN, 0, c.field);
        EXPECT_EQ(static_cast<Pawn*>(pawn)->movementDirection(), std::string(c.field) == "E4" ? 6 : 4);
        pawn->moveToNode(pawn->node(), 1); // one move made: no double step
        // Puts a victim on each field except the two the pawn should step to. For E4, the fields
        // I5 and E9 stay free while F9, D5, I9 and C5 are filled; C5 must then be missing from
        // take, which shows that the pawn does not capture too much.
        for (const char* victim : {"F9", "D5", "I9", "I5", "C5", "E9"}) {
            if (!at(board, victim)->piece() && std::string(c.available).find(victim) == std::string::npos)
                put(board, PieceType::KNIGHT, 1, victim);
        }
        const Moves m = pawn->moves();
        EXPECT_EQ(names(m.available), c.available) << c.field;
        EXPECT_EQ(names(m.take), c.take) << c.field;
    }
    // An own piece beside a centre pawn is blocked, not listed on link 9.
    Board board(PlayerPosition::WHITE, Board::Empty{});
    Piece* pawn = put(board, PieceType::PAWN, 0, "E4");
    pawn->moveToNode(pawn->node(), 1);
    put(board, PieceType::KNIGHT, 0, "I9");
    put(board, PieceType::KNIGHT, 0, "I5");
    const Moves m = pawn->moves();
    // I5 is a step target, so an own piece there is listed as blocked. I9 is only a capture field,
    // and an own piece on it is left out altogether.
    EXPECT_EQ(names(m.unavailable), "I5");
    EXPECT_TRUE(m.take.empty());
}

TEST(PawnTest, TurnsInTheOpponentsHalfAndReachesItsPromotionField)
{
    Board board(PlayerPosition::WHITE, Board::Empty{});
    auto* pawn = static_cast<Pawn*>(put(board, PieceType::PAWN, 0, "H4"));
    // The direction is updated by the move itself: the pawn arrives on H9 in another seat's half
    // and from there heads for H10.
    pawn->moveToNode(at(board, "H9"));
    EXPECT_EQ(pawn->movementDirection(), 0);
    EXPECT_EQ(names(pawn->moves().available), "H10");
    pawn->moveToNode(at(board, "H10"));
    EXPECT_FALSE(pawn->onProducePosition());
    pawn->moveToNode(at(board, "H11"));
    // The answer is already true on H11, one step before the edge, because the next move onto H12
    // or G12 is the one that promotes.
    EXPECT_TRUE(pawn->onProducePosition());
    put(board, PieceType::ROOK, 2, "G12");
    const Moves m = pawn->moves();
    EXPECT_EQ(names(m.available), "H12");
    EXPECT_EQ(names(m.take), "G12");
}

TEST(PawnTest, PromotionPositionsOfEachSeat)
{
    // Each row equals the starting pawn fields of the other two seats, as listed in the starting
    // position test.
    const char* expected[3] = {
        "E11 F11 G11 H11 I11 I7 J11 J7 K11 K7 L11 L7 A7 B7 C7 D7",
        "A2 B2 C2 D2 E11 E2 F11 F2 G11 G2 H11 H2 I11 J11 K11 L11",
        "A2 A7 B2 B7 C2 C7 D2 D7 E2 F2 G2 H2 I7 J7 K7 L7",
    };
    for (int s = 0; s < 3; ++s) {
        std::vector<std::string> fields;
        // Tries all 96 fields, each on a new board so that no earlier pawn is in the way.
        for (int idx = 0; idx < 96; ++idx) {
            Board board(PlayerPosition::WHITE, Board::Empty{});
            auto* pawn = static_cast<Pawn*>(board.addPiece(PieceType::PAWN, s, board.boardGraph().nodeAt(idx)));
            // Moving onto its own field with 0 goes through the arrival handling of a move without
            // counting one.
            pawn->moveToNode(pawn->node(), 0);
            if (pawn->onProducePosition())
                fields.push_back(pawn->node()->humanCoordinatesString());
        }
        // Both sides are sorted, so only the set of fields matters here, not the order of the node
        // indexes.
        std::sort(fields.begin(), fields.end());
        std::vector<std::string> want;
        std::istringstream in(expected[s]);
        for (std::string w; in >> w;)
            want.push_back(w);
        std::sort(want.begin(), want.end());
        EXPECT_EQ(fields, want) << "seat " << s;
    }
}

TEST(PieceValueTest, ValuesFollowTheMoveCounterAlsoOnUndo)
{
    Board board(PlayerPosition::WHITE, Board::Empty{});
    Piece* pawn = put(board, PieceType::PAWN, 0, "H2");
    // Indexed by the number of moves made; entry 0 is never read, as the loop starts at 1.
    const double pawnValues[] = {1, 1, 1, 1.1, 1.2, 1.4, 1};
    for (int n = 1; n <= 6; ++n) {
        pawn->moveToNode(pawn->node(), 1);
        EXPECT_EQ(pawn->value(), pawnValues[n]) << n;
    }
    // Going from six moves back to five must give pawnValues[5] again, so the value has to follow
    // the counter downwards too.
    pawn->moveToNode(pawn->node(), -1);
    EXPECT_EQ(pawn->value(), 1.4);

    Piece* rook = put(board, PieceType::ROOK, 0, "A1");
    rook->moveToNode(at(board, "A2"), 1);
    EXPECT_EQ(rook->value(), 5);
    rook->moveToNode(at(board, "A1"), -1);
    EXPECT_EQ(rook->value(), 5.3);
}

TEST(PieceValueTest, KingIsWorthMoreAfterCastlingThanAfterAStep)
{
    Board board(PlayerPosition::WHITE, Board::Empty{});
    Piece* king = put(board, PieceType::KING, 0, "E1");
    put(board, PieceType::ROOK, 0, "H1");
    board.setTrackPlayers(true);
    board.doAutomaticAction(king, at(board, "G1"), nullptr, true);
    // The counter alone does not settle the king's value: one move gives 16.5 when it castles and
    // 15 when it steps to E2. Undo must therefore bring back 16.5 after the step to G2, and then
    // 16 for the unmoved king.
    EXPECT_EQ(king->value(), 16.5);
    board.doAutomaticAction(king, at(board, "G2"), nullptr, true);
    EXPECT_EQ(king->value(), 15);
    board.undoLastAction();
    EXPECT_EQ(king->value(), 16.5);
    board.undoLastAction();
    EXPECT_EQ(king->value(), 16);
    board.doAutomaticAction(king, at(board, "E2"), nullptr, true);
    EXPECT_EQ(king->value(), 15);
    board.undoLastAction();
    EXPECT_EQ(king->value(), 16);
}

namespace {

// The fields of one seat's castling, in walking order from the king to each corner. Right and left
// are fixed per seat, not by letter: the right corner is H1 for seat 0 but A8 for seat 1.
struct CastlingCase
{
    int seat;
    const char* king;
    const char* rightPass;
    const char* rightLand;
    const char* rightCorner;
    const char* leftPass;
    const char* leftLand;
    // Lies between the landing field and the corner; the king does not cross it, but it must be
    // empty.
    const char* leftEmpty;
    const char* leftCorner;
};

const CastlingCase CASTLINGS[] = {
    {0, "E1", "F1", "G1", "H1", "D1", "C1", "B1", "A1"},
    {1, "D8", "C8", "B8", "A8", "I8", "J8", "K8", "L8"},
    {2, "I12", "J12", "K12", "L12", "E12", "F12", "G12", "H12"},
};

} // namespace

TEST(KingTest, CastlingTargetsOfEachSeat)
{
    for (const CastlingCase& c : CASTLINGS) {
        Board board(PlayerPosition::WHITE, Board::Empty{});
        Piece* king = put(board, PieceType::KING, c.seat, c.king);
        put(board, PieceType::ROOK, c.seat, c.rightCorner);
        put(board, PieceType::ROOK, c.seat, c.leftCorner);
        const Moves m = king->moves();
        // Castling targets come last in the list, right before left, so the checks index from the
        // end and need at least two entries.
        ASSERT_GE(m.available.size(), 2u);
        EXPECT_EQ(m.available[m.available.size() - 2]->humanCoordinatesString(), c.rightLand);
        EXPECT_EQ(m.available[m.available.size() - 1]->humanCoordinatesString(), c.leftLand);

        // Each empty field of the path is needed; the left side also needs the field beside the corner.
        for (const char* blocker : {c.rightPass, c.rightLand}) {
            Board b(PlayerPosition::WHITE, Board::Empty{});
            Piece* k = put(b, PieceType::KING, c.seat, c.king);
            put(b, PieceType::ROOK, c.seat, c.rightCorner);
            put(b, PieceType::BISHOP, c.seat, blocker);
            EXPECT_FALSE(k->moves().available.contains(at(b, c.rightLand))) << c.king << " " << blocker;
        }
        for (const char* blocker : {c.leftPass, c.leftLand, c.leftEmpty}) {
            Board b(PlayerPosition::WHITE, Board::Empty{});
            Piece* k = put(b, PieceType::KING, c.seat, c.king);
            put(b, PieceType::ROOK, c.seat, c.leftCorner);
            put(b, PieceType::BISHOP, c.seat, blocker);
            EXPECT_FALSE(k->moves().available.contains(at(b, c.leftLand))) << c.king << " " << blocker;
        }
    }
}

TEST(KingTest, CastlingNeedsAnUnmovedKingAndCornerPieceOfAnyKind)
{
    Board board(PlayerPosition::WHITE, Board::Empty{});
    Piece* king = put(board, PieceType::KING, 0, "E1");
    Piece* corner = put(board, PieceType::KNIGHT, 1, "H1"); // kind and seat are not looked at
    EXPECT_TRUE(king->moves().available.contains(at(board, "G1")));
    corner->moveToNode(corner->node(), 1);
    EXPECT_FALSE(king->moves().available.contains(at(board, "G1")));
    // Resets the corner's counter, so that the king's own move is the only reason left for the
    // refusal below.
    corner->moveToNode(corner->node(), -1);
    king->moveToNode(king->node(), 1);
    EXPECT_FALSE(king->moves().available.contains(at(board, "G1")));
}

TEST(KingTest, CastlingRefusedThroughAttackedFields)
{
    struct Case
    {
        const char* attackerType;
        const char* attackerField;
        bool right;
        bool left;
    };
    // Each rook looks down an otherwise empty file and so attacks one field of the first row,
    // which ties each result to that field.
    const Case cases[] = {
        {"Rook", "E3", false, false}, // king in check
        {"Rook", "F3", false, true},  // right side passed field attacked
        {"Rook", "G3", true, true},   // right side landing attacked: still listed
        {"Rook", "D3", true, false},  // left side passed field attacked
        {"Rook", "C3", true, false},  // left side landing attacked: never offered
        {"Rook", "B3", true, true},   // the field beside the corner may be attacked
    };
    for (const Case& c : cases) {
        Board board(PlayerPosition::WHITE, Board::Empty{});
        Piece* king = put(board, PieceType::KING, 0, "E1");
        put(board, PieceType::ROOK, 0, "H1");
        put(board, PieceType::ROOK, 0, "A1");
        put(board, c.attackerType, 1, c.attackerField);
        const Moves m = king->moves();
        EXPECT_EQ(m.available.contains(at(board, "G1")), c.right) << c.attackerField;
        EXPECT_EQ(m.available.contains(at(board, "C1")), c.left) << c.attackerField;
    }
    // A Black pawn that could capture on the empty passed field F1 prevents the right side.
    Board board(PlayerPosition::WHITE, Board::Empty{});
    Piece* king = put(board, PieceType::KING, 0, "E1");
    put(board, PieceType::ROOK, 0, "H1");
    auto* pawn = static_cast<Pawn*>(put(board, PieceType::PAWN, 1, "G2"));
    // Set by hand so that the pawn captures towards the first row, on F1.
    pawn->setMovementDirection(2);
    // Rules out check as the reason, leaving the attack on F1 to explain the refusal.
    ASSERT_FALSE(at(board, "E1")->isAttacked(0));
    EXPECT_FALSE(king->moves().available.contains(at(board, "G1")));
    // Working out the moves must leave nothing behind on the passed field.
    EXPECT_EQ(at(board, "F1")->piece(), nullptr);
}
