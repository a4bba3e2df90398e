#pragma once

#include "popups/GamePopup.h"

class QAbstractButton;

// The question before resigning: yes leaves the game (a game played here ends at once), no
// keeps playing. Both close the dialog.
class DoYouWanToResignPopup : public GamePopup
{
    Q_OBJECT
public:
    explicit DoYouWanToResignPopup(QWidget* parent = nullptr);
    QAbstractButton* yesButton() const { return _yes; }
    QAbstractButton* noButton() const { return _no; }

private:
    QAbstractButton* _yes;
    QAbstractButton* _no;
};
