#pragma once

#include "popups/Popup.h"

class QPushButton;

// Follows the forgotten-password form. It says plainly that the password cannot be reset
// from here (no mail is sent); its log-in button starts the log-in anew.
class ForgottenPasswordConfirmationPopup : public Popup
{
    Q_OBJECT
public:
    explicit ForgottenPasswordConfirmationPopup(QWidget* parent = nullptr);
    QPushButton* loginButton() const { return _loginButton; }

private:
    void loginButtonClickHandler();
    QPushButton* _loginButton;
};
