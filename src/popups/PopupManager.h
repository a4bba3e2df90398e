#pragma once

#include "events/EventDispatcher.h"
#include "popups/Popup.h"
#include "popups/PopupProperties.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

// The dialog manager: every dialog of the client is made, shown, hidden and destroyed here,
// on the pop-up layer of the main view (above the screens, below the preloading display).
//
// - Registry: one instance per dialog name, from its creation until it is destroyed.
// - Stack: the dialogs shown, bottom first; closing the top brings back the one below. A dialog
//   that does not stack hides the previous top (which stays in the stack, covered).
// - A modal dialog lies over an input blocker that covers the layer, and takes the focus.
// - Show: 0.75 s, from 30 px above its place, opacity 0 to 1, quadratic ease-in. Hide: 0.25 s,
//   to 30 px below, to opacity 0, ease-out; then it is taken off the layer. Both go through
//   Tweens, so tests finish them with Tweens::finishAll().
// - A destroyed dialog is deleted only after its hide transition, never inside its own handler.
//
// Adding a dialog (for another engineer):
//   1. Subclass Popup in src/popups/ (title, controls in contentLayout(), public setters for its
//      data; a button that ends it calls close(); it reaches the main view through
//      MainView::instance()).
//   2. Add its show operation to MainView, in your area's block:
//        MyPopup* MainView::showMyScreen(const GamePtr& game)
//        {
//            auto* popup = _popups->display<MyPopup>(QStringLiteral("myPopup"), /*stackPopup*/ false,
//                                                    POPUP_GORUP_NONE);
//            if (popup)
//                popup->setGameData(game); // fields are set after the show, new or reused
//            return popup;
//        }
//   3. In tests: MainView::popupManager()->find("myPopup"), then Tweens::finishAll().
class PopupManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int SHOW_MS = 750;
    static constexpr int HIDE_MS = 250;
    static constexpr int OFFSET = 30;

    static constexpr int POPUP_GORUP_NONE = 0;
    static constexpr int POPUP_GORUP_LOGIN = 1;
    static constexpr int POPUP_GORUP_DRAW = 2;
    static constexpr int POPUP_GORUP_ERRORS = 37707;
    static constexpr int POPUP_GORUP_WARNINGS = 45454;

    using Factory = std::function<Popup*()>;

    // layer: where dialogs lie; defaultParent: what they are centred over when the opener
    // names nothing (the main view).
    PopupManager(QWidget* layer, QWidget* defaultParent);
    ~PopupManager() override;

    // The registered dialog of that name, shown; made first when there is none.
    Popup* displayPopup(const QString& popupName, const Factory& popupClass, bool modal = true, bool center = true,
                        bool stackPopup = false, int group = POPUP_GORUP_NONE, QWidget* parent = nullptr);
    // displayPopup with the class as a template argument; modal and centred, no parent. Null
    // only when the name is registered to a dialog of another class.
    template <class T> T* display(const QString& popupName, bool stackPopup, int group)
    {
        return qobject_cast<T*>(displayPopup(
            popupName, [] { return new T(); }, true, true, stackPopup, group));
    }

    Popup* createAndShowPopup(const QString& popupName, const Factory& popupClass, bool modal = true, bool center = true,
                              bool stackPopup = false, int group = POPUP_GORUP_NONE, QWidget* parent = nullptr);
    // Made and registered, not shown.
    Popup* createPopup(const QString& popupName, const Factory& popupClass, bool modal = true, bool center = true,
                       bool stackPopup = false, int group = POPUP_GORUP_NONE, QWidget* parent = nullptr);
    // Puts a registered dialog on top (on the layer with the show transition when it was not);
    // null for an unregistered one.
    Popup* showPopup(Popup* popup);
    // The hide transition; then off the layer. The stack is not touched.
    Popup* hidePopup(Popup* popup);
    Popup* centerPopup(Popup* popup);
    void centerPopups();

    // The end of a dialog (its "close"): one in the stack is hidden and leaves the stack but
    // stays registered; one out of the stack is destroyed. When it was the top, the new top
    // is shown again.
    void closePopup(Popup* popup);
    Popup* hidePopupAndRemoveFormStack(Popup* popup, bool onlyLastInstance = true);
    // Unregistered, hidden, out of the stack, deleted after its hide.
    Popup* destroyPopup(Popup* popup);
    void destroyAllpopupsOfGroup(int gorup, const QStringList& exceptions = QStringList());
    void hideAllPopups();

    // --- queries
    Popup* find(const QString& popupName) const;
    template <class T> T* find(const QString& popupName) const { return qobject_cast<T*>(find(popupName)); }
    const PopupProperties* properties(const Popup* popup) const;
    bool isRegistered(const Popup* popup) const { return properties(popup) != nullptr; }
    QList<Popup*> popupStack() const;
    Popup* top() const;
    // On the layer and not on its way off.
    bool isShown(const Popup* popup) const;
    bool isHiding(const Popup* popup) const;
    // Registered names, in creation order.
    QStringList registeredNames() const;
    QWidget* layer() const { return _layer; }
    // The input blocker under a modal dialog (null when it has none).
    QWidget* blockerOf(const Popup* popup) const;

private:
    struct Entry
    {
        PopupProperties properties;
        ScopedListener closeListener;
        QMetaObject::Connection resizeConnection;
        QMetaObject::Connection destroyedConnection;
    };

    void putOnLayer(Popup* popup, const PopupProperties& props);
    void takeOffLayer(Popup* popup);
    void refreshLayer();
    void destroyOne(Popup* popup);
    // A destroying operation may leave a covered dialog on top: it is shown again.
    void bringBackTop();
    void forget(Popup* popup);
    QRect parentRect(const PopupProperties& props) const;

    QPointer<QWidget> _layer;
    QPointer<QWidget> _defaultParent;
    QHash<const Popup*, std::shared_ptr<Entry>> _popupProperties;
    QList<QPointer<Popup>> _order; // registered, creation order
    QList<QPointer<Popup>> _popupStack;
    QHash<const Popup*, QPointer<QWidget>> _blockers;
    QList<QPointer<Popup>> _hiding;
    QList<QPointer<Popup>> _doomed; // destroyed, waiting for the end of their hide
};
