/*
 * Fills the dialog shown after a refused log-in with a notice and a single Back button. The button
 * and the title bar's close button share one handler, which asks the main view for the log-in
 * screen.
 */
#include "popups/IncorrectLoginPopup.h"

#include "MainView.h"
#include "popups/PopupContent.h"

#include <QDebug>

IncorrectLoginPopup::IncorrectLoginPopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("incorrectLoginPopup"));
    setTitle(QStringLiteral("Error"));
    PopupContent::noticePicture(this);
    PopupContent::separator(this);
    PopupContent::bodyText(this, QStringLiteral("The user name or the password is not correct. "
                                                "Go back and try again."));
    _backButton = PopupContent::button(this, QStringLiteral("backButton"), QStringLiteral("Back"), true);
    PopupContent::buttonRow(this, {_backButton});
    // Focus given to the dialog on its first show lands on Back.
    setFocusProxy(_backButton);
    connect(_backButton, &QPushButton::clicked, this, &IncorrectLoginPopup::backButtonClickHandler);
    setDefaultCloseFunction([this] { backButtonClickHandler(); });
}

void IncorrectLoginPopup::backButtonClickHandler()
{
    // The handler raises no "close" itself; leaving this dialog is up to showLoginScreen.
    qDebug("backButton_clickHandler");
    if (auto* view = MainView::instance())
        view->showLoginScreen();
}
