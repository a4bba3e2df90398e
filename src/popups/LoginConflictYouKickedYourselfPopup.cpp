/*
 * Tells the player that the session was ended from elsewhere and offers one way on, a button that
 * leads to the log-in screen through the main view.
 */
#include "popups/LoginConflictYouKickedYourselfPopup.h"

#include "MainView.h"
#include "popups/PopupContent.h"

LoginConflictYouKickedYourselfPopup::LoginConflictYouKickedYourselfPopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("loginConflictYouKickedYourselfPopup"));
    setTitle(QStringLiteral("Login Conflict"));
    setShowCloseButton(false);
    PopupContent::noticePicture(this);
    PopupContent::bodyText(
        this, QStringLiteral(
                  "You were logged out because you ended this session from another place. You are playing as a guest now."));
    _loginButton = PopupContent::button(this, QStringLiteral("loginButton"), QStringLiteral("Log in"), true);
    PopupContent::buttonRow(this, {_loginButton});
    setFocusProxy(_loginButton);
    connect(_loginButton, &QPushButton::clicked, this, [] {
        if (auto* view = MainView::instance()) {
            // Hiding comes first; in the reverse order it would also take away the log-in dialog
            // just opened.
            view->hideAllPopups();
            view->showLoginScreen();
        }
    });
}
