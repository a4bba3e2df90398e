#pragma once

#include "popups/GamePopup.h"

class QAbstractButton;

// The offer of a draw: yes asks the games controller to propose it (the dialog stays until the
// server's answer brings the next draw dialog); no closes it.
class DrawProposePopup : public GamePopup
{
    Q_OBJECT
public:
    explicit DrawProposePopup(QWidget* parent = nullptr);
    QAbstractButton* yesButton() const { return _yes; }
    QAbstractButton* noButton() const { return _no; }

private:
    QAbstractButton* _yes;
    QAbstractButton* _no;
};
