/*
 * Stores the parameters, then converts the seat number once; the game id is read as text on
 * demand.
 */
#pragma once

#include "net/commands/CommandConversion.h"

// "GameDrawProposed": the player in seat playerColor proposes a draw.
class GameDrawProposedCommand : public Command
{
public:
    static inline const QString GAME_DRAW_PROPOSED = QStringLiteral("GameDrawProposed");

    void setParams(Params params) override
    {
        Command::setParams(std::move(params));
        // Reads through this-> because the argument hides the accessor and has already been moved
        // from.
        _playerColor = CommandConversion::integer(this->params(), 1);
    }

    QString gameId() const { return CommandConversion::text(params(), 0); }
    int playerColor() const { return _playerColor; }

private:
    int _playerColor = 0;
};
