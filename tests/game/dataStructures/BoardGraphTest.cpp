/*
 * Checks the graph of a three-player board of 96 fields: six sixths of four by four, joined at
 * seams and at six centre fields. The first tests pin the links, their return indices and the
 * field names, on which the later move and attack tests rely. Those walk lines, knight jumps and
 * king steps on an empty or sparsely filled board and compare the resulting lists, order included.
 * Seats are numbers: 0 is White, 1 is Black and 2 is the third player.
 */
#include "EngineTestUtil.h"

#include "data/PieceType.h"
#include "game/dataStructures/BoardGraph.h"
#include "game/dataStructures/BoardGraphNodeCenter.h"
#include "game/pieces/Pawn.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine_test;

namespace {

struct EmptyBoard : ::testing::Test
{
    Board board{PlayerPosition::WHITE, Board::Empty{}};
    // Must stay below board, since members are initialised in declaration order and this refers
    // into it.
    const BoardGraph& graph = board.boardGraph();
    BoardGraphNode* f(const std::string& name) { return at(board, name); }
};

} // namespace

TEST_F(EmptyBoard, HasNinetySixFieldsAnd321MutualLinkPairs)
{
    int links = 0;
    std::map<int, int> fieldsByLinkCount;
    for (int idx = 0; idx < 96; ++idx) {
        const BoardGraphNode* n = graph.nodeAt(idx);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->isCenter(), dynamic_cast<const BoardGraphNodeCenter*>(n) != nullptr);
        // This is the number of link slots, not of neighbours; a slot that leads off the board
        // holds null.
        EXPECT_EQ(n->numLinks(), n->isCenter() ? 10 : 8);
        int count = 0;
        for (const BoardGraphNode* other : n->directions()) {
            if (!other)
                continue;
            ++count;
            int back = 0;
            for (const BoardGraphNode* o : other->directions())
                back += o == n ? 1 : 0;
            // Each neighbour must link back exactly once, which is what allows the total to be
            // halved into pairs.
            EXPECT_EQ(back, 1) << n->humanCoordinatesString() << " -> " << other->humanCoordinatesString();
        }
        links += count;
        ++fieldsByLinkCount[count];
    }
    EXPECT_EQ(links, 642);
    EXPECT_EQ(links / 2, 321);
    // Six corner fields have 3 neighbours, 36 edge fields 5, 48 inner fields 8 and the six centre
    // fields 10: 18 + 180 + 384 + 60 = 642 links.
    EXPECT_EQ(fieldsByLinkCount, (std::map<int, int>{{3, 6}, {5, 36}, {8, 48}, {10, 6}}));
}

TEST_F(EmptyBoard, ReturnIndicesFollowTheSeamRules)
{
    // Maps the link taken from one centre field to the link that leads back: E4 reaches D4 by link
    // 4, and D4 reaches E4 by link 6.
    const std::map<int, int> betweenCentres = {{4, 6}, {6, 4}, {5, 9}, {9, 5}, {8, 8}};
    for (int idx = 0; idx < 96; ++idx) {
        const BoardGraphNode* a = graph.nodeAt(idx);
        for (int d = 0; d < a->numLinks(); ++d) {
            const BoardGraphNode* b = a->direction(d);
            if (!b)
                continue;
            const int r = b->linkIndexOf(a);
            EXPECT_EQ(a->returnIndex(d), r);
            const int ka = a->coordinates().k;
            const int kb = b->coordinates().k;
            // Stays -1 if a link crosses a seam that none of the rules covers, so such a link
            // fails the comparison.
            int expected = -1;
            // Within a sixth the way back is the opposite link. Centre pairs have to be tested
            // before the two seam rules, since a centre field has both i == 3 and j == 0 and would
            // match them. Example for the last rule: H4 reaches H9 by link 6, and (6 + 6) % 8 = 4
            // is the link back.
            if (ka == kb)
                expected = (d + 4) % 8;
            else if (a->isCenter() && b->isCenter())
                expected = betweenCentres.at(d);
            else if (a->coordinates().i == 3 && kb == (ka + 1) % 6)
                expected = (d + 2) % 8;
            else if (a->coordinates().j == 0 && kb == (ka + 5) % 6)
                expected = (d + 6) % 8;
            EXPECT_EQ(r, expected) << a->humanCoordinatesString() << " link " << d << " -> " << b->humanCoordinatesString();
        }
    }
}

TEST_F(EmptyBoard, NamedLinkExamples)
{
    // Writes each used link as its index followed by the field it reaches, skipping the empty
    // slots.
    auto links = [&](const std::string& name) {
        std::string out;
        const BoardGraphNode* n = f(name);
        for (int d = 0; d < n->numLinks(); ++d) {
            if (const BoardGraphNode* o = n->direction(d))
                out += std::to_string(d) + o->humanCoordinatesString() + " ";
        }
        return out;
    };
    EXPECT_EQ(links("E4"), "0F4 1F3 2E3 3D3 4D4 5D5 6E9 7F9 8I5 9I9 ");
    EXPECT_EQ(links("D4"), "0D3 1C3 2C4 3C5 4D5 5I5 6E4 7E3 8I9 9E9 ");
    EXPECT_EQ(links("H4"), "2H3 3G3 4G4 5G9 6H9 ");
    EXPECT_EQ(links("H1"), "4G1 5G2 6H2 ");
    // An index outside the field's own slots gives null instead of reading past the list: 10 for a
    // centre field, 8 for any other.
    EXPECT_EQ(f("E4")->direction(10), nullptr);
    EXPECT_EQ(f("H4")->direction(8), nullptr);
    EXPECT_EQ(f("H4")->direction(-1), nullptr);
}

TEST_F(EmptyBoard, FieldNamesFollowTheCoordinatesTable)
{
    // One row per sixth k, with i as the outer and j as the inner step. In even sixths the letter
    // follows i and the number follows j; in odd sixths it is the other way round.
    const std::vector<std::string> rows = {
        "H4 H3 H2 H1 G4 G3 G2 G1 F4 F3 F2 F1 E4 E3 E2 E1",
        "D1 C1 B1 A1 D2 C2 B2 A2 D3 C3 B3 A3 D4 C4 B4 A4",
        "A5 A6 A7 A8 B5 B6 B7 B8 C5 C6 C7 C8 D5 D6 D7 D8",
        "I8 J8 K8 L8 I7 J7 K7 L7 I6 J6 K6 L6 I5 J5 K5 L5",
        "L9 L10 L11 L12 K9 K10 K11 K12 J9 J10 J11 J12 I9 I10 I11 I12",
        "E12 F12 G12 H12 E11 F11 G11 H11 E10 F10 G10 H10 E9 F9 G9 H9",
    };
    for (int k = 0; k < 6; ++k) {
        std::string row;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                const std::string name = Coordinates(k, i, j).getHumanCoordinats().toString();
                row += (row.empty() ? "" : " ") + name;
                // The name must lead back to the same coordinates, so the two conversions are held
                // to be inverses for all 96 fields.
                EXPECT_EQ(HumanCoordinates::toCoordinates(name), Coordinates(k, i, j));
                EXPECT_EQ(graph.node(k, i, j)->humanCoordinatesString(), name);
            }
        }
        EXPECT_EQ(row, rows[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(Coordinates(0, 3, 0).toString(), "0 : 3 : 0");
    EXPECT_EQ(Coordinates(4, 0, 3).getHumanCoordinats().letter(), "L");
    EXPECT_EQ(Coordinates(4, 0, 3).getHumanCoordinats().number(), "12");
    // Lower-case letters are accepted. The names below fail for a missing part, a letter or number
    // out of range, surplus digits, swapped order or a sign.
    EXPECT_EQ(HumanCoordinates::toCoordinates("h9"), Coordinates(5, 3, 3));
    for (const char* bad : {"", "E", "M1", "A13", "E0", "E44", "4E", "E-4"})
        EXPECT_FALSE(HumanCoordinates::toCoordinates(bad)) << bad;
    std::string centres;
    for (int k = 0; k < 6; ++k)
        centres += graph.node(k, 3, 0)->humanCoordinatesString() + " ";
    // The centre field of each sixth is the one at i = 3, j = 0.
    EXPECT_EQ(centres, "E4 D4 D5 I5 I9 E9 ");
}

TEST_F(EmptyBoard, LookUpOutsideTheRangeGivesNone)
{
    // Each part needs its own range check: (0, 0, 4) could pass for another field if only a
    // combined index were tested. The largest int would overflow if it were multiplied before the
    // check.
    for (const Coordinates& c : {Coordinates(-1, 0, 0), Coordinates(6, 0, 0), Coordinates(0, 4, 0), Coordinates(0, 0, 4),
                                 Coordinates(0, -1, 0), Coordinates(0, 0, -1), Coordinates(2147483647, 0, 0)}) {
        EXPECT_EQ(board.getNodeAtCoordinates(c), nullptr) << c.toString();
    }
    EXPECT_EQ(board.getNodeAtCoordinates(Coordinates(5, 3, 3)), f("H9"));
    EXPECT_EQ(graph.nodeAt(96), nullptr);
    EXPECT_EQ(graph.nodeAt(-1), nullptr);
}

TEST_F(EmptyBoard, ToStringNamesFieldAndPiece)
{
    EXPECT_EQ(f("E4")->toString(), " Node( E4 , null ) ");
    put(board, PieceType::PAWN, 1, "E4");
    EXPECT_EQ(f("E4")->toString(), " Node( E4 , Black Pawn E4 ) ");
}

TEST_F(EmptyBoard, ViewPointersAreOpaqueAndPreviewChangesOnlyOnce)
{
    int view = 0;
    // The address of a plain int is enough, as the graph just stores the pointer and gives it
    // back.
    f("E4")->pair(&view);
    EXPECT_EQ(f("E4")->preview(), &view);
    BoardGraph& g = board.boardGraph();
    int container = 0;
    EXPECT_TRUE(g.setPreview(&container));
    // Setting the same pointer again reports that nothing changed.
    EXPECT_FALSE(g.setPreview(&container));
    EXPECT_EQ(g.rotationShift(), 6);
    Board black(PlayerPosition::BLACK, Board::Empty{});
    EXPECT_EQ(black.boardGraph().rotationShift(), 4);
}

TEST_F(EmptyBoard, LinesOnAnEmptyBoardWithTheirCentreBranches)
{
    struct Case
    {
        const char* from;
        int direction;
        const char* available;
    };
    // A line that steps from one centre field to another splits there. The main line is listed
    // first, then the branch that starts at the centre field opposite the first one. From D1 along
    // 4 the line runs through D4 and D5 to D8, and the branch starts at I9, which is link 8 of D4.
    // A diagonal such as A1 along 5 branches through link 9 of D4 to E9. E3 along 5 meets only one
    // centre field, D4, and so has no branch.
    const Case cases[] = {
        {"D1", 4, "D2 D3 D4 D5 D6 D7 D8 I9 I10 I11 I12"},
        {"E1", 6, "E2 E3 E4 E9 E10 E11 E12 I5 I6 I7 I8"},
        {"E4", 4, "D4 C4 B4 A4 I5 J5 K5 L5"},
        {"E4", 6, "E9 E10 E11 E12 I5 I6 I7 I8"},
        {"A1", 5, "B2 C3 D4 I5 J6 K7 L8 E9 F10 G11 H12"},
        {"H1", 5, "G2 F3 E4 D5 C6 B7 A8 I9 J10 K11 L12"},
        {"E3", 5, "D4 C5 B6 A7"},
        {"F4", 5, "E9 I10 J11 K12"},
        {"H4", 6, "H9 H10 H11 H12"},
        {"D1", 0, ""},
    };
    for (const Case& c : cases) {
        // The second argument is the seat for which the move is judged; the start field itself
        // holds no piece.
        const Moves m = f(c.from)->getMovesOn(c.direction, 0);
        EXPECT_EQ(names(m.available), c.available) << c.from << " direction " << c.direction;
        EXPECT_TRUE(m.unavailable.empty());
        EXPECT_TRUE(m.take.empty());
        EXPECT_TRUE(m.onChess.empty());
    }
}

TEST_F(EmptyBoard, BlockedLinesAndTheirBranches)
{
    // Blocked on the second centre field: the branch is still walked.
    put(board, PieceType::PAWN, 0, "D5");
    Piece* rook = put(board, PieceType::ROOK, 0, "D1");
    Moves m = rook->getMovesOn(4);
    // The main line stops before the own pawn on D5, which is listed as unavailable. The branch
    // leaves from D4, before the block, and so stays open.
    EXPECT_EQ(names(m.available), "D2 D3 D4 I9 I10 I11 I12");
    EXPECT_EQ(names(m.unavailable), "D5");

    // Blocked on the first centre field: no branch.
    Board other(PlayerPosition::WHITE, Board::Empty{});
    put(other, PieceType::KNIGHT, 1, "D4");
    Piece* rook2 = put(other, PieceType::ROOK, 0, "D1");
    m = rook2->getMovesOn(4);
    // The line ends on D4, the field from which the branch would have started. The opposing knight
    // there can still be taken.
    EXPECT_EQ(names(m.available), "D2 D3");
    EXPECT_EQ(names(m.take), "D4");

    // A piece on the opposite centre field ends the branch there.
    Board third(PlayerPosition::WHITE, Board::Empty{});
    put(third, PieceType::BISHOP, 2, "I9");
    m = put(third, PieceType::ROOK, 0, "D1")->getMovesOn(4);
    EXPECT_EQ(names(m.available), "D2 D3 D4 D5 D6 D7 D8");
    EXPECT_EQ(names(m.take), "I9");
}

TEST_F(EmptyBoard, PieceOnACentreFieldReachesTheOppositeCentreTwice)
{
    Piece* rook = put(board, PieceType::ROOK, 0, "E4");
    const Moves m = rook->moves();
    // Links 4 and 6 both lead from E4 to another centre field, and both lines branch to I5, one
    // going on to L5 and the other to I8. The list keeps duplicates, so code that counts moves
    // must allow for them.
    EXPECT_EQ(m.available.count(f("I5")), 2u);
    EXPECT_EQ(names(m.available), "F4 G4 H4 E3 E2 E1 D4 C4 B4 A4 I5 J5 K5 L5 E9 E10 E11 E12 I5 I6 I7 I8");
    Piece* bishop = put(board, PieceType::BISHOP, 0, "A1");
    EXPECT_EQ(bishop->moves().available.count(f("E9")), 1u);
}

TEST_F(EmptyBoard, KnightJumpsInListOrder)
{
    struct Case
    {
        const char* from;
        const char* targets;
    };
    // The order of the targets is part of the expectation, not just the set. Near the centre a
    // knight has up to 11 jumps here, while G1 on the edge has three.
    const Case cases[] = {
        {"E4", "G9 G3 J6 F2 D2 C3 C5 I10 F10 J9 D6"},
        {"D4", "E2 C2 J10 B3 B5 C6 I6 F9 F3 E10 J5"},
        {"F4", "H9 H3 G2 E2 D3 D5 I9 E10 G10"},
        {"G1", "E2 F3 H3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(f(c.from)->getMovesHorse(0).available), c.targets) << c.from;
}

TEST_F(EmptyBoard, KnightRelationIsNotSymmetricAtTheCentre)
{
    // In each pair the jump list of the centre field contains the far field, but the list of the
    // far field lacks the centre field.
    const std::pair<const char*, const char*> oneWay[] = {{"E4", "J6"}, {"D4", "J10"}, {"D5", "F10"},
                                                          {"I5", "F3"}, {"I9", "C3"},  {"E9", "C6"}};
    for (const auto& [centre, far] : oneWay) {
        EXPECT_TRUE(f(centre)->getMovesHorse(0).available.contains(f(far))) << centre;
        EXPECT_FALSE(f(far)->getMovesHorse(0).available.contains(f(centre))) << far;
    }
    // The attack test looks outward from the attacked field.
    put(board, PieceType::KNIGHT, 1, "J6");
    put(board, PieceType::PAWN, 0, "E4");
    // E4 counts as attacked because its own jump list contains J6, although a knight on J6 does
    // not list E4 as a target.
    EXPECT_TRUE(f("E4")->isAttacked(0));
    Board other(PlayerPosition::WHITE, Board::Empty{});
    Piece* knight = put(other, PieceType::KNIGHT, 1, "E4");
    put(other, PieceType::PAWN, 0, "J6");
    EXPECT_TRUE(knight->moves().take.contains(at(other, "J6")));
    // The reverse case: the knight may take on J6, yet the jump list of J6 does not lead back to
    // E4.
    EXPECT_FALSE(at(other, "J6")->isAttacked(0));
}

TEST_F(EmptyBoard, KingOnACentreFieldAttacksTheOtherFive)
{
    put(board, PieceType::KING, 0, "E4");
    for (const char* centre : {"D4", "D5", "I5", "I9", "E9"}) {
        // A new board for each centre field, so kings from earlier rounds cannot add attacks.
        Board b(PlayerPosition::WHITE, Board::Empty{});
        put(b, PieceType::KING, 0, "E4");
        put(b, PieceType::KING, 1, centre);
        EXPECT_TRUE(at(b, "E4")->isAttacked(0)) << centre;
        EXPECT_TRUE(at(b, centre)->isAttacked(1)) << centre;
        EXPECT_TRUE(at(b, "E4")->getMovesKing(0).take.contains(at(b, centre)));
    }
}

TEST_F(EmptyBoard, AttackTestFindsEachKindAlongItsOwnMoves)
{
    struct Case
    {
        const char* attackerType;
        const char* attackerField;
        bool attacks;
    };
    // A White king on E1; a single Black piece somewhere.
    const Case cases[] = {
        {"Rook", "E3", true},  {"Queen", "E3", true}, {"Bishop", "E3", false}, {"Bishop", "G3", true},
        {"Queen", "G3", true}, {"Rook", "G3", false}, {"Knight", "F3", true},  {"Knight", "E3", false},
        {"King", "E2", true},  {"King", "E3", false}, {"Rook", "I5", true},    {"Bishop", "C3", true},
    };
    for (const Case& c : cases) {
        Board b(PlayerPosition::WHITE, Board::Empty{});
        put(b, PieceType::KING, 0, "E1");
        put(b, c.attackerType, 1, c.attackerField);
        EXPECT_EQ(at(b, "E1")->isAttacked(0), c.attacks) << c.attackerType << " " << c.attackerField;
        // The seat that owns the piece is never attacked by it.
        EXPECT_FALSE(at(b, "E1")->isAttacked(1));
    }
}

TEST_F(EmptyBoard, EmptyFieldCountsAsAttackedWhereAPawnCouldCapture)
{
    // A Black pawn on D2 that moves along direction 0 of sixth 1 (towards White's back rank)
    // captures on its links 1 and 7: C1 and E1... judged as though a White piece stood there.
    Piece* pawn = put(board, PieceType::PAWN, 1, "C2");
    // Decides which way the pawn captures; the cast is valid because the piece was created as a
    // pawn.
    static_cast<Pawn*>(pawn)->setMovementDirection(0);
    const std::string before = snapshot(board);
    EXPECT_TRUE(f("D1")->isAttacked(0));
    EXPECT_TRUE(f("B1")->isAttacked(0));
    // Straight ahead of the pawn is a step and not a capture, so C1 does not count as attacked.
    EXPECT_FALSE(f("C1")->isAttacked(0));
    EXPECT_FALSE(f("D1")->isAttacked(1));
    EXPECT_EQ(f("D1")->piece(), nullptr);
    // The question is put to an empty field, so the answer must leave no trace: no piece on D1 and
    // the rest of the board as before.
    EXPECT_EQ(snapshot(board), before);
}

TEST_F(EmptyBoard, AttackersAndDefendersOfAField)
{
    // Taken from the jump list while the board is still empty, so the knight is sure to attack D5
    // without its field being written out here.
    BoardGraphNode* knightField = f("D5")->getMovesHorse(0).available[0];
    put(board, PieceType::QUEEN, 0, "D5");
    put(board, PieceType::BISHOP, 1, "C6"); // diagonal, attacks
    put(board, PieceType::ROOK, 2, "D8");   // row 3 of the sixth, attacks
    put(board, PieceType::ROOK, 0, "A5");   // column 0, covers
    put(board, PieceType::KNIGHT, 2, knightField->humanCoordinatesString());
    const Moves m = f("D5")->getAttacks(0);
    // The attackers come in scan order: knight jumps, then straight lines, then diagonals. Pieces
    // of the asking seat that cover the field go to unavailable instead, like the rook on A5.
    EXPECT_EQ(names(m.take), knightField->humanCoordinatesString() + " D8 C6");
    EXPECT_EQ(names(m.unavailable), "A5");
    EXPECT_TRUE(f("D5")->isAttacked(0));
}

TEST_F(EmptyBoard, NoScanComesNearTheListCapacity)
{
    std::size_t longest = 0;
    for (int idx = 0; idx < 96; ++idx) {
        Board b(PlayerPosition::WHITE, Board::Empty{});
        // A queen alone on the board has the longest lines, so trying her on all 96 fields gives a
        // practical upper limit.
        Piece* q = b.addPiece(PieceType::QUEEN, 0, b.boardGraph().nodeAt(idx));
        const Moves m = q->moves();
        longest = std::max(longest, m.available.size());
        for (int d = 0; d < 8; ++d)
            longest = std::max(longest, q->getMovesOn(d).available.size());
    }
    // The lists have a fixed capacity. The factor of two leaves room to spare, so a change that
    // lengthens the scans fails here before a list could fill up.
    EXPECT_LT(longest * 2, NodeList::CAPACITY);
}

TEST_F(EmptyBoard, MergeAppendsEachListInArgumentOrder)
{
    put(board, PieceType::PAWN, 1, "E3");
    Moves a = f("E1")->getMovesOn(6, 0); // E2, then E3 taken
    const Moves b = f("E1")->getMovesOn(0, 0);
    const Moves c = f("E1")->getMovesOn(4, 0);
    a.merge(b, c);
    // E2 comes from the first list, F1 to H1 from b and D1 to A1 from c. The existing take entry
    // is kept, as the other two lines meet no piece.
    EXPECT_EQ(names(a.available), "E2 F1 G1 H1 D1 C1 B1 A1");
    EXPECT_EQ(names(a.take), "E3");
}
