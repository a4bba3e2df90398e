/*
 * Checks the two records built around the three seats: the result of a finished game and a
 * proposal for a draw. GameEndData gets the players twice, by seat and by place, and must offer
 * the same rows in both orders with a verdict that follows from the end type. DrawProposal keeps
 * one opinion per seat and derives the overall opinion from those rows.
 */
#include "data/DrawProposal.h"
#include "data/FinalPositioning.h"
#include "data/GameEndData.h"
#include "data/GameEndType.h"
#include "data/User.h"

#include <gtest/gtest.h>

namespace {
// The members stand in seat order, 0 to 2. The tests compare the pointers, so a player is
// recognised by identity.
struct Seats
{
    UserPtr white = std::make_shared<User>("w", "White");
    UserPtr black = std::make_shared<User>("b", "Black");
    UserPtr green = std::make_shared<User>("g", "Green");
};
using F = FinalPositioning;
} // namespace

TEST(GameEndData, PlacesVerdictsAndSeatRows)
{
    Seats s;
    // Green first, White second, Black third, after a captured king.
    GameEndData normal(s.white, s.black, s.green, GameEndType::NORMAL, s.green, s.white, s.black, 12, 3, -15);
    EXPECT_EQ(normal.first()->player(), s.green);
    EXPECT_EQ(normal.first()->finalPositioning(), F::WINNER);
    EXPECT_EQ(normal.second()->finalPositioning(), F::DRAW);
    EXPECT_EQ(normal.third()->finalPositioning(), F::LOSER);
    ASSERT_EQ(normal.scores().size(), 3);
    // Seat order, each row's position is its player's seat, and the rows are the place rows.
    EXPECT_EQ(normal.scores()[0], normal.second());
    EXPECT_EQ(normal.scores()[1], normal.third());
    EXPECT_EQ(normal.scores()[2], normal.first());
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_EQ(normal.scores()[seat]->position(), seat);
    // Rating changes stay with their players.
    EXPECT_EQ(normal.scores()[2]->scoreDiff(), 12);
    // The three changes are passed in place order, not seat order: 12 goes to Green in first
    // place, 3 to White in second and -15 to Black in third.
    EXPECT_EQ(normal.scores()[0]->scoreDiff(), 3);
    EXPECT_EQ(normal.scores()[1]->scoreDiff(), -15);

    // Only the player in third place loses on time; the other two share the win. White is placed
    // third here but sits on seat 0, hence the position 0 in the last check.
    GameEndData timeout(s.white, s.black, s.green, GameEndType::TIMEOUT, s.black, s.green, s.white, 0, 0, 0);
    EXPECT_EQ(timeout.first()->finalPositioning(), F::WINNER);
    EXPECT_EQ(timeout.second()->finalPositioning(), F::WINNER);
    EXPECT_EQ(timeout.third()->finalPositioning(), F::LOSER);
    EXPECT_EQ(timeout.first()->position(), 1);
    EXPECT_EQ(timeout.third()->position(), 0);

    // The places passed in carry no weight for these two types: all three rows get the same
    // verdict.
    for (int type : {GameEndType::DRAW, GameEndType::STALEMATE}) {
        GameEndData d(s.white, s.black, s.green, type, s.black, s.green, s.white, 0, 0, 0);
        for (const auto& row : d.scores())
            EXPECT_EQ(row->finalPositioning(), F::DRAW) << type;
    }
}

TEST(GameEndData, OddInputStillGivesOneRowPerSeat)
{
    Seats s;
    // An end type outside the table: rows without verdicts, nothing read out of range.
    GameEndData unknown(s.white, s.black, s.green, 9, s.white, s.black, s.green, 0, 0, 0);
    EXPECT_EQ(unknown.first()->finalPositioning(), QString());
    EXPECT_EQ(unknown.scores().size(), 3);

    // The same user in two seats, and a seat holder nobody placed: every seat still has its own row.
    auto stranger = std::make_shared<User>("x", "Stranger");
    // White holds seats 0 and 1 but has one place row. Seat 0 takes it, and seat 1 needs a
    // different row because a row can carry only one position. The stranger has no place row, yet
    // seat 2 still names him.
    GameEndData odd(s.white, s.white, stranger, GameEndType::NORMAL, s.white, s.black, s.green, 0, 0, 0);
    ASSERT_EQ(odd.scores().size(), 3);
    EXPECT_EQ(odd.scores()[0], odd.first());
    EXPECT_NE(odd.scores()[1], odd.scores()[0]);
    EXPECT_EQ(odd.scores()[1]->position(), 1);
    EXPECT_EQ(odd.scores()[2]->player(), stranger);
    EXPECT_EQ(odd.scores()[2]->position(), 2);
}

TEST(DrawProposal, OverallOpinionFollowsTheRows)
{
    Seats s;
    // The last argument is the proposer, whose own row starts as accepted, so only two answers are
    // outstanding.
    DrawProposal byBlack(s.white, s.black, s.green, s.black);
    auto opinions = [&](const DrawProposal& p) {
        std::vector<int> v;
        for (const auto& row : p.userOpinions())
            v.push_back(row->opinion());
        return v;
    };
    EXPECT_EQ(opinions(byBlack), (std::vector<int>{DrawOpinion::UNKNOWN, DrawOpinion::ACCEPTED, DrawOpinion::UNKNOWN}));
    EXPECT_EQ(byBlack.overallOpinion(), DrawOpinion::UNKNOWN);
    byBlack.acceptDraw(s.white);
    EXPECT_EQ(byBlack.overallOpinion(), DrawOpinion::UNKNOWN);
    byBlack.acceptDraw(s.green);
    EXPECT_EQ(byBlack.overallOpinion(), DrawOpinion::ACCEPTED);

    DrawProposal byWhite(s.white, s.black, s.green, s.white);
    // One rejection settles the overall opinion, although Green has not answered yet.
    byWhite.rejectDraw(s.black);
    EXPECT_EQ(byWhite.overallOpinion(), DrawOpinion::REJECTED);
    // An answer can be changed, and the overall opinion is worked out again: White and Black
    // accept, Green is still unknown, so the result returns to unknown instead of staying
    // rejected.
    byWhite.acceptDraw(s.black);
    EXPECT_EQ(byWhite.overallOpinion(), DrawOpinion::UNKNOWN);

    auto stranger = std::make_shared<User>("x", "Stranger");
    EXPECT_EQ(byWhite.getProposalData(stranger), nullptr);
    EXPECT_EQ(byWhite.getProposalData(s.green)->position(), 2);
}

TEST(DrawProposal, EmptySeatRowStaysUnknownAndAnswersForNobodyChangeNothing)
{
    Seats s;
    DrawProposal p(s.white, s.black, nullptr, s.white);
    ASSERT_EQ(p.userOpinions().size(), 3);
    EXPECT_EQ(p.userOpinions()[2]->player(), nullptr);
    p.acceptDraw(s.black);
    // The empty seat's player is null too, so a plain comparison would match this call to it. The
    // row would then be accepted as the third of three, and the proposal would pass without a
    // third player.
    p.acceptDraw(nullptr);
    EXPECT_EQ(p.userOpinions()[2]->opinion(), DrawOpinion::UNKNOWN);
    EXPECT_EQ(p.overallOpinion(), DrawOpinion::UNKNOWN);
    p.rejectDraw(nullptr);
    EXPECT_EQ(p.overallOpinion(), DrawOpinion::UNKNOWN);
}
