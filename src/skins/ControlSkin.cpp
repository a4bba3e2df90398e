/*
 * Turns a widget's condition into a named state and lets a skin paint it. bind makes the skin
 * through SkinRegistry and hands it to a SkinBinding that filters the host's events. Host signals
 * and filtered events lead to refresh, which asks stateFor for a state name, sets it on the skin
 * and then calls hostChanged. Paint events take another path: the filter opens a painter on the
 * host or its viewport and calls the skin's paint. The binding keeps only the pointer flag _over
 * itself; stateFor reads the rest from the host.
 */
#include "skins/ControlSkin.h"

#include "skins/SkinRegistry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace SkinStates {
// The order of the tests is the priority: a disabled button ignores down and over, and down hides
// over. The suffix needs both flags, so an enabled, pressed, checkable and checked button gives
// "downAndSelected".
QString buttonState(bool enabled, bool down, bool over, bool checkable, bool checked)
{
    QString base = !enabled ? QStringLiteral("disabled")
                   : down   ? QStringLiteral("down")
                   : over   ? QStringLiteral("over")
                            : QStringLiteral("up");
    if (checkable && checked)
        base += QStringLiteral("AndSelected");
    return base;
}

bool inSelectedStates(const QString& state)
{
    return state.endsWith(QLatin1String("AndSelected"));
}

bool inDisabledStates(const QString& state)
{
    // Whole names are compared, so "disabledAndSelected" counts as selected but not as disabled
    // here.
    return state == QLatin1String("disabled") || state == QLatin1String("disabledWithPrompt");
}
} // namespace SkinStates

QString ControlSkin::stateFor(const QWidget* host, bool over) const
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(host))
        return SkinStates::buttonState(button->isEnabled(), button->isDown(), over, button->isCheckable(),
                                       button->isChecked());
    // Other widgets ignore over. The first entry of states() stands for the enabled state, so that
    // list must not be empty.
    return host->isEnabled() ? states().first() : QStringLiteral("disabled");
}

QLabel* ControlSkin::makeLabelDisplay(const QColor& color, int pixelSize, bool bold)
{
    auto* label = new QLabel(host());
    label->setObjectName(QStringLiteral("labelDisplay"));
    label->setTextFormat(Qt::PlainText);
    // Clicks pass through to the host; otherwise the label would cover part of the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    styleLabel(label, color, pixelSize, bold);
    _labelDisplay = label;
    addPart(QStringLiteral("labelDisplay"), label);
    syncLabelDisplay();
    return label;
}

void ControlSkin::styleLabel(QLabel* label, const QColor& color, int pixelSize, bool bold, bool italic, bool underline)
{
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    label->setFont(f);
    // Inside a button a label would take the button's text role; it keeps its own.
    label->setForegroundRole(QPalette::WindowText);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    // A style sheet of a container would win over the palette; the label's own sheet wins over it.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; font-size: %2px; font-weight: %3;"
                                        " font-style: %4; text-decoration: %5; }")
                             .arg(color.name(QColor::HexArgb))
                             .arg(pixelSize)
                             .arg(bold ? QStringLiteral("bold") : QStringLiteral("normal"))
                             .arg(italic ? QStringLiteral("italic") : QStringLiteral("normal"))
                             .arg(underline ? QStringLiteral("underline") : QStringLiteral("none")));
}

void ControlSkin::syncLabelDisplay()
{
    // Visibility changes only together with the text, so a call with unchanged text leaves both
    // alone.
    const auto* button = qobject_cast<const QAbstractButton*>(host());
    if (!_labelDisplay || !button || _labelDisplay->text() == button->text())
        return;
    _labelDisplay->setText(button->text());
    _labelDisplay->setVisible(!button->text().isEmpty());
}

SkinBinding::SkinBinding(QWidget* host, QString kind, std::unique_ptr<Skin> skin)
    : QObject(host), _host(host), _kind(std::move(kind)), _skin(std::move(skin))
{
    // of() finds the binding by this name, so the two strings must stay equal.
    setObjectName(QStringLiteral("skinBinding"));
    host->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(host))
        area->viewport()->installEventFilter(this);
    host->setAttribute(Qt::WA_Hover);
    // If the pointer already rests on the host, no enter event may follow, so the flag starts from
    // where it is now.
    _over = host->underMouse();
    _skin->attach(host, this);
    if (auto* button = qobject_cast<QAbstractButton*>(host)) {
        // The filter sees a mouse press before the button has handled it, while isDown() is still
        // old. These signals come after the change and bring the right state.
        connect(button, &QAbstractButton::toggled, this, &SkinBinding::refresh);
        connect(button, &QAbstractButton::pressed, this, &SkinBinding::refresh);
        connect(button, &QAbstractButton::released, this, &SkinBinding::refresh);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(host))
        connect(edit, &QLineEdit::textChanged, this, &SkinBinding::refresh);
    if (auto* slider = qobject_cast<QAbstractSlider*>(host)) {
        connect(slider, &QAbstractSlider::rangeChanged, this, &SkinBinding::refresh);
        connect(slider, &QAbstractSlider::valueChanged, this, &SkinBinding::refresh);
    }
    refresh();
}

SkinBinding::~SkinBinding()
{
    // The skin goes first: its parts are the host's children and may still be asked for.
    _skin.reset();
}

SkinBinding* SkinBinding::bind(QWidget* host, const QString& kind)
{
    if (!host)
        return nullptr;
    // The new skin is made first, so an unknown kind leaves the old binding in place. The old
    // binding goes before the new one is built, as two would both filter and paint the host.
    std::unique_ptr<Skin> skin = SkinRegistry::create(kind);
    if (!skin)
        return nullptr;
    delete of(host);
    return new SkinBinding(host, kind, std::move(skin));
}

SkinBinding* SkinBinding::of(const QWidget* host)
{
    return host ? host->findChild<SkinBinding*>(QStringLiteral("skinBinding"), Qt::FindDirectChildrenOnly) : nullptr;
}

Skin* SkinBinding::skinOf(const QWidget* host)
{
    SkinBinding* binding = of(host);
    return binding ? binding->skin() : nullptr;
}

void SkinBinding::refresh()
{
    auto* control = qobject_cast<ControlSkin*>(_skin.get());
    if (!control)
        return;
    control->setCurrentState(control->stateFor(_host, _over));
    control->hostChanged();
}

void SkinBinding::setPointerOver(bool over)
{
    _over = over;
    refresh();
}

bool SkinBinding::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<ControlSkin*>(_skin.get());
    if (!control)
        return false;
    const bool onHost = watched == _host;
    switch (event->type()) {
    case QEvent::Paint: {
        auto* area = qobject_cast<QAbstractScrollArea*>(_host);
        // A scroll area draws into its viewport; the host itself only shows its frame.
        if (area && onHost)
            return false;
        if (!onHost && !(area && watched == area->viewport()))
            return false;
        {
            // The painter must end with this block, since a host that paints after the filter
            // returns false opens its own on the same widget.
            auto* target = static_cast<QWidget*>(watched);
            QPainter painter(target);
            control->paint(painter, target->rect());
        }
        // True keeps the event from the host, so its own drawing is skipped. A scroll area gets
        // false, so its contents are drawn over the skin.
        return control->replacesHostPainting() && !area;
    }
    // With WA_Hover on, one crossing can bring both Enter and HoverEnter; the test of _over lets
    // only the first refresh.
    case QEvent::Enter:
    case QEvent::HoverEnter:
        if (onHost && !_over) {
            _over = true;
            refresh();
        }
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        if (onHost && _over) {
            _over = false;
            refresh();
        }
        break;
    case QEvent::EnabledChange:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Resize:
    case QEvent::Show:
        if (onHost)
            refresh();
        break;
    default: break;
    }
    return false;
}
