/*
 * Offers an input for the e-mail address and moves on to the confirmation screen through the main
 * view. Cancel and the default close function just close the dialog.
 */
#include "popups/ForgottenPasswordPopup.h"

#include "MainView.h"
#include "popups/PopupContent.h"

ForgottenPasswordPopup::ForgottenPasswordPopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("forgottenPasswordfPopup"));
    setTitle(QStringLiteral("Forgotten password"));
    _registerMailInput = PopupContent::input(this, QStringLiteral("registerMailInput"), QStringLiteral("E-mail address"));
    // The same limit as EmailPattern::MAX_LENGTH.
    _registerMailInput->setMaxLength(254);
    PopupContent::separator(this);
    _submitButton = PopupContent::button(this, QStringLiteral("submitButton"), QStringLiteral("Submit"), true);
    _cancelButton = PopupContent::button(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    PopupContent::buttonRow(this, {_submitButton, _cancelButton});
    setFocusProxy(_registerMailInput);
    // The handler captures nothing and never reads the input, so an empty or malformed address
    // leads to the confirmation as well.
    connect(_submitButton, &QPushButton::clicked, this, [] {
        if (auto* view = MainView::instance())
            view->showForgottenPasswordConfirmationScreen();
    });
    connect(_cancelButton, &QPushButton::clicked, this, [this] { close(); });
    setDefaultCloseFunction([this] { close(); });
}
