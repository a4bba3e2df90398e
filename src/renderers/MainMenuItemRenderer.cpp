/*
 * Shows one menu entry whose availability depends on its index and the socket connection.
 * Connection events and index changes run refreshEnabled, which sets the enabled flag and the grey
 * effect; pointer, selection, caret and drag changes go to refreshState, which passes a combined
 * state name to the skin and repaints. A press followed by a release inside the entry emits its
 * index.
 */
#include "renderers/MainMenuItemRenderer.h"

#include "data/Globals.h"
#include "data/MainMenuItemData.h"
#include "events/PropertyChangeEvent.h"
#include "events/SocketConnectionEvent.h"
#include "net/CommandProxy.h"
#include "primitives/Filters.h"
#include "skins/MainMenuItemRendererSkin.h"
#include "skins/SkinRegistry.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

MainMenuItemRenderer::MainMenuItemRenderer(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    _skin = SkinRegistry::create(QStringLiteral("MainMenuItemRenderer"));
    if (!_skin)
        _skin = std::make_unique<MainMenuItemRendererSkin>();
    _skin->attach(this, this);
    // Without a proxy nothing is listened to, and refreshEnabled treats the entry as disconnected.
    if (auto proxy = Globals::commandProxy()) {
        auto& socket = proxy->socketConnection();
        _socketListeners.push_back(socket.listen(SocketConnectionEvent::CONNECTED, [this](Event&) { refreshEnabled(); }));
        _socketListeners.push_back(socket.listen(SocketConnectionEvent::DISCONNECTED, [this](Event&) { refreshEnabled(); }));
    }
    refreshEnabled();
}

MainMenuItemRenderer::~MainMenuItemRenderer() = default;

// Entries 0 and 5 are disabled even when connected, and entry 2 is enabled even when not. Others
// follow the connection: index 3 gives false offline and true online.
bool MainMenuItemRenderer::isEntryEnabled(int index, bool connected)
{
    if (index == 0 || index == 5)
        return false;
    if (!connected && index != 2)
        return false;
    return true;
}

QString MainMenuItemRenderer::stateName(const QString& baseState, bool showsCaret)
{
    // Dragging has no caret variant, so its name passes unchanged; "hovered" with a caret becomes
    // "hoveredAndShowCaret".
    if (!showsCaret || baseState == QLatin1String("dragging"))
        return baseState;
    return baseState + QStringLiteral("AndShowCaret");
}

void MainMenuItemRenderer::setData(std::shared_ptr<MainMenuItemData> data)
{
    // The old data's listeners are dropped before the swap, so the entry repaints only for the
    // data it now shows. Null data is accepted and leaves no listener.
    _dataListeners.clear();
    _data = std::move(data);
    if (_data)
        _dataListeners.push_back(_data->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event&) { update(); }));
    update();
}

void MainMenuItemRenderer::setIcon(const QPixmap& icon)
{
    _icon = icon;
    update();
}

void MainMenuItemRenderer::setItemIndex(int index)
{
    _itemIndex = index;
    refreshEnabled();
}

void MainMenuItemRenderer::setSelected(bool value)
{
    _selected = value;
    refreshState();
}

void MainMenuItemRenderer::setShowsCaret(bool value)
{
    _showsCaret = value;
    refreshState();
}

void MainMenuItemRenderer::setDragging(bool value)
{
    _dragging = value;
    refreshState();
}

void MainMenuItemRenderer::refreshEnabled()
{
    const auto proxy = Globals::commandProxy();
    const bool connected = proxy && proxy->socketConnection().connected();
    const bool enabled = isEntryEnabled(_itemIndex, connected);
    setEnabled(enabled);
    if (enabled) {
        // The widget owns its effect and Qt deletes it here, so no pointer to it may be kept. The
        // check in the other branch leaves an effect already in place alone when a disabled entry
        // is refreshed again.
        setGraphicsEffect(nullptr);
    } else if (!graphicsEffect()) {
        if (auto* filters = Filters::init())
            setGraphicsEffect(filters->blackAndWhiteFilter());
    }
    // Clearing both flags keeps an entry from coming back hovered or pressed when it is enabled
    // again, and a press interrupted by a lost connection cannot end as a click.
    if (!enabled) {
        _hovered = false;
        _down = false;
    }
    refreshState();
}

QString MainMenuItemRenderer::currentState() const
{
    QString base = QStringLiteral("normal");
    // The first match wins, so a pressed entry shows "down" even when selected. No state name
    // stands for disabled; the effect set in refreshEnabled shows that.
    if (_dragging)
        base = QStringLiteral("dragging");
    else if (_down)
        base = QStringLiteral("down");
    else if (_selected)
        base = QStringLiteral("selected");
    else if (_hovered)
        base = QStringLiteral("hovered");
    return stateName(base, _showsCaret);
}

void MainMenuItemRenderer::refreshState()
{
    _skin->setCurrentState(currentState());
    update();
}

void MainMenuItemRenderer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    _skin->paint(p, rect());
}

void MainMenuItemRenderer::enterEvent(QEnterEvent* event)
{
    _hovered = true;
    refreshState();
    QWidget::enterEvent(event);
}

void MainMenuItemRenderer::leaveEvent(QEvent* event)
{
    _hovered = false;
    // Leaving also ends the press, so a later release is not taken for a click.
    _down = false;
    refreshState();
    QWidget::leaveEvent(event);
}

void MainMenuItemRenderer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        _down = true;
        refreshState();
    }
    QWidget::mousePressEvent(event);
}

void MainMenuItemRenderer::mouseReleaseEvent(QMouseEvent* event)
{
    // Worked out before _down is cleared, since a click needs the press to have begun on this
    // entry. The look is refreshed before the signal, so listeners find the entry already
    // released.
    const bool click = _down && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _down = false;
    refreshState();
    if (click && isEnabled())
        Q_EMIT clicked(_itemIndex);
    QWidget::mouseReleaseEvent(event);
}
