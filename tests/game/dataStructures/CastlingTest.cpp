/*
 * Works out castling for three seats and both sides with Castling::of and compares the resulting
 * fields and refusals with tables. The first test covers the fields, the second the refusals and
 * the third which targets the board accepts. The second also ties the parts together: the king's
 * move list has to agree with the result that tests attacks, and doCastleAction has to refuse
 * whatever is refused even without that test.
 */
#include "EngineTestUtil.h"

#include "data/PieceType.h"
#include "game/dataStructures/Castling.h"
#include "game/pieces/King.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

// A null node becomes "-", so a path that was not filled in shows up in the failure text and
// doesn't crash.
std::string name(const BoardGraphNode* n)
{
    return n ? n->humanCoordinatesString() : "-";
}

std::string path(const Castling& c)
{
    std::string out = name(c.kingFrom) + ">" + name(c.kingTo) + " corner " + name(c.cornerFrom) + ">" + name(c.cornerTo)
                      + " empty";
    // Only the first emptyCount entries count, and likewise safeCount below: the right side uses
    // two of each, the left side three.
    for (int n = 0; n < c.emptyCount; ++n)
        out += " " + name(c.empty[static_cast<std::size_t>(n)]);
    out += " safe";
    for (int n = 0; n < c.safeCount; ++n)
        out += " " + name(c.safe[static_cast<std::size_t>(n)]);
    return out;
}

} // namespace

TEST(CastlingTest, PathOfEachSeatAndSide)
{
    struct Case
    {
        int seat;
        const char* king;
        bool right;
        const char* path;
    };
    // For seat 0 the right side tests E1 and F1 for attacks but not the landing field G1, while
    // the left side includes its landing field C1. B1 must be empty for the corner piece to pass,
    // but the king never crosses it, so attacks on it don't matter. Columns are not in
    // alphabetical order on each row: I8 follows D8, and E12 follows I12.
    const Case cases[] = {
        {0, "E1", true, "E1>G1 corner H1>F1 empty F1 G1 safe E1 F1"},
        {0, "E1", false, "E1>C1 corner A1>D1 empty D1 C1 B1 safe E1 D1 C1"},
        {1, "D8", true, "D8>B8 corner A8>C8 empty C8 B8 safe D8 C8"},
        {1, "D8", false, "D8>J8 corner L8>I8 empty I8 J8 K8 safe D8 I8 J8"},
        {2, "I12", true, "I12>K12 corner L12>J12 empty J12 K12 safe I12 J12"},
        {2, "I12", false, "I12>F12 corner H12>E12 empty E12 F12 G12 safe I12 E12 F12"},
    };
    for (const Case& c : cases) {
        Board board(PlayerPosition::WHITE, Board::Empty{});
        Piece* king = put(board, PieceType::KING, c.seat, c.king);
        put(board, PieceType::ROOK, c.seat,
            c.right ? (c.seat == 0   ? "H1"
                       : c.seat == 1 ? "A8"
                                     : "L12")
                    : (c.seat == 0   ? "A1"
                       : c.seat == 1 ? "L8"
                                     : "H12"));
        EXPECT_EQ(Castling::kingStartField(board.boardGraph(), c.seat), at(board, c.king));
        const Castling castling = Castling::of(king, c.right, Castling::Attacks::Tested);
        EXPECT_EQ(path(castling), c.path);
        EXPECT_TRUE(castling.allowed()) << Castling::reason(castling.refusal);
    }
    Board board;
    // There is no fourth seat, so index 3 gives null.
    EXPECT_EQ(Castling::kingStartField(board.boardGraph(), 3), nullptr);
}

TEST(CastlingTest, EachRefusalWithItsReason)
{
    using R = Castling::Refusal;
    // The text in other is a piece letter, a separator and a field: "R:F3" puts a rook on F3. The
    // two expected results differ only in rows where an attack is the sole obstacle.
    struct Case
    {
        const char* what;
        const char* kingField;
        int kingMoves;
        const char* corner;
        int cornerMoves;
        const char* other; // a White bishop, or a Black rook for the attack cases
        bool right;
        R tested;
        R notTested;
    };
    const Case cases[] = {
        {"allowed", "E1", 0, "H1", 0, "", true, R::None, R::None},
        {"king moved", "E1", 2, "H1", 0, "", true, R::KingHasMoved, R::KingHasMoved},
        {"unmoved king off its start field", "E2", 0, "H2", 0, "", true, R::NotOnStartField, R::NotOnStartField},
        {"no corner piece", "E1", 0, "", 0, "", true, R::NoCornerPiece, R::NoCornerPiece},
        {"corner piece moved", "E1", 0, "H1", 2, "", true, R::CornerPieceHasMoved, R::CornerPieceHasMoved},
        {"passed field taken", "E1", 0, "H1", 0, "B:F1", true, R::PathBlocked, R::PathBlocked},
        {"landing field taken", "E1", 0, "A1", 0, "B:C1", false, R::PathBlocked, R::PathBlocked},
        {"field beside the corner taken", "E1", 0, "A1", 0, "B:B1", false, R::PathBlocked, R::PathBlocked},
        {"king attacked", "E1", 0, "H1", 0, "R:E3", true, R::KingAttacked, R::None},
        {"passed field attacked", "E1", 0, "H1", 0, "R:F3", true, R::PathAttacked, R::None},
        {"left landing field attacked", "E1", 0, "A1", 0, "R:C3", false, R::PathAttacked, R::None},
        {"right landing field attacked", "E1", 0, "H1", 0, "R:G3", true, R::None, R::None},
    };
    for (const Case& c : cases) {
        Board board(PlayerPosition::WHITE, Board::Empty{});
        Piece* king = put(board, PieceType::KING, 0, c.kingField);
        for (int n = 0; n < c.kingMoves; ++n)
            king->moveToNode(king->node(), 1);
        if (*c.corner) {
            Piece* corner = put(board, PieceType::ROOK, 0, c.corner);
            for (int n = 0; n < c.cornerMoves; ++n)
                corner->moveToNode(corner->node(), 1);
        }
        if (*c.other) {
            const bool rook = c.other[0] == 'R';
            // Skipping two characters leaves the field name. The rook belongs to seat 1 so that it
            // attacks; the bishop belongs to seat 0 and only blocks.
            put(board, rook ? PieceType::ROOK : PieceType::BISHOP, rook ? 1 : 0, c.other + 2);
        }
        const std::string before = snapshot(board);
        const Castling tested = Castling::of(king, c.right, Castling::Attacks::Tested);
        EXPECT_EQ(tested.refusal, c.tested) << c.what << ": " << Castling::reason(tested.refusal);
        EXPECT_EQ(Castling::of(king, c.right, Castling::Attacks::NotTested).refusal, c.notTested) << c.what;
        // An empty reason has to mean allowed, and every refusal needs a text.
        EXPECT_EQ(std::string(Castling::reason(tested.refusal)).empty(), tested.allowed()) << c.what;
        // The king offers what the rule allows; the board carries out what it allows untested.
        if (tested.kingTo) {
            EXPECT_EQ(king->moves().available.contains(tested.kingTo), tested.allowed()) << c.what;
        }
        // Rows refused only because of an attack are left out: the board would carry out the
        // castling and change the position.
        if (c.notTested != R::None) {
            EXPECT_EQ(board.doCastleAction(king, tested.kingTo, true), nullptr) << c.what;
            EXPECT_EQ(snapshot(board), before) << c.what;
        }
    }
    // A null king is answered with a refusal of its own, so callers needn't check for it first.
    EXPECT_EQ(Castling::of(nullptr, true, Castling::Attacks::Tested).refusal, R::NoKing);
}

TEST(CastlingTest, TheBoardCastlesOnlyToALandingField)
{
    // Sent to the field beside the left corner (or any field that is neither side's landing
    // field), the king does not castle: it once landed there with the corner piece on D1.
    Board board(PlayerPosition::WHITE, Board::Empty{});
    Piece* king = put(board, PieceType::KING, 0, "E1");
    // Both corner pieces stand ready and unmoved, so each refusal below is due to the target
    // alone.
    put(board, PieceType::ROOK, 0, "A1");
    put(board, PieceType::ROOK, 0, "H1");
    const std::string before = snapshot(board);
    for (const char* target : {"B1", "F2", "E3"}) {
        EXPECT_EQ(board.doCastleAction(king, at(board, target), true), nullptr) << target;
        EXPECT_EQ(snapshot(board), before) << target;
    }
    // The same position does castle to C1. This has to come last, because it moves the king.
    EXPECT_NE(board.doCastleAction(king, at(board, "C1"), true), nullptr);
}
