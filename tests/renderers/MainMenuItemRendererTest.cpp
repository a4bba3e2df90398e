// The main-menu cell: which entries can be chosen, live with the connection, and its states.
#include "ui/MainViewHarness.h"

#include "controls/MainMenuList.h"
#include "primitives/Rect100.h"
#include "renderers/GamesButtonBarRenderer.h"
#include "renderers/InGameTabBarRenderer.h"
#include "renderers/MainMenuItemRenderer.h"
#include "skins/MainMenuItemRendererSkin.h"

#include "data/MainMenuItemData.h"
#include "data/locale/Locale.h"

#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace ui_test;

namespace {
// Both helpers read the live view on each call and keep nothing, so a test can compare the cells
// before and after the connection or the locale changes.
struct MenuCells : MainViewFixture
{
    MainMenuList* list() const { return qobject_cast<MainMenuList*>(view->part("mainMenuList")); }
    // For each index: enabled, no input when disabled, and exactly the grey filter when disabled.
    QList<bool> enabledRow() const
    {
        QList<bool> row;
        for (int i = 0; i < 7; ++i) {
            auto* cell = list()->cell(i);
            // Compares the mere presence of an effect with the enabled flag. A mismatch is
            // reported with its index but does not stop the loop, so the returned row still has
            // its seven values.
            EXPECT_EQ(cell->graphicsEffect() != nullptr, !cell->isEnabled()) << i;
            row << cell->isEnabled();
        }
        return row;
    }
};
} // namespace

TEST_F(MenuCells, EnableTableByIndexAndConnectionSwitchesLive)
{
    // Index 2 can be chosen without a connection. Going online adds 1, 3, 4 and 6, while 0 and 5
    // stay off in both tables.
    const QList<bool> offline = {false, false, true, false, false, false, false};
    const QList<bool> online = {false, true, true, true, true, false, true};
    // Checks the rule by itself first; the steps after the loop then check that the real cells
    // apply it.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(MainMenuItemRenderer::isEntryEnabled(i, false), offline.at(i)) << i;
        EXPECT_EQ(MainMenuItemRenderer::isEntryEnabled(i, true), online.at(i)) << i;
    }
    EXPECT_EQ(enabledRow(), offline);
    link.open();
    EXPECT_EQ(enabledRow(), online);
    // The drop comes from the other side and nothing here tells the cells about it, so they have
    // to follow the connection themselves. The second acceptance below shows that they still
    // follow it after a drop.
    link.fake->closeByPeer();
    EXPECT_EQ(enabledRow(), offline);
    link.fake->acceptConnection();
    EXPECT_EQ(enabledRow(), online);
}

TEST_F(MenuCells, ACellMovedToAnotherIndexIsJudgedForIt)
{
    // The connection is not opened in this test, so the offline table applies: index 0 is off, 2
    // is on and 5 is off. Each new index has to be judged at once, with no connection change to
    // trigger it.
    auto* cell = list()->cell(0);
    EXPECT_FALSE(cell->isEnabled());
    cell->setItemIndex(2);
    EXPECT_TRUE(cell->isEnabled());
    // Becoming enabled must also take away the effect the cell wore at index 0.
    EXPECT_EQ(cell->graphicsEffect(), nullptr);
    cell->setItemIndex(5);
    EXPECT_FALSE(cell->isEnabled());
}

TEST_F(MenuCells, ADisabledCellCannotBeChosen)
{
    // Has to exist before the clicks, since their outcome is read from the log.
    LogCapture log;
    QTest::mouseClick(list()->cell(4), Qt::LeftButton); // quick game, offline
    EXPECT_FALSE(log.contains("showQuickPlayScreen"));
    // The same kind of click on an entry that is enabled offline does leave its line, which gives
    // meaning to the missing line above.
    QTest::mouseClick(list()->cell(2), Qt::LeftButton);
    EXPECT_TRUE(log.contains("WebClient > showAiGamesScreen"));
}

TEST_F(MenuCells, LabelsFollowTheLocale)
{
    // Reads the labels afresh from the list on each call, in index order.
    const auto labels = [&] {
        QStringList out;
        for (const auto& item : list()->items())
            out << item->label();
        return out;
    };
    QFile file(TCC_SOURCE_DIR "/assets/en.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(file.readAll()));
    Locale::current()->setRawData(RawData(doc.documentElement()));
    EXPECT_EQ(labels(), (QStringList{"TOURNAMENTS", "CUSTOM GAME", "PLAY vs COMPUTER", "ANONYMOUS GAME", "QUICK GAME",
                                     "TUTORIAL", "CHAT ROOM"}));
    // A locale read later changes the entries in place.
    QDomDocument other;
    // A cut-down locale that holds nothing but the texts for index 2, so that entry alone is
    // checked afterwards.
    ASSERT_TRUE(other.setContent(QByteArray("<locale code=\"x\"><mainMenu><aiGame><label>AI</label>"
                                            "<description>d</description></aiGame></mainMenu></locale>")));
    Locale::current()->setRawData(RawData(other.documentElement()));
    EXPECT_EQ(list()->items().at(2)->label(), "AI");
    EXPECT_EQ(list()->items().at(2)->description(), "d");
    // Locale::current() is reached by the other tests in the process too, so the full texts are
    // put back. The two checks above do not end the test when they fail, so this line still runs
    // after them.
    Locale::current()->setRawData(RawData(doc.documentElement()));
}

TEST(MainMenuItemRendererStates, StateNameAndLooks)
{
    // base state, caret shown -> state name, fill alpha, border alpha
    struct Row
    {
        const char* base;
        bool caret;
        const char* name;
        double fill;
        double border;
    };
    // Rows that use these two names expect the skin's own values, so they follow a change of the
    // constants. The numbers written out in the table do not.
    const double own = MainMenuItemRendererSkin::FILL_ALPHA, edge = MainMenuItemRendererSkin::BORDER_ALPHA;
    // Without a caret the state sets the fill: 0.1 for hovered and down, 0.2 for selected. With a
    // caret the fill falls back to the skin's own value and the border goes to 1. Dragging ignores
    // the caret in both name and looks.
    const Row table[] = {
        {"normal", false, "normal", own, edge},
        {"hovered", false, "hovered", 0.1, edge},
        {"down", false, "down", 0.1, edge},
        {"selected", false, "selected", 0.2, edge},
        {"dragging", false, "dragging", own, edge},
        {"normal", true, "normalAndShowCaret", own, 1},
        {"hovered", true, "hoveredAndShowCaret", own, 1}, // the caret border, not the hover fill
        {"down", true, "downAndShowCaret", own, 1},
        {"selected", true, "selectedAndShowCaret", own, 1},
        {"dragging", true, "dragging", own, edge},
    };
    // One skin goes through the whole table, so each state also has to undo the one before.
    // "dragging" comes right after "selected", for instance, and must bring the fill back from
    // 0.2.
    MainMenuItemRendererSkin skin;
    for (const Row& r : table) {
        SCOPED_TRACE(std::string(r.base) + (r.caret ? " with caret" : ""));
        const QString name = MainMenuItemRenderer::stateName(QString::fromLatin1(r.base), r.caret);
        EXPECT_EQ(name, QString::fromLatin1(r.name));
        EXPECT_TRUE(MainMenuItemRenderer::STATES.contains(name));
        skin.setCurrentState(name);
        EXPECT_DOUBLE_EQ(skin.fillAlpha(), r.fill);
        EXPECT_DOUBLE_EQ(skin.borderAlpha(), r.border);
    }
}

TEST(MainMenuItemRendererStates, TheCellComputesItsStateFromSelectionAndCaret)
{
    MainMenuItemRenderer cell;
    // Index 2 is enabled with and without a connection, so the states below do not depend on one.
    cell.setItemIndex(2);
    EXPECT_EQ(cell.currentState(), "normal");
    cell.setShowsCaret(true);
    EXPECT_EQ(cell.currentState(), "normalAndShowCaret");
    // The caret flag is still set, so the two combine into one state name.
    cell.setSelected(true);
    EXPECT_EQ(cell.currentState(), "selectedAndShowCaret");
    EXPECT_EQ(cell.skin()->currentState(), "selectedAndShowCaret");
    // Dragging wins although the selection and the caret are both still set.
    cell.setDragging(true);
    EXPECT_EQ(cell.currentState(), "dragging");
}

TEST(GamesButtonBarRendererStates, OnlySelectedChangesTheLook)
{
    GamesButtonBarRenderer cell;
    EXPECT_EQ(cell.currentState(), "normal");
    cell.setSelected(true);
    EXPECT_EQ(cell.skin()->currentState(), "selected");
    // The selection is taken back first, so that "disabled" is reached from a plain cell.
    cell.setSelected(false);
    cell.setEnabled(false);
    EXPECT_EQ(cell.skin()->currentState(), "disabled");
}

TEST(InGameTabBarRendererStates, TheSkinFillsItsPartsAndOnlySelectedChangesThem)
{
    InGameTabBarRenderer tab;
    tab.setLabel("<b>Moves</b>");
    ASSERT_NE(tab.background(), nullptr); // the skin's parts reached the host
    ASSERT_NE(tab.labelDisplay(), nullptr);
    EXPECT_EQ(tab.labelDisplay()->text(), "<b>Moves</b>");
    // Plain text format is what makes the tags show as typed instead of turning the label bold.
    EXPECT_EQ(tab.labelDisplay()->textFormat(), Qt::PlainText);
    // The reference for the table below, taken before the tab is selected or disabled.
    const QColor normalFill = tab.background()->fill().color();
    // state -> fill changed, text on 0xBDBDBD
    const struct
    {
        bool selected;
        bool enabled;
        const char* state;
        bool changed;
    } table[] = {{false, true, "normal", false}, {true, true, "selected", true}, {false, false, "disabled", false}};
    // The disabled row follows the selected one on the same tab, so it also checks that the
    // selected fill and label background are taken off again.
    for (const auto& row : table) {
        SCOPED_TRACE(row.state);
        tab.setEnabled(row.enabled);
        tab.setSelected(row.selected);
        EXPECT_EQ(tab.skin()->currentState(), row.state);
        EXPECT_EQ(tab.background()->fill().color() != normalFill, row.changed);
        // A label paints its Window colour by itself when this flag is on, which is why the colour
        // is checked for the selected row alone.
        EXPECT_EQ(tab.labelDisplay()->autoFillBackground(), row.changed);
        if (row.changed) {
            EXPECT_EQ(tab.labelDisplay()->palette().color(QPalette::Window), QColor(0xBD, 0xBD, 0xBD));
        }
    }
}
