// The shared pictures: flags by locale code, fixed sizes, the hatch tile, the seat lists.
#include "primitives/Bitmaps.h"
#include "primitives/Fill.h"
#include "primitives/Filters.h"
#include "primitives/RectangularDropShadowComponent.h"
#include "primitives/Strokes.h"
#include "support/LogCapture.h"

#include <QGraphicsEffect>
#include <QWidget>
#include <gtest/gtest.h>

// A code without a dash is logged and gets the unknown flag. With a dash nothing is logged, even
// where no flag fits, as for en-GB or a bare dash. Upper and lower case count the same, as en-us
// shows.
TEST(Bitmaps, GetFlagByLocaleCode)
{
    Bitmaps* b = Bitmaps::init();
    // code -> the picture, whether a debug line is written
    const struct
    {
        const char* code;
        const QPixmap* flag;
        bool logged;
    } table[] = {
        {"en-US", &b->flagUS_24x16, false},      {"bg-BG", &b->flagBG_24x16, false},  {"en-us", &b->flagUS_24x16, false},
        {"en-GB", &b->flagUnknown_24x16, false}, {"en", &b->flagUnknown_24x16, true}, {"", &b->flagUnknown_24x16, true},
        {"-", &b->flagUnknown_24x16, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.code);
        // One capture for each row, so a line logged for an earlier code is not counted here.
        LogCapture log;
        // Addresses are compared, so getFlag() has to hand out a reference to the shared picture
        // and not a copy.
        EXPECT_EQ(&b->getFlag(QString::fromLatin1(row.code)), row.flag);
        EXPECT_EQ(!log.lines.isEmpty(), row.logged);
    }
}

TEST(Bitmaps, PictureSizes)
{
    Bitmaps* b = Bitmaps::init();
    const QList<QPair<const QPixmap*, QSize>> table = {
        {&b->flagUS_24x16, {24, 16}},
        {&b->flagBG_24x16, {24, 16}},
        {&b->flagUnknown_24x16, {24, 16}},
        {&b->upTiltButtonGray_201x47, {201, 47}},
        {&b->upTiltButtonGreen_201x47, {201, 47}},
        {&b->upTiltButtonRed_201x47, {201, 47}},
        {&b->downTiltButtonGray_201x47, {201, 47}},
        {&b->downTiltButtonGreen_201x47, {201, 47}},
        {&b->downTiltButtonRed_201x47, {201, 47}},
        {&b->avatar_Default, {Bitmaps::AVATAR_SIZE, Bitmaps::AVATAR_SIZE}},
        {&b->avatar_Unknown, {Bitmaps::AVATAR_SIZE, Bitmaps::AVATAR_SIZE}},
        {&b->avatar_AI, {Bitmaps::AVATAR_SIZE, Bitmaps::AVATAR_SIZE}},
    };
    for (const auto& [picture, size] : table)
        EXPECT_EQ(picture->size(), size);
    EXPECT_EQ(b->pattern_FFAFAFAF.size(), QSize(4, 4));
    EXPECT_EQ(b->flags_24x16.size(), 3);
    EXPECT_EQ(b->tiltButton_201x47.size(), 6);
    EXPECT_EQ(b->takesHudPieces.size(), 3);
    EXPECT_EQ(b->playerRendererKingIcons.size(), 3);
    EXPECT_EQ(b->mainMenuIcons.size(), 7);
    // The two lists are measured against each other, so a picture added to one needs a partner in
    // the other.
    EXPECT_EQ(b->takesHud.size(), b->takesHud_Selected.size());
}

TEST(Bitmaps, HatchTileIsOneDiagonalAndInitTwiceKeepsIt)
{
    Bitmaps* first = Bitmaps::init();
    // Held by value: QImage shares its pixels until one side changes, so a second init() that
    // altered the tile would leave this copy as it was and show as a difference.
    const QImage before = first->pattern_FFAFAFAF;
    EXPECT_EQ(Bitmaps::init(), first);
    EXPECT_EQ(first->pattern_FFAFAFAF, before);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const QRgb p = before.pixel(x, y);
            // The diagonal runs through (3,0), (2,1), (1,2) and (0,3). Elsewhere the alpha alone
            // is compared, as the colour of a fully transparent pixel is not seen.
            if (x + y == 3) {
                EXPECT_EQ(p, qRgba(0xAF, 0xAF, 0xAF, 0xFF)) << x << "," << y;
            } else {
                EXPECT_EQ(qAlpha(p), 0) << x << "," << y;
            }
        }
}

TEST(Palettes, SeatFillsBordersAndOneInstanceEach)
{
    EXPECT_EQ(Fill::init(), Fill::init());
    EXPECT_EQ(Fill::_, Fill::init());
    Strokes* strokes = Strokes::init();
    Filters* filters = Filters::init();
    EXPECT_EQ(Strokes::instance(), strokes);
    EXPECT_EQ(Filters::instance(), filters);
    EXPECT_EQ(Strokes::init(), strokes);
    const struct
    {
        int position;
        std::optional<QRgb> colour;
    } fills[] = {{0, 0xFFD3D3D3}, {1, 0xFF898989}, {2, 0xFFCFD530}, {3, std::nullopt}, {-1, std::nullopt}};
    // Seats run from 0 to 2, and other positions yield no brush. The inner test keeps a mismatch
    // from dereferencing an empty optional.
    for (const auto& row : fills) {
        const auto brush = Fill::_->seatFill(row.position);
        EXPECT_EQ(brush.has_value(), row.colour.has_value()) << row.position;
        if (brush && row.colour) {
            EXPECT_EQ(brush->color().rgba(), *row.colour) << row.position;
        }
    }
    EXPECT_EQ(Strokes::instance()->playerRendererAvatarBorders.size(), 3);
    EXPECT_EQ(Strokes::instance()->stroke("$FFECECEC_w4").widthF(), 4);
    EXPECT_EQ(Strokes::instance()->stroke("$FF8d9706").color().rgba(), 0xFF8D9706);
}

TEST(Palettes, FiltersHandEveryWidgetItsOwnEffect)
{
    Filters* f = Filters::init();
    QWidget a, b;
    // A widget owns its effect, and Qt takes an effect away from the first widget when it is set
    // on a second. One shared filter would leave a without any.
    a.setGraphicsEffect(f->blackAndWhiteFilter());
    b.setGraphicsEffect(f->blackAndWhiteFilter());
    EXPECT_NE(a.graphicsEffect(), b.graphicsEffect());
    QWidget host;
    // Sized before the shadow is made, because the shadow is expected to cover the host's
    // rectangle from the start.
    host.resize(50, 40);
    auto* shadow = f->rectangularDropShadowComponent(&host);
    EXPECT_EQ(shadow->outerDocument(), f);
    EXPECT_NE(shadow, f->rectangularDropShadowComponent(&host));
    EXPECT_EQ(shadow->geometry(), host.rect());
    EXPECT_DOUBLE_EQ(shadow->blur(), 5);
    EXPECT_DOUBLE_EQ(shadow->alpha(), 0.75);
}
