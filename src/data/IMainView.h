#pragma once

#include "events/EventDispatcher.h"

#include <QString>
#include <QStringList>

// What the core needs of the application's main view: the dialogs of the login flow and the
// stage on which the start-up events are raised. The main view implements it; the registry
// holds it as Globals::view().
class IMainView
{
public:
    // Plain events raised on stage(); the start-up display ends at the first of them.
    static inline const QString USER_LOGGED_IN = QStringLiteral("userLoggedIn");
    static inline const QString USER_LOGGED_IN_CONFLICT = QStringLiteral("userLoggedInConflict");
    static inline const QString GO_OFFLINE = QStringLiteral("goOffline");

    // Clears the registry's pointer when the view goes away.
    virtual ~IMainView();

    // Closes every dialog of the login group that has been created, except those named.
    virtual void hideAllLoginScreens(const QStringList& exceptions = QStringList()) = 0;
    // "incorrectLoginPopup", in the login group.
    virtual void showIncorrectLoginScreen() = 0;
    // "loginConflictPopup", in the login group.
    virtual void showLoginConflictScreen() = 0;
    // "loginConflictYouWereKickedPopup", in no group.
    virtual void showYouWereKickedScreen() = 0;
    // "loginConflictYouKickedYourselfPopup", in no group.
    virtual void showYouKickedYourselfScreen() = 0;

    // The root of the display tree that holds the main view.
    virtual EventDispatcher& stage() = 0;
};
