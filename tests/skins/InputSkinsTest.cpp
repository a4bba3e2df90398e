// Check box, radio, text input, focus ring and slider skins on real Qt controls.
#include "skins/ControlSkins.h"
#include "skins/InputSkins.h"
#include "skins/SliderSkins.h"
#include "support/LogCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Narrows the general skin of a host to the class a test expects, and gives null when the skin is
// of another class.
template <typename T> T* skinOf(QWidget* host)
{
    return qobject_cast<T*>(SkinBinding::skinOf(host));
}

// Registers the skins first, so that the kind can be found by name. ASSERT_TRUE needs a function
// that returns void, and a failure leaves this helper alone: the calling test goes on, which is
// why several callers check their skin again.
void bind(QWidget* host, const char* kind)
{
    ControlSkins::registerAll();
    ASSERT_TRUE(SkinBinding::bind(host, QString::fromLatin1(kind)));
}
} // namespace

TEST(InputSkins, BoxPicturesFollowTheSelectionAndAreMadeWhenFirstShown)
{
    QCheckBox box(QStringLiteral("Sounds"));
    bind(&box, "CheckBox");
    auto* skin = skinOf<CheckBoxSkin>(&box);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->currentState(), "up");
    // An unchecked box starts with one picture made. The other waits until the box is first
    // checked.
    EXPECT_TRUE(skin->unselectedPictureMade());
    EXPECT_FALSE(skin->selectedPictureMade());
    auto* label = qobject_cast<QLabel*>(skin->part(QStringLiteral("labelDisplay")));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Sounds");

    struct
    {
        bool enabled, checked;
        const char* state;
        const char* picture;
    } table[] = {{true, true, "upAndSelected", "selected"},
                 {false, true, "disabledAndSelected", "selected"},
                 {false, false, "disabled", "unselected"},
                 {true, false, "up", "unselected"}};
    for (const auto& row : table) {
        // Each row passes through the enabled box before the new condition is set, so disabling is
        // the last change the skin sees.
        box.setEnabled(true);
        box.setChecked(row.checked);
        box.setEnabled(row.enabled);
        EXPECT_EQ(skin->currentState(), QString(row.state));
        EXPECT_EQ(skin->shownPicture(), QString(row.picture)) << row.state;
        // A disabled box has no look of its own.
        EXPECT_EQ(skin->lookOf(row.state), row.checked ? "selected" : "unselected");
    }
    // The last row showed the unselected picture again, so this also tells that the selected one
    // stays made after it is no longer shown.
    EXPECT_TRUE(skin->selectedPictureMade());
    // A click on the box still toggles it, through the real control.
    box.setEnabled(true);
    // The table leaves the box unchecked, so a single click must check it. The size is fixed so
    // that the point (8, 12) lies near the left edge at half the height.
    box.resize(150, 24);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 12));
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(SkinStates::inSelectedStates(skin->currentState()));
}

TEST(InputSkins, HandCursorOverRadioButtonsOnly)
{
    QRadioButton radio(QStringLiteral("Rated"));
    QCheckBox box(QStringLiteral("Sounds"));
    // Shows that a plain radio button has no cursor of its own, so the hand seen later comes from
    // the binding.
    EXPECT_FALSE(radio.testAttribute(Qt::WA_SetCursor));
    bind(&radio, "RadioButton");
    bind(&box, "CheckBox");
    EXPECT_EQ(radio.cursor().shape(), Qt::PointingHandCursor);
    // The attribute tells whether a widget has its own cursor; cursor() would answer with an
    // inherited one too.
    EXPECT_FALSE(box.testAttribute(Qt::WA_SetCursor));
    // The cursor stays through every state.
    radio.setEnabled(false);
    radio.setChecked(true);
    radio.setEnabled(true);
    EXPECT_EQ(radio.cursor().shape(), Qt::PointingHandCursor);
}

TEST(InputSkins, FramedInputIsAtLeast31HighTheFlatOneHasNoMinimum)
{
    QLineEdit framed, flat;
    bind(&framed, "TextInput");
    bind(&flat, "TextInput.flat");
    EXPECT_EQ(framed.minimumHeight(), TextInputSkin::MINIMUM_HEIGHT);
    EXPECT_EQ(skinOf<TextInputSkin>(&framed)->minimumHeight(), 31);
    EXPECT_EQ(flat.minimumSize(), QSize(0, 0));
    // Qt holds resize() to the minimum size, so asking for a height of 10 ends at 31.
    framed.resize(200, 10);
    EXPECT_EQ(framed.height(), 31);
}

TEST(InputSkins, PromptLabelIsMadeOnceTakenOutAndPutBack)
{
    for (const char* kind : {"TextInput", "TextInput.flat"}) {
        QLineEdit edit;
        // Set before binding, so the very first state already includes the prompt.
        edit.setPlaceholderText(QStringLiteral("Nickname"));
        bind(&edit, kind);
        auto* skin = skinOf<TextInputSkinBase>(&edit);
        ASSERT_TRUE(skin) << kind;
        EXPECT_EQ(skin->currentState(), "normalWithPrompt") << kind;
        QWidget* prompt = skin->part(QStringLiteral("promptDisplay"));
        ASSERT_TRUE(prompt) << kind;
        EXPECT_EQ(qobject_cast<QLabel*>(prompt)->text(), "Nickname") << kind;
        // The text part is the line edit itself, not a label or a copy.
        EXPECT_EQ(skin->part(QStringLiteral("textDisplay")), &edit) << kind;

        QTest::keyClicks(&edit, QStringLiteral("Ann"));
        EXPECT_EQ(skin->currentState(), "normal") << kind;
        EXPECT_FALSE(skin->part(QStringLiteral("promptDisplay"))) << kind;
        // The edit is not on screen, so isVisible() would be false in either case. isVisibleTo()
        // asks whether the label would show if the edit did.
        EXPECT_FALSE(prompt->isVisibleTo(&edit)) << kind;

        edit.setEnabled(false);
        EXPECT_EQ(skin->currentState(), "disabled") << kind;
        edit.clear();
        EXPECT_EQ(skin->currentState(), "disabledWithPrompt") << kind;
        // Compares pointers: the label left the skin's parts while text was present, but the
        // widget was kept and is used again. Clearing a disabled edit from code is enough to bring
        // it back.
        EXPECT_EQ(skin->part(QStringLiteral("promptDisplay")), prompt) << kind << ": the same label comes back";
        EXPECT_TRUE(SkinStates::inDisabledStates(skin->currentState()));
        // Prompt and no prompt look different; disabled looks like normal.
        EXPECT_EQ(skin->lookOf("disabledWithPrompt"), skin->lookOf("normalWithPrompt"));
        EXPECT_NE(skin->lookOf("normal"), skin->lookOf("normalWithPrompt"));
    }
}

// An empty field does not amount to a prompt state by itself; it takes a placeholder text too. The
// field is filled and emptied to check that this change makes no label either.
TEST(InputSkins, InputWithoutPromptNeverMakesTheLabel)
{
    QLineEdit edit;
    bind(&edit, "TextInput");
    auto* skin = skinOf<TextInputSkin>(&edit);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    edit.clear();
    edit.setEnabled(false);
    EXPECT_EQ(skin->currentState(), "disabled");
    // Searches the edit's children by object name, so a label that was made and then hidden would
    // be found as well.
    EXPECT_FALSE(edit.findChild<QLabel*>(QStringLiteral("promptDisplay")));
}

TEST(InputSkins, FontDiagnosticsNameThePathAndFamilyNeverTheText)
{
    // Starts before the binding, because binding is what writes the first line.
    LogCapture log;
    QWidget form;
    form.setObjectName(QStringLiteral("loginPopup"));
    auto* edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("loginPasswordInput"));
    // The text is in place before the binding, so it is there to leak at the moment the line is
    // written.
    edit->setText(QStringLiteral("s3cret-typed"));
    bind(edit, "TextInput");
    const QString family = edit->font().family();
    ASSERT_EQ(log.messages().size(), 1);
    // The path joins the object names from the form down to the field with dots, and the font
    // family follows after the tab.
    EXPECT_EQ(log.messages().first(), "loginPopup.loginPasswordInput \t " + family);
    // The prompt's line comes with the first entry into a prompt state, and only then.
    edit->setPlaceholderText(QStringLiteral("Password"));
    edit->clear();
    ASSERT_EQ(log.messages().size(), 2);
    EXPECT_EQ(log.messages().last(), "loginPopup.loginPasswordInput.promptDisplay \t " + family);
    // Typing and clearing enters the prompt state a second time. The label already exists, so the
    // count stays at two.
    QTest::keyClicks(edit, QStringLiteral("typed"));
    edit->clear();
    EXPECT_EQ(log.messages().size(), 2);
    // Goes through the captured lines as a whole, looking for pieces of both the first text and
    // the one typed later.
    for (const QString& line : log.lines)
        EXPECT_FALSE(line.contains(QStringLiteral("s3cret")) || line.contains(QStringLiteral("typed")));
}

TEST(InputSkins, FocusRingTakesTheTargetsSizeOrTheGivenOne)
{
    ControlSkins::registerAll();
    FocusSkin skin;
    // With no target set, the size passed in comes straight back.
    EXPECT_EQ(skin.ringSize(QSize(50, 20)), QSize(50, 20));
    QWidget target;
    target.resize(200, 31);
    skin.setTarget(&target);
    EXPECT_EQ(skin.ringSize(QSize(50, 20)), QSize(200, 31));
    target.resize(120, 40);
    // The target's size is read at each call: the resize changes the answer without a new
    // setTarget().
    EXPECT_EQ(skin.ringSize(QSize(50, 20)), QSize(120, 40));
}

TEST(InputSkins, FocusRingFollowsKeyboardFocusOnly)
{
    // No field is bound by hand in this test; install() is what brings the ring into play.
    ControlSkins::install();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    // Keyboard focus needs an active window, so the test ends here if the platform does not
    // activate it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus(Qt::MouseFocusReason);
    FocusRing* ring = FocusRing::instance();
    // The ring may not exist before the first keyboard focus, so its absence is fine at this
    // point.
    if (ring) {
        EXPECT_FALSE(ring->isVisible()) << "no ring for a click";
    }
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    // Fetched again, since the Tab key may be what created it.
    ring = FocusRing::instance();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->target(), second);
    EXPECT_TRUE(ring->isVisible());
    // The ring is larger than the field and encloses it. The line after next checks that its inner
    // size equals the field's.
    EXPECT_TRUE(ring->geometry().contains(second->geometry()));
    EXPECT_EQ(ring->skin()->ringSize(ring->size()), second->size());
    // A container that moves takes the ring along.
    auto* holder = new QWidget(&window);
    auto* third = new QLineEdit(holder);
    third->setGeometry(0, 0, 120, 31);
    holder->setGeometry(10, 10, 140, 40);
    holder->show();
    third->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(ring->target(), third);
    // Moves the container and not the field, whose own geometry relative to its parent stays the
    // same. The ring therefore cannot rely on the field's moves alone.
    holder->move(60, 70);
    // The field sits inside the holder, so its position is first converted to window coordinates,
    // as used for the ring.
    EXPECT_TRUE(ring->geometry().contains(QRect(third->mapTo(&window, QPoint(0, 0)), third->size())));
    second->setFocus(Qt::MouseFocusReason);
    first->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(ring->isVisible());
    // Takes the ring out of the window, which deletes its child widgets when it goes out of scope.
    // The ring is a shared instance that later code can ask for.
    ring->setParent(nullptr);
}

TEST(SliderSkins, TrackAndThumbAreAtLeast9By9AndLookAlikeInEveryState)
{
    ControlSkins::registerAll();
    for (const char* kind : {"SliderTrack", "SliderThumb"}) {
        // A bare part button stands in for the one a slider would hold, so the minimum size comes
        // from the skin and not from a slider's layout.
        SkinPartButton button(nullptr, QStringLiteral("part"));
        bind(&button, kind);
        EXPECT_EQ(button.minimumSize(), QSize(9, 9)) << kind;
        auto* skin = skinOf<ControlSkin>(&button);
        EXPECT_EQ(skin->states(), SkinStates::BUTTON);
        // Asks for the look of each listed state without entering it; the answer is the same "up"
        // look throughout.
        for (const QString& s : skin->states())
            EXPECT_EQ(skin->lookOf(s), "up") << kind;
    }
}

TEST(SliderSkins, VolumeSliderGetsTrackAndThumbPartsThatFollowTheValue)
{
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(214, 24);
    bind(&slider, "Slider.volume");
    auto* skin = skinOf<VolumeSliderSkin>(&slider);
    QWidget* track = skin->part(QStringLiteral("track"));
    QWidget* thumb = skin->part(QStringLiteral("thumb"));
    ASSERT_TRUE(track && thumb);
    // The thumb must not take the focus, so that the arrow keys keep going to the slider, as the
    // last step checks.
    EXPECT_EQ(thumb->focusPolicy(), Qt::NoFocus);
    slider.setValue(0);
    EXPECT_EQ(thumb->x(), 0);
    slider.setValue(100);
    // QRect::right() is the last pixel inside the rectangle, so at the maximum it equals 213 for a
    // width of 214.
    EXPECT_EQ(thumb->geometry().right(), slider.width() - 1);
    slider.setEnabled(false);
    EXPECT_EQ(skin->currentState(), "disabled");
    EXPECT_EQ(skin->lookOf("disabled"), skin->lookOf("normal"));
    // The keyboard still moves the real slider.
    slider.setEnabled(true);
    slider.setValue(50);
    QTest::keyClick(&slider, Qt::Key_Right);
    // One key press moves by the slider's default single step, from 50 to 51.
    EXPECT_EQ(slider.value(), 51);
}

#if __has_include("controls/HSliderDouble.h")
#include "controls/HSliderDouble.h"

// Built when the slider's header is found at compile time. The skin has to take over the widgets
// the slider already has and add the fill between them.
TEST(SliderSkins, TwoThumbSliderWearsTrackFillAndBothThumbs)
{
    HSliderDouble slider;
    slider.resize(240, 28);
    // The range is set before the values, so that 1000 and 2000 lie inside it when they arrive.
    slider.setMinimum(800);
    slider.setMaximum(2400);
    slider.setValue(1000);
    slider.setValue2(2000);
    bind(&slider, "HSliderDouble");
    Skin* skin = SkinBinding::skinOf(&slider);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->states(), SkinStates::NORMAL_DISABLED);
    // The parts are the slider's own widgets, compared by pointer.
    EXPECT_EQ(skin->part(QStringLiteral("track")), slider.track());
    EXPECT_EQ(skin->part(QStringLiteral("thumb")), slider.thumb());
    EXPECT_EQ(skin->part(QStringLiteral("thumb2")), slider.thumb2());
    EXPECT_FALSE(skin->part(QStringLiteral("valueDisplay2")));
    // The test binds the slider alone, yet its thumbs and its track carry skins of their own.
    EXPECT_TRUE(qobject_cast<SliderThumbSkin*>(SkinBinding::skinOf(slider.thumb2())));
    EXPECT_TRUE(qobject_cast<SliderTrackSkin*>(SkinBinding::skinOf(slider.track())));
    slider.show();
    // Lets pending events run after show(), so that the geometry read below is settled.
    QApplication::processEvents();
    QWidget* fill = skin->part(QStringLiteral("fill"));
    ASSERT_TRUE(fill);
    // The chosen range runs from the first thumb to the second and follows them.
    EXPECT_EQ(fill->geometry().left(), slider.thumb()->geometry().center().x());
    // Adds the width to the left edge because QRect::right() would give one pixel less. The fill
    // therefore ends exactly at the centre of the second thumb.
    EXPECT_EQ(fill->geometry().left() + fill->width(), slider.thumb2()->geometry().center().x());
    slider.setValue2(1500);
    QApplication::processEvents();
    EXPECT_EQ(fill->geometry().left() + fill->width(), slider.thumb2()->geometry().center().x());
}
#endif

TEST(InputSkins, FramedInputShowsItsFrameInsideStyledContainers)
{
    ControlSkins::install();
    QWidget box;
    box.setObjectName(QStringLiteral("contentBox"));
    // The selector names the object, so this rule colours the box and does not reach the field
    // inside it.
    box.setStyleSheet(QStringLiteral("QWidget#contentBox { background: #FFFFFF; }"));
    auto* edit = new QLineEdit(&box);
    // The field has its own style with a grey border of lightness 187. A lightness below 80 at the
    // edge therefore has to come from the skin's rim.
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #BBBBBB; padding: 5px; }"));
    edit->setGeometry(10, 10, 200, 31);
    box.resize(220, 51);
    box.show();
    QApplication::processEvents();
    // The field was not bound by hand: install() gave it the skin, in spite of its style sheet.
    ASSERT_TRUE(qobject_cast<TextInputSkin*>(SkinBinding::skinOf(edit)));
    const QImage shot = edit->grab().toImage();
    // The skin's dark rim at the edge, its light face inside.
    EXPECT_LT(QColor(shot.pixel(0, shot.height() / 2)).lightness(), 80);
    // The field is empty, so no glyph can darken the pixel in the middle.
    EXPECT_GT(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)).lightness(), 200);
}
