#pragma once

#include "game/dataStructures/Moves.h"

#include <memory>
#include <string>

class BoardGraphNode;

// A piece on the board: its seat, the field it stands on, its net move count and its value for
// the computer opponent. Each kind composes its move list from the field scans.
class Piece
{
public:
    enum class Kind { King, Queen, Rook, Knight, Bishop, Pawn };

    virtual ~Piece() = default;
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

    // A new piece of the kind with that long type name ("Queen"); none for any other name.
    static std::unique_ptr<Piece> create(const std::string& type);

    int owner() const { return _owner; }
    // On the board the piece's field is told, so the graph's tables follow.
    void setOwner(int owner);
    BoardGraphNode* node() const { return _node; }
    void setNode(BoardGraphNode* node) { _node = node; }
    int moved() const { return _moved; }
    const std::string& type() const { return *_type; }
    const std::string& typeShort() const { return *_typeShort; }
    Kind kind() const { return _kind; }
    double value() const { return _value; }

    // The piece's targets before the check filter; empty for a piece without a field.
    Moves moves() const
    {
        Moves result;
        appendMoves(result);
        return result;
    }
    // The same, appended to an existing result.
    virtual void appendMoves(Moves& out) const = 0;
    // The number of available and take entries of moves(), without building the lists.
    virtual std::size_t countTargets() const;
    // The take entries of moves() alone, appended to out in the same order.
    virtual void appendTakes(NodeList& out) const;

    // Adds increment to the move counter, empties the field the piece stands on, puts it on node
    // (which sets its node) and recomputes what depends on the counter and the field.
    void moveToNode(BoardGraphNode* node, int increment = 1);

    // The line from the piece's field in one direction; empty without a field.
    Moves getMovesOn(int direction) const;

    // "White Pawn E2" ("null" for a piece without a field); diagnostics only.
    std::string toString() const;

    // The piece's picture on a board view (opaque here; the view layer owns it).
    void* view() const { return _view; }
    void setView(void* view) { _view = view; }

protected:
    Piece(Kind kind, const std::string& type, const std::string& typeShort, double value)
        : _value(value), _kind(kind), _type(&type), _typeShort(&typeShort)
    {
    }
    // Called by moveToNode once the piece stands on its new field.
    virtual void afterMove(BoardGraphNode* from, int increment)
    {
        (void)from;
        (void)increment;
    }

    void appendLine(Moves& out, int direction) const;
    void appendLineTakes(NodeList& out, int direction) const;

    double _value;

private:
    Kind _kind;
    const std::string* _type;
    const std::string* _typeShort;
    int _owner = 0;
    BoardGraphNode* _node = nullptr;
    int _moved = 0;
    void* _view = nullptr;
};
