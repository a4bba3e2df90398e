#pragma once

#include "data/UserPtr.h"
#include "popups/Popup.h"

class Game;
class QPushButton;

// Tells the player that their rating lies outside the game's range.
class ExceedRatingRangeToJoinCustomGamePopup : public Popup
{
    Q_OBJECT
public:
    explicit ExceedRatingRangeToJoinCustomGamePopup(QWidget* parent = nullptr);
    ~ExceedRatingRangeToJoinCustomGamePopup() override;

    static QString getMessageText(int userRating, const Game* gameData);

    std::shared_ptr<Game> gameData;
    UserPtr userDara;
    // Sets both fields and the message (called by the show operation at each opening).
    void prepare(const std::shared_ptr<Game>& game, const UserPtr& user);

    QLabel* messageLabel() const { return _message; }
    QPushButton* okButton() const { return _okButton; }

private:
    QLabel* _message = nullptr;
    QPushButton* _okButton = nullptr;
};
