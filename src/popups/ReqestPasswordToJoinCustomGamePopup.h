#pragma once

#include "popups/Popup.h"

class Game;
class QLineEdit;
class QPushButton;

// Asks for the password of a game that has one; join sends what was typed (the server decides).
// The input is emptied at every opening.
class ReqestPasswordToJoinCustomGamePopup : public Popup
{
    Q_OBJECT
public:
    explicit ReqestPasswordToJoinCustomGamePopup(QWidget* parent = nullptr);
    ~ReqestPasswordToJoinCustomGamePopup() override;

    std::shared_ptr<Game> gameData;
    // Called by the show operation at each opening.
    void prepare(const std::shared_ptr<Game>& game);

    QLineEdit* passwordInput() const { return _passwordInput; }
    QLabel* textDisplay() const { return _textDisplay; }
    QPushButton* joinButton() const { return _joinButton; }
    QPushButton* cancelButton() const { return _cancelButton; }

private:
    void join();
    QLineEdit* _passwordInput = nullptr;
    QLabel* _textDisplay = nullptr;
    QPushButton* _joinButton = nullptr;
    QPushButton* _cancelButton = nullptr;
};
