/*
 * Turns the parameters of a piece move, with or without a produced piece, into a shared move
 * record. Both setParams versions store the parameters, convert the common fields, read the
 * sequence number from their own position and then fill the record. That order matters, since
 * fillMoveData copies the converted values.
 */
#include "net/commands/GamePieceMovedCommand.h"

#include "net/commands/CommandConversion.h"

void GamePieceMovedCommand::setParams(Params params)
{
    Command::setParams(std::move(params));
    convertMoveFields();
    _moveSequence = CommandConversion::integer(this->params(), 9);
    // An existing record is refilled in place, so holders of the pointer see the new values.
    if (!_pieceMoveData)
        _pieceMoveData = std::make_shared<PieceMoveCommandData>();
    fillMoveData(*_pieceMoveData);
}

QString GamePieceMovedCommand::gameId() const
{
    return CommandConversion::text(params(), 0);
}

QString GamePieceMovedCommand::pieceTypeShort() const
{
    return CommandConversion::text(params(), 2);
}

// Leaves out the sequence number, whose position differs between the two commands: 9 for a move,
// 10 when a piece is produced.
void GamePieceMovedCommand::convertMoveFields()
{
    const Params& p = params();
    _pieceColor = CommandConversion::integer(p, 1);
    _fromK = CommandConversion::integer(p, 3);
    _fromI = CommandConversion::integer(p, 4);
    _fromJ = CommandConversion::integer(p, 5);
    _toK = CommandConversion::integer(p, 6);
    _toI = CommandConversion::integer(p, 7);
    _toJ = CommandConversion::integer(p, 8);
}

void GamePieceMovedCommand::fillMoveData(PieceMoveCommandData& record) const
{
    record.gameId = gameId();
    record.pieceColor = _pieceColor;
    record.pieceTypeShort = pieceTypeShort();
    record.form = Coordinates(_fromK, _fromI, _fromJ);
    record.to = Coordinates(_toK, _toI, _toJ);
    record.moveSequence = moveSequence();
}

void GamePieceProducedCommand::setParams(Params params)
{
    // Calls Command directly, because the plain move's version would read position 9, here the
    // produced piece's type, as the sequence number.
    Command::setParams(std::move(params));
    convertMoveFields();
    _moveSequence = CommandConversion::integer(this->params(), 10);
    // The cast gives null for an absent record or one of the plain kind, and a new record then
    // replaces it.
    auto record = std::dynamic_pointer_cast<PieceProduceCommandData>(_pieceMoveData);
    if (!record)
        record = std::make_shared<PieceProduceCommandData>();
    fillMoveData(*record);
    record->producedPieceTypeSort = producedPieceTypeSort();
    _pieceMoveData = record;
}

QString GamePieceProducedCommand::producedPieceTypeSort() const
{
    return CommandConversion::text(params(), 9);
}

std::shared_ptr<PieceProduceCommandData> GamePieceProducedCommand::pieceProduceData() const
{
    // Null when the held record is absent or not a PieceProduceCommandData.
    return std::dynamic_pointer_cast<PieceProduceCommandData>(_pieceMoveData);
}
