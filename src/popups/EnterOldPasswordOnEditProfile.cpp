/*
 * Takes the current password and hands it to the callback its opener has set. The OK button and
 * the Return key both lead to onOk, while cancel only closes. The callback stays stored after use,
 * so an opener with a different purpose must set its own first.
 */
#include "popups/EnterOldPasswordOnEditProfile.h"

#include "popups/PopupContent.h"

EnterOldPasswordOnEditProfile::EnterOldPasswordOnEditProfile(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("enterOldPasswordOnEditProfile"));
    setTitle(QStringLiteral("Enter password"));
    _textDisplay = PopupContent::bodyText(this, QStringLiteral("Please enter your current password to change it."),
                                          QStringLiteral("textDisplay"));
    _passwordInput = PopupContent::input(this, QStringLiteral("passwordInput"), QStringLiteral("Current password"), true);
    _onButton = PopupContent::button(this, QStringLiteral("onButton"), QStringLiteral("OK"), true);
    _cancelButton = PopupContent::button(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    PopupContent::buttonRow(this, {_onButton, _cancelButton});
    setFocusProxy(_passwordInput);
    connect(_onButton, &QPushButton::clicked, this, &EnterOldPasswordOnEditProfile::onOk);
    connect(_passwordInput, &QLineEdit::returnPressed, this, &EnterOldPasswordOnEditProfile::onOk);
    connect(_cancelButton, &QPushButton::clicked, this, [this] { close(); });
}

void EnterOldPasswordOnEditProfile::clearPassword()
{
    _passwordInput->clear();
}

void EnterOldPasswordOnEditProfile::onOk()
{
    // A copy is taken before the callback runs, so clearing the input meanwhile cannot change the
    // text it was given. The dialog closes with or without a callback.
    const QString typed = _passwordInput->text();
    if (_callback)
        _callback(typed);
    close();
}
