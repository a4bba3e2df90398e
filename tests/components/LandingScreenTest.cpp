/*
 * Checks how a picture is scaled and placed to fill a box completely, with the overhang cut off
 * equally on both sides. The geometry is tested first as a pure function, coverFit(), with numbers
 * and no widget. The last test then shows a real screen, resizes it and looks at the drawn pixels,
 * which ties the computed fit to what is painted.
 */
#include "components/LandingScreen.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(LandingScreenTest, CoverFit)
{
    struct Row
    {
        const char* name;
        QSizeF picture, box;
        // The larger of the two side ratios. For 400 x 300 in 1600 x 900 these are 4 and 3, so 4
        // is used; the height becomes 1200, which is 300 too much, and half of that gives the top
        // of -150.
        double scale;
        QPointF position;
    };
    const std::vector<Row> rows = {
        // 4 : 3 in 16 : 9 — the picture is narrower: the box's width, cut equally top and bottom.
        {"4:3 in 16:9", {400, 300}, {1600, 900}, 4.0, {0, -150}},
        // 4 : 3 in 1 : 1 — the box's height, cut equally left and right.
        {"4:3 in 1:1", {400, 300}, {600, 600}, 2.0, {-100, 0}},
        {"same proportions", {400, 300}, {800, 600}, 2.0, {0, 0}},
        {"shrunk", {1200, 900}, {160, 90}, 160.0 / 1200, {0, (90 - 900 * (160.0 / 1200)) / 2}},
        {"tall picture in a wide box", {100, 400}, {300, 300}, 3.0, {0, -450}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const LandingScreen::Fit fit = LandingScreen::coverFit(r.picture, r.box);
        EXPECT_DOUBLE_EQ(fit.scale, r.scale);
        EXPECT_DOUBLE_EQ(fit.position.x(), r.position.x());
        EXPECT_DOUBLE_EQ(fit.position.y(), r.position.y());
        EXPECT_EQ(fit.clip, QRectF(QPointF(0, 0), r.box));
        // Always covered: the scaled picture reaches every edge of the box.
        const QRectF drawn(fit.position, r.picture * fit.scale);
        // The tolerance is for scales such as 160 / 1200, which have no exact binary form and can
        // leave an edge a rounding error short.
        EXPECT_LE(drawn.left(), 1e-9);
        EXPECT_LE(drawn.top(), 1e-9);
        EXPECT_GE(drawn.right(), r.box.width() - 1e-9);
        EXPECT_GE(drawn.bottom(), r.box.height() - 1e-9);
    }
}

TEST(LandingScreenTest, NothingToDrawWithoutArea)
{
    for (const auto& [picture, box] : std::vector<std::pair<QSizeF, QSizeF>>{{{0, 0}, {100, 100}},
                                                                             {{0, 300}, {100, 100}},
                                                                             {{400, 0}, {100, 100}},
                                                                             {{400, 300}, {0, 100}},
                                                                             {{400, 300}, {0, 0}}}) {
        const LandingScreen::Fit fit = LandingScreen::coverFit(picture, box);
        // One side of zero, in the picture or the box, is enough for a scale of 0, which draws
        // nothing.
        EXPECT_EQ(fit.scale, 0.0);
    }
}

TEST(LandingScreenTest, FollowsTheSizeTheLayoutGives)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    LandingScreen screen(nullptr, picture);
    EXPECT_EQ(screen.fit().clip, QRectF(0, 0, 400, 300)); // the picture's own size at first
    screen.show();
    screen.resize(1600, 900);
    // Lets pending show and resize events arrive before the fit is read.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(screen.fit().scale, 4.0);
    EXPECT_EQ(screen.fit().clip, QRectF(0, 0, 1600, 900));
    // What is drawn covers the whole element.
    const QImage shown = screen.grab().toImage();
    // Opposite corners: a picture placed too far in, or scaled too small, would leave one of them
    // in another colour.
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(1599, 899), QColor(Qt::red));
}

} // namespace
