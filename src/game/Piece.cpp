/*
 * Makes pieces by type name and keeps a piece and its field in step when the owner or the field
 * changes. Scans along a line are handed to the field the piece stands on, so without a field they
 * add nothing. The default target count and take list are derived from appendMoves.
 */
#include "game/Piece.h"

#include "data/PieceType.h"
#include "data/Player.h"
#include "game/dataStructures/BoardGraphNode.h"
#include "game/pieces/Bishop.h"
#include "game/pieces/King.h"
#include "game/pieces/Knight.h"
#include "game/pieces/Pawn.h"
#include "game/pieces/Queen.h"
#include "game/pieces/Rook.h"

std::unique_ptr<Piece> Piece::create(const std::string& type)
{
    if (type == PieceType::KING)
        return std::make_unique<King>();
    if (type == PieceType::QUEEN)
        return std::make_unique<Queen>();
    if (type == PieceType::ROOK)
        return std::make_unique<Rook>();
    if (type == PieceType::KNIGHT)
        return std::make_unique<Knight>();
    if (type == PieceType::BISHOP)
        return std::make_unique<Bishop>();
    if (type == PieceType::PAWN)
        return std::make_unique<Pawn>();
    return nullptr;
}

void Piece::setOwner(int owner)
{
    // The piece leaves its field under the old owner and comes back under the new one, so the
    // field never sees the owner change beneath it. A piece that isn't on a field just gets the
    // number.
    BoardGraphNode* field = _node && _node->piece() == this ? _node : nullptr;
    if (field)
        field->setPiece(nullptr);
    _owner = owner;
    if (field)
        field->setPiece(this);
}

void Piece::moveToNode(BoardGraphNode* node, int increment)
{
    _moved += increment;
    BoardGraphNode* from = _node;
    // The old field is emptied only if it still holds this piece; another piece may have been put
    // there since.
    if (from && from->piece() == this)
        from->setPiece(nullptr);
    if (node)
        node->setPiece(this);
    else
        _node = nullptr;
    // Runs last because it may depend on both the new counter and the new field. An increment of
    // -1 takes a move back, and 0 places a piece without counting a move.
    afterMove(from, increment);
}

std::size_t Piece::countTargets() const
{
    // The fallback builds the full list just to count it; a kind can override this with something
    // cheaper.
    Moves m;
    appendMoves(m);
    return m.available.size() + m.take.size();
}

void Piece::appendTakes(NodeList& out) const
{
    Moves m;
    appendMoves(m);
    out.append(m.take);
}

Moves Piece::getMovesOn(int direction) const
{
    Moves result;
    appendLine(result, direction);
    return result;
}

void Piece::appendLine(Moves& out, int direction) const
{
    if (_node)
        _node->appendMovesOn(out, direction, _owner);
}

void Piece::appendLineTakes(NodeList& out, int direction) const
{
    if (_node)
        _node->appendTakesOn(out, direction, _owner);
}

std::string Piece::toString() const
{
    return Player::playerColor(_owner) + " " + type() + " " + (_node ? _node->humanCoordinatesString() : "null");
}
