#pragma once

#include "popups/Popup.h"

class LinkLabel;
class QLineEdit;
class QPushButton;

// The log-in form: user name and password (masked), the log-in button, and links to the
// registration and forgotten-password dialogs. What was typed stays while the instance lives.
class LoginPopup : public Popup
{
    Q_OBJECT
public:
    explicit LoginPopup(QWidget* parent = nullptr);

    QLineEdit* loginUsernameInput() const { return _loginUsernameInput; }
    QLineEdit* loginPasswordInput() const { return _loginPasswordInput; }
    QPushButton* loginButton() const { return _loginButton; }
    LinkLabel* registerLabel() const { return _registerLabel; }
    LinkLabel* forgottenPasswordLabel() const { return _forgottenPasswordLabel; }

private:
    void onLoginButtonClick();

    QLineEdit* _loginUsernameInput;
    QLineEdit* _loginPasswordInput;
    QPushButton* _loginButton;
    LinkLabel* _registerLabel;
    LinkLabel* _forgottenPasswordLabel;
};
