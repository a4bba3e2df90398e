#pragma once

#include "popups/Popup.h"

class Game;
class QPushButton;

// Asks whether to leave a custom game; yes sends the leave and closes the question.
class DoYouWanToLeaveCustomGamePopup : public Popup
{
    Q_OBJECT
public:
    explicit DoYouWanToLeaveCustomGamePopup(QWidget* parent = nullptr);
    ~DoYouWanToLeaveCustomGamePopup() override;

    std::shared_ptr<Game> gameData;

    QPushButton* yesButton() const { return _yesButton; }
    QPushButton* noButton() const { return _noButton; }

private:
    QPushButton* _yesButton = nullptr;
    QPushButton* _noButton = nullptr;
};
