#include "AI/AIAgent.h"

#include "game/Piece.h"
#include "game/dataStructures/Board.h"
#include "game/pieces/King.h"

#include <algorithm>
#include <limits>

AIAgent::AIAgent(Board& board, int position) : _board(board), _position(position) {}

std::vector<AIMove> AIAgent::calculateMoves(int position)
{
    _position = position;
    std::vector<AIMove> result;
    const std::vector<Piece*> pieces = _board.getPlayerPieces(position);
    for (Piece* piece : pieces) {
        const Moves legal = _board.getAvailableMoves(piece, true);
        for (const NodeList* list : {&legal.available, &legal.take}) {
            for (BoardGraphNode* target : *list) {
                if (!target) continue;
                result.emplace_back(piece, target, calculateMoveRating(piece, target));
            }
        }
    }
    std::stable_sort(result.begin(), result.end(), [](const AIMove& a, const AIMove& b) { return a.rating > b.rating; });
    if (result.empty()) {
        if (King* king = _board.king(position)) result.emplace_back(king, king->node(), -king->value());
    }
    return result;
}

double AIAgent::calculateMoveRating(Piece* piece, BoardGraphNode* node)
{
    if (!piece || !node) return -std::numeric_limits<double>::infinity();
    const int s = piece->owner();
    const int s1 = (s + 1) % 3;
    const int s2 = (s + 2) % 3;
    const double c = node->piece() ? node->piece()->value() : 0;

    if (!_board.playTrial(piece, node, node->piece())) return -std::numeric_limits<double>::infinity();

    const double d = playerDefenceRating(s, 0.8);
    const double a1 = playerAttackRating(s1, s);
    const double d1 = playerDefenceRating(s1, 0.3);
    const double a2 = playerAttackRating(s2, s);
    const double d2 = playerDefenceRating(s2, 0.5);

    const double e = std::clamp((d1 + d2) / 2, -2.0, 2.0);
    const double rating = c - (std::max(a1, a2) + 0.4 * std::min(a1, a2)) + d - e;

    _board.undoTrial();
    return rating;
}

double AIAgent::playerDefenceRating(int player, double balance)
{
    const std::vector<Piece*>& pieces = _board.getPlayerPieces(player);
    std::vector<double> ratings;
    ratings.reserve(pieces.size());
    for (Piece* p : pieces) ratings.push_back(pieceDefenceRating(p));
    return defenceFromRatings(ratings, balance);
}

double AIAgent::defenceFromRatings(const std::vector<double>& ratings, double balance)
{
    double sum = 0;
    for (double r : ratings) sum += r;
    // A seat left without pieces rates 0 rather than dividing by zero.
    const double average = ratings.empty() ? 0 : sum / static_cast<double>(ratings.size());

    double worst = 0;
    for (double r : ratings)
        if (r < worst) worst = r;

    double negatives = 0;
    for (double r : ratings)
        if (r < 0) negatives += r;
    if (negatives < 1.5 * worst) negatives = 1.5 * worst;

    return average * (1 - balance) + negatives * balance;
}

double AIAgent::pieceDefenceRating(Piece* piece)
{
    if (!piece || !piece->node()) return 0;
    const Moves attacks = piece->node()->getAttacks(piece->owner());
    std::vector<BoardGraphNode*> attackers(attacks.take.begin(), attacks.take.end());
    std::vector<BoardGraphNode*> defenders(attacks.unavailable.begin(), attacks.unavailable.end());
    auto ascending = [](const BoardGraphNode* a, const BoardGraphNode* b) { return sortByValueAscending(a, b) < 0; };
    std::stable_sort(attackers.begin(), attackers.end(), ascending);
    std::stable_sort(defenders.begin(), defenders.end(), ascending);

    const int numDefenders = static_cast<int>(defenders.size());
    const int numAttackers = static_cast<int>(attackers.size());
    double v = 0.2 * (numDefenders - numAttackers);
    if (v < 0) {
        v = v - piece->value();
        for (std::size_t n = 0; n < defenders.size(); ++n)
            v = v + (attackers[n]->piece()->value() - defenders[n]->piece()->value());
    }
    return v;
}

double AIAgent::playerAttackRating(int player, int attacksOnly)
{
    const std::vector<Piece*> pieces = _board.getPlayerPieces(player);
    std::vector<double> ratings;
    ratings.reserve(pieces.size());
    for (Piece* p : pieces) ratings.push_back(pieceAttackRating(p, attacksOnly));
    return attackFromRatings(ratings);
}

double AIAgent::attackFromRatings(const std::vector<double>& ratings)
{
    double sum = 0;
    for (double a : ratings) sum += a;
    double highest = 0;
    for (double a : ratings)
        if (a > highest) highest = a;
    const double average = ratings.empty() ? 0 : sum / static_cast<double>(ratings.size());
    return average * 0.2 + highest * 0.8;
}

double AIAgent::pieceAttackRating(Piece* piece, int attacksOnly)
{
    if (!piece) return 0;
    const Moves legal = _board.getAvailableMoves(piece, true);
    double rating = 0;
    for (BoardGraphNode* field : legal.take) {
        const Piece* target = field->piece();
        if (!target || target->owner() != attacksOnly) continue;
        if (target->value() > piece->value()) rating += target->value();
        else rating += 0.1;
    }
    return rating;
}

int AIAgent::sortByValueAscending(const BoardGraphNode* a, const BoardGraphNode* b)
{
    const double va = (a && a->piece()) ? a->piece()->value() : 0;
    const double vb = (b && b->piece()) ? b->piece()->value() : 0;
    if (va > vb) return 1;
    if (va < vb) return -1;
    return 0;
}
