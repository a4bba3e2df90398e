#pragma once

#include "popups/Popup.h"

class QPushButton;

// The server ended this login because the player chose to end it from another login of the same user. Its log-in button
// removes every dialog and opens the log-in anew.
class LoginConflictYouKickedYourselfPopup : public Popup
{
    Q_OBJECT
public:
    explicit LoginConflictYouKickedYourselfPopup(QWidget* parent = nullptr);
    QPushButton* loginButton() const { return _loginButton; }

private:
    QPushButton* _loginButton;
};
