#pragma once

#include <memory>
#include <string>

class BoardGraphNode;
class Piece;
class PieceAction;

using PieceActionPtr = std::shared_ptr<PieceAction>;

// One elementary step of an applied move; a move is a chain of steps linked through
// connectedAction, head first. A step holds its next step; the fields and pieces it names belong
// to the board that made it and stay valid as long as that board lives.
class PieceAction
{
public:
    static inline const std::string SKIP_TURN = "skipTurn";
    static inline const std::string MOVE = "move";
    static inline const std::string TAKE = "take";
    static inline const std::string MOVE_AND_TAKE = "moveAndTake";
    static inline const std::string EN_PASSANT = "enPassant";
    static inline const std::string KING_CASTLE = "kngCastle";
    static inline const std::string PRODUCE = "produce";

    PieceAction() = default;
    PieceAction(std::string type, BoardGraphNode* fromNode, BoardGraphNode* toNode, Piece* piece,
                PieceActionPtr connectedAction = nullptr);

    // Sets all five fields, dropping any old link.
    void init(const std::string& type, BoardGraphNode* fromNode, BoardGraphNode* toNode, Piece* piece,
              PieceActionPtr connectedAction = nullptr);

    // Links action (with its own chain) at the end of this chain. Throws std::logic_error
    // "Actions loop!" when action is already linked behind this one.
    void appendAction(const PieceActionPtr& action);

    const std::string& type() const { return _type; }
    BoardGraphNode* fromNode() const { return _fromNode; }
    BoardGraphNode* toNode() const { return _toNode; }
    Piece* piece() const { return _piece; }
    const PieceActionPtr& connectedAction() const { return _connectedAction; }

    // Whether this step takes a king off the board.
    bool takesKing() const;
    // The first step behind this one in its chain that takes a king; none when no step does.
    const PieceAction* kingTakenBehind() const;

private:
    std::string _type;
    BoardGraphNode* _fromNode = nullptr;
    BoardGraphNode* _toNode = nullptr;
    Piece* _piece = nullptr;
    PieceActionPtr _connectedAction;
};
