#pragma once

#include "events/EventDispatcher.h"
#include "popups/Popup.h"

class Game;
class QPushButton;

// Asks before a custom game is destroyed; closes by itself when its game starts meanwhile.
class DestroyCustomGameConfirmationPopup : public Popup
{
    Q_OBJECT
public:
    explicit DestroyCustomGameConfirmationPopup(QWidget* parent = nullptr);
    ~DestroyCustomGameConfirmationPopup() override;

    const std::shared_ptr<Game>& gameData() const { return _gameData; }
    void setGameData(const std::shared_ptr<Game>& game);

    QPushButton* yesButton() const { return _yesButton; }
    QPushButton* noButton() const { return _noButton; }

private:
    std::shared_ptr<Game> _gameData;
    ScopedListener _started;
    QPushButton* _yesButton = nullptr;
    QPushButton* _noButton = nullptr;
};
