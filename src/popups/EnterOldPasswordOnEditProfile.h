#pragma once

#include "popups/Popup.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the old password before a new one is sent; OK hands the typed text (empty or not)
// to the callback, cancel sends nothing.
class EnterOldPasswordOnEditProfile : public Popup
{
    Q_OBJECT
public:
    using Callback = std::function<void(const QString& oldPassword)>;

    explicit EnterOldPasswordOnEditProfile(QWidget* parent = nullptr);

    void setCallback(Callback callback) { _callback = std::move(callback); }
    // Empties the input (each opening starts without a password).
    void clearPassword();

    QLabel* textDisplay() const { return _textDisplay; }
    QLineEdit* passwordInput() const { return _passwordInput; }
    QPushButton* onButton() const { return _onButton; }
    QPushButton* cancelButton() const { return _cancelButton; }

private:
    void onOk();

    Callback _callback;
    QLabel* _textDisplay;
    QLineEdit* _passwordInput;
    QPushButton* _onButton;
    QPushButton* _cancelButton;
};
