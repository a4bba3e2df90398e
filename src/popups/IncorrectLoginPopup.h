#pragma once

#include "popups/Popup.h"

class QPushButton;

// The server refused the log-in; back (and the close button) lead to the log-in form again.
class IncorrectLoginPopup : public Popup
{
    Q_OBJECT
public:
    explicit IncorrectLoginPopup(QWidget* parent = nullptr);
    QPushButton* backButton() const { return _backButton; }

private:
    void backButtonClickHandler();
    QPushButton* _backButton;
};
