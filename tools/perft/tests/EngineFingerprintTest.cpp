// Pins what the rules engine and the computer opponent answer over a fixed set of positions: a
// hash of every candidate rating (bit for bit, in order), of every move list and attack list,
// of perft trees and of self-play games. Any change of an answer, also of an order, changes a
// hash; speed work must leave them all as they are. With TCC_FINGERPRINT_DUMP set to a folder
// the texts behind the hashes are written there, to find what changed.
#include "EngineWalk.h"

#include "game/Piece.h"
#include "game/pieces/King.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// FNV-1a over the text of the answers.
std::uint64_t fnv1a(const std::string& text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(std::uint64_t v)
{
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
    return buffer;
}

std::uint64_t pinned(const std::string& name, const std::string& text)
{
    if (const char* dir = std::getenv("TCC_FINGERPRINT_DUMP"))
        std::ofstream(std::string(dir) + "/" + name + ".txt") << text;
    return fnv1a(text);
}

void fields(std::ostream& out, const NodeList& list)
{
    for (const BoardGraphNode* n : list)
        out << ' ' << n->index();
    out << ';';
}

// The positions: games of the computer against itself after a few random plies (a different
// opening per seed), and wholly random games, which reach crowded and broken-up positions,
// promotions, castlings and passes. visit sees every position once; it must leave the board as
// it found it.
void forEachPosition(const std::function<void(Board&, int index)>& visit)
{
    int index = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Board board;
        board.setTrackPlayers(true);
        AIAgent agent(board);
        std::uint32_t rng = seed * 2654435761u;
        const int randomPlies = static_cast<int>(seed % 3) * 3;
        for (int ply = 0; ply < 60; ++ply) {
            visit(board, index++);
            if (ply < randomPlies) {
                if (!EngineWalk::randomPly(board, rng))
                    break;
                continue;
            }
            bool kingCaptured = false;
            if (EngineWalk::selfplayStep(board, agent, kingCaptured).empty() || kingCaptured)
                break;
            EngineWalk::applyPasses(board);
        }
    }
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        Board board;
        board.setTrackPlayers(true);
        std::uint32_t rng = seed * 40503u + 17u;
        for (int ply = 0; ply < 400; ++ply) {
            if (ply % 4 == 0)
                visit(board, index++);
            if (!EngineWalk::randomPly(board, rng))
                break;
        }
    }
}

} // namespace

TEST(EngineFingerprintTest, EveryComputerRatingBitForBit)
{
    std::ostringstream out;
    int positions = 0;
    forEachPosition([&](Board& board, int index) {
        ++positions;
        const bool tracking = board.trackPlayers();
        board.setTrackPlayers(false);
        AIAgent agent(board);
        for (int seat = 0; seat < 3; ++seat) {
            if (!board.king(seat)->node())
                continue;
            out << index << ':' << seat;
            for (const AIMove& m : agent.calculateMoves(seat)) {
                out << ' ' << m.piece->node()->index() << '-' << m.node->index() << '='
                    << hex(std::bit_cast<std::uint64_t>(m.rating));
            }
            out << '\n';
        }
        board.setTrackPlayers(tracking);
    });
    EXPECT_GT(positions, 400);
    EXPECT_EQ(hex(pinned("ratings", out.str())), "89334958f38f7467");
}

TEST(EngineFingerprintTest, EveryMoveListAndAttackList)
{
    std::ostringstream out;
    forEachPosition([&](Board& board, int index) {
        out << index << '\n';
        for (int seat = 0; seat < 3; ++seat) {
            out << "seat " << seat << ' ' << board.playerHasValidMoves(seat) << ' ' << board.countLegalMoves(seat) << '\n';
            for (Piece* piece : std::vector<Piece*>(board.getPlayerPieces(seat))) {
                out << piece->node()->index() << piece->typeShort();
                for (bool filtered : {true, false}) {
                    const Moves m = board.getAvailableMoves(piece, filtered);
                    fields(out, m.available);
                    fields(out, m.unavailable);
                    fields(out, m.take);
                    fields(out, m.onChess);
                }
                out << '\n';
            }
        }
        for (int idx = 0; idx < 96; ++idx) {
            const BoardGraphNode* n = board.boardGraph().nodeAt(idx);
            out << idx;
            for (int owner = 0; owner < 3; ++owner) {
                const Moves a = n->getAttacks(owner);
                out << " " << n->isAttacked(owner);
                fields(out, a.take);
                fields(out, a.unavailable);
            }
            out << '\n';
        }
    });
    EXPECT_EQ(hex(pinned("moves", out.str())), "aa09024d130259e8");
}

TEST(EngineFingerprintTest, PerftTrees)
{
    std::ostringstream out;
    forEachPosition([&](Board& board, int index) {
        if (index % 20 != 0)
            return;
        out << index;
        for (const auto& [name, nodes] : EngineWalk::perftDivide(board, 3))
            out << ' ' << name << '=' << nodes;
        out << '\n';
    });
    for (const char* moves : {"", "E2-E4,K7-K5"}) {
        Board board;
        board.setTrackPlayers(true);
        std::string error;
        ASSERT_TRUE(EngineWalk::applyMoveList(board, moves, error)) << error;
        for (const auto& [name, nodes] : EngineWalk::perftDivide(board, 4))
            out << ' ' << name << '=' << nodes;
        out << '\n';
    }
    EXPECT_EQ(hex(pinned("perft", out.str())), "c98ba97251c9cb4f");
}

TEST(EngineFingerprintTest, SelfPlayGames)
{
    std::ostringstream out;
    for (const char* moves : {"", "E2-E4,K7-K5", "D2-D4,I7-I5,E11-E9"}) {
        Board board;
        board.setTrackPlayers(true);
        std::string error;
        ASSERT_TRUE(EngineWalk::applyMoveList(board, moves, error)) << error;
        for (const std::string& line : EngineWalk::selfplay(board, 200))
            out << line << '\n';
        out << "--\n";
    }
    EXPECT_EQ(hex(pinned("selfplay", out.str())), "b303d523afe1d44f");
}
