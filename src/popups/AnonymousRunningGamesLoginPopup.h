#pragma once

#include "popups/Popup.h"

class QPushButton;

// Shown instead of the log-in form while a game is running: logging in now would end it.
class AnonymousRunningGamesLoginPopup : public Popup
{
    Q_OBJECT
public:
    explicit AnonymousRunningGamesLoginPopup(QWidget* parent = nullptr);
    QPushButton* onButton() const { return _onButton; }

private:
    QPushButton* _onButton;
};
