// perft DEPTH [--divide] [--moves LIST]: counts the move sequences from the starting position
// (after LIST) and prints "depth D nodes N" for every depth up to DEPTH; with --divide also one
// "FROM-TO N" line per root move at DEPTH.
#include "EngineWalk.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    int depth = -1;
    bool divide = false;
    std::string moves;
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        if (arg == "--divide") {
            divide = true;
        } else if (arg == "--moves" && n + 1 < argc) {
            moves = argv[++n];
        } else if (depth < 0 && !arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
            depth = std::atoi(arg.c_str());
        } else {
            std::cerr << "perft: unexpected argument \"" << arg << "\"\n";
            depth = -2;
            break;
        }
    }
    if (depth < 0 || depth > 12) {
        std::cerr << "usage: perft DEPTH [--divide] [--moves E2-E4,K7-K5,...]\n";
        return 2;
    }

    Board board;
    board.setTrackPlayers(true);
    std::string error;
    if (!EngineWalk::applyMoveList(board, moves, error)) {
        std::cerr << "perft: " << error << "\n";
        return 2;
    }
    if (divide) {
        for (const auto& [name, nodes] : EngineWalk::perftDivide(board, depth))
            std::cout << name << " " << nodes << "\n";
    }
    for (int d = 1; d <= depth; ++d)
        std::cout << "depth " << d << " nodes " << EngineWalk::perft(board, d) << "\n";
    return 0;
}
