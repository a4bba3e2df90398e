// Button and toggle skins on real push buttons: the host's condition picks the state, the
// state picks the looks.
#include "skins/ButtonSkins.h"
#include "skins/ControlSkins.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A push button with a skin bound to it, ready for use once constructed. The fixture owns the
// button, while the binding is a plain pointer that it does not delete. The button is set
// checkable before it is bound, so the first state is already worked out for the right kind of
// button.
struct Fixture
{
    std::unique_ptr<QPushButton> button;
    SkinBinding* binding = nullptr;

    explicit Fixture(const QString& kind, bool checkable = false, const QString& text = QStringLiteral("Label"))
    {
        // Comes before bind(), which finds the skin by its kind name. It runs again for each
        // fixture, so registering has to bear repetition.
        ControlSkins::registerAll();
        button = std::make_unique<QPushButton>(text);
        button->setCheckable(checkable);
        button->resize(120, 40);
        binding = SkinBinding::bind(button.get(), kind);
    }
    // Gives null when the bound skin is of another class, so tests assert the result before they
    // use it.
    template <typename T> T* skin() const { return qobject_cast<T*>(binding->skin()); }
    QString state() const { return binding->skin()->currentState(); }
    // Sends the event straight to the button. The real cursor does not move, and the button need
    // not be shown.
    void pointerEnters()
    {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(button.get(), &enter);
    }
    void pointerLeaves()
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button.get(), &leave);
    }
};

// One table row: the five flags in the order buttonState() takes them, then the expected name.
struct Condition
{
    bool enabled, down, over, checkable, checked;
    const char* state;
};
} // namespace

TEST(ButtonSkins, StateNameFollowsTheHostsCondition)
{
    // Disabled outranks down, and down outranks over: enabled, down and over together give "down",
    // and the same with enabled off gives "disabled". "AndSelected" is added when the button is
    // both checkable and checked.
    const Condition table[] = {
        {true, false, false, false, false, "up"},
        {true, false, true, false, false, "over"},
        {true, true, true, false, false, "down"},
        {false, true, true, false, false, "disabled"},
        {true, false, false, false, true, "up"}, // not a toggle: checked means nothing
        {true, false, false, true, true, "upAndSelected"},
        {true, false, true, true, true, "overAndSelected"},
        {true, true, false, true, true, "downAndSelected"},
        {false, false, false, true, true, "disabledAndSelected"},
        {false, true, true, true, false, "disabled"},
    };
    for (const Condition& c : table) {
        EXPECT_EQ(SkinStates::buttonState(c.enabled, c.down, c.over, c.checkable, c.checked), QString(c.state));
        // The same through a real toggle and its binding.
        Fixture f(QStringLiteral("Button.settings"), c.checkable);
        // Qt ignores this call on a button that is not checkable, so the row with checked but no
        // toggle reaches the binding as an unchecked button and still expects "up".
        f.button->setChecked(c.checked);
        if (c.over)
            f.pointerEnters();
        f.button->setDown(c.down);
        // setDown() emits no signal, so the binding is told to read the host again.
        f.binding->refresh();
        // Disabling comes last and with no refresh after it, so the binding has to notice this
        // change by itself.
        f.button->setEnabled(c.enabled);
        EXPECT_EQ(f.state(), QString(c.state)) << c.state;
    }
}

// One toggle runs through a whole sequence, and each step starts from the state the one before
// left behind. No refresh is called, so the skin has to keep up with real input.
TEST(ButtonSkins, ClicksAndPointerMoveTheState)
{
    Fixture f(QStringLiteral("Button.mainMenu"), true);
    EXPECT_EQ(f.state(), "up");
    f.pointerEnters();
    EXPECT_EQ(f.state(), "over");
    QTest::mousePress(f.button.get(), Qt::LeftButton);
    EXPECT_EQ(f.state(), "down");
    QTest::mouseRelease(f.button.get(), Qt::LeftButton);
    // The release lands inside the button and switches it on, while the pointer is still over it.
    EXPECT_EQ(f.state(), "overAndSelected");
    f.pointerLeaves();
    EXPECT_EQ(f.state(), "upAndSelected");
    f.button->setEnabled(false);
    EXPECT_EQ(f.state(), "disabledAndSelected");
    // The space key toggles it back, as on any button.
    f.button->setEnabled(true);
    // A disabled button takes no keys, hence the enabling first. The pointer left earlier, so the
    // result is "up" and not "over".
    QTest::keyClick(f.button.get(), Qt::Key_Space);
    EXPECT_EQ(f.state(), "up");
}

TEST(ButtonSkins, StateGroups)
{
    for (const QString& s : SkinStates::TOGGLE) {
        // Relies on the order of TOGGLE: the plain states take indexes 0 to 3 and the selected
        // ones start at 4.
        const bool selected = SkinStates::TOGGLE.indexOf(s) >= 4;
        EXPECT_EQ(SkinStates::inSelectedStates(s), selected) << s.toStdString();
        EXPECT_EQ(SkinStates::inNormalStates(s), !selected) << s.toStdString();
    }
}

TEST(ButtonSkins, MainMenuPictureWearsTheShadowOnlyWhenSelected)
{
    Fixture f(QStringLiteral("Button.mainMenu"), true);
    auto* skin = f.skin<MainMenuButtonSkin>();
    ASSERT_TRUE(skin);
    EXPECT_FALSE(skin->part(QStringLiteral("labelDisplay"))) << "the menu toggle has no label part";
    // Sets the states on the skin directly, past the host, to cover each name in the list.
    for (const QString& s : SkinStates::TOGGLE) {
        skin->setCurrentState(s);
        EXPECT_EQ(skin->pictureHasShadow(), SkinStates::inSelectedStates(s)) << s.toStdString();
    }
    // Through the host: pressed but not selected shows none; selected and disabled keeps it.
    f.binding->refresh();
    // The refresh just before this line replaces the state the loop left in the skin with the
    // host's real one. Another refresh follows because setDown() gives no signal.
    f.button->setDown(true);
    f.binding->refresh();
    EXPECT_EQ(f.state(), "down");
    EXPECT_FALSE(skin->pictureHasShadow());
    f.button->setDown(false);
    f.button->setChecked(true);
    // Checking and disabling are picked up without a refresh.
    f.button->setEnabled(false);
    EXPECT_EQ(f.state(), "disabledAndSelected");
    EXPECT_TRUE(skin->pictureHasShadow());
}

TEST(ButtonSkins, SettingsLabelColourChangesOnlyInSelectedStates)
{
    Fixture f(QStringLiteral("Button.settings"), true, QStringLiteral("Settings"));
    auto* skin = f.skin<SettingsButtonSkin>();
    ASSERT_TRUE(skin);
    auto* label = qobject_cast<QLabel*>(skin->part(QStringLiteral("labelDisplay")));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Settings");
    QList<QColor> selectedColours;
    for (const QString& s : SkinStates::TOGGLE) {
        skin->setCurrentState(s);
        // WindowText is the palette role a label draws its text with.
        const QColor shown = label->palette().color(QPalette::WindowText);
        if (SkinStates::inSelectedStates(s)) {
            EXPECT_NE(shown, SettingsButtonSkin::styledLabelColor()) << s.toStdString();
            // Each selected state needs a colour of its own; a repeat of one already collected
            // fails here.
            EXPECT_FALSE(selectedColours.contains(shown)) << s.toStdString();
            selectedColours << shown;
        } else {
            EXPECT_EQ(shown, SettingsButtonSkin::styledLabelColor()) << s.toStdString();
        }
    }
}

TEST(ButtonSkins, CloseSkinHalfAlphaWhenDisabledAndNeverTheHostLabel)
{
    Fixture f(QStringLiteral("Button.close"), false, QStringLiteral("host text"));
    auto* skin = f.skin<CloseButtonSkin>();
    ASSERT_TRUE(skin);
    // Taken while the button is enabled, so the test can check both that disabling changes the
    // colour and that enabling restores it.
    const QColor enabledBackground = skin->labelBackground();
    EXPECT_DOUBLE_EQ(skin->alpha(), 1.0);
    f.button->setEnabled(false);
    EXPECT_EQ(f.state(), "disabled");
    EXPECT_DOUBLE_EQ(skin->alpha(), 0.5);
    EXPECT_NE(skin->labelBackground(), enabledBackground);
    f.button->setEnabled(true);
    EXPECT_DOUBLE_EQ(skin->alpha(), 1.0);
    EXPECT_EQ(skin->labelBackground(), enabledBackground);
    EXPECT_FALSE(skin->part(QStringLiteral("labelDisplay")));
    // Looks through the labels below the button under whatever object name, so the host's text
    // would be found even outside a named part.
    for (QLabel* l : f.button->findChildren<QLabel*>())
        EXPECT_NE(l->text(), "host text");
}

TEST(ButtonSkins, TiltSkinMakesItsPicturesWhenFirstShownAndSwapsThemByState)
{
    Fixture f(QStringLiteral("Button.tilt"), false, QStringLiteral("PLAY"));
    auto* skin = f.skin<TiltButtonSkin>();
    ASSERT_TRUE(skin);
    // Picture 2 serves the enabled states and is there from the start. Picture 1 belongs to the
    // disabled state and is made when that state is first entered.
    EXPECT_EQ(skin->currentPictureIndex(), 2);
    EXPECT_TRUE(skin->secondPictureMade());
    EXPECT_FALSE(skin->firstPictureMade()) << "the disabled picture waits for the disabled state";
    struct
    {
        const char* state;
        int picture;
        double shadow;
    } table[] = {{"up", 2, TiltSkinBase::SHADOW_BASE_ALPHA},
                 {"over", 2, TiltSkinBase::SHADOW_BASE_ALPHA},
                 {"down", 2, 1.0},
                 {"disabled", 1, TiltSkinBase::SHADOW_BASE_ALPHA}};
    // "disabled" is the last row, so the first picture comes into being in the final pass, and the
    // check after the loop finds it made.
    for (const auto& row : table) {
        skin->setCurrentState(row.state);
        EXPECT_EQ(skin->currentPictureIndex(), row.picture) << row.state;
        EXPECT_DOUBLE_EQ(skin->shadowAlpha(), row.shadow) << row.state;
        EXPECT_FALSE(skin->currentPicture().isNull()) << row.state;
    }
    EXPECT_TRUE(skin->firstPictureMade());
    // Pressing through the host raises the shadow; releasing restores the base.
    f.button->setEnabled(true);
    // The loop set "disabled" on the skin by hand while the host stayed enabled. The press makes
    // the host's own state take over again, which is "down" with a full shadow.
    QTest::mousePress(f.button.get(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(skin->shadowAlpha(), 1.0);
    QTest::mouseRelease(f.button.get(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(skin->shadowAlpha(), TiltSkinBase::SHADOW_BASE_ALPHA);
}

TEST(ButtonSkins, UpAndDownTiltSkinsSwapInTheirBoundPictureWhenDisabled)
{
    for (const char* kind : {"Button.upTilt", "Button.downTilt"}) {
        Fixture f(QString::fromLatin1(kind));
        // Both kinds are cast to the same class, so the "down" kind has to use this class or one
        // derived from it.
        auto* skin = f.skin<UpTiltButtonSkin>();
        ASSERT_TRUE(skin) << kind;
        const QString usual = skin->currentPictureName();
        for (const char* s : {"over", "down"}) {
            skin->setCurrentState(s);
            EXPECT_EQ(skin->currentPictureName(), usual) << kind << s;
        }
        // Read while the skin is in "down", the last state the loop set. These skins lower the
        // shadow to the base value when disabled.
        EXPECT_DOUBLE_EQ(skin->shadowAlpha(), 1.0) << kind;
        f.button->setEnabled(false);
        EXPECT_NE(skin->currentPictureName(), usual) << kind;
        EXPECT_DOUBLE_EQ(skin->shadowAlpha(), TiltSkinBase::SHADOW_BASE_ALPHA) << kind;
        // The picture shown when disabled has the same size, 201 by 47, for both kinds.
        EXPECT_EQ(skin->currentPicture().size(), QSize(201, 47)) << kind;
    }
    // Two enabled buttons side by side, to show that the kinds do not share their usual picture.
    Fixture up(QStringLiteral("Button.upTilt")), down(QStringLiteral("Button.downTilt"));
    EXPECT_NE(up.skin<UpTiltButtonSkin>()->currentPictureName(), down.skin<UpTiltButtonSkin>()->currentPictureName());
}

TEST(ButtonSkins, LabelPartShowsTheHostsText)
{
    for (const char* kind : {"Button.settings", "Button.logOut", "Button.edit", "Button.tilt"}) {
        Fixture f(QString::fromLatin1(kind), false, QStringLiteral("First"));
        auto* label = qobject_cast<QLabel*>(f.binding->skin()->part(QStringLiteral("labelDisplay")));
        ASSERT_TRUE(label) << kind;
        EXPECT_EQ(label->text(), "First") << kind;
        f.button->setText(QStringLiteral("Second"));
        // The button is not shown in this test, so grab() is what makes it paint.
        f.button->grab(); // painting takes the new text into the label part
        EXPECT_EQ(label->text(), "Second") << kind;
        // The label lies on top of the button, and without this attribute it would be the first to
        // receive the mouse events meant for it.
        EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents)) << kind;
    }
}
