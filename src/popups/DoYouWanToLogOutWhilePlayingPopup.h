#pragma once

#include "popups/Popup.h"

class QPushButton;

// The log-out confirmation that asks before logging out while a game runs, and warns about it. Yes logs out and closes, no
// only closes.
class DoYouWanToLogOutWhilePlayingPopup : public Popup
{
    Q_OBJECT
public:
    explicit DoYouWanToLogOutWhilePlayingPopup(QWidget* parent = nullptr);
    QPushButton* yesButton() const { return _yesButton; }
    QPushButton* noButton() const { return _noButton; }

private:
    QPushButton* _yesButton;
    QPushButton* _noButton;
};
