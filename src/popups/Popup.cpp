/*
 * Provides the common frame of the dialogs: it attaches a skin, takes over the parts the skin
 * reports, and handles title, closing, dragging and keyboard focus. Parts arrive by name in
 * partAdded and are kept in guarded pointers, so code that uses them checks for null. Closing,
 * whether by button or by Qt's own close event, ends in the "close" event unless a dialog has set
 * its own close function. Position is always computed from _homePos and _transitionOffset in
 * applyPos, so moves and transitions do not overwrite each other.
 */
#include "popups/Popup.h"

#include "skins/SkinRegistry.h"
#include "skins/popups/PopupSkin.h"

#include <QAbstractButton>
#include <QLabel>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

Popup::Popup(QWidget* parent, const QString& skinKind) : QWidget(parent)
{
    // The skins must be registered before create looks one up by its kind.
    registerPopupSkins();
    setFocusPolicy(Qt::StrongFocus);
    _skin = SkinRegistry::create(skinKind);
    if (_skin)
        _skin->attach(this, this);
    if (!_contentGroup) {
        // A skin without a content holder: the controls still need a place.
        auto* layout = new QVBoxLayout(this);
        // Ties the dialog's size to what its controls need, so it follows them as they change.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        _contentGroup = new QWidget(this);
        _contentGroup->setObjectName(QStringLiteral("contentGroup"));
        new QVBoxLayout(_contentGroup);
        layout->addWidget(_contentGroup);
    }
}

Popup::~Popup() = default;

void Popup::close()
{
    // Hides QWidget::close, which is not virtual. A call through a plain QWidget pointer takes
    // Qt's route and gets here by way of closeEvent.
    Event e(CLOSE);
    _events.dispatchEvent(e);
}

void Popup::setTitle(const QString& title)
{
    if (title == _title)
        return;
    _title = title;
    refreshTitle();
    Q_EMIT titleChanged();
}

void Popup::setShowCloseButton(bool value)
{
    if (value == _showCloseButton)
        return;
    _showCloseButton = value;
    refreshCloseButton();
    Q_EMIT showCloseButtonChanged();
}

void Popup::setDefaultCloseFunction(std::function<void()> fn)
{
    _defaultCloseFunction = std::move(fn);
}

void Popup::defaultCloseFunction()
{
    if (_defaultCloseFunction)
        _defaultCloseFunction();
    else
        close();
}

QVBoxLayout* Popup::contentLayout() const
{
    // Null when the skin's holder came with a layout of another kind, since partAdded adds a
    // vertical one only where there is none.
    return _contentGroup ? qobject_cast<QVBoxLayout*>(_contentGroup->layout()) : nullptr;
}

void Popup::setHomePos(const QPoint& pos)
{
    _homePos = pos;
    applyPos();
}

void Popup::setTransitionOffset(int offset)
{
    _transitionOffset = offset;
    applyPos();
}

void Popup::applyPos()
{
    move(_homePos + QPoint(0, _transitionOffset));
}

void Popup::partAdded(const QString& name, QWidget* part)
{
    if (name == QLatin1String("contentGroup")) {
        _contentGroup = part;
        if (!part->layout())
            new QVBoxLayout(part);
    } else if (name == QLatin1String("closeButton")) {
        _closeButton = qobject_cast<QAbstractButton*>(part);
        if (_closeButton)
            connect(_closeButton, &QAbstractButton::clicked, this, [this] { defaultCloseFunction(); });
        // The part may arrive after the flag was set, so the stored value is applied now; the
        // title is handled the same way below.
        refreshCloseButton();
    } else if (name == QLatin1String("titleDisplay")) {
        _titleDisplay = qobject_cast<QLabel*>(part);
        // Plain text keeps markup characters in a title from being interpreted.
        if (_titleDisplay)
            _titleDisplay->setTextFormat(Qt::PlainText);
        refreshTitle();
    } else if (name == QLatin1String("dragArea")) {
        _dragArea = part;
        part->installEventFilter(this);
    } else if (name == QLatin1String("footer")) {
        _footer = part;
    }
}

void Popup::partRemoved(const QString& name, QWidget* part)
{
    // Only the event filter has to be undone by hand; the guarded pointers turn null when their
    // widgets are deleted.
    if (name == QLatin1String("dragArea") && part)
        part->removeEventFilter(this);
}

void Popup::refreshCloseButton()
{
    if (_closeButton)
        _closeButton->setVisible(_showCloseButton);
}

void Popup::refreshTitle()
{
    if (_titleDisplay)
        _titleDisplay->setText(_title);
}

void Popup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (_skin)
        _skin->paint(painter, rect());
}

void Popup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Q_EMIT resized();
}

void Popup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show takes the focus, passing it to the focus proxy if a dialog set one.
    // Later shows leave it alone.
    if (!_focusTaken) {
        _focusTaken = true;
        setFocus(Qt::OtherFocusReason);
    }
}

void Popup::closeEvent(QCloseEvent* event)
{
    // Ignoring the event makes Qt leave the widget visible. The close() after it is the class's
    // own; QWidget's would send another close event.
    event->ignore();
    close();
}

QPoint Popup::clampToParent(const QPoint& pos) const
{
    const QWidget* host = parentWidget();
    if (!host || !_dragArea)
        return pos;
    // The drag area's rectangle in the dialog's own coordinates.
    const QRect area(_dragArea->mapTo(this, QPoint(0, 0)), _dragArea->size());
    const QRect bounds = host->rect();
    QPoint p = pos;
    // The upper limit is applied first and the lower one last, so the left or top edge wins when
    // the drag area is larger than the host. With a host 800 wide and an area at x 10 of width
    // 300, x stays within -10 and 490. The + 1 is there because QRect::right() is left plus width
    // minus one.
    p.setX(std::min(p.x(), bounds.right() + 1 - (area.x() + area.width())));
    p.setX(std::max(p.x(), bounds.left() - area.x()));
    p.setY(std::min(p.y(), bounds.bottom() + 1 - (area.y() + area.height())));
    p.setY(std::max(p.y(), bounds.top() - area.y()));
    return p;
}

bool Popup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _dragArea) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && parentWidget()) {
                _dragging = true;
                // The distance from the dialog's corner to the cursor, in the parent's
                // coordinates. Keeping it constant stops the dialog from jumping to the cursor.
                _grabOffset = parentWidget()->mapFromGlobal(me->globalPosition().toPoint()) - pos();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (_dragging && parentWidget()) {
                auto* me = static_cast<QMouseEvent*>(event);
                const QPoint wanted = parentWidget()->mapFromGlobal(me->globalPosition().toPoint()) - _grabOffset;
                // The wanted place is an actual position, and setHomePos adds the transition
                // offset again, so it is taken off first. With an offset of 20 and a wanted y of
                // 100, the home y becomes 80 and the dialog lies at 100.
                setHomePos(clampToParent(wanted) - QPoint(0, _transitionOffset));
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (_dragging && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                _dragging = false;
                return true;
            }
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool Popup::focusNextPrevChild(bool next)
{
    QList<QWidget*> chain;
    // Controls with a focus proxy are left out, as focusing them would move the focus to another
    // widget. isVisibleTo ignores whether the dialog itself is shown.
    for (QWidget* w : findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled() && !w->focusProxy())
            chain << w;
    if (chain.isEmpty())
        return false;
    // In the window's tab order, starting from the dialog.
    QList<QWidget*> ordered;
    // The window's chain also runs through widgets outside the dialog, hence the filter. The walk
    // ends once it is back at the dialog or has found every control.
    for (QWidget* w = nextInFocusChain(); w && w != this && ordered.size() < chain.size(); w = w->nextInFocusChain())
        if (chain.contains(w) && !ordered.contains(w))
            ordered << w;
    if (ordered.isEmpty())
        ordered = chain;
    const int at = int(ordered.indexOf(window()->focusWidget()));
    const int count = int(ordered.size());
    // Adding count - 1 steps back by one without going negative: with three controls, back from 0
    // gives (0 + 2) % 3 = 2, and forward from 2 gives 0. When the focus is on none of them, Tab
    // starts at the first and Shift+Tab at the last.
    const int target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    ordered[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
