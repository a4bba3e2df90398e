#include "game/dataStructures/PieceAction.h"

#include <stdexcept>

PieceAction::PieceAction(std::string type, BoardGraphNode* fromNode, BoardGraphNode* toNode, Piece* piece,
                         PieceActionPtr connectedAction)
    : _type(std::move(type)),
      _fromNode(fromNode),
      _toNode(toNode),
      _piece(piece),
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

void PieceAction::appendAction(const PieceActionPtr& action)
{
    if (!action) return;
    if (action.get() == this) throw std::logic_error("Actions loop!");
    PieceAction* link = this;
    while (link->_connectedAction) {
        if (link->_connectedAction == action) throw std::logic_error("Actions loop!");
        link = link->_connectedAction.get();
    }
    link->_connectedAction = action;
}
