/*
 * Works the settings screen of a real main view through synthetic clicks, keys and enter/leave
 * events, then compares the stored sounds and volume with what the two controls show. The stored
 * values and the controls are separate state and may differ, so the tests read both. Scenarios
 * open the screen and finish its transition before touching a control. The last one goes through
 * the main view's own settings button and checks that saving switches panels without resetting the
 * screen.
 */
#include "panels/SettingsPanel.h"

#include "panels/CustomGamesPanel.h"
#include "ui/MainViewHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <functional>

namespace {

struct SettingsPanelTest : ui_test::MainViewFixture
{
    SettingsPanel* panel() const { return view->settingsPanel(); }
    void clickSounds() const
    {
        // A check box reacts only to clicks on its indicator and text, and the widget can be wider
        // than both. Ten pixels from the left edge hits the indicator area, where the default
        // centre click could land on empty space.
        QCheckBox* box = panel()->soundsCheckBox();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, box->height() / 2));
    }
    void keyOnSlider(Qt::Key key, int times = 1) const
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(panel()->volumeSlider(), key);
    }
    void openSettings()
    {
        view->showSettingsScreen();
        finishTweens();
    }
};

TEST_F(SettingsPanelTest, SoundsAndVolumeKeptInStepByThePlayersChangesOnly)
{
    openSettings();
    ASSERT_TRUE(panel()->isVisible());
    struct Step
    {
        const char* name;
        std::function<void()> act;
        bool sounds;
        double volume;
        int slider;
        bool ticked;
    };
    // The rows build on each other, so their order matters: three PageUp presses from 0 give 30,
    // and one Right then gives 31. The stored sounds value follows clicks on the box only. Home
    // unticks the box while the value stays true, and End ticks it again while the value stays
    // false from the click before.
    const std::vector<Step> steps = {
        {"at first", [] {}, true, 70, 70, true},
        {"untick sounds: slider to 0, volume kept", [&] { clickSounds(); }, false, 70, 0, false},
        {"tick sounds: slider back to the volume", [&] { clickSounds(); }, true, 70, 70, true},
        {"slider to 0: sounds unticked", [&] { keyOnSlider(Qt::Key_Home); }, true, 0, 0, false},
        {"tick sounds after 0: the slider stays at 0", [&] { clickSounds(); }, true, 0, 0, true},
        {"slider up: sounds ticked, volume follows", [&] { keyOnSlider(Qt::Key_PageUp, 3); }, true, 30, 30, true},
        {"slider one step up", [&] { keyOnSlider(Qt::Key_Right); }, true, 31, 31, true},
        {"untick again", [&] { clickSounds(); }, false, 31, 0, false},
        {"slider moved while unticked: ticks sounds", [&] { keyOnSlider(Qt::Key_End); }, false, 100, 100, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(panel()->userSounds(), s.sounds);
        EXPECT_DOUBLE_EQ(panel()->userVolume(), s.volume);
        EXPECT_EQ(panel()->volumeSlider()->value(), s.slider);
        EXPECT_EQ(panel()->soundsCheckBox()->isChecked(), s.ticked);
    }
}

TEST_F(SettingsPanelTest, TheColourChoiceChangesNothing)
{
    openSettings();
    QCheckBox* color = panel()->colorCheckBox();
    QTest::mouseClick(color, Qt::LeftButton, {}, QPoint(10, color->height() / 2));
    EXPECT_TRUE(color->isChecked());
    EXPECT_TRUE(panel()->userSounds());
    EXPECT_DOUBLE_EQ(panel()->userVolume(), 70);
    EXPECT_EQ(panel()->volumeSlider()->value(), 70);
}

TEST_F(SettingsPanelTest, HoveredGroupFollowsThePointer)
{
    openSettings();
    const QList<QWidget*>& groups = panel()->groups();
    ASSERT_EQ(groups.size(), 5);
    QSignalSpy changes(panel(), &SettingsPanel::hoveredGroupChanged);
    // Events are sent straight to the group and handled before the call returns, so the real
    // pointer position plays no part.
    auto enter = [](QWidget* w) {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(w, &e);
    };
    auto leave = [](QWidget* w) {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    };
    EXPECT_EQ(panel()->hoveredGroup(), nullptr);
    enter(groups[2]);
    EXPECT_EQ(panel()->hoveredGroup(), groups[2]);
    EXPECT_EQ(panel()->hoveredGroup()->objectName(), QStringLiteral("group3"));
    leave(groups[2]);
    enter(groups[4]);
    EXPECT_EQ(panel()->hoveredGroup(), groups[4]);
    leave(groups[1]); // leaving another row does not clear it
    EXPECT_EQ(panel()->hoveredGroup(), groups[4]);
    leave(groups[4]);
    EXPECT_EQ(panel()->hoveredGroup(), nullptr);
    // The four changes are null to group 2, back to null, null to group 4 and back to null,
    // counted by index. The leave sent to group 1 adds none.
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(SettingsPanelTest, SaveShowsTheCustomGamesListAndTheSettingsButtonWorksAgain)
{
    logInAsGuest();
    auto* settingsButton = view->findChild<QAbstractButton*>(QStringLiteral("settingsButton"));
    ASSERT_NE(settingsButton, nullptr);
    QTest::mouseClick(settingsButton, Qt::LeftButton);
    finishTweens();
    ASSERT_EQ(view->currentVisiblePanel(), panel());
    ASSERT_TRUE(panel()->isVisible());
    // Unticking leaves a state other than the initial one, so the checks after saving and
    // reopening can tell kept values from reset ones.
    clickSounds();

    QTest::mouseClick(panel()->saveButton(), Qt::LeftButton);
    finishTweens();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(view->currentVisiblePanel(), view->customGamesPanel());
    EXPECT_TRUE(view->customGamesPanel()->isVisible());
    EXPECT_FALSE(panel()->userSounds()) << "the values stay in the screen";

    QTest::mouseClick(settingsButton, Qt::LeftButton);
    finishTweens();
    EXPECT_EQ(view->currentVisiblePanel(), panel());
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_FALSE(panel()->soundsCheckBox()->isChecked());
}

} // namespace
