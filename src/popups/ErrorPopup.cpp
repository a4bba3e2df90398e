/*
 * Shows an error's level as the title and its description as the body. Each setter stores its
 * field and runs refresh, which rewrites both texts and emits the one signal shared by the three
 * properties. Setting all three fields therefore emits errorChanged three times, even for
 * unchanged values.
 */
#include "popups/ErrorPopup.h"

#include "data/ErrorLevel.h"
#include "popups/PopupContent.h"

ErrorPopup::ErrorPopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("errorPopup"));
    _bodyText = PopupContent::bodyText(this, QString());
    PopupContent::separator(this);
    _okButton = PopupContent::button(this, QStringLiteral("okButton"), QStringLiteral("OK"), true);
    PopupContent::buttonRow(this, {_okButton});
    setFocusProxy(_okButton);
    connect(_okButton, &QPushButton::clicked, this, [this] { close(); });
    // Brings the widgets in line with the initial fields: level 0 has no text, so the title starts
    // empty.
    refresh();
}

QString ErrorPopup::getErrorLevelText(int errorLevel)
{
    switch (errorLevel) {
    case ErrorLevel::CRITICAL_ERROR: return QStringLiteral("CRITICAL ERROR");
    case ErrorLevel::ERROR: return QStringLiteral("ERROR");
    case ErrorLevel::WARNING: return QStringLiteral("WARNING");
    case ErrorLevel::DEBUG: return QStringLiteral("DEBUG");
    default: return QString();
    }
}

void ErrorPopup::setErrorId(const QString& value)
{
    // The id appears in neither text; refresh is called here for its signal.
    _errorId = value;
    refresh();
}

void ErrorPopup::setErrorLevel(int value)
{
    _errorLevel = value;
    refresh();
}

void ErrorPopup::setErrorDescription(const QString& value)
{
    _errorDescription = value;
    refresh();
}

void ErrorPopup::refresh()
{
    setTitle(getErrorLevelText(_errorLevel));
    _bodyText->setText(_errorDescription);
    Q_EMIT errorChanged();
}
