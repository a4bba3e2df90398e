// Engine figures: perft node rate at depths 4 and 5, one legal-move query in the opening, one
// computer choice in the opening and in a middle game reached by self-play, and peak memory.
// At the end, the figures the engine is held to: the time of perft 5 from the start, and the
// average and worst time of one computer choice over a fixed set of positions.
#include "EngineWalk.h"

#include "game/Piece.h"
#include "game/pieces/King.h"
#include "game/dataStructures/HumanCoordinates.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<Board> startBoard()
{
    auto board = std::make_unique<Board>();
    board->setTrackPlayers(true);
    return board;
}

// The position after the given number of self-play plies.
std::unique_ptr<Board> selfplayBoard(int plies)
{
    auto board = startBoard();
    AIAgent agent(*board);
    for (int n = 0; n < plies; ++n) {
        bool kingCaptured = false;
        if (EngineWalk::selfplayStep(*board, agent, kingCaptured).empty() || kingCaptured)
            break;
        EngineWalk::applyPasses(*board);
    }
    return board;
}

Piece* pieceOn(Board& board, const char* name)
{
    return board.getNodeAtCoordinates(*HumanCoordinates::toCoordinates(name))->piece();
}

void BM_Perft(benchmark::State& state)
{
    auto board = startBoard();
    const int depth = static_cast<int>(state.range(0));
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = EngineWalk::perft(*board, depth);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Perft)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_LegalMoveQuery(benchmark::State& state, const char* field)
{
    auto board = startBoard();
    Piece* piece = pieceOn(*board, field);
    for (auto _ : state) {
        Moves m = board->getAvailableMoves(piece, true);
        benchmark::DoNotOptimize(m.available.size());
    }
}
BENCHMARK_CAPTURE(BM_LegalMoveQuery, knight_G1, "G1")->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_LegalMoveQuery, pawn_E2, "E2")->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_LegalMoveQuery, king_E1, "E1")->Unit(benchmark::kNanosecond);

void BM_PlayerHasValidMoves(benchmark::State& state)
{
    auto board = startBoard();
    for (auto _ : state)
        benchmark::DoNotOptimize(board->playerHasValidMoves(0));
}
BENCHMARK(BM_PlayerHasValidMoves)->Unit(benchmark::kNanosecond);

void BM_CalculateMoves(benchmark::State& state)
{
    auto board = selfplayBoard(static_cast<int>(state.range(0)));
    AIAgent agent(*board);
    board->setTrackPlayers(false);
    const int seat = board->playerToMove();
    std::size_t candidates = 0;
    for (auto _ : state) {
        auto moves = agent.calculateMoves(seat);
        candidates = moves.size();
        benchmark::DoNotOptimize(moves.data());
    }
    state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_CalculateMoves)->Arg(0)->Arg(45)->ArgName("plies")->Unit(benchmark::kMicrosecond);

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Perft 5 from the start on one thread, the best of three runs.
void reportPerft()
{
    auto board = startBoard();
    double best = 1e9;
    std::uint64_t nodes = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        nodes = EngineWalk::perft(*board, 5);
        best = std::min(best, seconds(std::chrono::steady_clock::now() - start));
    }
    std::printf("perft 5 from the start: %llu nodes in %.4f s (best of 3)\n", static_cast<unsigned long long>(nodes), best);
}

// One computer choice for the seat to move, timed over a fixed set of positions: games of the
// computer against itself after a few random plies, every second position, and random games
// (crowded and thinned-out positions), every tenth. Each position's figure is the median of
// seven runs.
void reportComputerMoves()
{
    std::vector<double> times;
    std::string worstAt;
    double worst = 0;
    auto timeOne = [&](Board& board, const std::string& label) {
        const int seat = board.playerToMove();
        if (!board.king(seat) || !board.king(seat)->node())
            return;
        AIAgent agent(board);
        const bool tracking = board.trackPlayers();
        board.setTrackPlayers(false);
        std::vector<double> runs;
        for (int run = 0; run < 7; ++run) {
            const auto start = std::chrono::steady_clock::now();
            auto moves = agent.calculateMoves(seat);
            benchmark::DoNotOptimize(moves.data());
            runs.push_back(seconds(std::chrono::steady_clock::now() - start));
        }
        board.setTrackPlayers(tracking);
        std::nth_element(runs.begin(), runs.begin() + 3, runs.end());
        times.push_back(runs[3]);
        if (runs[3] > worst) {
            worst = runs[3];
            worstAt = label;
        }
    };
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        auto board = startBoard();
        AIAgent agent(*board);
        std::uint32_t rng = seed * 2246822519u;
        const int randomPlies = static_cast<int>(seed % 4) * 2;
        for (int ply = 0; ply < 60; ++ply) {
            if (ply % 2 == 0)
                timeOne(*board, "self-play game " + std::to_string(seed) + " ply " + std::to_string(ply));
            bool kingCaptured = false;
            if (ply < randomPlies) {
                if (!EngineWalk::randomPly(*board, rng))
                    break;
            } else if (EngineWalk::selfplayStep(*board, agent, kingCaptured).empty() || kingCaptured) {
                break;
            } else {
                EngineWalk::applyPasses(*board);
            }
        }
    }
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        auto board = startBoard();
        std::uint32_t rng = seed * 3266489917u;
        for (int ply = 0; ply < 300; ++ply) {
            if (ply % 10 == 0)
                timeOne(*board, "random game " + std::to_string(seed) + " ply " + std::to_string(ply));
            if (!EngineWalk::randomPly(*board, rng))
                break;
        }
    }
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("computer move over %zu positions: average %.4f ms, worst %.4f ms (%s)\n", times.size(),
                times.empty() ? 0.0 : 1000 * sum / static_cast<double>(times.size()), 1000 * worst, worstAt.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    reportPerft();
    reportComputerMoves();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory (max RSS): %ld KiB\n", usage.ru_maxrss);
    return 0;
}
