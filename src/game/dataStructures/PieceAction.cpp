/*
 * Builds and searches the chain of steps that makes up a move. Each step shares ownership of the
 * next, so holding the head keeps the whole chain alive, and both walks follow the links until one
 * is empty.
 */
#include "game/dataStructures/PieceAction.h"

#include "game/Piece.h"

#include <stdexcept>

PieceAction::PieceAction(std::string type, BoardGraphNode* fromNode, BoardGraphNode* toNode, Piece* piece,
                         PieceActionPtr connectedAction)
    : _type(std::move(type)), _fromNode(fromNode), _toNode(toNode), _piece(piece),
      _connectedAction(std::move(connectedAction))
{
}

void PieceAction::init(const std::string& type, BoardGraphNode* fromNode, BoardGraphNode* toNode, Piece* piece,
                       PieceActionPtr connectedAction)
{
    _type = type;
    _fromNode = fromNode;
    _toNode = toNode;
    _piece = piece;
    _connectedAction = std::move(connectedAction);
}

bool PieceAction::takesKing() const
{
    // Only the type TAKE counts: a moveAndTake step gives false even when its piece is a king.
    return _type == TAKE && _piece && _piece->kind() == Piece::Kind::King;
}

const PieceAction* PieceAction::kingTakenBehind() const
{
    // Starts at the next step, so a king taken by this step itself is not reported.
    for (const PieceAction* link = _connectedAction.get(); link; link = link->_connectedAction.get())
        if (link->takesKing())
            return link;
    return nullptr;
}

void PieceAction::appendAction(const PieceActionPtr& action)
{
    if (!action)
        return;
    if (action.get() == this)
        throw std::logic_error("Actions loop!");
    PieceAction* link = this;
    while (link->_connectedAction) {
        // Linking a step already in the chain would close a ring: the walks would not end and the
        // shared pointers would keep each other alive.
        if (link->_connectedAction == action)
            throw std::logic_error("Actions loop!");
        link = link->_connectedAction.get();
    }
    link->_connectedAction = action;
}
