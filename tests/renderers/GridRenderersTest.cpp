// The texts of the custom games grid, the filter of its rows, and what its roles carry.
#include "components/CustomGamesGridData.h"
#include "data/GameState.h"
#include "data/GameType.h"
#include "data/User.h"
#include "events/ObservableList.h"
#include "renderers/GridRenderers.h"
#include "utils/Formatters.h"

#include <QPainter>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds a game that passes the grid's filter as it stands: type FRIEND, state CREATED and
// confirmed by the server. The tests below then change what they need. The id is the name behind
// "id-", so two games made with one name share an id. The duration is in milliseconds, and the
// default 900000 reads as "15:00".
GamePtr customGame(const QString& name, int minRating, int maxRating, int durationMs = 900000)
{
    auto g = std::make_shared<Game>(QStringLiteral("id-") + name, name, nullptr, GameType::FRIEND);
    g->setState(GameState::CREATED);
    g->setRatings({minRating, maxRating});
    g->setDuration(durationMs);
    g->setServerConfirmed(true);
    return g;
}

TEST(GridTexts, NameTypeTimeAndRatings)
{
    Formatters::init();
    struct Case
    {
        int minRating, maxRating, duration;
        const char* time;
        const char* ratings;
    };
    // Minutes do not roll over into hours: 3600000 ms gives "60:00" and 5400000 ms gives "90:00".
    // Both halves are padded to two digits, so 65000 ms, one minute and five seconds, gives
    // "01:05". Equal bounds read "Everyone" whatever their value, as 1000/1000 and 1200/1200 show,
    // while the wide range 0 to 3000 is still written out.
    const Case cases[] = {
        {800, 1200, 900000, "15:00", "800 - 1200"}, {1000, 1000, 600000, "10:00", "Everyone"},
        {0, 3000, 3600000, "60:00", "0 - 3000"},    {1200, 1200, 5400000, "90:00", "Everyone"},
        {800, 1200, 65000, "01:05", "800 - 1200"},
    };
    for (const auto& c : cases) {
        const GamePtr g = customGame(QStringLiteral("<b>Mine</b>"), c.minRating, c.maxRating, c.duration);
        SCOPED_TRACE(c.ratings);
        // The name carries markup on purpose: it has to come back character for character, neither
        // stripped nor escaped.
        EXPECT_EQ(GridTextRenderer::textFor(g.get(), QStringLiteral("name")), "<b>Mine</b>");
        EXPECT_EQ(GridGameTypeRenderer::textFor(g.get()), "Standard");
        EXPECT_EQ(GridTimeRenderer::textFor(g.get()), c.time);
        EXPECT_EQ(GridRatingsRenderer::textFor(g.get(), QString()), c.ratings);
    }
    // Without a record.
    EXPECT_EQ(GridGameTypeRenderer::textFor(nullptr), "- - -");
    EXPECT_EQ(GridTimeRenderer::textFor(nullptr), "- - -");
    // These two hand back the fallback text the caller passed in, where type and time answer with
    // fixed dashes.
    EXPECT_EQ(GridRatingsRenderer::textFor(nullptr, QStringLiteral("kept")), "kept");
    EXPECT_EQ(GridTextRenderer::textFor(nullptr, QStringLiteral("name"), QStringLiteral("kept")), "kept");
}

TEST(GridRows, OnlyConfirmedCustomGamesOpenForJoiningAreListed)
{
    struct Case
    {
        const char* what;
        int type, state;
        bool confirmed, listed;
    };
    // A listed row needs three things together: type FRIEND, the confirmed flag, and one of the
    // states CREATED, WAITING_PALYERS or PALYERS_READY. "sent, not answered" differs from
    // "created" in the flag alone, and the quick and anonymous rows differ from "waiting" in the
    // type alone.
    const Case cases[] = {
        {"created", GameType::FRIEND, GameState::CREATED, true, true},
        {"waiting", GameType::FRIEND, GameState::WAITING_PALYERS, true, true},
        {"ready", GameType::FRIEND, GameState::PALYERS_READY, true, true},
        {"in creation", GameType::FRIEND, GameState::IN_CREATION, false, false},
        {"sent, not answered", GameType::FRIEND, GameState::CREATED, false, false},
        {"starting", GameType::FRIEND, GameState::STARTING, true, false},
        {"running", GameType::FRIEND, GameState::RUNNING, true, false},
        {"pending destroy", GameType::FRIEND, GameState::PENDING_DESTROY, true, false},
        {"quick", GameType::QUICK_PLAY, GameState::WAITING_PALYERS, true, false},
        {"anonymous", GameType::ANONYMOUS, GameState::WAITING_PALYERS, true, false},
    };
    ObservableList<GamePtr> source;
    for (const auto& c : cases) {
        // The case's label becomes the game's name, so the names read back from the grid tell
        // which cases got through. The three setters that follow replace the helper's type, state
        // and flag.
        auto g = customGame(QString::fromLatin1(c.what), 0, 0);
        g->setGameType(c.type);
        g->setState(c.state);
        g->setServerConfirmed(c.confirmed);
        source.append(g);
    }
    CustomGamesGridData data;
    data.setSource(&source);
    QStringList listed;
    for (const GamePtr& g : data.rows())
        listed << g->name();
    // The comparison covers order as well: the rows keep the order in which the games were
    // appended to the source.
    EXPECT_EQ(listed, (QStringList{"created", "waiting", "ready"}));

    // A change of state alone does not re-filter; a refresh does.
    source.at(0)->setState(GameState::RUNNING);
    // The source and the grid work on the same shared game objects, yet the row list stays as it
    // was filtered before the change.
    EXPECT_EQ(data.rowCount(), 3);
    data.refresh();
    // The game "created" is now RUNNING and drops out, which leaves "waiting" and "ready".
    EXPECT_EQ(data.rowCount(), 2);
}

TEST(GridRows, NoRoleCarriesAPassword)
{
    ObservableList<GamePtr> source;
    auto g = customGame(QStringLiteral("Locked"), 800, 1200);
    g->setPassword(QStringLiteral("hunter2"));
    source.append(g);
    CustomGamesGridData data;
    data.setSource(&source);
    // Stops here when the game is not listed; otherwise the loop below would ask for cells of a
    // missing row and could pass without testing anything.
    ASSERT_EQ(data.rowCount(), 1);
    EXPECT_TRUE(GridLockRenderer::showsLock(g.get()));
    // Goes through each column with six text roles. A value that cannot be turned into text yields
    // an empty string here and so passes.
    for (int c = 0; c < data.columnCount(); ++c)
        for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::StatusTipRole), int(Qt::AccessibleTextRole),
                         int(Qt::WhatsThisRole), int(Qt::EditRole)})
            EXPECT_FALSE(data.data(data.index(0, c), role).toString().contains(QStringLiteral("hunter2")))
                << c << " " << role;
    EXPECT_FALSE(GridLockRenderer::showsLock(customGame(QStringLiteral("Open"), 0, 0).get()));
}

TEST(GridRows, SeatColumnsFollowTheSeats)
{
    ObservableList<GamePtr> source;
    auto g = customGame(QStringLiteral("Seats"), 0, 0);
    source.append(g);
    CustomGamesGridData data;
    data.setSource(&source);
    // Seat index 1 stands for black: it turns from empty to taken once the black player is set.
    EXPECT_FALSE(GridPlayerRenderer::hasData(g.get(), 1));
    g->setBlackPlayer(std::make_shared<User>(QStringLiteral("b"), QStringLiteral("Bee")));
    EXPECT_TRUE(GridPlayerRenderer::hasData(g.get(), 1));
    // The player was seated after the source was attached and with no refresh, so the cell's text
    // is read from the game at the time of the call. It shows the user's second argument, "Bee",
    // not the first, "b".
    EXPECT_EQ(data.data(data.index(0, CustomGamesGridData::Black), Qt::DisplayRole).toString(), "Bee");
}

TEST(GridLook, SelectionHighlightsStatefulCellsOnlyAndHoverChangesNothing)
{
    ObservableList<GamePtr> source;
    source.append(customGame(QStringLiteral("Row"), 800, 1200));
    CustomGamesGridData data;
    data.setSource(&source);
    QImage image(120, 40, QImage::Format_ARGB32);
    // Paints one cell into the shared image and returns the pixel at (2, 2), close to the corner,
    // as a sample of the cell's background. The image is filled white on each call, so a highlight
    // from an earlier call cannot show through.
    auto paintCell = [&](QStyledItemDelegate& cell, QStyle::State state, int column) {
        image.fill(Qt::white);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.state = state;
        cell.paint(&p, option, data.index(0, column));
        return image.pixelColor(2, 2);
    };
    GridRatingsRenderer ratings;
    EXPECT_EQ(paintCell(ratings, QStyle::State_Selected, CustomGamesGridData::Ratings), GridCellRenderer::highlightFill());
    EXPECT_EQ(paintCell(ratings, QStyle::State_MouseOver, CustomGamesGridData::Ratings), QColor(Qt::white));
    EXPECT_EQ(paintCell(ratings, QStyle::State_Sunken, CustomGamesGridData::Ratings), QColor(Qt::white));
    // The test seats nobody at white, and the cell takes the highlight all the same.
    GridWhitePlayerRenderer seat;
    EXPECT_EQ(paintCell(seat, QStyle::State_Selected, CustomGamesGridData::White), GridCellRenderer::highlightFill());
}

TEST(GridLook, ALongNameIsCutAtTheCellEdgeNotElided)
{
    ObservableList<GamePtr> source;
    source.append(customGame(QString(200, QLatin1Char('W')), 800, 1200));
    CustomGamesGridData data;
    data.setSource(&source);
    GridTextRenderer name;
    // The image is twice as wide as the 100 pixel cell, so text running over the edge would land
    // in columns 100 to 199 and be seen.
    QImage image(200, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 100, 40);
        name.paint(&p, option, data.index(0, CustomGamesGridData::Name));
    }
    // Ink up to the cell's edge, none beyond it.
    bool inkNearEdge = false, inkBeyond = false;
    // Rows 38 and 39 are left out, so a line drawn along the bottom of the cell does not count as
    // ink. Elsewhere a pixel counts as soon as it is not pure white, smoothed glyph edges
    // included.
    for (int y = 0; y < 38; ++y) {
        for (int x = 90; x < 100; ++x)
            inkNearEdge |= image.pixelColor(x, y) != QColor(Qt::white);
        for (int x = 100; x < 200; ++x)
            inkBeyond |= image.pixelColor(x, y) != QColor(Qt::white);
    }
    EXPECT_TRUE(inkNearEdge);
    EXPECT_FALSE(inkBeyond);
}

} // namespace
