/*
 * Shows a description with an OK button that closes the dialog; the error id is only stored and
 * announced, not displayed.
 */
#include "popups/WarningPopup.h"

#include "popups/PopupContent.h"

WarningPopup::WarningPopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("warningPopup"));
    setTitle(QStringLiteral("Warning!"));
    _bodyText = PopupContent::bodyText(this, QString());
    PopupContent::separator(this);
    _okButton = PopupContent::button(this, QStringLiteral("okButton"), QStringLiteral("OK"), true);
    PopupContent::buttonRow(this, {_okButton});
    setFocusProxy(_okButton);
    connect(_okButton, &QPushButton::clicked, this, [this] { close(); });
}

void WarningPopup::setErrorId(const QString& value)
{
    _errorId = value;
    Q_EMIT warningChanged();
}

// The label is updated before the signal, so receivers already find the new text. The signal is
// raised even for an unchanged value.
void WarningPopup::setErrorDescription(const QString& value)
{
    _errorDescription = value;
    _bodyText->setText(value);
    Q_EMIT warningChanged();
}
