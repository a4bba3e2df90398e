/*
 * Turns a tab's enabled, selected and hover flags into a state name for its skin and emits clicked
 * for a left click released inside it. The background and label widgets arrive by name through
 * partAdded and are held in QPointers, so they read as null once deleted. A click does not select
 * the tab by itself; the look changes to selected only through setSelected.
 */
#include "renderers/InGameTabBarRenderer.h"

#include "primitives/Rect100.h"
#include "skins/InGameTabBarRendererSkin.h"
#include "skins/SkinRegistry.h"

#include <QLabel>
#include <QMouseEvent>

InGameTabBarRenderer::InGameTabBarRenderer(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    _skin = SkinRegistry::create(QStringLiteral("InGameTabBarRenderer"));
    if (!_skin)
        _skin = std::make_unique<InGameTabBarRendererSkin>();
    _skin->attach(this, this);
}

InGameTabBarRenderer::~InGameTabBarRenderer() = default;

void InGameTabBarRenderer::partAdded(const QString& name, QWidget* part)
{
    // A part of another type casts to null and counts as absent, so users of these pointers must
    // check them, as setLabel does.
    if (name == QLatin1String("background"))
        _background = qobject_cast<Rect100*>(part);
    else if (name == QLatin1String("labelDisplay"))
        _labelDisplay = qobject_cast<QLabel*>(part);
    // Clicks land on the cell itself.
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void InGameTabBarRenderer::setLabel(const QString& text)
{
    // The text is stored even without a label part, so label() returns the last text set.
    _label = text;
    if (_labelDisplay)
        _labelDisplay->setText(text);
}

void InGameTabBarRenderer::setSelected(bool value)
{
    _selected = value;
    refreshState();
}

QString InGameTabBarRenderer::currentState() const
{
    // Disabled wins over selected, and selected over hovered, so the pointer does not alter a
    // selected tab.
    if (!isEnabled())
        return QStringLiteral("disabled");
    if (_selected)
        return QStringLiteral("selected");
    if (_hovered)
        return QStringLiteral("hovered");
    return QStringLiteral("normal");
}

void InGameTabBarRenderer::refreshState()
{
    _skin->setCurrentState(currentState());
}

void InGameTabBarRenderer::enterEvent(QEnterEvent* event)
{
    _hovered = true;
    refreshState();
    QWidget::enterEvent(event);
}

void InGameTabBarRenderer::leaveEvent(QEvent* event)
{
    _hovered = false;
    refreshState();
    QWidget::leaveEvent(event);
}

void InGameTabBarRenderer::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt keeps sending the mouse to the pressed widget, so a release can arrive from outside;
    // dragging off the tab before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

void InGameTabBarRenderer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        refreshState();
    QWidget::changeEvent(event);
}
