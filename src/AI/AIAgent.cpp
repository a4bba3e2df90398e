/*
 * Rates the candidate moves of one seat on a three-seat board by playing each on the live board,
 * scoring the result and taking the move back. calculateMoves gathers the legal targets and asks
 * calculateMoveRating for each; that method combines the ratings of all three seats, which
 * defenceOf and attackOf fold out of one number per piece. The trials share the caller's board, so
 * a trial that playTrial accepts has to be matched by undoTrial before the next one starts.
 */
#include "AI/AIAgent.h"

#include "game/Piece.h"
#include "game/dataStructures/Board.h"
#include "game/pieces/King.h"

#include <algorithm>
#include <array>
#include <limits>

AIAgent::AIAgent(Board& board, int position) : _board(board), _position(position) {}

std::vector<AIMove> AIAgent::calculateMoves(int position)
{
    _position = position;
    std::vector<AIMove> result;
    // A copy: a trial promotion puts the pawn back at the end of the seat's list.
    const std::vector<Piece*> pieces = _board.getPlayerPieces(position);
    // The trials are taken back, so the seat's king state holds for every piece.
    Board::KingSafety safety;
    result.reserve(64);
    for (Piece* piece : pieces) {
        const Moves legal = _board.getAvailableMoves(piece, safety);
        // The available list is walked before the take list, and the stable sort below keeps that
        // order among equal ratings.
        for (const NodeList* list : {&legal.available, &legal.take}) {
            for (BoardGraphNode* target : *list) {
                if (!target)
                    continue;
                result.emplace_back(piece, target, calculateMoveRating(piece, target));
            }
        }
    }
    std::stable_sort(result.begin(), result.end(), [](const AIMove& a, const AIMove& b) { return a.rating > b.rating; });
    if (result.empty()) {
        // The pass is written as the king paired with the field it already stands on.
        if (King* king = _board.king(position))
            result.emplace_back(king, king->node(), -king->value());
    }
    return result;
}

double AIAgent::calculateMoveRating(Piece* piece, BoardGraphNode* node)
{
    if (!piece || !node)
        return -std::numeric_limits<double>::infinity();
    const int s = piece->owner();
    const int s1 = (s + 1) % 3;
    const int s2 = (s + 2) % 3;
    // Read before the trial, because afterwards the field holds the piece that moved there.
    const double c = node->piece() ? node->piece()->value() : 0;

    // A refused trial returns without undoTrial. Minus infinity sorts such a move behind those
    // with a finite rating.
    if (!_board.playTrial(piece, node, node->piece()))
        return -std::numeric_limits<double>::infinity();

    const double d = playerDefenceRating(s, 0.8);
    const double a1 = playerAttackRating(s1, s);
    const double d1 = playerDefenceRating(s1, 0.3);
    const double a2 = playerAttackRating(s2, s);
    const double d2 = playerDefenceRating(s2, 0.5);

    const double e = std::clamp((d1 + d2) / 2, -2.0, 2.0);
    // The stronger opponent's attack counts in full, the weaker one's at 0.4, and the opponents'
    // averaged defence is held within ±2. Example: c = 3, a1 = 2, a2 = 1, d = -1, d1 = -4, d2 = -2
    // gives e = -2 and 3 - 2.4 - 1 + 2 = 1.6.
    const double rating = c - (std::max(a1, a2) + 0.4 * std::min(a1, a2)) + d - e;

    _board.undoTrial();
    return rating;
}

namespace {

// The ratings of one seat's pieces, kept on the stack for the usual number of pieces.
class Ratings
{
public:
    // Up to 48 ratings stay in the array; 49 or more move to the vector. The array starts
    // uninitialised, so callers write each entry before reading it.
    explicit Ratings(std::size_t count)
    {
        if (count > INLINE)
            _more.resize(count);
    }
    double* data() { return _more.empty() ? _inline.data() : _more.data(); }

private:
    static constexpr std::size_t INLINE = 48;
    std::array<double, INLINE> _inline;
    std::vector<double> _more;
};

// Sorts the values ascending (a handful at most).
void sortAscending(double* values, std::size_t count)
{
    for (std::size_t n = 1; n < count; ++n) {
        const double v = values[n];
        std::size_t k = n;
        for (; k > 0 && values[k - 1] > v; --k)
            values[k] = values[k - 1];
        values[k] = v;
    }
}

} // namespace

double AIAgent::playerDefenceRating(int player, double balance)
{
    const std::vector<Piece*>& pieces = _board.getPlayerPieces(player);
    Ratings ratings(pieces.size());
    for (std::size_t n = 0; n < pieces.size(); ++n)
        ratings.data()[n] = pieceDefenceRating(pieces[n]);
    return defenceOf(std::span<const double>(ratings.data(), pieces.size()), balance);
}

double AIAgent::defenceFromRatings(const std::vector<double>& ratings, double balance)
{
    return defenceOf(std::span<const double>(ratings), balance);
}

// Blends the average with the sum of the negative ratings, which is limited to 1.5 times the worst
// one. Example: 1, -2, -3, 0 average -1; the negatives sum to -5 and are raised to -4.5; with
// balance 0.8 the result is -0.2 - 3.6 = -3.8.
double AIAgent::defenceOf(std::span<const double> ratings, double balance)
{
    double sum = 0;
    for (double r : ratings)
        sum += r;
    // A seat left without pieces rates 0 rather than dividing by zero.
    const double average = ratings.empty() ? 0 : sum / static_cast<double>(ratings.size());

    double worst = 0;
    for (double r : ratings)
        if (r < worst)
            worst = r;

    double negatives = 0;
    for (double r : ratings)
        if (r < 0)
            negatives += r;
    if (negatives < 1.5 * worst)
        negatives = 1.5 * worst;

    return average * (1 - balance) + negatives * balance;
}

double AIAgent::pieceDefenceRating(Piece* piece)
{
    if (!piece || !piece->node())
        return 0;
    NodeList attackers;
    NodeList defenders;
    piece->node()->collectAttacks(piece->owner(), attackers, defenders);

    const int numDefenders = static_cast<int>(defenders.size());
    const int numAttackers = static_cast<int>(attackers.size());
    double v = 0.2 * (numDefenders - numAttackers);
    // A negative value means more attackers than defenders, so attack[n] below exists for each
    // defender index n.
    if (v < 0) {
        // Only now are the exchanges needed: the cheapest attacker against the cheapest
        // defender, and so on.
        std::array<double, NodeList::CAPACITY> attack;
        std::array<double, NodeList::CAPACITY> cover;
        for (std::size_t n = 0; n < attackers.size(); ++n)
            attack[n] = attackers[n]->piece()->value();
        for (std::size_t n = 0; n < defenders.size(); ++n)
            cover[n] = defenders[n]->piece()->value();
        sortAscending(attack.data(), attackers.size());
        sortAscending(cover.data(), defenders.size());
        // Example: a piece worth 3 with attackers worth 1 and 5 and one defender worth 3 starts at
        // -0.2, drops to -3.2, and the exchange of 1 against 3 brings it to -5.2.
        v = v - piece->value();
        for (std::size_t n = 0; n < defenders.size(); ++n)
            v = v + (attack[n] - cover[n]);
    }
    return v;
}

double AIAgent::playerAttackRating(int player, int attacksOnly)
{
    const std::vector<Piece*>& pieces = _board.getPlayerPieces(player);
    Ratings ratings(pieces.size());
    // One king state serves the whole loop, which holds because the board does not change between
    // these pieces.
    Board::KingSafety safety;
    for (std::size_t n = 0; n < pieces.size(); ++n)
        ratings.data()[n] = attackRating(pieces[n], attacksOnly, safety);
    return attackOf(std::span<const double>(ratings.data(), pieces.size()));
}

double AIAgent::attackFromRatings(const std::vector<double>& ratings)
{
    return attackOf(std::span<const double>(ratings));
}

double AIAgent::attackOf(std::span<const double> ratings)
{
    double sum = 0;
    for (double a : ratings)
        sum += a;
    double highest = 0;
    for (double a : ratings)
        if (a > highest)
            highest = a;
    const double average = ratings.empty() ? 0 : sum / static_cast<double>(ratings.size());
    return average * 0.2 + highest * 0.8;
}

double AIAgent::pieceAttackRating(Piece* piece, int attacksOnly)
{
    Board::KingSafety safety;
    return attackRating(piece, attacksOnly, safety);
}

double AIAgent::attackRating(Piece* piece, int attacksOnly, Board::KingSafety& safety)
{
    if (!piece)
        return 0;
    NodeList takes;
    _board.appendLegalTakes(piece, takes, safety, attacksOnly);
    double rating = 0;
    for (BoardGraphNode* field : takes) {
        const Piece* target = field->piece();
        if (!target || target->owner() != attacksOnly)
            continue;
        // A target worth more than the taker adds its full value, the others a token 0.1. Example:
        // a piece worth 3 that can take a 9 and a 1 is rated 9.1.
        if (target->value() > piece->value())
            rating += target->value();
        else
            rating += 0.1;
    }
    return rating;
}

int AIAgent::sortByValueAscending(const BoardGraphNode* a, const BoardGraphNode* b)
{
    // A null or empty field counts as value 0, so it orders before a piece of positive value.
    const double va = (a && a->piece()) ? a->piece()->value() : 0;
    const double vb = (b && b->piece()) ? b->piece()->value() : 0;
    if (va > vb)
        return 1;
    if (va < vb)
        return -1;
    return 0;
}
