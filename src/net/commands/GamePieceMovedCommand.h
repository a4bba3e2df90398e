#pragma once

#include "net/commands/Command.h"
#include "net/commands/data/PieceMoveCommandData.h"
#include "net/commands/data/PieceProduceCommandData.h"

#include <memory>

// "GamePieceMoved": a player has moved a piece. Positions: game id, seat (integer), piece
// letter, from k, i, j and to k, i, j (integers), move number (integer). The coordinates are
// handed on unchecked; the games controller checks them before they touch a board.
class GamePieceMovedCommand : public Command
{
public:
    static inline const QString GAME_PIECE_MOVED = QStringLiteral("GamePieceMoved");

    void setParams(Params params) override;

    QString gameId() const;
    int pieceColor() const { return _pieceColor; }
    QString pieceTypeShort() const;
    int fromK() const { return _fromK; }
    int fromI() const { return _fromI; }
    int fromJ() const { return _fromJ; }
    int toK() const { return _toK; }
    int toI() const { return _toI; }
    int toJ() const { return _toJ; }
    int moveSequence() const { return _moveSequence; } // position 9 here, 10 in a promotion

    const std::shared_ptr<PieceMoveCommandData>& pieceMoveData() const { return _pieceMoveData; }

protected:
    // Reads the seat and the six coordinates (positions 1 and 3 to 8).
    void convertMoveFields();
    // Copies the six move fields into record.
    void fillMoveData(PieceMoveCommandData& record) const;

    int _pieceColor = 0;
    int _fromK = 0;
    int _fromI = 0;
    int _fromJ = 0;
    int _toK = 0;
    int _toI = 0;
    int _toJ = 0;
    int _moveSequence = 0;
    std::shared_ptr<PieceMoveCommandData> _pieceMoveData;
};

// "GamePieceProduced": a pawn has reached its promotion field and become another piece.
// Positions 0 to 8 as for "GamePieceMoved", then the produced piece's letter (9) and the move
// number (10). pieceMoveData is always a PieceProduceCommandData.
class GamePieceProducedCommand : public GamePieceMovedCommand
{
public:
    static inline const QString GAME_PIECE_PRODUCED = QStringLiteral("GamePieceProduced");

    // Replaces the parent's conversion (which does not run).
    void setParams(Params params) override;

    QString producedPieceTypeSort() const;

    std::shared_ptr<PieceProduceCommandData> pieceProduceData() const;
};
