/*
 * Shows one clickable cell for a panel and emits that panel with each left click released inside
 * the cell. Hover, selection and enabled changes all pass through refreshState, which gives the
 * skin a state name and schedules a repaint, and paintEvent leaves the drawing to the skin. The
 * panel is held in a QPointer, so it reads as null once destroyed.
 */
#include "renderers/GamesButtonBarRenderer.h"

#include "panels/VtPanel.h"
#include "skins/GamesButtonBarRendererSkin.h"
#include "skins/SkinRegistry.h"

#include <QMouseEvent>
#include <QPainter>

GamesButtonBarRenderer::GamesButtonBarRenderer(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    _skin = SkinRegistry::create(QStringLiteral("GamesButtonBarRenderer"));
    // Falls back to the built-in skin when the registry has none, because the other methods use
    // _skin without a null check.
    if (!_skin)
        _skin = std::make_unique<GamesButtonBarRendererSkin>();
    _skin->attach(this, this);
}

GamesButtonBarRenderer::~GamesButtonBarRenderer() = default;

void GamesButtonBarRenderer::setData(VtPanel* panel)
{
    // The old panel's link goes first, or a reused cell would keep repainting for a panel it no
    // longer shows.
    disconnect(_titleConnection);
    _panel = panel;
    if (panel)
        _titleConnection = connect(panel, &VtPanel::titleChanged, this, qOverload<>(&QWidget::update));
    update();
}

void GamesButtonBarRenderer::setSelected(bool value)
{
    _selected = value;
    refreshState();
}

QString GamesButtonBarRenderer::currentState() const
{
    // The order sets the precedence: a selected cell under the pointer stays "selected", and a
    // disabled one shows neither.
    if (!isEnabled())
        return QStringLiteral("disabled");
    if (_selected)
        return QStringLiteral("selected");
    if (_hovered)
        return QStringLiteral("hovered");
    return QStringLiteral("normal");
}

void GamesButtonBarRenderer::refreshState()
{
    _skin->setCurrentState(currentState());
    update();
}

void GamesButtonBarRenderer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    _skin->paint(p, rect());
}

void GamesButtonBarRenderer::enterEvent(QEnterEvent* event)
{
    _hovered = true;
    refreshState();
    QWidget::enterEvent(event);
}

void GamesButtonBarRenderer::leaveEvent(QEvent* event)
{
    _hovered = false;
    refreshState();
    QWidget::leaveEvent(event);
}

void GamesButtonBarRenderer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(_panel);
    QWidget::mouseReleaseEvent(event);
}

void GamesButtonBarRenderer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        refreshState();
    QWidget::changeEvent(event);
}
