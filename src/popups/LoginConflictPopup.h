#pragma once

#include "popups/Popup.h"

class QPushButton;

// The same user is logged in elsewhere: kick ends the other login, leave keeps it; either way
// the client logs in again at once and the dialog stays until the log-in group is closed.
class LoginConflictPopup : public Popup
{
    Q_OBJECT
public:
    explicit LoginConflictPopup(QWidget* parent = nullptr);
    QPushButton* kickButton() const { return _kickButton; }
    QPushButton* leaveButton() const { return _leaveButton; }

private:
    QPushButton* _kickButton;
    QPushButton* _leaveButton;
};
