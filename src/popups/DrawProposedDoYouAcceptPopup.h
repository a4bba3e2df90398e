#pragma once

#include "popups/GamePopup.h"

class QAbstractButton;
class QLabel;

// The question to a player whom another player offered a draw: yes accepts, no rejects; both
// send the answer and close the dialog.
class DrawProposedDoYouAcceptPopup : public GamePopup
{
    Q_OBJECT
public:
    explicit DrawProposedDoYouAcceptPopup(QWidget* parent = nullptr);

    static QString getTextFlow(const Game* game, const User* initiator);

    QLabel* textField() const { return _textField; }
    QAbstractButton* yesButton() const { return _yes; }
    QAbstractButton* noButton() const { return _no; }

protected:
    void gameDataChanged() override;

public:
    void refresh() override;

private:

    QLabel* _textField;
    QAbstractButton* _yes;
    QAbstractButton* _no;
};
