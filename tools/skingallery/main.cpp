// skingallery --out FILE.png [--with-faulty-sample]
//
// Renders every control skin in every state it declares, each labelled with the state's name,
// into one PNG for review. Exits non-zero when two states that the skin gives different looks
// render the same pixels.
#include "MobileClient.h"
#include "skins/ButtonSkins.h"
#include "skins/ControlSkin.h"
#include "skins/ControlSkins.h"
#include "skins/InputSkins.h"
#include "skins/SkinRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStringListModel>
#include <QTabBar>
#include <QToolTip>
#include <cstdio>
#include <functional>
#include <memory>

#if __has_include("controls/HSliderDouble.h")
#include "controls/HSliderDouble.h"
// Defined only where the header is found, so a build without that control drops its one sample and
// still compiles.
#define GALLERY_HAS_HSLIDER_DOUBLE 1
#endif

namespace {
// BACKGROUND fills the sheet and PANEL fills the frame around each host, so the edge of each
// grabbed picture stays visible on the sheet.
const QColor BACKGROUND(0x34, 0x34, 0x34);
const QColor PANEL(0x3C, 0x3C, 0x3C);
const QColor INK(0xEC, 0xEC, 0xEC);
const QColor MUTED(0xA7, 0xA7, 0xA7);

// One row of the gallery: a skin kind and how to make a host for it.
struct Sample
{
    QString title;
    QString kind;
    // Size of the host alone. The grabbed frame is 16 pixels larger each way, so a 44 x 44 host
    // gives a 60 x 60 picture.
    QSize size;
    // Runs once for the probe and once more for each state, so it must return a new widget without
    // a parent on each call. The caller takes ownership.
    std::function<QWidget*()> make;
};

QAbstractButton* pushButton(const QString& text, bool checkable)
{
    auto* b = new QPushButton(text);
    b->setCheckable(checkable);
    return b;
}

// Builds numbered rows whose squares repeat every three: row 0 is "1. e2-e4", row 2 is "3. e4-e6"
// and row 3 is "4. e2-e4".
QStringList moves(int rows)
{
    QStringList texts;
    for (int i = 0; i < rows; ++i)
        texts << QStringLiteral("%1. e%2-e%3").arg(i + 1).arg(2 + i % 3).arg(4 + i % 3);
    return texts;
}

// The model is a child of the view and is deleted with it. The default text colour is dark; lists
// that need light text pass INK.
QListView* listOf(const QStringList& texts, const QColor& text = QColor(0x34, 0x34, 0x34))
{
    auto* view = new QListView;
    auto* model = new QStringListModel(texts, view);
    view->setModel(model);
    QPalette pal = view->palette();
    // A transparent base keeps the view's own background from covering what lies behind the rows.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, text);
    view->setPalette(pal);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

// The order here is the order of the rows on the sheet. Each kind must be one that
// SkinBinding::bind knows, because a single unknown kind ends the whole run.
QList<Sample> samples()
{
    QList<Sample> s;
    s << Sample{"MainMenuButtonSkin", "Button.mainMenu", {44, 44}, [] { return pushButton({}, true); }};
    s << Sample{"SettingsButtonSkin", "Button.settings", {120, 36}, [] { return pushButton("Settings", true); }};
    s << Sample{"LogOutButtonSkin", "Button.logOut", {96, 26}, [] { return pushButton("Log out", false); }};
    s << Sample{"EditButtonSkin", "Button.edit", {80, 20}, [] { return pushButton("Edit profile", false); }};
    s << Sample{"CloseButtonSkin", "Button.close", {28, 28}, [] { return pushButton("host label", false); }};
    s << Sample{"TiltButtonSkin", "Button.tilt", {201, 47}, [] { return pushButton("PLAY", false); }};
    s << Sample{"UpTiltButtonSkin", "Button.upTilt", {201, 47}, [] { return pushButton("ACCEPT", false); }};
    s << Sample{"DownTiltButtonSkin", "Button.downTilt", {201, 47}, [] { return pushButton("REJECT", false); }};
    s << Sample{"CheckBoxSkin", "CheckBox", {150, 24}, [] { return new QCheckBox("Sounds"); }};
    s << Sample{"RadioButtonSkin", "RadioButton", {150, 24}, [] { return new QRadioButton("Rated game"); }};
    s << Sample{"TextInputSkin", "TextInput", {200, 31}, [] {
                    auto* e = new QLineEdit;
                    e->setPlaceholderText("Nickname");
                    return e;
                }};
    s << Sample{"FlatTextInputSkin", "TextInput.flat", {200, 26}, [] {
                    auto* e = new QLineEdit;
                    e->setPlaceholderText("Type a message");
                    return e;
                }};
    s << Sample{"ToolTipBorderSkin", "ToolTip", {150, 28}, [] {
                    auto* l = new QLabel("Rating 1200 - 1500");
                    l->setMargin(7);
                    QPalette pal = l->palette();
                    pal.setColor(QPalette::WindowText, ToolTipBorderSkin::textColor());
                    l->setPalette(pal);
                    return l;
                }};
    s << Sample{"VolumeSliderSkin", "Slider.volume", {200, 24}, [] {
                    auto* slider = new QSlider(Qt::Horizontal);
                    slider->setRange(0, 100);
                    slider->setValue(65);
                    return slider;
                }};
#ifdef GALLERY_HAS_HSLIDER_DOUBLE
    s << Sample{"HSliderDoubleSkin", "HSliderDouble", {220, 28}, [] {
                    auto* slider = new HSliderDouble;
                    slider->setMinimum(800);
                    slider->setMaximum(2400);
                    slider->setSnapInterval(50);
                    slider->setValue(1200);
                    slider->setValue2(1800);
                    return slider;
                }};
#endif
    s << Sample{"SliderTrackSkin", "SliderTrack", {120, 10}, [] { return pushButton({}, false); }};
    s << Sample{"SliderThumbSkin", "SliderThumb", {14, 20}, [] { return pushButton({}, false); }};
    // By Qt's scroll bar rule the page is 40 of a total length of 140 here, and 60 of 160 in the
    // horizontal sample, so both leave room to scroll.
    s << Sample{"VScrollBarSkin (vertical)", "ScrollBar", {14, 120}, [] {
                    auto* bar = new QScrollBar(Qt::Vertical);
                    bar->setRange(0, 100);
                    bar->setPageStep(40);
                    bar->setValue(30);
                    return bar;
                }};
    s << Sample{"VScrollBarSkin (horizontal)", "ScrollBar", {160, 14}, [] {
                    auto* bar = new QScrollBar(Qt::Horizontal);
                    bar->setRange(0, 100);
                    bar->setPageStep(60);
                    bar->setValue(70);
                    return bar;
                }};
    s << Sample{"VScrollBarThumbSkin", "ScrollBarThumb", {14, 40}, [] { return pushButton({}, false); }};
    s << Sample{"VScrollBarTrackSkin", "ScrollBarTrack", {14, 60}, [] { return pushButton({}, false); }};
    s << Sample{"MainMenuSkin", "List.mainMenu", {200, 100}, [] {
                    return listOf({"Tournaments", "Create game", "Play the computer", "Anonymous game", "Quick game",
                                   "Tutorial", "Chat"},
                                  INK);
                }};
    s << Sample{"MovesListSkin", "List.moves", {200, 100}, [] { return listOf(moves(12)); }};
    s << Sample{"GamePlayUsersListSkin", "List.gamePlayUsers", {200, 60}, [] {
                    return listOf({"White: Anna", "Black: Boris", "Green: Chen"}, INK);
                }};
    s << Sample{"TabBarSkin", "TabBar", {220, 30}, [] {
                    auto* bar = new QTabBar;
                    bar->addTab("Players");
                    bar->addTab("Chat");
                    return bar;
                }};
    return s;
}

// Puts the host into the condition that the state names.
void enter(QWidget* host, SkinBinding* binding, const QString& state)
{
    // The host's real properties are set first, so that the skin can derive the state from them;
    // naming the state directly is the last resort at the end.
    const bool selected = SkinStates::inSelectedStates(state);
    if (auto* b = qobject_cast<QAbstractButton*>(host)) {
        if (selected) {
            // QAbstractButton ignores setChecked(true) while it is not checkable, and several
            // samples are created that way, so this call has to come first.
            b->setCheckable(true);
            b->setChecked(true);
        }
        if (state.startsWith(QLatin1String("down")))
            b->setDown(true);
    }
    // States ending in "WithPrompt" keep the field empty, which leaves the placeholder visible;
    // every other state of a line edit gets text.
    if (auto* e = qobject_cast<QLineEdit*>(host); e && !state.endsWith(QLatin1String("WithPrompt")))
        e->setText(QStringLiteral("Anna K."));
    // An empty range leaves nothing to scroll, which is the condition behind "inactive".
    if (auto* bar = qobject_cast<QScrollBar*>(host); bar && state == QLatin1String("inactive"))
        bar->setRange(0, 0);
    if (state.startsWith(QLatin1String("disabled")))
        host->setEnabled(false);
    // No real pointer moves during the run, so hovering is reported through the binding.
    if (state.startsWith(QLatin1String("over")))
        binding->setPointerOver(true);
    // Refresh lets the skin work out its state from the host. Where that gives another state than
    // the one asked for, the state is set by name, so the picture matches its label.
    binding->refresh();
    if (binding->skin()->currentState() != state)
        binding->skin()->setCurrentState(state);
}

// A skin that claims two looks but draws one: the check must catch it (--with-faulty-sample).
class AlikeSkin : public ControlSkin
{
public:
    AlikeSkin() : ControlSkin(SkinStates::BUTTON) {}
    // Returning the state name makes every state claim a look of its own, while paint() fills the
    // same colour for all. Each pair of states that renders this way is therefore reported.
    QString lookOf(const QString& state) const override { return state; }
    void paint(QPainter& p, const QRect& rect) override { p.fillRect(rect, QColor(0x50, 0x50, 0x4D)); }
};

struct Cell
{
    QString state;
    // The key for the comparison: cells with equal looks may render the same, cells with different
    // looks may not.
    QString look;
    QImage image;
};
} // namespace

int main(int argc, char** argv)
{
    // Must happen before QApplication is constructed, since that is when the platform plugin is
    // chosen. A value already present in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    QString out;
    // Index 0 is the program name. A trailing "--out" without a value is skipped and leads to the
    // usage message; if the option is repeated, the last value counts.
    for (qsizetype i = 1; i < args.size(); ++i)
        if (args.at(i) == QLatin1String("--out") && i + 1 < args.size())
            out = args.at(++i);
    if (out.isEmpty()) {
        std::fprintf(stderr, "usage: skingallery --out FILE.png\n");
        // Code 2 marks wrong usage, as opposed to 1 for failed checks, an unknown skin or an
        // unwritable file.
        return 2;
    }
    MobileClient::installFonts();
    ControlSkins::install();
    QList<Sample> all = samples();
    if (args.contains(QStringLiteral("--with-faulty-sample"))) {
        // Registered under its own kind and appended to the list, so it goes through the same loop
        // and comparison as the real skins.
        SkinRegistry::registerSkin(QStringLiteral("Gallery.alike"), [] { return std::make_unique<AlikeSkin>(); });
        all << Sample{"faulty sample", "Gallery.alike", {60, 20}, [] { return pushButton({}, false); }};
    }

    // Failures are counted, not fatal: the remaining rows are still rendered and the sheet is
    // still written, so the pictures can be looked at.
    int failures = 0;
    QList<std::pair<QString, QList<Cell>>> rows;
    for (const Sample& sample : all) {
        QList<Cell> cells;
        QStringList states;
        {
            // This host exists only to read the list of states. The list is copied into a variable
            // outside the block, so it outlives the probe.
            std::unique_ptr<QWidget> probe(sample.make());
            SkinBinding* binding = SkinBinding::bind(probe.get(), sample.kind);
            // An unknown kind stops the run at once, before any sheet is written.
            if (!binding) {
                std::fprintf(stderr, "skingallery: no skin for %s\n", qPrintable(sample.kind));
                return 1;
            }
            states = binding->skin()->states();
        }
        for (const QString& state : states) {
            // A fresh host for each state, so each picture also shows what a first entry makes.
            auto frame = std::make_unique<QWidget>();
            // Lets show() run the normal polish and layout without putting a window on the screen.
            frame->setAttribute(Qt::WA_DontShowOnScreen);
            QPalette fp = frame->palette();
            fp.setColor(QPalette::Window, PANEL);
            frame->setPalette(fp);
            frame->setAutoFillBackground(true);
            frame->resize(sample.size + QSize(16, 16));
            QWidget* host = sample.make();
            // The frame now owns the host and deletes it at the end of the iteration. This comes
            // before show() because a child added to a visible parent stays hidden until it is
            // shown itself.
            host->setParent(frame.get());
            host->setGeometry(QRect(QPoint(8, 8), sample.size));
            SkinBinding* binding = SkinBinding::bind(host, sample.kind);
            frame->show();
            // Pending show and layout events are handled before the state is entered; the second
            // call below lets the changes made by enter() take effect before the grab.
            QApplication::processEvents();
            enter(host, binding, state);
            QApplication::processEvents();
            // A skin that is not a ControlSkin has no lookOf(), so its state name stands in as the
            // look and all its states are expected to differ.
            auto* control = qobject_cast<ControlSkin*>(binding->skin());
            cells << Cell{state, control ? control->lookOf(state) : state, frame->grab().toImage()};
        }
        // States of different looks must not render alike.
        for (qsizetype i = 0; i < cells.size(); ++i)
            for (qsizetype j = i + 1; j < cells.size(); ++j)
                if (cells[i].look != cells[j].look && cells[i].image == cells[j].image) {
                    std::fprintf(stderr, "skingallery: %s: \"%s\" and \"%s\" render alike\n", qPrintable(sample.title),
                                 qPrintable(cells[i].state), qPrintable(cells[j].state));
                    // Counted per pair: three states with three looks but one picture add three
                    // failures.
                    ++failures;
                }
        rows << std::pair{sample.title, cells};
    }

    // Focus: the ring around a focused input, and the same input without it.
    {
        QList<Cell> cells;
        // The pass without the ring comes first, so cells[0] is the plain input and cells[1] the
        // focused one in the comparison below.
        for (bool withRing : {false, true}) {
            auto frame = std::make_unique<QWidget>();

            QPalette fp = frame->palette();
            fp.setColor(QPalette::Window, PANEL);
            frame->setPalette(fp);
            frame->setAutoFillBackground(true);
            // The 200 x 31 input plus 16 pixels left and right and 8 above and below, which leaves
            // space for a ring drawn outside its edge.
            frame->resize(232, 47);
            auto* input = new QLineEdit(frame.get());
            input->setText(QStringLiteral("Anna K."));
            SkinBinding::bind(input, QStringLiteral("TextInput"));
            input->setGeometry(16, 8, 200, 31);
            frame->show();
            QApplication::processEvents();
            // Showing the frame may already have given the input focus, which would spoil the
            // picture without the ring.
            input->clearFocus();
            if (withRing) {
                // A widget receives real focus only in the active window, so the frame is
                // activated before setFocus().
                frame->activateWindow();
                QApplication::setActiveWindow(frame.get());
                QApplication::processEvents();
                // Activation may have focused the input already, not from the keyboard.
                input->clearFocus();
                // The Tab reason marks the focus as coming from the keyboard. Setting focus on a
                // widget that already has it changes nothing, hence the clearFocus() before it.
                input->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                if (FocusRing* ring = FocusRing::instance(); ring && ring->target() == input) {
                    ring->show();
                } else {
                    std::fprintf(stderr, "skingallery: the focus ring did not follow the focus\n");
                    ++failures;
                }
            }
            QApplication::processEvents();
            cells << Cell{withRing ? QStringLiteral("focused (Tab)") : QStringLiteral("no focus"),
                          withRing ? QStringLiteral("ring") : QStringLiteral("none"), frame->grab().toImage()};
            // The ring is shared and outlives this pass. As a child of the frame it would be
            // deleted with it, so its parent is removed first.
            if (withRing && FocusRing::instance())
                FocusRing::instance()->setParent(nullptr);
        }
        if (cells[0].image == cells[1].image) {
            std::fprintf(stderr, "skingallery: FocusSkin: the ring does not show\n");
            ++failures;
        }
        rows << std::pair{QStringLiteral("FocusSkin"), cells};
    }

    // A real tool tip, drawn by the application style with the border skin.
    {
        QWidget anchor;
        anchor.resize(40, 20);
        anchor.show();
        // The anchor ties the tip to a widget and a position; it has to stay alive until
        // hideText() below.
        QToolTip::showText(anchor.mapToGlobal(QPoint(0, 0)), QStringLiteral("Rating 1200 - 1500"), &anchor);
        QApplication::processEvents();
        // QToolTip gives no access to its widget, so it is searched for among the top-level
        // widgets by the name of Qt's internal class.
        QWidget* tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel"))
                tip = w;
        if (!tip) {
            std::fprintf(stderr, "skingallery: no tool tip showed\n");
            ++failures;
        } else {
            rows << std::pair{QStringLiteral("Tool tip (application style)"),
                              QList<Cell>{Cell{QStringLiteral("shown"), QStringLiteral("shown"), tip->grab().toImage()}}};
        }
        QToolTip::hideText();
    }

    // The sheet: a title column, then each state's picture over its name.
    const int titleWidth = 210, gap = 14, labelHeight = 18, margin = 16;
    // This first pass only measures, because the image needs its size before anything is drawn.
    // The start height of 50 equals the first y of the drawing pass, and both passes must use the
    // same sums.
    int width = 0, height = margin + 34;
    for (const auto& [title, cells] : rows) {
        int w = titleWidth, h = 0;
        for (const Cell& c : cells) {
            // A column is at least 118 wide to give the state name room. Three 60-pixel pictures
            // make a row 210 + 3 * (118 + 14) = 606 wide.
            w += std::max(c.image.width(), 118) + gap;
            h = std::max(h, c.image.height());
        }
        width = std::max(width, w);
        height += h + labelHeight + gap;
    }
    // The measured width has no margins yet, so both are added; the height already includes the
    // top one.
    QImage sheet(width + 2 * margin, height + margin, QImage::Format_ARGB32);
    sheet.fill(BACKGROUND);
    QPainter p(&sheet);
    QFont titleFont = QApplication::font();
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.setPen(INK);
    p.drawText(QPoint(margin, margin + 18), QStringLiteral("Control skins, every declared state"));
    int y = margin + 34;
    QFont nameFont = QApplication::font();
    nameFont.setPixelSize(12);
    QFont stateFont = nameFont;
    stateFont.setPixelSize(11);
    for (const auto& [title, cells] : rows) {
        int x = margin + titleWidth, h = 0;
        for (const Cell& c : cells)
            h = std::max(h, c.image.height());
        p.setFont(nameFont);
        p.setPen(INK);
        p.drawText(QRect(margin, y, titleWidth - 8, h), Qt::AlignLeft | Qt::AlignVCenter, title);
        for (const Cell& c : cells) {
            const int w = std::max(c.image.width(), 118);
            p.drawImage(QPoint(x, y), c.image);
            p.setFont(stateFont);
            p.setPen(MUTED);
            // Placed below the tallest picture of the row, so the names line up even where
            // pictures differ in height.
            p.drawText(QRect(x, y + h + 2, w, labelHeight - 2), Qt::AlignLeft | Qt::AlignTop, c.state);
            x += w + gap;
        }
        y += h + labelHeight + gap;
    }
    // Painting has to be finished before the image is saved; otherwise the painter would stay
    // active until main() returns.
    p.end();
    // No format is passed, so Qt picks it from the file suffix, and a suffix it cannot write fails
    // here.
    if (!sheet.save(out)) {
        std::fprintf(stderr, "skingallery: cannot write %s\n", qPrintable(out));
        return 1;
    }
    // Only the path goes to standard output; messages go to standard error, so a script can read
    // the result directly.
    std::printf("%s\n", qPrintable(out));
    return failures == 0 ? 0 : 1;
}
