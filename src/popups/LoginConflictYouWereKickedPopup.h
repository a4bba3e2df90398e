#pragma once

#include "popups/Popup.h"

class QPushButton;

// The server ended this login because the same user logged in elsewhere and ended this session. Its log-in button removes
// every dialog and opens the log-in anew.
class LoginConflictYouWereKickedPopup : public Popup
{
    Q_OBJECT
public:
    explicit LoginConflictYouWereKickedPopup(QWidget* parent = nullptr);
    QPushButton* loginButton() const { return _loginButton; }

private:
    QPushButton* _loginButton;
};
