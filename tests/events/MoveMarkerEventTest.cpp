/*
 * Checks MoveMarkerEvent's clone and text with a stub marker that has neither piece nor node.
 */
#include "events/MoveMarkerEvent.h"

#include <gtest/gtest.h>

namespace {
struct Marker : IMoveMarker
{
    QString kind = QStringLiteral("TakeMarker");
    // Returns a reference, so the text lives in a member and not in a local.
    const QString& markerType() const override { return kind; }
    Piece* piece() const override { return nullptr; }
    BoardGraphNode* node() const override { return nullptr; }
};
} // namespace

TEST(MoveMarkerEvent, CloneKeepsTypeAndMarkerAndTextNamesTheInteraction)
{
    Marker m;
    MoveMarkerEvent e(MoveMarkerEvent::TAKE_CLICKED, &m);
    auto copy = e.clone();
    auto* typed = dynamic_cast<MoveMarkerEvent*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->type(), "taleClicked");
    // The copy carries the same address. The marker is a local here, so it must outlive both
    // events.
    EXPECT_EQ(typed->moveMarker(), &m);
    EXPECT_EQ(e.toString(), "[BoardViewInteractionEvent type=\"taleClicked\" moveMarker=TakeMarker]");
    EXPECT_EQ(MoveMarkerEvent::MOVE_CLICKED, "moveClicked");
    EXPECT_EQ(MoveMarkerEvent(MoveMarkerEvent::MOVE_CLICKED, nullptr).toString(),
              "[BoardViewInteractionEvent type=\"moveClicked\" moveMarker=null]");
}
