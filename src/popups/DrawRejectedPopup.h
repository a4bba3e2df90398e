#pragma once

#include "data/DrawProposalUserData.h"
#include "events/ObservableList.h"
#include "popups/GamePopup.h"

class QAbstractButton;
class QLabel;

// The notice that a player refused the draw. OK (and the title bar's close button) ends the
// whole draw conversation: every draw dialog goes.
class DrawRejectedPopup : public GamePopup
{
    Q_OBJECT
public:
    explicit DrawRejectedPopup(QWidget* parent = nullptr);

    // Who refused (the first seat, White to Green, whose answer is a refusal), as the current
    // user reads it; "" when nobody has refused.
    static QString getTextFlow(const Game* game, const ObservableList<DrawProposalUserDataPtr>& userOpinions,
                               const User* current);

    QLabel* textField() const { return _textField; }
    QAbstractButton* okButton() const { return _ok; }
    void okButton_clickHandler();

protected:
    void gameDataChanged() override;

public:
    void refresh() override;

private:

    QLabel* _textField;
    QAbstractButton* _ok;
};
