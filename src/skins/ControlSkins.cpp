/*
 * Decides which skin a widget wears and sees that it gets one. kindFor turns a widget's property,
 * object name or class into a kind string, and SkinBinding::bind looks that string up among the
 * classes entered by registerAll. Two paths lead there: apply walks an existing widget tree, while
 * SkinStyle::polish catches widgets as Qt prepares them for showing. Both skip a widget that
 * already has a binding, so they can overlap. install needs a QApplication and fills the registry
 * before it sets the style. SkinStyle also supplies scroll bar geometry and tool tip drawing on
 * top of Fusion.
 */
#include "skins/ControlSkins.h"

#include "skins/ButtonSkins.h"
#include "skins/ControlSkin.h"
#include "skins/InputSkins.h"
#include "skins/ListSkins.h"
#include "skins/ScrollSkins.h"
#include "skins/SkinRegistry.h"
#include "skins/SliderSkins.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QToolTip>

namespace {
template <typename T> void add(const char* kind)
{
    SkinRegistry::registerSkin(QString::fromLatin1(kind), [] { return std::make_unique<T>(); });
}

// The walk starts at the parent and goes to the top, so the widget's own class does not count and
// the ancestor may be several levels away. inherits compares class names through the meta-object,
// so subclasses match as well.
bool parentIs(const QWidget* w, const char* className)
{
    for (const QObject* o = w->parent(); o; o = o->parent())
        if (o->inherits(className))
            return true;
    return false;
}

// Object names that pick a skin: the hosts named in the looks of the application.
struct NamedHost
{
    const char* name;
    const char* within; // an ancestor's class, or null for any
    const char* kind;
};
// The first matching row wins. A name may stand in several rows with different ancestors: a
// userList whose only listed ancestor is a GameEndedPopup passes over two rows and takes
// List.gameEndedUsers. A name that fits no row goes on to the later tests in kindFor. Each kind
// here must also be registered in registerAll.
const NamedHost NAMED[] = {
    {"mainMenuButton", nullptr, "Button.mainMenu"},
    {"settingsButton", nullptr, "Button.settings"},
    {"logOutButton", nullptr, "Button.logOut"},
    {"editButton", nullptr, "Button.edit"},
    {"closeButton", nullptr, "Button.close"},
    {"buttonBar", "MainView", "List.gamesButtonBar"},
    {"mainMenuList", "MainView", "List.mainMenu"},
    {"historyList", nullptr, "List.moves"},
    {"userList", "GamePlayRightPanel", "List.gamePlayUsers"},
    {"userList", "CustomGamePanel", "List.customGameUsers"},
    {"userList", "GameEndedPopup", "List.gameEndedUsers"},
    {"tabBar", "GamePlayRightPanel", "TabBar"},
    {"messageInput", nullptr, "TextInput.flat"},
    {"track", "HSliderDouble", "SliderTrack"},
    {"thumb", "HSliderDouble", "SliderThumb"},
    {"thumb2", "HSliderDouble", "SliderThumb"},
};

// The buttons of dialogs and screens that lean: those that go on lean up in green, those that
// step back or give up lean down in red; every other push button wears the plain tilt skin.
const char* const UP_TILT[] = {"okButton",   "yesButton",  "submitButton",     "registerButton",  "loginButton",
                               "drawButton", "joinButton", "createGameButton", "startGameButton", "saveButton"};
const char* const DOWN_TILT[] = {"noButton",   "cancelButton",      "resignButton",   "leaveButton",
                                 "kickButton", "destroyGameButton", "leaveGameButton"};

bool named(const QString& name, const auto& list)
{
    for (const char* n : list)
        if (name == QLatin1String(n))
            return true;
    return false;
}
} // namespace

namespace ControlSkins {
// The strings must match those that NAMED and kindFor give, or bind finds no skin. The static flag
// makes later calls return at once, so apply and install can both call this.
void registerAll()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    add<MainMenuButtonSkin>("Button.mainMenu");
    add<SettingsButtonSkin>("Button.settings");
    add<LogOutButtonSkin>("Button.logOut");
    add<EditButtonSkin>("Button.edit");
    add<CloseButtonSkin>("Button.close");
    add<TiltButtonSkin>("Button.tilt");
    add<UpTiltButtonSkin>("Button.upTilt");
    add<DownTiltButtonSkin>("Button.downTilt");
    add<CheckBoxSkin>("CheckBox");
    add<RadioButtonSkin>("RadioButton");
    add<TextInputSkin>("TextInput");
    add<FlatTextInputSkin>("TextInput.flat");
    add<FocusSkin>("Focus");
    add<ToolTipBorderSkin>("ToolTip");
    add<VolumeSliderSkin>("Slider.volume");
    add<HSliderDoubleSkin>("HSliderDouble");
    add<SliderTrackSkin>("SliderTrack");
    add<SliderThumbSkin>("SliderThumb");
    add<ScrollerSkin>("Scroller");
    add<VScrollBarSkin>("ScrollBar");
    add<VScrollBarThumbSkin>("ScrollBarThumb");
    add<VScrollBarTrackSkin>("ScrollBarTrack");
    add<GamesButtonBarSkin>("List.gamesButtonBar");
    add<MainMenuSkin>("List.mainMenu");
    add<GamePlayUsersListSkin>("List.gamePlayUsers");
    add<MovesListSkin>("List.moves");
    add<CustomGamePanelUsersListSkin>("List.customGameUsers");
    add<GameEndedPopupUsersListSkin>("List.gameEndedUsers");
    add<TabBarSkin>("TabBar");
}

QString kindFor(const QWidget* w)
{
    if (!w)
        return {};
    // A valid skinKind property outranks name and class. Set to an empty string, it yields an
    // empty kind, which apply and polish take as no skin.
    const QVariant declared = w->property("skinKind");
    if (declared.isValid())
        return declared.toString();
    const QString name = w->objectName();
    if (!name.isEmpty()) {
        for (const NamedHost& n : NAMED)
            if (name == QLatin1String(n.name) && (!n.within || parentIs(w, n.within)))
                return QString::fromLatin1(n.kind);
    }
    // The parts of skinned controls are dressed by their skins.
    if (name == QLatin1String("track") || name == QLatin1String("thumb") || name == QLatin1String("thumb2"))
        return {};
    if (w->inherits("HSliderDouble"))
        return QStringLiteral("HSliderDouble");
    if (qobject_cast<const QRadioButton*>(w))
        return QStringLiteral("RadioButton");
    if (qobject_cast<const QCheckBox*>(w))
        return QStringLiteral("CheckBox");
    if (qobject_cast<const QPushButton*>(w)) {
        // Names in NAMED were settled above, so closeButton keeps its own kind and does not get
        // here. saveButton leans up, and a push button with an unlisted name gets the plain tilt.
        if (named(name, UP_TILT))
            return QStringLiteral("Button.upTilt");
        if (named(name, DOWN_TILT))
            return QStringLiteral("Button.downTilt");
        return QStringLiteral("Button.tilt");
    }
    // The line edits inside spin boxes and combo boxes belong to those.
    if (qobject_cast<const QLineEdit*>(w)
        && !(w->parent() && (w->parent()->inherits("QAbstractSpinBox") || w->parent()->inherits("QComboBox"))))
        return QStringLiteral("TextInput");
    if (auto* slider = qobject_cast<const QSlider*>(w); slider && slider->orientation() == Qt::Horizontal)
        return QStringLiteral("Slider.volume");
    if (qobject_cast<const QScrollBar*>(w))
        return QStringLiteral("ScrollBar");
    return {};
}

void apply(QWidget* root)
{
    if (!root)
        return;
    registerAll();
    QList<QWidget*> all{root};
    // The list is complete before binding starts, so parts that a skin adds to its host during the
    // loop are not visited.
    all += root->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (SkinBinding::of(w))
            continue;
        const QString kind = kindFor(w);
        if (!kind.isEmpty())
            SkinBinding::bind(w, kind);
    }
}

void install()
{
    // The registry comes first: setStyle polishes widgets that are already in use, and binding
    // them needs the kinds.
    registerAll();
    if (!qobject_cast<SkinStyle*>(QApplication::style()))
        QApplication::setStyle(new SkinStyle);
    // Tool tips keep a palette of their own.
    QPalette tip = QToolTip::palette();
    tip.setColor(QPalette::ToolTipBase, ToolTipBorderSkin::faceColor());
    tip.setColor(QPalette::ToolTipText, ToolTipBorderSkin::textColor());
    tip.setColor(QPalette::WindowText, ToolTipBorderSkin::textColor());
    tip.setColor(QPalette::Window, ToolTipBorderSkin::faceColor());
    QToolTip::setPalette(tip);
    FocusRing::install();
}
} // namespace ControlSkins

SkinStyle::SkinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// Qt calls this before a widget is first shown, so an object name or skinKind property must be set
// by then to count. The kinds must be registered already, since nothing here does that.
void SkinStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (!widget || SkinBinding::of(widget))
        return;
    const QString kind = ControlSkins::kindFor(widget);
    if (!kind.isEmpty())
        SkinBinding::bind(widget, kind);
}

void SkinStyle::polish(QPalette& palette)
{
    QProxyStyle::polish(palette);
    palette.setColor(QPalette::ToolTipBase, ToolTipBorderSkin::faceColor());
    palette.setColor(QPalette::ToolTipText, ToolTipBorderSkin::textColor());
}

int SkinStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarSliderMin: return VScrollBarPartSkin::MINIMUM;
    // The 2 extra pixels are the margin, one on each side, that subControlRect takes off again
    // before it places the thumb.
    case PM_ScrollBarExtent: return VScrollBarSkin::THICKNESS + 2;
    case PM_ToolTipLabelFrameWidth: return 6;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect SkinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_ScrollBar && bar) {
        // No arrow buttons: the groove is the whole bar and the thumb moves along all of it.
        QStyleOptionSlider inner = *bar;
        // Only the thumb is measured in the inset rectangle; the groove and the page areas use the
        // full bar.
        inner.rect = bar->rect.adjusted(1, 1, -1, -1);
        const QRect thumb = VScrollBarSkin::thumbRect(inner);
        const bool vertical = bar->orientation == Qt::Vertical;
        switch (sub) {
        case SC_ScrollBarAddLine:
        case SC_ScrollBarSubLine:
        case SC_ScrollBarFirst:
        case SC_ScrollBarLast: return {};
        case SC_ScrollBarGroove: return bar->rect;
        case SC_ScrollBarSlider: return thumb;
        // The page areas fill what the thumb leaves free. Take a vertical bar from y 0, 200 high,
        // with a thumb at 50 that is 40 high: thumb.bottom() is 89, as QRect's bottom is top +
        // height - 1. The page above gets 50 rows; the one below starts at 90 and gets 199 - 89 =
        // 110, and 50 + 40 + 110 = 200.
        case SC_ScrollBarSubPage:
            return vertical ? QRect(bar->rect.left(), bar->rect.top(), bar->rect.width(), thumb.top() - bar->rect.top())
                            : QRect(bar->rect.left(), bar->rect.top(), thumb.left() - bar->rect.left(), bar->rect.height());
        case SC_ScrollBarAddPage:
            return vertical
                       ? QRect(bar->rect.left(), thumb.bottom() + 1, bar->rect.width(), bar->rect.bottom() - thumb.bottom())
                       : QRect(thumb.right() + 1, bar->rect.top(), bar->rect.right() - thumb.right(), bar->rect.height());
        default: break;
        }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

void SkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    // Returning here keeps Fusion from drawing its own tip panel over the border.
    if (element == PE_PanelTipLabel) {
        ToolTipBorderSkin::paintBorder(*painter, option->rect);
        return;
    }
    if (element == PE_FrameFocusRect)
        return; // the focus ring draws the focus
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
