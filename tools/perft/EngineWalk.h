#pragma once

#include "AI/AIAgent.h"
#include "game/dataStructures/Board.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Helpers shared by the perft and self-play tools and the engine benchmark: move texts such as
// "E2-E4" or "H11-H12=N", applying them for the seat to move, the pass rule, and the node count.
namespace EngineWalk {

// "FROM-TO" with field names.
std::string moveName(const BoardGraphNode* from, const BoardGraphNode* to);

// While the seat to move still has its king and no legal move, it passes (a recorded skipped
// turn); at most three passes in a row. Returns the number of passes applied.
int applyPasses(Board& board);

// Applies one move text if it is legal for the seat to move, then the passes that follow.
// On failure returns false with a message in error and leaves the board as it was.
bool applyMove(Board& board, const std::string& text, std::string& error);
// A comma-separated list of move texts, applied in order; stops at the first bad one.
bool applyMoveList(Board& board, const std::string& list, std::string& error);

// The number of move sequences of the given length from the position: one ply is one legal
// target (available, then take) of a piece of the seat to move, pieces in list order; passes
// are no plies; a move that captures a king ends its line: it counts as a leaf at its own depth
// and adds nothing deeper.
std::uint64_t perft(Board& board, int depth);
// The same per root move, in generation order.
std::vector<std::pair<std::string, std::uint64_t>> perftDivide(Board& board, int depth);

// Plays one random legal move for the seat to move, drawn with the generator rng: a castling
// whenever one is offered, a capture one time in four when there is one, else any other move;
// then the passes after it. False (nothing played) when the seat to move has no king or no
// move, or once the move has taken a king.
bool randomPly(Board& board, std::uint32_t& rng);

// The computer plays one ply for the seat to move: the first of its sorted candidates.
// Returns the move's text ("pass" for a pass), or an empty text when the seat has no king.
// Sets kingCaptured when the move took a king.
std::string selfplayStep(Board& board, AIAgent& agent, bool& kingCaptured);
// The computer plays every seat for up to plies plies (passes are no plies): one line per move,
// "pass" for a skipped turn; stops after a king is taken or when the seat to move has no king.
std::vector<std::string> selfplay(Board& board, int plies);

} // namespace EngineWalk
