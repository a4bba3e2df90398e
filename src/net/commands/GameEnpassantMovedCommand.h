#pragma once

#include "net/commands/Command.h"
#include "net/commands/data/PieceMoveCommandData.h"

#include <memory>

// "GameEnpassantMoved": a pawn has taken another en passant. Positions: game id, move id, from
// k, i, j, to k, i, j and the taken pawn's k, i, j (integers). pieceMoveData carries the game
// id and the two fields; the taken field only has its readers.
class GameEnpassantMovedCommand : public Command
{
public:
    static inline const QString GAME_ENPASSANT_MOVED = QStringLiteral("GameEnpassantMoved");

    void setParams(Params params) override;

    QString gameId() const;
    QString moveID() const;
    int fromK() const { return _values[0]; }
    int fromI() const { return _values[1]; }
    int fromJ() const { return _values[2]; }
    int toK() const { return _values[3]; }
    int toI() const { return _values[4]; }
    int toJ() const { return _values[5]; }
    int takenK() const { return _values[6]; }
    int takenI() const { return _values[7]; }
    int takenJ() const { return _values[8]; }

    const std::shared_ptr<PieceMoveCommandData>& pieceMoveData() const { return _pieceMoveData; }

private:
    int _values[9] = {}; // positions 2 to 10
    std::shared_ptr<PieceMoveCommandData> _pieceMoveData;
};
