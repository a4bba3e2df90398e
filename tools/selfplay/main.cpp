// selfplay PLIES [--moves LIST]: the computer plays every seat from the starting position (after
// LIST), printing one line per move ("FROM-TO", or "pass" for a skipped turn); passes are not
// counted as plies. Stops early when a king is captured.
#include "EngineWalk.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    int plies = -1;
    std::string moves;
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        if (arg == "--moves" && n + 1 < argc) {
            moves = argv[++n];
        } else if (plies < 0 && !arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
            plies = std::atoi(arg.c_str());
        } else {
            std::cerr << "selfplay: unexpected argument \"" << arg << "\"\n";
            return 2;
        }
    }
    if (plies < 0) {
        std::cerr << "usage: selfplay PLIES [--moves E2-E4,K7-K5,...]\n";
        return 2;
    }

    Board board;
    board.setTrackPlayers(true);
    std::string error;
    if (!EngineWalk::applyMoveList(board, moves, error)) {
        std::cerr << "selfplay: " << error << "\n";
        return 2;
    }
    for (const std::string& line : EngineWalk::selfplay(board, plies))
        std::cout << line << "\n";
    return 0;
}
