#pragma once

#include "events/EventDispatcher.h"
#include "skins/Skin.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <vector>

class MainMenuItemData;
class QBoxLayout;
class QLabel;

// The look of the main view: the header (title, clock, a slot with the log-in button, the user
// card or the offline notice, the settings and menu buttons), the bar of open screens, the
// screen area, the side area with the side panels and the main menu, and one of each fixed
// screen. It picks its state from the connection and the log-in: connected and logged in
// "logged", connected as a guest "normal", not connected "offline". The element of a state is
// made the first time the state is entered and kept.
class MainViewSkin : public Skin
{
    Q_OBJECT
public:
    static inline const QStringList STATES = {QStringLiteral("normal"),
                                              QStringLiteral("logged"),
                                              QStringLiteral("offline"),
                                              QStringLiteral("disabled"),
                                              QStringLiteral("normalLogged"),
                                              QStringLiteral("normalWithControlBar"),
                                              QStringLiteral("disabledWithControlBar")};
    static constexpr int HEADER_HEIGHT = 64;
    static constexpr int BUTTON_BAR_HEIGHT = 40;
    static constexpr int SIDE_WIDTH = 330;

    MainViewSkin();
    ~MainViewSkin() override;

    bool isUserLogged() const { return _isUserLogged; }
    void setIsUserLogged(bool value);

    // The seven entries of the main menu, in their fixed order.
    const QList<std::shared_ptr<MainMenuItemData>>& mainMenuItems() const { return _mainMenuItems; }
    // The element the header slot shows now (none in the states that show nothing).
    QWidget* headerSlotElement() const;

    void paint(QPainter& painter, const QRect& rect) override;

Q_SIGNALS:
    void isUserLoggedChanged();

protected:
    void createParts() override;
    void enterState(const QString& oldState, const QString& newState) override;

private:
    void refreshState();
    void followCurrentUser();
    void refreshMenuLabels();
    QWidget* slotElementFor(const QString& state);

    bool _isUserLogged = false;
    QList<std::shared_ptr<MainMenuItemData>> _mainMenuItems;
    QPointer<QWidget> _headerSlot;
    QBoxLayout* _headerSlotLayout = nullptr;
    QPointer<QWidget> _loginButton;
    QPointer<QWidget> _userProfileView;
    QPointer<QWidget> _offlineNotice;
    QPointer<QLabel> _headerLabel;
    std::vector<ScopedListener> _listeners;
    std::vector<ScopedListener> _userListeners;
};
