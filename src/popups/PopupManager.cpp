/*
 * Keeps dialogs in a registry by name and moves them on and off one layer with tweens. Creating a
 * dialog fills _popupProperties and _order, showing puts it at the end of _popupStack, and closing
 * takes it out again. _hiding marks dialogs whose hide is running and _doomed those to delete once
 * it ends; takeOffLayer() settles both. A dialog's CLOSE event leads into closePopup() and its
 * destroyed signal into forget(). refreshLayer() has to follow a change in what is visible, since
 * it decides which part of the layer takes the mouse.
 */
#include "popups/PopupManager.h"

#include "primitives/FillParent.h"
#include "ui/Tweens.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace {
// Lies under a modal dialog over the whole layer and swallows pointer input.
class PopupInputBlocker : public QWidget
{
public:
    explicit PopupInputBlocker(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("popupInputBlocker"));
        FillParent::apply(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 70));
    }
    // An accepted event does not propagate to the parent widget, so the layer does not see it.
    // Only pointer events are handled here; for the keyboard, showPopup() moves the focus.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }
};

// Installs an effect at full opacity when the widget has none. A hide that interrupts a show gets
// the show's effect back and can fade from its present value.
QGraphicsOpacityEffect* opacityOf(QWidget* w)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        effect->setOpacity(1);
        w->setGraphicsEffect(effect);
    }
    return effect;
}
} // namespace

PopupManager::PopupManager(QWidget* layer, QWidget* defaultParent) : _layer(layer), _defaultParent(defaultParent) {}

PopupManager::~PopupManager()
{
    // The listeners and connections call into this object, while the dialogs belong to the layer
    // and can outlive it.
    for (auto& entry : _popupProperties) {
        entry->closeListener.reset();
        QObject::disconnect(entry->resizeConnection);
        QObject::disconnect(entry->destroyedConnection);
    }
    for (const auto& p : _order)
        if (p)
            Tweens::stopAll(p);
    // Doomed dialogs have already left _order, so they need their own pass.
    for (const auto& p : _doomed)
        if (p)
            Tweens::stopAll(p);
}

// --- making and showing

Popup* PopupManager::displayPopup(const QString& popupName, const Factory& popupClass, bool modal, bool center,
                                  bool stackPopup, int group, QWidget* parent)
{
    // For a registered name the factory and the other arguments are ignored: the dialog keeps the
    // values it was created with.
    if (Popup* existing = find(popupName))
        return showPopup(existing);
    return createAndShowPopup(popupName, popupClass, modal, center, stackPopup, group, parent);
}

Popup* PopupManager::createAndShowPopup(const QString& popupName, const Factory& popupClass, bool modal, bool center,
                                        bool stackPopup, int group, QWidget* parent)
{
    // A null from createPopup() passes through, because showPopup() finds no properties for it.
    return showPopup(createPopup(popupName, popupClass, modal, center, stackPopup, group, parent));
}

Popup* PopupManager::createPopup(const QString& popupName, const Factory& popupClass, bool modal, bool center,
                                 bool stackPopup, int group, QWidget* parent)
{
    if (!popupClass || !_layer)
        return nullptr;
    // The name stays unique: a dialog registered under it goes first.
    if (Popup* old = find(popupName))
        destroyOne(old);
    // The old dialog went through destroyOne(), not destroyPopup(), so a covered dialog is not
    // brought back just before the new one opens. If the factory returns null, the old one is gone
    // all the same.
    Popup* popup = popupClass();
    if (!popup)
        return nullptr;
    popup->setParent(_layer);
    // Without an explicit hide, Qt would show this child along with the layer the next time the
    // layer is shown.
    popup->hide();
    auto entry = std::make_shared<Entry>(Entry{
        PopupProperties(popupName, modal, center, stackPopup, group, parent ? parent : _defaultParent.data()), {}, {}, {}});
    entry->closeListener = popup->events().listen(Popup::CLOSE, [this, guard = QPointer<Popup>(popup)](Event&) {
        if (guard)
            closePopup(guard);
    });
    entry->resizeConnection = connect(popup, &Popup::resized, this, [this, popup] {
        const PopupProperties* props = properties(popup);
        if (props && props->center)
            centerPopup(popup);
    });
    // When destroyed is emitted the object is no longer a Popup, so forget() may use the pointer
    // only as a key.
    entry->destroyedConnection = connect(popup, &QObject::destroyed, this, [this, popup] { forget(popup); });
    // Entries are held by shared_ptr, so a pointer from properties() survives a rehash, but not
    // the removal of its entry.
    _popupProperties.insert(popup, entry);
    _order.append(popup);
    return popup;
}

Popup* PopupManager::showPopup(Popup* popup)
{
    const PopupProperties* props = properties(popup);
    if (!props)
        return nullptr;
    // Read before the stack changes, as this is the dialog that may get covered.
    Popup* previousPopup = top();
    if (popup == previousPopup && isShown(popup))
        return popup;
    // Also a dialog on its way off: the hide stops and the show runs.
    if (!isShown(popup))
        putOnLayer(popup, *props);
    // With the stack [A], showing a B that does not stack gives [A, B] while A fades out; closing
    // B then finds A and shows it again.
    if (previousPopup && previousPopup != popup && !props->stackPopup)
        hidePopup(previousPopup);
    // Removing first keeps a dialog from being in the stack twice.
    _popupStack.removeAll(QPointer<Popup>(popup));
    _popupStack.append(popup);
    // Focus already inside the dialog is kept. With no focus widget in the window, isAncestorOf()
    // is false and the dialog takes the focus.
    if (QWidget* focus = popup->window()->focusWidget(); props->modal && focus != popup && !popup->isAncestorOf(focus))
        popup->setFocus(Qt::OtherFocusReason);
    refreshLayer();
    return popup;
}

void PopupManager::putOnLayer(Popup* popup, const PopupProperties& props)
{
    // Clears what an interrupted hide left behind. With the _hiding mark still there, isShown()
    // would stay false and the next hide would do nothing.
    Tweens::stopAll(popup);
    _hiding.removeAll(QPointer<Popup>(popup));
    popup->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (props.modal) {
        // The blocker is made on the first show and then reused. It is raised before the dialog
        // is, which puts it beneath this dialog but above those opened earlier.
        QPointer<QWidget>& blocker = _blockers[popup];
        if (!blocker)
            blocker = new PopupInputBlocker(_layer);
        blocker->show();
        blocker->raise();
    }
    popup->setTransitionOffset(-OFFSET);
    popup->show();
    popup->raise();
    // The size has to be settled before centring, which works from it.
    popup->adjustSize();
    if (props.center)
        centerPopup(popup);
    auto* effect = opacityOf(popup);
    effect->setOpacity(0);
    QPointer<Popup> guard(popup);
    Tweens::to(popup, "transitionOffset", -OFFSET, 0, SHOW_MS, {}, QEasingCurve::InQuad);
    // The effect is dropped once the dialog is opaque, because Qt draws a widget with an effect
    // through an off-screen pixmap.
    Tweens::to(
        effect, "opacity", 0.0, 1.0, SHOW_MS,
        [guard] {
            if (guard)
                guard->setGraphicsEffect(nullptr);
        },
        QEasingCurve::InQuad);
}

// --- hiding

Popup* PopupManager::hidePopup(Popup* popup)
{
    if (!popup)
        return nullptr;
    if (popup->isHidden() && !isHiding(popup)) {
        // Already off the layer: nothing to see; a destroyed one can go now.
        takeOffLayer(popup);
        return popup;
    }
    // The running hide is enough: a dialog closed and then destroyed within 250 ms is already in
    // _doomed when takeOffLayer() runs.
    if (isHiding(popup))
        return popup;
    Tweens::stopAll(popup);
    _hiding.append(popup);
    // Off its blocker at once, and no second press on its buttons while it fades.
    if (QWidget* blocker = _blockers.value(popup))
        blocker->hide();
    popup->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    auto* effect = opacityOf(popup);
    QPointer<Popup> guard(popup);
    // Starts from the present offset, so a show stopped at -12 moves on from -12 to 30 without a
    // jump.
    Tweens::to(popup, "transitionOffset", popup->transitionOffset(), OFFSET, HIDE_MS, {}, QEasingCurve::OutQuad);
    Tweens::to(
        effect, "opacity", effect->opacity(), 0.0, HIDE_MS,
        [this, guard] {
            if (guard)
                takeOffLayer(guard);
        },
        QEasingCurve::OutQuad);
    // This dialog's blocker is gone, so unless another one is visible the screens react again
    // during the fade.
    refreshLayer();
    return popup;
}

// Reached at the end of the fade, or directly for a dialog that was already hidden. It resets the
// visual state so that a dialog that stays registered can be shown again.
void PopupManager::takeOffLayer(Popup* popup)
{
    Tweens::stopAll(popup);
    _hiding.removeAll(QPointer<Popup>(popup));
    popup->hide();
    popup->setGraphicsEffect(nullptr);
    popup->setTransitionOffset(0);
    popup->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (QWidget* blocker = _blockers.value(popup))
        blocker->hide();
    if (_doomed.contains(QPointer<Popup>(popup))) {
        _doomed.removeAll(QPointer<Popup>(popup));
        // take() also drops the key, so a later dialog at the same address cannot inherit this
        // blocker.
        if (QWidget* blocker = _blockers.take(popup))
            blocker->deleteLater();
        popup->deleteLater();
    }
    refreshLayer();
}

void PopupManager::refreshLayer()
{
    if (!_layer)
        return;
    bool blocking = false;
    QRegion region;
    for (QObject* child : _layer->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // isVisibleTo() disregards whether the layer itself is on screen, so the result also holds
        // before the window is shown.
        if (!w || !w->isVisibleTo(_layer))
            continue;
        // The blocker class has no Q_OBJECT, so qobject_cast cannot be used for it.
        if (dynamic_cast<PopupInputBlocker*>(w))
            blocking = true;
        else if (qobject_cast<Popup*>(w))
            region += w->geometry();
    }
    const bool empty = !blocking && region.isEmpty();
    // With nothing on the layer, the mouse has to pass through to what lies below.
    _layer->setAttribute(Qt::WA_TransparentForMouseEvents, empty);
    if (blocking || empty)
        _layer->clearMask();
    else
        _layer->setMask(region); // only dialogs that do not block: the rest stays usable
}

// --- closing

void PopupManager::closePopup(Popup* popup)
{
    if (!popup)
        return;
    // Has to be read before the dialog leaves the stack.
    const bool wasTop = top() == popup;
    // A second close of the same dialog destroys it, since the first one took it out of the stack.
    if (!_popupStack.contains(QPointer<Popup>(popup)))
        destroyPopup(popup);
    else
        hidePopupAndRemoveFormStack(popup);
    if (wasTop && !_popupStack.isEmpty()) {
        // Taken out before the show: left in, a dialog that is still visible would meet
        // showPopup()'s early return and not get the focus back.
        Popup* newTop = _popupStack.takeLast();
        showPopup(newTop);
    }
}

Popup* PopupManager::hidePopupAndRemoveFormStack(Popup* popup, bool onlyLastInstance)
{
    if (!popup)
        return nullptr;
    hidePopup(popup);
    // Running from the end finds the topmost instance first, and a removal does not shift the
    // indexes still to be visited.
    for (int i = int(_popupStack.size()) - 1; i >= 0; --i) {
        if (_popupStack[i] == popup) {
            _popupStack.removeAt(i);
            if (onlyLastInstance)
                break;
        }
    }
    return popup;
}

void PopupManager::destroyOne(Popup* popup)
{
    auto entry = _popupProperties.take(popup);
    // A dialog that is no longer registered is left alone, so a repeated destroy has no effect.
    if (!entry)
        return;
    // A CLOSE or resize during the fade no longer reaches the manager, but destroyedConnection
    // stays so that forget() can still clean up.
    entry->closeListener.reset();
    disconnect(entry->resizeConnection);
    _order.removeAll(QPointer<Popup>(popup));
    // Must come before the hide: for a dialog already hidden, takeOffLayer() runs at once and
    // looks in _doomed.
    _doomed.append(popup);
    hidePopupAndRemoveFormStack(popup, false);
}

Popup* PopupManager::destroyPopup(Popup* popup)
{
    if (!popup)
        return nullptr;
    destroyOne(popup);
    bringBackTop();
    return popup;
}

void PopupManager::destroyAllpopupsOfGroup(int gorup, const QStringList& exceptions)
{
    // A copy, because destroyOne() removes from _order during the loop.
    const auto list = _order;
    for (const auto& p : list) {
        const PopupProperties* props = properties(p);
        if (props && props->group == gorup && !exceptions.contains(props->popupName))
            destroyOne(p);
    }
    // Done once after the loop, so a covered dialog that is itself about to be destroyed does not
    // reappear in between.
    bringBackTop();
}

void PopupManager::hideAllPopups()
{
    // The dialogs are destroyed here, not just hidden, and their names become free.
    const auto list = _order;
    for (const auto& p : list)
        if (p)
            destroyOne(p);
    bringBackTop();
}

void PopupManager::bringBackTop()
{
    Popup* t = top();
    if (t && !isShown(t)) {
        _popupStack.removeAll(QPointer<Popup>(t));
        showPopup(t);
    }
}

void PopupManager::forget(Popup* popup)
{
    // Deleted by someone else: nothing of it may stay behind.
    _popupProperties.remove(popup);
    // QPointers to the dialog are already null when destroyed is emitted, so the lists are cleared
    // of nulls while the hashes are searched by address.
    _order.removeIf([popup](const QPointer<Popup>& p) { return p.isNull() || p == popup; });
    _popupStack.removeIf([](const QPointer<Popup>& p) { return p.isNull(); });
    _hiding.removeIf([](const QPointer<Popup>& p) { return p.isNull(); });
    _doomed.removeIf([](const QPointer<Popup>& p) { return p.isNull(); });
    if (QWidget* blocker = _blockers.take(popup))
        blocker->deleteLater();
    refreshLayer();
}

// --- placing

QRect PopupManager::parentRect(const PopupProperties& props) const
{
    // Falls back to the layer when no parent was given or it has been deleted since.
    QWidget* over = props.parent ? props.parent.data() : _layer.data();
    if (!over || !_layer)
        return QRect();
    if (over == _layer || over == _layer->parentWidget())
        return _layer->rect();
    // Goes through global coordinates because the two widgets need not be ancestors of one
    // another.
    return QRect(_layer->mapFromGlobal(over->mapToGlobal(QPoint(0, 0))), over->size());
}

Popup* PopupManager::centerPopup(Popup* popup)
{
    const PopupProperties* props = properties(popup);
    if (!popup || !props)
        return popup;
    const QRect area = parentRect(*props);
    QSize size = popup->size();
    // A hidden dialog may not have been laid out yet, so its size hint is used instead.
    if (popup->isHidden())
        size = popup->sizeHint().expandedTo(popup->minimumSizeHint());
    // QRect::center() rounds down, hence the added 1: an 800x600 area has its centre at 399,299,
    // and a 400x200 dialog goes to 200,200.
    QPoint place = area.center() - QPoint(size.width() / 2, size.height() / 2) + QPoint(1, 1);
    // Larger than the window: its title bar stays reachable.
    place.setX(std::max(place.x(), area.left()));
    place.setY(std::max(place.y(), area.top()));
    popup->setHomePos(place);
    // The layer's mask follows the dialogs' geometry, which has just changed.
    refreshLayer();
    return popup;
}

void PopupManager::centerPopups()
{
    const auto list = _order;
    for (const auto& p : list) {
        const PopupProperties* props = properties(p);
        if (props && props->center)
            centerPopup(p);
    }
}

// --- queries

Popup* PopupManager::find(const QString& popupName) const
{
    // Doomed dialogs are not in _order, so a name can be used again while its old dialog is still
    // fading.
    for (const auto& p : _order) {
        const PopupProperties* props = properties(p);
        if (props && props->popupName == popupName)
            return p;
    }
    return nullptr;
}

const PopupProperties* PopupManager::properties(const Popup* popup) const
{
    if (!popup)
        return nullptr;
    auto it = _popupProperties.constFind(popup);
    return it == _popupProperties.constEnd() ? nullptr : &(*it)->properties;
}

QList<Popup*> PopupManager::popupStack() const
{
    QList<Popup*> out;
    for (const auto& p : _popupStack)
        if (p)
            out << p;
    return out;
}

Popup* PopupManager::top() const
{
    for (int i = int(_popupStack.size()) - 1; i >= 0; --i)
        if (_popupStack[i])
            return _popupStack[i];
    return nullptr;
}

bool PopupManager::isShown(const Popup* popup) const
{
    // isHidden() is the dialog's own flag, so this can be true while the window itself is not
    // visible.
    return popup && !popup->isHidden() && !isHiding(popup);
}

bool PopupManager::isHiding(const Popup* popup) const
{
    for (const auto& p : _hiding)
        if (p == popup)
            return true;
    return false;
}

QStringList PopupManager::registeredNames() const
{
    QStringList out;
    for (const auto& p : _order)
        if (const PopupProperties* props = properties(p))
            out << props->popupName;
    return out;
}

QWidget* PopupManager::blockerOf(const Popup* popup) const
{
    return _blockers.value(popup);
}
