/*
 * Checks that the game events survive clone() with their real type and payload, and pins the text
 * that toString() gives. clone() returns a base pointer, so the tests cast it back to see that
 * nothing was cut down to the base class. Shared payloads must be the same object in the copy,
 * while coordinates are compared by value.
 */
#include "data/User.h"
#include "events/GameEvent.h"
#include "events/GameUserEvent.h"
#include "events/GameUserTimeEvent.h"
#include "events/PieceActionEvent.h"
#include "events/ProduceRequestEvent.h"

#include <gtest/gtest.h>

TEST(GameEvents, CloneKeepsTypeAndPayloadObjects)
{
    auto user = std::make_shared<User>("u1", "Ann");
    auto action = std::make_shared<PieceAction>();

    GameUserTimeEvent timeEnded(GameUserTimeEvent::USER_TIME_ENDED, nullptr, user, 0);
    auto c1 = timeEnded.clone();
    auto* t = dynamic_cast<GameUserTimeEvent*>(c1.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type(), "userTimeEnded");
    // Comparing shared pointers checks identity: the copy refers to the same User, not to an equal
    // one.
    EXPECT_EQ(t->user(), user);
    EXPECT_EQ(t->time(), 0);

    PieceActionEvent pieceAction(PieceActionEvent::CURRENT_USER_PIECE_ACTION, action);
    auto c2 = pieceAction.clone();
    ASSERT_NE(dynamic_cast<PieceActionEvent*>(c2.get()), nullptr);
    // The static_cast is valid because the assertion above has already established the dynamic
    // type.
    EXPECT_EQ(static_cast<PieceActionEvent&>(*c2).action(), action);
    EXPECT_EQ(c2->type(), "currentUsrPieceAction");

    ProduceRequestEvent produce(ProduceRequestEvent::PRODUCE_REQUEST, Coordinates(0, 1, 2), Coordinates(1, 0, 2));
    auto c3 = produce.clone();
    auto* p = dynamic_cast<ProduceRequestEvent*>(c3.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->form(), Coordinates(0, 1, 2));
    EXPECT_EQ(p->to(), Coordinates(1, 0, 2));
}

TEST(GameEvents, TextForms)
{
    auto user = std::make_shared<User>("u1", "Ann");
    // A missing game prints as null, and a user prints as a fixed object tag without id or
    // nickname.
    EXPECT_EQ(GameUserEvent(GameUserEvent::USER_JOINED, nullptr, user).toString(),
              "[GameUserEvent type=\"userJoined\" game=null user=[object User]]");
    EXPECT_EQ(GameUserTimeEvent(GameUserTimeEvent::USER_TIME_ENDED, nullptr, user, 0).toString(),
              "[GameUserTimeEvent type=\"userTimeEnded\" game=null user=[object User] time=0]");
    EXPECT_EQ(
        ProduceRequestEvent(ProduceRequestEvent::PRODUCE_REQUEST, Coordinates(0, 1, 2), Coordinates(1, 0, 2)).toString(),
        "[ProduceRequestEvent type=\"produceRequest\" form=0 : 1 : 2 to=1 : 0 : 2]");
}
