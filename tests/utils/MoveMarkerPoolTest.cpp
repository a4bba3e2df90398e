/*
 * Pins down how the pool builds markers in batches, gives out the one returned last, keeps kinds
 * apart and stops storing at its limit. The factory from counting() adds each build to a counter
 * shared by the tests, so a test that reads the counter must first set it to zero. The last test
 * looks at the marker views themselves, without a pool.
 */
#include "game/display/markers/MarkerViews.h"
#include "utils/MoveMarkerPool.h"

#include <gtest/gtest.h>

namespace {
int made = 0;
MoveMarkerPool::MarkerClass counting()
{
    return [] {
        ++made;
        return std::unique_ptr<MoveMarkerBase>(new MoveMarkerView());
    };
}
} // namespace

TEST(MoveMarkerPool, FirstRequestMakesBufferStepPlusOne)
{
    made = 0;
    MoveMarkerPool pool(5, 25);
    std::vector<std::unique_ptr<MoveMarkerBase>> out;
    out.push_back(pool.getMarker(counting(), MoveMarker::TYPE));
    // Five for the buffer and one for the caller.
    EXPECT_EQ(made, 6);
    EXPECT_EQ(pool.size(MoveMarker::TYPE), 5);
    for (int n = 0; n < 5; ++n)
        out.push_back(pool.getMarker(counting(), MoveMarker::TYPE));
    EXPECT_EQ(made, 6);
    out.push_back(pool.getMarker(counting(), MoveMarker::TYPE)); // empty again: the next batch
    EXPECT_EQ(made, 12);
}

TEST(MoveMarkerPool, LastInFirstOutAndKindsApart)
{
    MoveMarkerPool pool;
    auto a = pool.getMarker(counting(), MoveMarker::TYPE);
    auto b = pool.getMarker(counting(), MoveMarker::TYPE);
    // pushMarker takes ownership, so the addresses are kept to recognise the markers later.
    MoveMarkerBase* rawA = a.get();
    MoveMarkerBase* rawB = b.get();
    pool.pushMarker(std::move(a));
    pool.pushMarker(std::move(b));
    // The marker got here dies with the temporary instead of going back, which is why the next
    // request reaches the first one.
    EXPECT_EQ(pool.getMarker(counting(), MoveMarker::TYPE).get(), rawB);
    EXPECT_EQ(pool.getMarker(counting(), MoveMarker::TYPE).get(), rawA);
    auto take = pool.getMarker([] { return std::unique_ptr<MoveMarkerBase>(new TakeMarkerView()); }, TakeMarker::TYPE);
    EXPECT_EQ(take->markerType(), TakeMarker::TYPE);
}

TEST(MoveMarkerPool, FullKindDropsGivenBackMarkers)
{
    for (auto [step, max] : std::vector<std::pair<int, int>>{{5, 25}, {5, 20}}) {
        MoveMarkerPool pool(step, max);
        std::vector<std::unique_ptr<MoveMarkerBase>> out;
        // With 5 and 25, 28 requests build five batches of 6, leaving 2 in the pool. Giving back
        // 28 would make 30, so the last 5 are dropped.
        for (int n = 0; n < max + 3; ++n)
            out.push_back(pool.getMarker(counting(), MoveMarker::TYPE));
        for (auto& m : out)
            pool.pushMarker(std::move(m));
        EXPECT_EQ(pool.size(MoveMarker::TYPE), max);
    }
    MoveMarkerPool defaults;
    EXPECT_EQ(defaults.bufferStep(), 5);
    EXPECT_EQ(defaults.maxBuffer(), 20);
}

TEST(MoveMarkerPool, GivingBackAnUnknownKindStartsItsList)
{
    MoveMarkerPool pool;
    // No marker of this kind was requested before, and giving one back builds no batch: the list
    // holds just this one.
    pool.pushMarker(std::unique_ptr<MoveMarkerBase>(new OnChessMarkerView()));
    EXPECT_EQ(pool.size(OnChessMarker::TYPE), 1);
    // Null has to be accepted without a crash.
    pool.pushMarker(nullptr);
}

TEST(MoveMarkers, KindsInputAndBinding)
{
    struct Case
    {
        std::unique_ptr<MoveMarkerBase> marker;
        const char* type;
        bool clickable;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<MoveMarkerView>(), "MoveMarker", true});
    cases.push_back({std::make_unique<TakeMarkerView>(), "TakeMarker", true});
    cases.push_back({std::make_unique<UnavailableMarkerView>(), "UnavailableMarker", false});
    cases.push_back({std::make_unique<OnChessMarkerView>(), "OnChessMarker", false});
    for (auto& c : cases) {
        EXPECT_EQ(c.marker->markerType(), c.type);
        EXPECT_EQ(c.marker->acceptedMouseButtons() != Qt::NoButton, c.clickable) << c.type;
        // These addresses point to no object. They work only while binding, the getters and the
        // marker's destructor never dereference them.
        auto* piece = reinterpret_cast<Piece*>(0x10);
        auto* node = reinterpret_cast<BoardGraphNode*>(0x20);
        EXPECT_EQ(c.marker->bind(piece, node), c.marker.get());
        EXPECT_EQ(c.marker->piece(), piece);
        EXPECT_EQ(c.marker->node(), node);
    }
}
