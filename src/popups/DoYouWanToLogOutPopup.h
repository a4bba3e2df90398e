#pragma once

#include "popups/Popup.h"

class QPushButton;

// The log-out confirmation that asks before logging out. Yes logs out and closes, no only closes.
class DoYouWanToLogOutPopup : public Popup
{
    Q_OBJECT
public:
    explicit DoYouWanToLogOutPopup(QWidget* parent = nullptr);
    QPushButton* yesButton() const { return _yesButton; }
    QPushButton* noButton() const { return _noButton; }

private:
    QPushButton* _yesButton;
    QPushButton* _noButton;
};
