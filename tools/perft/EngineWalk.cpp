/*
 * Plays moves written as text, counts the positions below a position, and plays random or
 * agent-chosen games on a Board. Real moves go through doAutomaticAction and stay on the board,
 * while counting plays each move as a trial and takes it back. After a move, applyPasses skips
 * seats that cannot move; a count must undo these passes before it undoes the trial. When two
 * plies are left, target counts taken once before the moves serve all the replies.
 */
#include "EngineWalk.h"

#include "game/Piece.h"
#include "game/dataStructures/HumanCoordinates.h"
#include "game/pieces/King.h"

#include <algorithm>
#include <array>
#include <span>

namespace EngineWalk {

std::string moveName(const BoardGraphNode* from, const BoardGraphNode* to)
{
    return (from ? from->humanCoordinatesString() : std::string("?")) + "-"
           + (to ? to->humanCoordinatesString() : std::string("?"));
}

// Passes for seats without a legal move and returns how many passes were made, so that callers can
// undo or list them. The limit of three, one per seat, ends the loop when nobody can move.
int applyPasses(Board& board)
{
    int passes = 0;
    while (passes < 3) {
        const int seat = board.playerToMove();
        King* king = board.king(seat);
        // A seat whose king is missing or off the board is not passed for; the turn stays with it.
        if (!king || !king->node() || board.playerHasValidMoves(seat))
            break;
        board.passTurn(seat, true);
        ++passes;
    }
    return passes;
}

// Tests the text, the owner and the legality before it touches the board, so a move turned down by
// these tests leaves the position as it was and explains itself in error.
bool applyMove(Board& board, const std::string& text, std::string& error)
{
    std::string body = text;
    std::string letter;
    // The promotion suffix is cut off before the fields are split: "E2-E4=N" gives the letter N
    // and the body "E2-E4".
    if (auto eq = body.find('='); eq != std::string::npos) {
        letter = body.substr(eq + 1);
        body = body.substr(0, eq);
        if (!Board::isPromotionLetter(letter)) {
            error = "bad promotion letter in \"" + text + "\" (Q, R, B or N)";
            return false;
        }
    }
    const auto dash = body.find('-');
    if (dash == std::string::npos) {
        error = "bad move \"" + text + "\" (expected FROM-TO)";
        return false;
    }
    const auto from = HumanCoordinates::toCoordinates(body.substr(0, dash));
    const auto to = HumanCoordinates::toCoordinates(body.substr(dash + 1));
    if (!from || !to) {
        error = "unknown field in \"" + text + "\"";
        return false;
    }
    BoardGraphNode* fromNode = board.getNodeAtCoordinates(*from);
    BoardGraphNode* toNode = board.getNodeAtCoordinates(*to);
    Piece* piece = fromNode->piece();
    if (!piece || piece->owner() != board.playerToMove()) {
        error = "\"" + text + "\": no piece of the seat to move on " + fromNode->humanCoordinatesString();
        return false;
    }
    const Moves legal = board.getAvailableMoves(piece, true);
    if (!legal.available.contains(toNode) && !legal.take.contains(toNode)) {
        error = "\"" + text + "\" is not a legal move";
        return false;
    }
    // The promotion choice reaches the board through this field. It is set back to Q before the
    // result is looked at, so a refused move does not leave its letter for the next one.
    if (!letter.empty())
        board.defaultPruductionTypeShort = letter;
    PieceActionPtr applied = board.doAutomaticAction(piece, toNode, toNode->piece(), true);
    board.defaultPruductionTypeShort = "Q";
    if (!applied) {
        error = "\"" + text + "\" was refused";
        return false;
    }
    // Passes are not written in a move list, so they are made here and the next entry belongs to a
    // seat that can move.
    applyPasses(board);
    return true;
}

// Stops at the first bad entry; the moves before it stay played. Empty entries are skipped.
bool applyMoveList(Board& board, const std::string& list, std::string& error)
{
    std::size_t start = 0;
    // Equality is allowed for a list that ends in a comma: start is then the size, the entry is
    // empty and the loop breaks.
    while (start <= list.size()) {
        const auto comma = list.find(',', start);
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty() && !applyMove(board, item, error))
            return false;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return true;
}

namespace {

// Plays one target, counts what lies below it, takes it back. For the last ply, counts holds
// the target counts of the seat that moves next, taken before the target is played.
std::uint64_t countAfter(Board& board, Piece* piece, BoardGraphNode* target, int depth, const Board::TargetCounts& counts);

// The seat that moves after the seat to move has played.
int nextSeat(const Board& board)
{
    // Seat 2 is followed by seat 0. Without tracking the same seat moves again.
    return board.trackPlayers() ? (board.playerToMove() + 1) % 3 : board.playerToMove();
}

// The last ply after a move: the legal targets of the seat to move. A seat without any passes
// first, as applyPasses has it; the count itself tells whether the seat can move.
std::uint64_t lastPly(Board& board, const Board::TargetCounts& counts)
{
    int passes = 0;
    std::uint64_t count = 0;
    while (true) {
        const int seat = board.playerToMove();
        King* king = board.king(seat);
        // The prepared counts belong to the seat right after the trial. Once a pass has been made
        // another seat is to move, so its moves are counted afresh.
        count = passes == 0 ? board.countLegalMovesAfterTrial(seat, counts) : board.countLegalMoves(seat);
        if (count > 0 || passes == 3 || !king || !king->node())
            break;
        board.passTurn(seat, true);
        ++passes;
    }
    // The caller's undoTrial expects its own move to be the latest, so the passes go first.
    for (int n = 0; n < passes; ++n)
        board.undoLastAction();
    return count;
}

// Returns the number of leaves depth plies down and leaves the position unchanged. The last ply is
// counted without playing its moves.
std::uint64_t walk(Board& board, int depth)
{
    if (depth <= 0)
        return 1;
    if (depth == 1)
        return board.countLegalMoves(board.playerToMove());
    std::uint64_t nodes = 0;
    // A copy (a trial promotion puts the pawn back at the end of the list), on the stack for
    // the usual number of pieces.
    const std::vector<Piece*>& list = board.getPlayerPieces(board.playerToMove());
    std::array<Piece*, 48> inlinePieces;
    std::vector<Piece*> morePieces;
    std::span<Piece*> pieces;
    // Up to 48 pieces need no heap allocation. The span covers only the filled part of the array,
    // whose other entries are uninitialised.
    if (list.size() <= inlinePieces.size()) {
        std::copy(list.begin(), list.end(), inlinePieces.begin());
        pieces = std::span<Piece*>(inlinePieces.data(), list.size());
    } else {
        morePieces = list;
        pieces = morePieces;
    }
    // Shared by the pieces of this seat. That holds because countAfter restores the position
    // before the next piece is asked for its moves.
    Board::KingSafety safety;
    Board::TargetCounts counts;
    if (depth == 2)
        board.takeTargetCounts(nextSeat(board), counts);
    for (Piece* piece : pieces) {
        const Moves legal = board.getAvailableMoves(piece, safety);
        for (BoardGraphNode* target : legal.available)
            nodes += countAfter(board, piece, target, depth, counts);
        for (BoardGraphNode* target : legal.take)
            nodes += countAfter(board, piece, target, depth, counts);
    }
    return nodes;
}

std::uint64_t countAfter(Board& board, Piece* piece, BoardGraphNode* target, int depth, const Board::TargetCounts& counts)
{
    // Read before the move, since afterwards the target holds the piece that moved.
    Piece* captured = target->piece();
    // A refused trial counts nothing and is not undone.
    if (!board.playTrial(piece, target, captured))
        return 0;
    // A captured king ends the line: it is a leaf when this ply is the last one asked for and
    // adds nothing to any deeper count.
    std::uint64_t nodes = depth == 1 ? 1 : 0;
    if (captured && captured->kind() == Piece::Kind::King) {
        // nothing below
    } else if (depth == 2) {
        nodes = lastPly(board, counts);
    } else {
        // At depth 1, which comes from perftDivide, walk gets depth 0 and returns 1 for the move
        // itself.
        const int passes = applyPasses(board);
        nodes = walk(board, depth - 1);
        for (int n = 0; n < passes; ++n)
            board.undoLastAction();
    }
    board.undoTrial();
    return nodes;
}

} // namespace

std::uint64_t perft(Board& board, int depth)
{
    return walk(board, depth);
}

// One row for each legal move of the seat to move, with the count below it. A depth of 0 or less
// gives no rows, where perft gives 1.
std::vector<std::pair<std::string, std::uint64_t>> perftDivide(Board& board, int depth)
{
    std::vector<std::pair<std::string, std::uint64_t>> rows;
    if (depth <= 0)
        return rows;
    const std::vector<Piece*> pieces = board.getPlayerPieces(board.playerToMove());
    Board::TargetCounts counts;
    if (depth == 2)
        board.takeTargetCounts(nextSeat(board), counts);
    for (Piece* piece : pieces) {
        const Moves legal = board.getAvailableMoves(piece, true);
        for (const NodeList* list : {&legal.available, &legal.take}) {
            for (BoardGraphNode* target : *list) {
                // The name is made first because the piece's node changes while the move is
                // played.
                const std::string name = moveName(piece->node(), target);
                rows.emplace_back(name, countAfter(board, piece, target, depth, counts));
            }
        }
    }
    return rows;
}

// Plays one random move. False means the game should stop, not that nothing happened: after a king
// is captured the move stays on the board.
bool randomPly(Board& board, std::uint32_t& rng)
{
    auto draw = [&rng]() {
        // Unsigned overflow wraps, so the same start value gives the same game everywhere. The
        // shift drops the low bits, which repeat after short periods in such a generator.
        rng = rng * 1664525u + 1013904223u;
        return rng >> 8;
    };
    const int seat = board.playerToMove();
    King* king = board.king(seat);
    if (!king || !king->node())
        return false;
    std::vector<std::pair<Piece*, BoardGraphNode*>> quiet;
    std::vector<std::pair<Piece*, BoardGraphNode*>> captures;
    std::vector<std::pair<Piece*, BoardGraphNode*>> castlings;
    for (Piece* piece : board.getPlayerPieces(seat)) {
        const Moves legal = board.getAvailableMoves(piece, true);
        for (BoardGraphNode* t : legal.available) {
            // An ordinary king step ends on a linked field, so a quiet target further away is
            // taken as castling.
            if (piece->kind() == Piece::Kind::King && !piece->node()->isLinkedTo(t))
                castlings.emplace_back(piece, t);
            else
                quiet.emplace_back(piece, t);
        }
        for (BoardGraphNode* t : legal.take)
            captures.emplace_back(piece, t);
    }
    const auto* pool = &quiet;
    // Castling is chosen whenever it is possible, as it would rarely come up by chance. Captures
    // are taken in about one of four draws, or when there is no quiet move.
    if (!castlings.empty())
        pool = &castlings;
    else if ((!captures.empty() && draw() % 4 == 0) || quiet.empty())
        pool = &captures;
    if (pool->empty())
        return false;
    auto [piece, target] = (*pool)[draw() % pool->size()];
    Piece* captured = target->piece();
    if (!board.doAutomaticAction(piece, target, captured, true))
        return false;
    if (captured && captured->kind() == Piece::Kind::King)
        return false;
    applyPasses(board);
    return true;
}

// Returns the move as text, "pass" for a pass, or an empty string when there is no king on the
// board, no move was found or the board refused it.
std::string selfplayStep(Board& board, AIAgent& agent, bool& kingCaptured)
{
    kingCaptured = false;
    const int seat = board.playerToMove();
    King* king = board.king(seat);
    if (!king || !king->node())
        return std::string();
    const bool tracking = board.trackPlayers();
    board.setTrackPlayers(false);
    const std::vector<AIMove> moves = agent.calculateMoves(seat);
    // The old setting is back before the move is played, so the turn advances the way the caller
    // asked for.
    board.setTrackPlayers(tracking);
    const AIMove& best = moves.front();
    if (!best.piece || !best.node)
        return std::string();
    BoardGraphNode* from = best.piece->node();
    Piece* captured = best.node->piece();
    // A target equal to the piece's own field stands for a pass.
    const std::string text = from == best.node ? std::string("pass") : moveName(from, best.node);
    if (!board.doAutomaticAction(best.piece, best.node, captured, true))
        return std::string();
    // On a pass the target holds the moving piece itself, so a passing king must not count as
    // captured.
    kingCaptured = captured && captured != best.piece && captured->kind() == Piece::Kind::King;
    return text;
}

// Only real moves count towards plies. Passes get lines of their own, so the result can be longer
// than plies, or shorter when the game ends early.
std::vector<std::string> selfplay(Board& board, int plies)
{
    std::vector<std::string> lines;
    AIAgent agent(board);
    int played = 0;
    while (played < plies) {
        bool kingCaptured = false;
        const std::string text = selfplayStep(board, agent, kingCaptured);
        if (text.empty())
            break;
        lines.push_back(text);
        if (kingCaptured)
            break;
        if (text != "pass")
            ++played;
        for (int n = applyPasses(board); n > 0; --n)
            lines.emplace_back("pass");
    }
    return lines;
}

} // namespace EngineWalk
