/*
 * Finds the moves, attacks and pins seen from one field of the linked board. Lines and knight
 * patterns are first traced over the links, and recordScans stores them as lists of field indices
 * and as bit sets. The append, count, take and attack methods then replay those lists against the
 * piece table shared with the graph, using the bit sets to skip lines that cannot matter. setPiece
 * keeps that table and the graph's sets in step with each field, so pieces have to come and go
 * through it. The links must be in place before recordScans runs, and recordScans must run on an
 * empty board before the replays can find anything.
 */
#include "game/dataStructures/BoardGraphNode.h"

#include "game/Piece.h"
#include "game/dataStructures/BoardGraph.h"
#include "game/dataStructures/HumanCoordinates.h"
#include "game/pieces/Pawn.h"

namespace {

using Kind = Piece::Kind;

// Empty: available; the mover's piece: unavailable; any other piece: take.
inline void classify(Moves& out, BoardGraphNode* field, const Piece* p, int owner)
{
    // The null test comes first because the other two cases read the owner. With owner 1, a piece
    // of seat 1 goes to unavailable and one of seat 0 or 2 to take.
    if (!p)
        out.available.push_back(field);
    else if (p->owner() == owner)
        out.unavailable.push_back(field);
    else
        out.take.push_back(field);
}
// For the walks, which hold fields rather than table entries; field must not be null.
inline void classify(Moves& out, BoardGraphNode* field, int owner)
{
    classify(out, field, field->piece(), owner);
}

inline bool holds(const BoardGraphNode* field, Kind a, Kind b)
{
    const Piece* p = field->piece();
    return p && (p->kind() == a || p->kind() == b);
}

} // namespace

// Makes a field with links 0 to 7. A centre field is made through the protected constructor with
// 10 links, which is what isCenter tests.
BoardGraphNode::BoardGraphNode(const Coordinates& coordinates, BoardGraph* boardGraph)
    : BoardGraphNode(coordinates, boardGraph, 8)
{
}

// The table pointers are taken from the parameter, not from _boardGraph, because members are
// initialised in declaration order and _boardGraph comes later. They point into the graph's own
// arrays, so the field must not outlive its graph. As an example of the index, k = 2, i = 1, j = 3
// gives 32 + 4 + 3 = 39.
BoardGraphNode::BoardGraphNode(const Coordinates& coordinates, BoardGraph* boardGraph, int numLinks)
    : _numLinks(numLinks), _squares(boardGraph->_squares.data()), _fields(boardGraph->_fields.data()),
      _coordinates(coordinates), _boardGraph(boardGraph), _index(coordinates.k * 16 + coordinates.i * 4 + coordinates.j)
{
    // Zero is a real direction and a real field index, so a missing link needs -1.
    _returnIndex.fill(-1);
    _linkAt.fill(-1);
}

void BoardGraphNode::setPiece(Piece* piece)
{
    // The graph's tables follow: the piece on each field, the fields of each kind and seat.
    const auto field = static_cast<std::size_t>(_index);
    // The old bit is cleared before the new one is set. In the other order, replacing a piece by
    // one of the same kind and seat, or setting the same piece again, would leave the bit off. The
    // bit is found from the piece's present kind and owner, so neither may change while the piece
    // stands here, or a stale bit stays behind.
    if (_piece && _piece->owner() >= 0 && _piece->owner() < 3)
        _boardGraph->_byKind[static_cast<std::size_t>(_piece->kind())][static_cast<std::size_t>(_piece->owner())][field] =
            false;
    // A piece whose owner lies outside 0 to 2 gets no bit, yet it still enters the piece table
    // below and blocks lines.
    if (piece && piece->owner() >= 0 && piece->owner() < 3)
        _boardGraph->_byKind[static_cast<std::size_t>(piece->kind())][static_cast<std::size_t>(piece->owner())][field] =
            true;
    _piece = piece;
    _boardGraph->_squares[field] = piece;
    if (piece)
        piece->setNode(this);
}

// Gives the lowest direction when a neighbour is linked more than once. Null gives -1 even though
// missing links are stored as null, thanks to the extra test of node.
int BoardGraphNode::linkIndexOf(const BoardGraphNode* node) const
{
    for (int d = 0; d < _numLinks; ++d)
        if (_directions[static_cast<std::size_t>(d)] == node && node)
            return d;
    return -1;
}

std::string BoardGraphNode::humanCoordinatesString() const
{
    return _coordinates.getHumanCoordinats().toString();
}

std::string BoardGraphNode::toString() const
{
    return " Node( " + humanCoordinatesString() + " , " + (_piece ? _piece->toString() : std::string("null")) + " ) ";
}

Moves BoardGraphNode::getMovesOn(int d, int owner) const
{
    Moves result;
    appendMovesOn(result, d, owner);
    return result;
}

Moves BoardGraphNode::getMovesHorse(int owner) const
{
    Moves result;
    appendMovesHorse(result, owner);
    return result;
}

Moves BoardGraphNode::getMovesKing(int owner) const
{
    Moves result;
    appendMovesKing(result, owner);
    return result;
}

// Follows the links themselves, so it gives a result even before recordScans has run. A direction
// outside 0 to 7 gives an empty result.
Moves BoardGraphNode::walkMovesOn(int d, int owner) const
{
    Moves result;
    if (d < 0 || d > 7)
        return result;
    if (d % 2 == 0)
        walkStraight(result, d, owner);
    else
        walkDiagonal(result, d, owner);
    return result;
}

Moves BoardGraphNode::walkMovesHorse(int owner) const
{
    Moves result;
    walkHorse(result, owner);
    return result;
}

void BoardGraphNode::appendMovesOn(Moves& out, int d, int owner) const
{
    if (d < 0 || d > 7)
        return;
    appendRay(out, _rays[static_cast<std::size_t>(d)], owner);
}

// Replays a recorded line: empty fields are available up to the first piece, which is classified
// and ends that part. The main part and the branch are blocked independently of each other.
void BoardGraphNode::appendRay(Moves& out, const Ray& ray, int owner) const
{
    // Starts at mainCount so that a line without any piece counts as having passed the centre.
    int stop = ray.mainCount;
    for (int n = 0; n < ray.mainCount; ++n) {
        const std::uint8_t f = ray.main[static_cast<std::size_t>(n)];
        const Piece* p = _squares[f];
        if (!p) {
            out.available.push_back(_fields[f]);
            continue;
        }
        classify(out, _fields[f], p, owner);
        stop = n;
        break;
    }
    // With branchAt 3, a piece at index 2 hides the branch, while one at index 3 blocks the main
    // part but still leaves the branch open.
    if (ray.branchAt < 0 || stop < ray.branchAt)
        return;
    for (int n = 0; n < ray.branchCount; ++n) {
        const std::uint8_t f = ray.branch[static_cast<std::size_t>(n)];
        const Piece* p = _squares[f];
        if (!p) {
            out.available.push_back(_fields[f]);
            continue;
        }
        classify(out, _fields[f], p, owner);
        break;
    }
}

int BoardGraphNode::countMovesOn(int d, int owner) const
{
    if (d < 0 || d > 7)
        return 0;
    return countRay(_rays[static_cast<std::size_t>(d)], owner);
}

// Bit d stands for direction d, so 0x55 counts the four straight lines and 0xAA the four
// diagonals. Bits from 8 up are ignored.
int BoardGraphNode::countMovesOnLines(unsigned directionMask, int owner) const
{
    int count = 0;
    for (int d = 0; d < 8; ++d)
        if (directionMask & (1u << d))
            count += countRay(_rays[static_cast<std::size_t>(d)], owner);
    return count;
}

// Counts what appendRay would put in available and take. With branchAt 3, another seat's piece at
// main index 4 and an own piece at branch index 1, the result is 4 + 1 on the main part plus 1 on
// the branch, 6 in all.
int BoardGraphNode::countRay(const Ray& ray, int owner) const
{
    Piece* const* squares = _squares;
    int n = 0;
    // After this loop n is both the number of empty fields and the index of the first piece, or
    // mainCount when there is none.
    while (n < ray.mainCount && !squares[ray.main[static_cast<std::size_t>(n)]])
        ++n;
    int count = n;
    if (n < ray.mainCount && squares[ray.main[static_cast<std::size_t>(n)]]->owner() != owner)
        ++count;
    if (ray.branchAt < 0 || n < ray.branchAt)
        return count;
    int b = 0;
    while (b < ray.branchCount && !squares[ray.branch[static_cast<std::size_t>(b)]])
        ++b;
    count += b;
    if (b < ray.branchCount && squares[ray.branch[static_cast<std::size_t>(b)]]->owner() != owner)
        ++count;
    return count;
}

// Own pieces are the one case left out, so the count equals available plus take of
// appendMovesHorse.
int BoardGraphNode::countMovesHorse(int owner) const
{
    int count = 0;
    for (int n = 0; n < _knightCount; ++n) {
        const Piece* p = _squares[_knightTargets[static_cast<std::size_t>(n)]];
        if (!p || p->owner() != owner)
            ++count;
    }
    return count;
}

void BoardGraphNode::firstFieldsOnLine(int d, BoardGraphNode*& main, BoardGraphNode*& branch) const
{
    const Ray& ray = _rays[static_cast<std::size_t>(d & 7)];
    main = nullptr;
    branch = nullptr;
    int stop = ray.mainCount;
    for (int n = 0; n < ray.mainCount; ++n) {
        const std::uint8_t f = ray.main[static_cast<std::size_t>(n)];
        if (_squares[f]) {
            main = _fields[f];
            stop = n;
            break;
        }
    }
    if (ray.branchAt < 0 || stop < ray.branchAt)
        return;
    for (int n = 0; n < ray.branchCount; ++n) {
        const std::uint8_t f = ray.branch[static_cast<std::size_t>(n)];
        if (_squares[f]) {
            branch = _fields[f];
            return;
        }
    }
}

// The pieces can be read without a null test because firstFieldsOnLine returns occupied fields or
// null. That holds as long as _piece and the shared table agree, which setPiece sees to.
void BoardGraphNode::appendTakesOn(NodeList& out, int d, int owner) const
{
    if (d < 0 || d > 7)
        return;
    BoardGraphNode* main;
    BoardGraphNode* branch;
    firstFieldsOnLine(d, main, branch);
    if (main && main->_piece->owner() != owner)
        out.push_back(main);
    if (branch && branch->_piece->owner() != owner)
        out.push_back(branch);
}

void BoardGraphNode::appendTakesHorse(NodeList& out, int owner) const
{
    for (int n = 0; n < _knightCount; ++n) {
        const std::uint8_t f = _knightTargets[static_cast<std::size_t>(n)];
        if (_squares[f] && _squares[f]->owner() != owner)
            out.push_back(_fields[f]);
    }
}

// Runs to _numLinks rather than 8, so a centre field also looks across links 8 and 9.
void BoardGraphNode::appendTakesKing(NodeList& out, int owner) const
{
    for (int d = 0; d < _numLinks; ++d) {
        const int f = _linkAt[static_cast<std::size_t>(d)];
        if (f >= 0 && _squares[f] && _squares[f]->owner() != owner)
            out.push_back(_fields[f]);
    }
}

// The same search as firstFieldsOnLine, but it hands back the pieces, so the attack tests need not
// touch the fields they stand on.
void BoardGraphNode::raySeen(const Ray& ray, const Piece*& main, const Piece*& branch) const
{
    main = nullptr;
    branch = nullptr;
    int stop = ray.mainCount;
    for (int n = 0; n < ray.mainCount; ++n) {
        if (const Piece* p = _squares[ray.main[static_cast<std::size_t>(n)]]) {
            main = p;
            stop = n;
            break;
        }
    }
    if (ray.branchAt < 0 || stop < ray.branchAt)
        return;
    for (int n = 0; n < ray.branchCount; ++n) {
        if (const Piece* p = _squares[ray.branch[static_cast<std::size_t>(n)]]) {
            branch = p;
            return;
        }
    }
}

// Traces a line over the links without looking at any piece, so the record holds its full length.
// Main and branch are kept apart because a piece can block one and leave the other open.
BoardGraphNode::Ray BoardGraphNode::recordLine(int d) const
{
    Ray ray;
    auto push = [](std::array<std::uint8_t, Ray::CAPACITY>& list, int& count, const BoardGraphNode* f) {
        // The limit also stops a chain of links that runs in a circle, since the walk below ends
        // at a missing link and nowhere else. An index of at most 95 fits the byte it is stored
        // in.
        if (count >= Ray::CAPACITY)
            throw std::length_error("BoardGraphNode > recordLine > line too long");
        list[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(f->index());
    };
    const bool straight = d % 2 == 0;
    // Direction numbers can change from one field to the next, so the way ahead is the opposite of
    // the link leading back: return index 6 gives (6 + 4) % 8 = 2. On a diagonal a return index of
    // 9 goes on in direction 1, where the formula would give 5.
    auto onward = [straight](const BoardGraphNode* previous, int dir) {
        const int r = previous->returnIndex(dir);
        return (!straight && r == 9) ? 1 : (r + 4) % 8;
    };
    const BoardGraphNode* previous = this;
    BoardGraphNode* current = direction(d);
    const BoardGraphNode* branchFrom = nullptr;
    while (current) {
        // branchAt is taken before the push, so it is the index of the second centre field. For a
        // line that starts on the first centre field it is 0, and its branch is then reached on
        // every position.
        if (previous->isCenter() && current->isCenter()) {
            branchFrom = previous;
            ray.branchAt = ray.mainCount;
        }
        push(ray.main, ray.mainCount, current);
        d = onward(previous, d);
        previous = current;
        current = previous->direction(d);
    }
    if (!branchFrom)
        return ray;
    // The branch leaves from the first of the two centre fields, over link 8 on a straight line
    // and link 9 on a diagonal. Where that link is missing, branchAt goes back to -1 so that the
    // scans ignore the crossing.
    BoardGraphNode* opposite = branchFrom->direction(straight ? 8 : 9);
    if (!opposite) {
        ray.branchAt = -1;
        return ray;
    }
    // A diagonal branch takes its direction from the link just crossed. A straight one keeps the
    // direction in which the main part ended.
    if (!straight)
        d = (branchFrom->returnIndex(9) + 4) % 8;
    push(ray.branch, ray.branchCount, opposite);
    previous = opposite;
    current = opposite->direction(d);
    while (current) {
        push(ray.branch, ray.branchCount, current);
        d = onward(previous, d);
        previous = current;
        current = previous->direction(d);
    }
    return ray;
}

// Fills the records and sets that the scans rely on. The reach sets gain bits and are not cleared
// here, so it belongs to a newly linked field.
void BoardGraphNode::recordScans()
{
    for (int d = 0; d < 8; ++d) {
        Ray& ray = _rays[static_cast<std::size_t>(d)];
        ray = recordLine(d);
        auto& reach = _rayReach[static_cast<std::size_t>(d)];
        for (int n = 0; n < ray.mainCount; ++n)
            reach.set(ray.main[static_cast<std::size_t>(n)]);
        for (int n = 0; n < ray.branchCount; ++n)
            reach.set(ray.branch[static_cast<std::size_t>(n)]);
        _lineReach |= reach;
        (d % 2 == 0 ? _straightReach : _diagonalReach) |= reach;
    }
    // On an empty board every target lands in available, whatever owner is passed. A piece
    // standing on a target now would drop that field from the knight's record for good.
    Moves knight;
    walkHorse(knight, 0);
    _knightCount = 0;
    for (BoardGraphNode* f : knight.available) {
        _knightTargets[static_cast<std::size_t>(_knightCount++)] = static_cast<std::uint8_t>(f->index());
        _knightReach.set(static_cast<std::size_t>(f->index()));
    }
    // Takes in links 8 and 9 of a centre field, so the set matches the steps of appendMovesKing.
    for (int d = 0; d < _numLinks; ++d)
        if (_linkAt[static_cast<std::size_t>(d)] >= 0)
            _stepReach.set(static_cast<std::size_t>(_linkAt[static_cast<std::size_t>(d)]));
}

// Walks the main part up to its first piece, then the branch if the centre was crossed on the way.
// The crossing is noted before the piece test, so a piece on the second centre field does not hide
// the branch.
void BoardGraphNode::walkStraight(Moves& out, int d, int owner) const
{
    const BoardGraphNode* previous = this;
    BoardGraphNode* current = direction(d);
    const BoardGraphNode* branch = nullptr;
    while (current) {
        const bool centres = previous->isCenter() && current->isCenter();
        if (centres)
            branch = previous;
        const int back = previous->returnIndex(d);
        if (!current->piece()) {
            out.available.push_back(current);
            d = (back + 4) % 8;
            previous = current;
            current = previous->direction(d);
            continue;
        }
        classify(out, current, owner);
        // Blocked on the crossing step itself, d still counts in the numbering of the field
        // before. It is turned here because the branch goes on from the opposite field in this
        // direction.
        if (centres)
            d = (back + 4) % 8;
        break;
    }
    if (!branch)
        return;
    BoardGraphNode* opposite = branch->direction(8);
    if (!opposite)
        return;
    if (opposite->piece()) {
        classify(out, opposite, owner);
        return;
    }
    out.available.push_back(opposite);
    previous = opposite;
    current = opposite->direction(d);
    while (current) {
        const int back = previous->returnIndex(d);
        if (current->piece()) {
            classify(out, current, owner);
            break;
        }
        out.available.push_back(current);
        d = (back + 4) % 8;
        previous = current;
        current = previous->direction(d);
    }
}

// Works like walkStraight, but crosses by link 9 and works out the branch's direction afresh, so d
// needs no correction when the main part is blocked at the centre.
void BoardGraphNode::walkDiagonal(Moves& out, int d, int owner) const
{
    const BoardGraphNode* previous = this;
    BoardGraphNode* current = direction(d);
    const BoardGraphNode* branch = nullptr;
    // Shared by the main part and the branch. It captures d, previous and current by reference, so
    // these must be set before each call.
    auto walk = [&]() {
        while (current) {
            if (previous->isCenter() && current->isCenter())
                branch = previous;
            if (current->piece()) {
                classify(out, current, owner);
                break;
            }
            out.available.push_back(current);
            const int r = previous->returnIndex(d);
            d = r == 9 ? 1 : (r + 4) % 8;
            previous = current;
            current = previous->direction(d);
        }
    };
    walk();
    if (!branch)
        return;
    const BoardGraphNode* from = branch;
    BoardGraphNode* opposite = from->direction(9);
    if (!opposite)
        return;
    if (opposite->piece()) {
        classify(out, opposite, owner);
        return;
    }
    out.available.push_back(opposite);
    // The branch starts in the direction opposite to the link that leads back from the far centre
    // field: a return index of 3 gives 7.
    d = (from->returnIndex(9) + 4) % 8;
    previous = opposite;
    current = opposite->direction(d);
    branch = nullptr;
    walk();
}

void BoardGraphNode::appendMovesHorse(Moves& out, int owner) const
{
    for (int n = 0; n < _knightCount; ++n) {
        const std::uint8_t f = _knightTargets[static_cast<std::size_t>(n)];
        classify(out, _fields[f], _squares[f], owner);
    }
}

// Finds each target as two straight steps and a turn to either side, with extra targets around the
// centre. The order found is the order recorded, and so the order in which the replays list them.
void BoardGraphNode::walkHorse(Moves& out, int owner) const
{
    // Four directions with up to 3 targets each and 2 more at the centre make at most 14, which
    // fits here and in _knightTargets.
    BoardGraphNode* found[16];
    int count = 0;
    const bool centre = isCenter();
    for (int d = 0; d < 8; d += 2) {
        BoardGraphNode* slot[3] = {nullptr, nullptr, nullptr};
        if (centre && d == 0) {
            BoardGraphNode* opposite = direction(8);
            slot[2] = opposite ? opposite->direction(1) : nullptr;
        }
        BoardGraphNode* a = direction(d);
        // Without a neighbour returnIndex gives -1 and this value means nothing, but then a is
        // null and it goes unused.
        const int onward = (returnIndex(d) + 4) % 8;
        BoardGraphNode* b = a ? a->direction(onward) : nullptr;
        if (b) {
            // r is the way back from b to a in the numbering of b, so r + 2 and r + 6 are the two
            // turns: r = 4 gives directions 6 and 2.
            const int r = a->returnIndex(onward);
            slot[0] = b->direction((r + 2) % 8);
            slot[1] = b->direction((r + 6) % 8);
            // When the two steps cross between centre fields, the opposite centre field of b is a
            // third way to finish the jump.
            if (a->isCenter() && b->isCenter())
                slot[2] = b->direction(8);
        }
        for (BoardGraphNode* s : slot)
            if (s)
                found[count++] = s;
    }
    // From a centre field the jump can also begin across link 8 and end diagonally. Direction 1
    // was tried in the first round above, and 3 and 7 follow here.
    if (centre) {
        BoardGraphNode* opposite = direction(8);
        if (opposite) {
            if (BoardGraphNode* s = opposite->direction(3))
                found[count++] = s;
            if (BoardGraphNode* s = opposite->direction(7))
                found[count++] = s;
        }
    }
    for (int n = 0; n < count; ++n)
        classify(out, found[n], owner);
}

// Gives one entry per existing link. Attacks on the target are not looked at, so a king may find
// attacked fields in available.
void BoardGraphNode::appendMovesKing(Moves& out, int owner) const
{
    for (int d = 0; d < _numLinks; ++d) {
        const int f = _linkAt[static_cast<std::size_t>(d)];
        if (f >= 0)
            classify(out, _fields[f], _squares[f], owner);
    }
}

bool BoardGraphNode::pawnReaches(const BoardGraphNode* pawnNode, int occupantOwner, bool covered) const
{
    // The cast is unchecked, so callers must first make sure that a pawn stands on pawnNode.
    const auto* pawn = static_cast<const Pawn*>(pawnNode->piece());
    const int d = pawn->movementDirection();
    // The diagonals on both sides of the pawn's direction: d = 0 gives 1 and 7. A missing
    // neighbour is null and cannot equal this field.
    const bool side = this == pawnNode->direction((d + 1) % 8) || this == pawnNode->direction((d + 7) % 8);
    const bool ownHalfCentre = pawnNode->isCenter() && (d == 4 || d == 6);
    // At a centre field, a pawn moving in direction 4 or 6 also captures across link 9 and steps
    // across link 8.
    if (!covered) {
        return occupantOwner != pawn->owner() && (side || (ownHalfCentre && this == pawnNode->direction(9)));
    }
    const BoardGraphNode* forward = pawnNode->direction(d);
    if (this == forward)
        return true;
    // The double step is open to an unmoved pawn and needs the field between to be empty, since a
    // piece there would already stop the first step.
    if (pawn->moved() == 0 && forward && !forward->piece() && this == forward->direction(d))
        return true;
    if (side && occupantOwner == pawn->owner())
        return true;
    return ownHalfCentre && this == pawnNode->direction(8);
}

bool BoardGraphNode::isAttacked(int owner) const
{
    // Knights, kings and pawns first (the cheaper tests), then straight lines and diagonals,
    // each only where a rook, bishop or queen of another seat stands within the line's reach.
    if (isAttackedByStep(owner))
        return true;
    const std::bitset<96> straight = _boardGraph->enemySliders(owner, false);
    const std::bitset<96> diagonal = _boardGraph->enemySliders(owner, true);
    // Leaves early when no slider of another seat is on the board. A queen is in both sets, so it
    // keeps both line loops going.
    if (straight.none() && diagonal.none())
        return false;
    auto lineAttacker = [owner](const Piece* p, Kind a) {
        return p && p->owner() != owner && (p->kind() == a || p->kind() == Kind::Queen);
    };
    for (int d = 0; d < 8; d += 2) {
        // The reach is that of an empty board, so an overlap means that an attack is possible. The
        // scan below decides whether something stands in between.
        if ((_rayReach[static_cast<std::size_t>(d)] & straight).none())
            continue;
        const Piece* main;
        const Piece* branch;
        raySeen(_rays[static_cast<std::size_t>(d)], main, branch);
        if (lineAttacker(main, Kind::Rook) || lineAttacker(branch, Kind::Rook))
            return true;
    }
    for (int d = 1; d < 8; d += 2) {
        if ((_rayReach[static_cast<std::size_t>(d)] & diagonal).none())
            continue;
        const Piece* main;
        const Piece* branch;
        raySeen(_rays[static_cast<std::size_t>(d)], main, branch);
        if (lineAttacker(main, Kind::Bishop) || lineAttacker(branch, Kind::Bishop))
            return true;
    }
    return false;
}

// Knights and kings are decided by the sets alone. This relies on jumps and links being mutual: a
// knight on one of this field's targets can jump back here.
bool BoardGraphNode::isAttackedByStep(int owner) const
{
    if ((_knightReach & _boardGraph->enemies(owner, Kind::Knight)).any())
        return true;
    if ((_stepReach & _boardGraph->enemies(owner, Kind::King)).any())
        return true;
    if ((_stepReach & _boardGraph->enemies(owner, Kind::Pawn)).none())
        return false;
    // An empty field is judged as if a piece of owner stood on it. If a piece of the pawn's own
    // seat stands here, the pawn does not attack it: with occupant 1, pawns of seat 1 are passed
    // over.
    const int occupant = _piece ? _piece->owner() : owner;
    // Pawns capture across diagonal links, so the even ones are left out. Direction 9 exists on
    // centre fields, and elsewhere the loop ends before it.
    for (int d : {1, 3, 5, 7, 9}) {
        if (d >= _numLinks)
            break;
        const int f = _linkAt[static_cast<std::size_t>(d)];
        const Piece* p = f >= 0 ? _squares[f] : nullptr;
        if (!p || p->kind() != Kind::Pawn || p->owner() == owner)
            continue;
        if (pawnReaches(_fields[f], occupant, false))
            return true;
    }
    return false;
}

// Works in two passes: the first looks for an attack and notes where each line meets its first
// piece, and the second looks behind those pieces for pins. On a true result pinCount is 0 and
// pins is untouched.
bool BoardGraphNode::kingSafety(int owner, std::array<Pin, 16>& pins, int& pinCount) const
{
    pinCount = 0;
    // Lines within whose reach no rook, bishop or queen of another seat stands neither attack
    // nor pin: they are left out (bit d of open set for the others).
    const std::bitset<96> straight = _boardGraph->enemySliders(owner, false);
    const std::bitset<96> diagonal = _boardGraph->enemySliders(owner, true);
    unsigned open = 0;
    for (int d = 0; d < 8; ++d)
        if ((_rayReach[static_cast<std::size_t>(d)] & (d % 2 == 0 ? straight : diagonal)).any())
            open |= 1u << d;
    // Per line: the index of the first piece on the main part (mainCount when none) and on the
    // branch (-1 when the branch is not reached, branchCount when it holds none).
    std::array<int, 8> mainAt{};
    std::array<int, 8> branchAt{};
    Piece* const* squares = _squares;
    auto firstFrom = [squares](const std::array<std::uint8_t, Ray::CAPACITY>& list, int count, int from) {
        int n = from;
        while (n < count && !squares[list[static_cast<std::size_t>(n)]])
            ++n;
        return n;
    };
    auto at = [squares](const std::array<std::uint8_t, Ray::CAPACITY>& list, int n) {
        return squares[list[static_cast<std::size_t>(n)]];
    };
    for (int d = 0; d < 8; ++d) {
        if (!(open & (1u << d)))
            continue;
        const Ray& ray = _rays[static_cast<std::size_t>(d)];
        const Kind slider = d % 2 == 0 ? Kind::Rook : Kind::Bishop;
        auto attacker = [owner, slider](const Piece* p) {
            return p->owner() != owner && (p->kind() == slider || p->kind() == Kind::Queen);
        };
        const int m = firstFrom(ray.main, ray.mainCount, 0);
        mainAt[static_cast<std::size_t>(d)] = m;
        if (m < ray.mainCount && attacker(at(ray.main, m)))
            return true;
        int b = -1;
        // With no piece on the main part m equals mainCount, which is past branchAt, so a free
        // line reaches the branch too.
        if (ray.branchAt >= 0 && m >= ray.branchAt) {
            b = firstFrom(ray.branch, ray.branchCount, 0);
            if (b < ray.branchCount && attacker(at(ray.branch, b)))
                return true;
        }
        branchAt[static_cast<std::size_t>(d)] = b;
    }
    // Must come before the pin search, because the result promises pins only for a king that is
    // not attacked.
    if (isAttackedByStep(owner))
        return true;

    auto pin = [&pins, &pinCount](BoardGraphNode* field, int d) {
        for (int n = 0; n < pinCount; ++n) {
            if (pins[static_cast<std::size_t>(n)].field == field) {
                pins[static_cast<std::size_t>(n)].lines |= 1u << d;
                return;
            }
        }
        pins[static_cast<std::size_t>(pinCount++)] = Pin{field, 1u << d};
    };
    for (int d = 0; d < 8; ++d) {
        if (!(open & (1u << d)))
            continue;
        const Ray& ray = _rays[static_cast<std::size_t>(d)];
        const Kind slider = d % 2 == 0 ? Kind::Rook : Kind::Bishop;
        auto attacker = [owner, slider](const Piece* p) {
            return p->owner() != owner && (p->kind() == slider || p->kind() == Kind::Queen);
        };
        const int m = mainAt[static_cast<std::size_t>(d)];
        if (m < ray.mainCount) {
            BoardGraphNode* field = _fields[ray.main[static_cast<std::size_t>(m)]];
            // The test against this keeps the king from being pinned to itself should a line lead
            // back to its own field.
            if (field->_piece->owner() == owner && field != this) {
                // Without it: the next piece on the main part, and the branch when the main
                // part now gets as far as the branch (it did not before when the piece stands
                // ahead of it; when it stands beyond, the branch's first piece is no attacker).
                const int next = firstFrom(ray.main, ray.mainCount, m + 1);
                bool exposed = next < ray.mainCount && attacker(at(ray.main, next));
                // With branchAt 3, an own piece at index 1 and the next one at 4, removing the
                // first opens the branch, because 1 < 3 <= 4. An attacker at the head of the
                // branch then makes the piece pinned.
                if (!exposed && ray.branchAt >= 0 && m < ray.branchAt && next >= ray.branchAt) {
                    const int b = firstFrom(ray.branch, ray.branchCount, 0);
                    exposed = b < ray.branchCount && attacker(at(ray.branch, b));
                }
                if (exposed)
                    pin(field, d);
            }
        }
        const int b = branchAt[static_cast<std::size_t>(d)];
        // Taking a piece off the branch changes nothing on the main part, so the search goes on
        // along the branch alone.
        if (b >= 0 && b < ray.branchCount) {
            BoardGraphNode* field = _fields[ray.branch[static_cast<std::size_t>(b)]];
            if (field->_piece->owner() == owner && field != this) {
                const int next = firstFrom(ray.branch, ray.branchCount, b + 1);
                if (next < ray.branchCount && attacker(at(ray.branch, next)))
                    pin(field, d);
            }
        }
    }
    return false;
}

// Uses the same bit for each direction as Pin::lines, so such a value can be passed as the mask.
// It judges the board as it stands at the call and ignores knights, kings and pawns.
bool BoardGraphNode::isAttackedAlong(unsigned directionMask, int owner) const
{
    const std::bitset<96> straight = _boardGraph->enemySliders(owner, false);
    const std::bitset<96> diagonal = _boardGraph->enemySliders(owner, true);
    for (int d = 0; d < 8; ++d) {
        if (!(directionMask & (1u << d)))
            continue;
        if ((_rayReach[static_cast<std::size_t>(d)] & (d % 2 == 0 ? straight : diagonal)).none())
            continue;
        const Piece* main;
        const Piece* branch;
        raySeen(_rays[static_cast<std::size_t>(d)], main, branch);
        const Kind slider = d % 2 == 0 ? Kind::Rook : Kind::Bishop;
        for (const Piece* p : {main, branch}) {
            if (p && p->owner() != owner && (p->kind() == slider || p->kind() == Kind::Queen))
                return true;
        }
    }
    return false;
}

// available stays empty, as collectAttacks fills the two other lists.
Moves BoardGraphNode::getAttacks(int owner) const
{
    Moves result;
    collectAttacks(owner, result.take, result.unavailable);
    return result;
}

void BoardGraphNode::collectAttacks(int owner, NodeList& take, NodeList& cover) const
{
    // In the order of the scans: knights, straight lines, diagonals (each line's main part
    // before its branch), kings, pawns. A part is skipped where no piece of its kinds stands
    // within its reach.
    const BoardGraph& graph = *_boardGraph;
    // Takes the knights of every seat, since those of owner are wanted for cover. When none is in
    // reach the flag ends the loop before its first round.
    const bool knights = (_knightReach & graph.all(Kind::Knight)).any();
    for (int n = 0; knights && n < _knightCount; ++n) {
        const std::uint8_t f = _knightTargets[static_cast<std::size_t>(n)];
        const Piece* p = _squares[f];
        if (!p || p->kind() != Kind::Knight)
            continue;
        (p->owner() == owner ? cover : take).push_back(_fields[f]);
    }
    const std::bitset<96> queens = graph.all(Kind::Queen);
    // Pass 0 takes rooks on directions 0, 2, 4 and 6, and pass 1 takes bishops on 1, 3, 5 and 7.
    // Queens count in both.
    for (int pass = 0; pass < 2; ++pass) {
        const Kind slider = pass == 0 ? Kind::Rook : Kind::Bishop;
        const std::bitset<96> sliders = queens | graph.all(slider);
        for (int d = pass; d < 8; d += 2) {
            if ((_rayReach[static_cast<std::size_t>(d)] & sliders).none())
                continue;
            BoardGraphNode* seen[2];
            firstFieldsOnLine(d, seen[0], seen[1]);
            for (BoardGraphNode* f : seen) {
                if (!f)
                    continue;
                const Piece* p = f->_piece;
                // The first piece of each part hides whatever is behind it, so a rook standing
                // behind another piece is not listed.
                if (p->kind() != slider && p->kind() != Kind::Queen)
                    continue;
                (p->owner() == owner ? cover : take).push_back(f);
            }
        }
    }
    const bool kings = (_stepReach & graph.all(Kind::King)).any();
    for (int d = 0; kings && d < _numLinks; ++d) {
        const int f = _linkAt[static_cast<std::size_t>(d)];
        const Piece* p = f >= 0 ? _squares[f] : nullptr;
        if (!p || p->kind() != Kind::King)
            continue;
        (p->owner() == owner ? cover : take).push_back(_fields[f]);
    }
    if ((_stepReach & graph.all(Kind::Pawn)).none())
        return;
    // Decides which pawns count. With a piece of another seat here, a pawn of owner that could
    // capture it is not listed as cover for that reason, while on an empty field the same pawn is.
    const int occupant = _piece ? _piece->owner() : owner;
    for (int d : {1, 3, 5, 7, 9}) {
        BoardGraphNode* f = direction(d);
        if (!f || !f->piece() || f->piece()->kind() != Kind::Pawn)
            continue;
        // Pawns of other seats are asked about captures and those of owner about blocked fields,
        // so each pawn can enter just the list that suits its side.
        if (f->piece()->owner() != owner) {
            if (pawnReaches(f, occupant, false))
                take.push_back(f);
        } else if (pawnReaches(f, occupant, true)) {
            cover.push_back(f);
        }
    }
}
