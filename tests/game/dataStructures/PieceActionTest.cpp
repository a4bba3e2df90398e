#include "game/Piece.h"
#include "game/dataStructures/PieceAction.h"

#include <gtest/gtest.h>

// Which step of a chain takes a king: only TAKE steps of a king count, and the search starts
// behind the head (the head is the move of the capturing piece).
TEST(PieceActionTest, TheKingTakenBehindTheHead)
{
    const auto king = Piece::create("King");
    const auto queen = Piece::create("Queen");
    auto step = [](const std::string& type, Piece* piece) {
        return std::make_shared<PieceAction>(type, nullptr, nullptr, piece);
    };
    const struct
    {
        const char* what;
        std::vector<PieceActionPtr> chain; // head first
        int takeAt;                        // index of the step found, -1 for none
    } rows[] = {
        {"a plain move", {step(PieceAction::MOVE, queen.get())}, -1},
        {"a queen taken", {step(PieceAction::MOVE, queen.get()), step(PieceAction::TAKE, queen.get())}, -1},
        {"the king taken next", {step(PieceAction::MOVE, queen.get()), step(PieceAction::TAKE, king.get())}, 1},
        {"the king moving is no take", {step(PieceAction::MOVE, queen.get()), step(PieceAction::MOVE, king.get())}, -1},
        {"a head that takes a king is not behind itself", {step(PieceAction::TAKE, king.get())}, -1},
        {"deeper in the chain (a promotion)",
         {step(PieceAction::PRODUCE, queen.get()), step(PieceAction::TAKE, queen.get()),
          step(PieceAction::TAKE, king.get())},
         2},
        {"a take without a piece", {step(PieceAction::MOVE, queen.get()), step(PieceAction::TAKE, nullptr)}, -1},
    };
    for (const auto& row : rows) {
        for (std::size_t n = 1; n < row.chain.size(); ++n)
            row.chain[0]->appendAction(row.chain[n]);
        const PieceAction* found = row.chain[0]->kingTakenBehind();
        EXPECT_EQ(row.chain[0]->takesKing(), row.chain[0]->type() == PieceAction::TAKE && row.chain[0]->piece()) << row.what;
        const PieceAction* expected = row.takeAt < 0 ? nullptr : row.chain[std::size_t(row.takeAt)].get();
        EXPECT_EQ(found, expected) << row.what;
        // Exactly the step found takes a king, and the head when it is itself a king's take.
        for (std::size_t n = 1; n < row.chain.size(); ++n)
            EXPECT_EQ(row.chain[n]->takesKing(), int(n) == row.takeAt) << row.what << ", step " << n;
    }
}
