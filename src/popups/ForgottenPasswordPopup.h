#pragma once

#include "popups/Popup.h"

class QLineEdit;
class QPushButton;

// Asks for the e-mail address of a forgotten password. Nothing is sent (there is no such
// request): submit opens the confirmation.
class ForgottenPasswordPopup : public Popup
{
    Q_OBJECT
public:
    explicit ForgottenPasswordPopup(QWidget* parent = nullptr);
    QLineEdit* registerMailInput() const { return _registerMailInput; }
    QPushButton* submitButton() const { return _submitButton; }
    QPushButton* cancelButton() const { return _cancelButton; }

private:
    QLineEdit* _registerMailInput;
    QPushButton* _submitButton;
    QPushButton* _cancelButton;
};
