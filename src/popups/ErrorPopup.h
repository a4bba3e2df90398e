#pragma once

#include "popups/Popup.h"

class QLabel;
class QPushButton;

// An error the server reported: the level's text in the title bar and the description in the
// body, both following the fields. Everything shown is plain text.
class ErrorPopup : public Popup
{
    Q_OBJECT
    Q_PROPERTY(QString errorId READ errorId WRITE setErrorId NOTIFY errorChanged)
    Q_PROPERTY(int errorLevel READ errorLevel WRITE setErrorLevel NOTIFY errorChanged)
    Q_PROPERTY(QString errorDescription READ errorDescription WRITE setErrorDescription NOTIFY errorChanged)
public:
    explicit ErrorPopup(QWidget* parent = nullptr);

    // "CRITICAL ERROR", "ERROR", "WARNING", "DEBUG" for the levels 1 to 4, else "".
    static QString getErrorLevelText(int errorLevel);

    QString errorId() const { return _errorId; }
    void setErrorId(const QString& value);
    int errorLevel() const { return _errorLevel; }
    void setErrorLevel(int value);
    QString errorDescription() const { return _errorDescription; }
    void setErrorDescription(const QString& value);

    QLabel* bodyText() const { return _bodyText; }
    QPushButton* okButton() const { return _okButton; }

Q_SIGNALS:
    void errorChanged();

private:
    void refresh();

    QString _errorId;
    int _errorLevel = 0;
    QString _errorDescription;
    QLabel* _bodyText;
    QPushButton* _okButton;
};
