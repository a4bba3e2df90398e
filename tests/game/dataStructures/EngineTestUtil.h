#pragma once

// Small helpers for the engine tests: fields by name, lists as names.

#include "game/Piece.h"
#include "game/dataStructures/Board.h"
#include "game/dataStructures/BoardGraphNode.h"
#include "game/dataStructures/HumanCoordinates.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine_test {

inline BoardGraphNode* at(const BoardGraph& graph, const std::string& name)
{
    auto c = HumanCoordinates::toCoordinates(name);
    if (!c)
        throw std::invalid_argument("no field " + name);
    return graph.node(*c);
}
inline BoardGraphNode* at(const Board& board, const std::string& name)
{
    return at(board.boardGraph(), name);
}

inline std::string names(const NodeList& list)
{
    std::string out;
    for (const BoardGraphNode* n : list) {
        if (!out.empty())
            out += ' ';
        out += n ? n->humanCoordinatesString() : std::string("-");
    }
    return out;
}

inline Piece* put(Board& board, const std::string& type, int owner, const std::string& field)
{
    Piece* p = board.addPiece(type, owner, at(board, field));
    if (!p)
        throw std::invalid_argument("cannot place " + type + " on " + field);
    return p;
}

// A text snapshot of everything a trial must leave alone: every field's piece with its counter
// and value, the seats' lists (as sets: an undone capture or promotion puts the piece back at
// the end of its list), the turn and the history length.
inline std::string snapshot(const Board& board)
{
    std::ostringstream out;
    for (int idx = 0; idx < 96; ++idx) {
        const BoardGraphNode* n = board.boardGraph().nodeAt(idx);
        if (const Piece* p = n->piece()) {
            out << n->humanCoordinatesString() << '=' << p->owner() << p->typeShort() << '/' << p->moved() << '/'
                << p->value() << (p->node() == n ? "" : "!node") << ' ';
        }
    }
    for (int s = 0; s < 3; ++s) {
        out << "| " << s << ':';
        std::vector<std::string> fields;
        for (const Piece* p : board.getPlayerPieces(s))
            fields.push_back(p->node() ? p->node()->humanCoordinatesString() : "off");
        std::sort(fields.begin(), fields.end());
        for (const std::string& f : fields)
            out << ' ' << f;
    }
    out << " | turn " << board.playerToMove() << " history " << board.history().size();
    return out.str();
}

} // namespace engine_test
