// Engine figures: perft node rate at depths 4 and 5, one legal-move query in the opening, one
// computer choice in the opening and in a middle game reached by self-play, and peak memory.
#include "EngineWalk.h"

#include "game/Piece.h"
#include "game/dataStructures/HumanCoordinates.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>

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
        if (EngineWalk::selfplayStep(*board, agent, kingCaptured).empty() || kingCaptured) break;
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
    for (auto _ : state) benchmark::DoNotOptimize(board->playerHasValidMoves(0));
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

// Printed once every benchmark has run.
struct PeakMemoryReport
{
    ~PeakMemoryReport()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("peak memory (max RSS): %ld KiB\n", usage.ru_maxrss);
    }
} peakMemoryReport;

} // namespace

BENCHMARK_MAIN();
