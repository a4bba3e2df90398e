#pragma once

#include "game/dataStructures/Coordinates.h"
#include "game/dataStructures/Moves.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>

class BoardGraph;
class Piece;

// One of the 96 fields: its address, the piece on it and its links to the neighbouring fields
// by direction index (0 to 7; centre fields also 8 and 9). The move scans walk from here.
class BoardGraphNode
{
public:
    static constexpr int MAX_LINKS = 10;

    BoardGraphNode(const Coordinates& coordinates, BoardGraph* boardGraph);
    virtual ~BoardGraphNode() = default;
    BoardGraphNode(const BoardGraphNode&) = delete;
    BoardGraphNode& operator=(const BoardGraphNode&) = delete;

    // The field's view once the board is drawn (opaque here; the view layer owns it).
    void* preview() const { return _preview; }
    void pair(void* fieldView) { _preview = fieldView; }

    int numLinks() const { return _numLinks; }
    bool isCenter() const { return _numLinks == MAX_LINKS; }

    Piece* piece() const { return _piece; }
    // Setting a piece also sets that piece's node to this field; setting none leaves the link of
    // the piece that stood here untouched.
    void setPiece(Piece* piece);

    const Coordinates& coordinates() const { return _coordinates; }
    BoardGraph* boardGraph() const { return _boardGraph; }
    // 0 to 95: k * 16 + i * 4 + j.
    int index() const { return _index; }

    // The neighbour in direction d, none when there is no link or d is out of range.
    BoardGraphNode* direction(int d) const
    {
        return (d >= 0 && d < _numLinks) ? _directions[static_cast<std::size_t>(d)] : nullptr;
    }
    // The piece on the neighbour in direction d (0 to 9); none when there is no such neighbour
    // or it is empty. Read from the graph's table, without visiting the neighbour.
    bool hasLink(int d) const { return d >= 0 && d < MAX_LINKS && _linkAt[static_cast<std::size_t>(d)] >= 0; }
    Piece* pieceToward(int d) const
    {
        const int f = (d >= 0 && d < MAX_LINKS) ? _linkAt[static_cast<std::size_t>(d)] : -1;
        return f >= 0 ? _squares[f] : nullptr;
    }
    std::span<BoardGraphNode* const> directions() const { return {_directions.data(), static_cast<std::size_t>(_numLinks)}; }
    // The index under which the neighbour in direction d links back to this field; -1 when
    // there is no such neighbour.
    int returnIndex(int d) const { return (d >= 0 && d < _numLinks) ? _returnIndex[static_cast<std::size_t>(d)] : -1; }
    // The direction in which node is a neighbour of this field; -1 when it is none.
    int linkIndexOf(const BoardGraphNode* node) const;
    bool isLinkedTo(const BoardGraphNode* node) const { return node && linkIndexOf(node) >= 0; }

    std::string humanCoordinatesString() const;
    // " Node( E4 , White Pawn E4 ) "
    std::string toString() const;

    // The line from this field in direction d (even: straight, odd: diagonal) for the mover.
    Moves getMovesOn(int d, int owner) const;
    // The knight's targets from this field.
    Moves getMovesHorse(int owner) const;
    // One step along every link.
    Moves getMovesKing(int owner) const;
    // Whether a piece of another seat attacks this field. Changes nothing.
    bool isAttacked(int owner) const;
    // take: fields of other seats' pieces attacking this field; unavailable: fields of the
    // owner's pieces covering it.
    Moves getAttacks(int owner) const;
    // The same two lists, appended to take and cover, found from the first piece on each line
    // instead of full scans.
    void collectAttacks(int owner, NodeList& take, NodeList& cover) const;

    // The scans above, appending to an existing result instead of making a new one.
    void appendMovesOn(Moves& out, int d, int owner) const;
    void appendMovesHorse(Moves& out, int owner) const;
    void appendMovesKing(Moves& out, int owner) const;

    // The number of available and take entries the scans above would give, without the lists.
    int countMovesOn(int d, int owner) const;
    // The sum of countMovesOn over the directions whose bit is set in directionMask.
    int countMovesOnLines(unsigned directionMask, int owner) const;
    int countMovesHorse(int owner) const;
    // The take entries of the scans alone, appended in the scans' order.
    void appendTakesOn(NodeList& out, int d, int owner) const;
    void appendTakesHorse(NodeList& out, int owner) const;
    void appendTakesKing(NodeList& out, int owner) const;
    // For a king of owner standing here: whether a piece of another seat attacks this field (as
    // isAttacked answers) and, only when none does, the fields of the owner's pieces pinned
    // against it with the lines they are pinned along (bit d for direction d): a piece that is
    // the first one a line of the king meets, on the line's main part or its branch, and
    // without which a rook, bishop or queen of another seat would attack along that line. At
    // most 16 pins are written (two per line).
    struct Pin
    {
        BoardGraphNode* field;
        unsigned lines;
    };
    bool kingSafety(int owner, std::array<Pin, 16>& pins, int& pinCount) const;

    // The fields of the first pieces the line of direction d (0 to 7) meets on its main part
    // and, where the branch is reached, on the branch; none where a part meets no piece.
    void firstFieldsOnLine(int d, BoardGraphNode*& main, BoardGraphNode*& branch) const;

    // Every field that any line from here can reach on an empty board (both centre branches
    // included). A line on any position visits only fields of this set.
    const std::bitset<96>& lineReach() const { return _lineReach; }
    // The same for the straight (even) and the diagonal (odd) directions.
    const std::bitset<96>& straightReach() const { return _straightReach; }
    const std::bitset<96>& diagonalReach() const { return _diagonalReach; }
    // The knight's targets and the neighbours from here.
    const std::bitset<96>& knightReach() const { return _knightReach; }
    const std::bitset<96>& stepReach() const { return _stepReach; }
    // The same for the line of one direction (0 to 7).
    const std::bitset<96>& lineReach(int d) const { return _rayReach[static_cast<std::size_t>(d & 7)]; }
    // Whether a rook, bishop or queen of another seat attacks this field along one of the lines
    // whose direction bit is set in directionMask (bit d for direction d).
    bool isAttackedAlong(unsigned directionMask, int owner) const;

    // The same scans walked step by step over the links, as the rules describe them. The graph
    // records each line and knight pattern once from these walks (on the empty board) and the
    // scans above replay the records; these stay as the reference the records are checked
    // against.
    Moves walkMovesOn(int d, int owner) const;
    Moves walkMovesHorse(int owner) const;

protected:
    explicit BoardGraphNode(const Coordinates& coordinates, BoardGraph* boardGraph, int numLinks);

private:
    friend class BoardGraph;

    // One line as recorded on the empty board: the main part, the index in it of the second
    // centre field where the line crosses the centre (-1 when it does not) and the branch
    // through the opposite centre field. On any position the branch is walked when the main
    // part gets as far as that second centre field, also when it is blocked there.
    // Fields are held by index: the scans read the pieces from the graph's table of fields,
    // which stays in the cache, rather than from the fields themselves.
    struct Ray
    {
        static constexpr int CAPACITY = 16;
        std::array<std::uint8_t, CAPACITY> main{};
        std::array<std::uint8_t, CAPACITY> branch{};
        int mainCount = 0;
        int branchAt = -1;
        int branchCount = 0;
    };

    void walkStraight(Moves& out, int d, int owner) const;
    void walkDiagonal(Moves& out, int d, int owner) const;
    void walkHorse(Moves& out, int owner) const;
    void recordScans();
    Ray recordLine(int d) const;
    void appendRay(Moves& out, const Ray& ray, int owner) const;
    // The first piece on the ray's main part and, where the branch is reached, on the branch.
    void raySeen(const Ray& ray, const Piece*& main, const Piece*& branch) const;
    int countRay(const Ray& ray, int owner) const;
    // Knights, kings and pawns of another seat attacking this field (the part of isAttacked
    // that no line decides).
    bool isAttackedByStep(int owner) const;
    // True when the pawn on pawnNode counts this field among its captures (take) or, for
    // covered == true, among its blocked fields (unavailable), judged with this field occupied
    // by a piece of occupantOwner.
    bool pawnReaches(const BoardGraphNode* pawnNode, int occupantOwner, bool covered) const;

    // The members the scans read most come first.
    Piece* _piece = nullptr;
    int _numLinks;
    // The index of the neighbour in each direction, -1 when there is none.
    std::array<std::int8_t, MAX_LINKS> _linkAt{};
    // The graph's table of the piece on each field (by index) and of the fields themselves.
    Piece* const* _squares;
    BoardGraphNode* const* _fields;
    void* _preview = nullptr;
    Coordinates _coordinates;
    BoardGraph* _boardGraph;
    int _index;
    std::array<BoardGraphNode*, MAX_LINKS> _directions{};
    std::array<int, MAX_LINKS> _returnIndex{};
    std::bitset<96> _lineReach;
    std::array<Ray, 8> _rays;
    std::array<std::bitset<96>, 8> _rayReach;
    std::array<std::uint8_t, 16> _knightTargets{};
    // The knight's targets and the neighbours, as sets of field indices.
    std::bitset<96> _knightReach;
    std::bitset<96> _straightReach;
    std::bitset<96> _diagonalReach;
    std::bitset<96> _stepReach;
    int _knightCount = 0;
};
