/*
 * Lays out the log-in form and connects its controls. The button and the Return key in the
 * password field both lead to onLoginButtonClick, which passes the two texts to the users
 * controller, while the links ask the main view for another screen. No outcome of the log-in is
 * handled here.
 */
#include "popups/LoginPopup.h"

#include "MainView.h"
#include "controllers/UsersController.h"
#include "data/Globals.h"
#include "popups/PopupContent.h"

#include <QVBoxLayout>

LoginPopup::LoginPopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("loginPopup"));
    setTitle(QStringLiteral("Log in"));
    _loginUsernameInput = PopupContent::input(this, QStringLiteral("loginUsernameInput"), QStringLiteral("User name"));
    _loginPasswordInput = PopupContent::input(this, QStringLiteral("loginPasswordInput"), QStringLiteral("Password"), true);
    _loginButton = PopupContent::button(this, QStringLiteral("loginButton"), QStringLiteral("Log in"), true);
    contentLayout()->addSpacing(6);
    PopupContent::buttonRow(this, {_loginButton});

    // Created without a parent; addLayout below hands it to the content layout, which then owns
    // it.
    auto* links = new QHBoxLayout();
    _registerLabel = new LinkLabel(QStringLiteral("Register"), contentGroup());
    _registerLabel->setObjectName(QStringLiteral("registerLabel"));
    _forgottenPasswordLabel = new LinkLabel(QStringLiteral("Forgotten password?"), contentGroup());
    _forgottenPasswordLabel->setObjectName(QStringLiteral("forgottenPasswordLabel"));
    links->addWidget(_registerLabel);
    // The stretch takes up the spare width and so pushes the two links to opposite edges.
    links->addStretch(1);
    links->addWidget(_forgottenPasswordLabel);
    contentLayout()->addLayout(links);
    // The first show puts the cursor straight into the user name field.
    setFocusProxy(_loginUsernameInput);

    connect(_loginButton, &QPushButton::clicked, this, &LoginPopup::onLoginButtonClick);
    // Only the password field submits on Return; the user name field has no such connection.
    connect(_loginPasswordInput, &QLineEdit::returnPressed, this, &LoginPopup::onLoginButtonClick);
    connect(_registerLabel, &LinkLabel::clicked, this, [] {
        if (auto* view = MainView::instance())
            view->showRegisterScreen();
    });
    connect(_forgottenPasswordLabel, &LinkLabel::clicked, this, [] {
        if (auto* view = MainView::instance())
            view->showForgottenPasswordScreen();
    });
}

void LoginPopup::onLoginButtonClick()
{
    // Sent as typed, empty or not: the server decides.
    if (auto users = Globals::usersController())
        users->logInUserPass(_loginUsernameInput->text(), _loginPasswordInput->text());
}
