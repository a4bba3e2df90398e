#pragma once

#include "popups/Popup.h"

class QLabel;
class QPushButton;

// A problem found in a form, or the server's refusal of a registration or profile change: the
// title "Warning!" and the description (plain text), following the field.
class WarningPopup : public Popup
{
    Q_OBJECT
    Q_PROPERTY(QString errorId READ errorId WRITE setErrorId NOTIFY warningChanged)
    Q_PROPERTY(QString errorDescription READ errorDescription WRITE setErrorDescription NOTIFY warningChanged)
public:
    explicit WarningPopup(QWidget* parent = nullptr);

    QString errorId() const { return _errorId; }
    void setErrorId(const QString& value);
    QString errorDescription() const { return _errorDescription; }
    void setErrorDescription(const QString& value);

    QLabel* bodyText() const { return _bodyText; }
    QPushButton* okButton() const { return _okButton; }

Q_SIGNALS:
    void warningChanged();

private:
    QString _errorId;
    QString _errorDescription;
    QLabel* _bodyText;
    QPushButton* _okButton;
};
