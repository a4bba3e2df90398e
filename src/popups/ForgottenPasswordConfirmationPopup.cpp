/*
 * Tells the player that no reset is possible here and leads back to the log-in. The button and the
 * default close function run the same handler, so leaving the dialog either way ends at the log-in
 * screen.
 */
#include "popups/ForgottenPasswordConfirmationPopup.h"

#include "MainView.h"
#include "popups/PopupContent.h"

ForgottenPasswordConfirmationPopup::ForgottenPasswordConfirmationPopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("forgottenPasswordfConfirmationPopup"));
    setTitle(QStringLiteral("Forgotten password"));
    PopupContent::bodyText(this, QStringLiteral("Resetting a password is not available in this client, and no "
                                                "e-mail has been sent. Please contact the support of the game "
                                                "server to recover your account."));
    PopupContent::separator(this);
    _loginButton = PopupContent::button(this, QStringLiteral("loginButton"), QStringLiteral("Log in"), true);
    PopupContent::buttonRow(this, {_loginButton});
    setFocusProxy(_loginButton);
    connect(_loginButton, &QPushButton::clicked, this, &ForgottenPasswordConfirmationPopup::loginButtonClickHandler);
    setDefaultCloseFunction([this] { loginButtonClickHandler(); });
}

void ForgottenPasswordConfirmationPopup::loginButtonClickHandler()
{
    if (auto* view = MainView::instance()) {
        // Hiding comes before showing, so that the log-in screen opens after the clean-up and is
        // not caught by it. Without a main view the handler does nothing.
        view->hideAllLoginScreens();
        view->showLoginScreen();
    }
}
