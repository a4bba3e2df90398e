/*
 * Keeps the converted seat and answer beside the stored parameters, from which the game id is read
 * on demand.
 */
#pragma once

#include "net/commands/CommandConversion.h"

// "GameDrawResponded": the player in seat playerColor has answered a draw proposal.
class GameDrawRespondedCommand : public Command
{
public:
    static inline const QString GAME_DRAW_RESPONDED = QStringLiteral("GameDrawResponded");

    void setParams(Params params) override
    {
        // Must come first: the conversions below read the stored parameters. A missing seat gives
        // 0.
        Command::setParams(std::move(params));
        _playerColor = CommandConversion::integer(this->params(), 1);
        _accepted = CommandConversion::boolean(this->params(), 2);
    }

    QString gameId() const { return CommandConversion::text(params(), 0); }
    int playerColor() const { return _playerColor; }
    bool accepted() const { return _accepted; }

private:
    int _playerColor = 0;
    bool _accepted = false;
};
