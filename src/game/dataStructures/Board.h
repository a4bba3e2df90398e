#pragma once

#include "data/PlayerPosition.h"
#include "game/dataStructures/ActionsPool.h"
#include "game/dataStructures/BoardGraph.h"
#include "game/dataStructures/Castling.h"
#include "game/dataStructures/Moves.h"
#include "game/dataStructures/PieceAction.h"

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <vector>

class King;
class Pawn;
class Piece;

// One game's position, turn and history. Every change of the position goes through
// doAutomaticAction, which returns the applied move as a chain of PieceAction steps. The board
// owns its graph and every piece it ever made (also promoted pieces and captured ones), so the
// fields and pieces named by its actions stay valid as long as the board lives.
//
// The board does not check that a move is legal or that the piece's seat is to move: callers
// present targets from getAvailableMoves or moves the server reported.
class Board
{
public:
    // What the legality of one seat's moves depends on in the present position: whether its king
    // is attacked and which of its pieces stand pinned against the king, along which of the
    // king's lines. Worked out on first use and valid while the position stays as it is.
    class KingSafety
    {
    public:
        KingSafety() = default;

    private:
        friend class Board;
        void prepare(const Board& board, int player);
        // The king's lines (bit d for direction d) along which the piece on field stands pinned.
        unsigned pinLines(const BoardGraphNode* field) const
        {
            for (int n = 0; n < _pinCount; ++n)
                if (_pins[static_cast<std::size_t>(n)].field == field)
                    return _pins[static_cast<std::size_t>(n)].lines;
            return 0;
        }
        bool _prepared = false;
        bool _attacked = false;
        int _pinCount = 0;
        std::array<BoardGraphNode::Pin, 16> _pins;
    };

    // The target counts (Piece::countTargets) of one seat's pieces, taken in one position, for
    // counting that seat's legal moves after a trial played on it.
    class TargetCounts
    {
    public:
        TargetCounts() = default;

    private:
        friend class Board;
        static constexpr int CAPACITY = 32;
        int _seat = -1;
        int _count = 0;
        std::array<const Piece*, CAPACITY> _pieces{};
        std::array<std::size_t, CAPACITY> _targets{};
        // The seat's king state there, and the fields that decide it.
        KingSafety _safety;
        std::bitset<96> _safetyReach;
    };

    explicit Board(int playerPosition = PlayerPosition::WHITE);
    // A board without pieces, for set-ups other than the start (tests, analysis tools); fill it
    // with addPiece.
    struct Empty
    {};
    Board(int playerPosition, Empty);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Applies a move of piece to toNode, capturing attackedPiece when given, and returns the
    // chain's head: a skipped turn when toNode is the piece's own field, a pawn's double step,
    // capture or promotion (to defaultPruductionTypeShort), a castling for a king sent beyond
    // its neighbours, else a plain move or a capture. With recordHistory the head is appended to
    // the history; with turn tracking on the turn advances one seat.
    // Returns none and changes nothing for a missing piece or field, a piece off the board, a
    // captured piece that is off the board or is the mover, a target held by a piece other than
    // the captured one, or a refused castling.
    // Throws std::invalid_argument, with the board and turn tracking left as they were, when a
    // promotion letter names no piece type.
    PieceActionPtr doAutomaticAction(Piece* piece, BoardGraphNode* toNode, Piece* attackedPiece, bool recordHistory = false);
    // A castling of king to toNode, the landing field of its right or its left side (see
    // Castling; attacks are not tested). Refused (none, nothing changes) for any other field or
    // when Castling refuses it. Called alone, it records and advances the turn like the entry.
    PieceActionPtr doCastleAction(Piece* king, BoardGraphNode* toNode, bool recordHistory = false);
    // A move played to look ahead and taken back soon after, without action steps: the
    // position, counters, values, the seats' lists and the turn change exactly as with
    // doAutomaticAction(piece, toNode, attackedPiece, true) followed by undoLastAction, but the
    // history is left alone and nothing is allocated (beyond a promoted piece). False, with
    // nothing changed, where doAutomaticAction would refuse; it throws where that throws.
    // Trials nest; undoTrial takes back the last one played.
    bool playTrial(Piece* piece, BoardGraphNode* toNode, Piece* attackedPiece);
    void undoTrial();

    // The seat's king passes (a recorded skipped turn); none when that king is off the board.
    PieceActionPtr passTurn(int player, bool recordHistory = true);
    // Undoes the last recorded chain and returns its head; none with an empty history.
    PieceActionPtr undoLastAction();

    // The piece's move lists; with calculateOnChessMoves the targets of available and take that
    // would leave its own king attacked are moved to onChess. The position is left as it was.
    Moves getAvailableMoves(Piece* piece, bool calculateOnChessMoves = true);
    // The same filtered lists, with safety shared by the calls for the pieces of one seat in one
    // position (a trial played and taken back in between leaves it valid).
    Moves getAvailableMoves(Piece* piece, KingSafety& safety);
    // The take list of getAvailableMoves(piece, true), appended to out, built without the other
    // lists; with targetOwner 0 to 2 only the takes of that seat's pieces. safety belongs to the
    // piece's seat and the present position.
    void appendLegalTakes(Piece* piece, NodeList& out, KingSafety& safety, int targetOwner = -1);

    // Whether the seat has at least one legal move; false for a seat whose king is captured.
    bool playerHasValidMoves(int player);
    // The number of legal targets (available and take) of all the seat's pieces.
    std::size_t countLegalMoves(int player);
    // Takes the seat's counts in the present position.
    void takeTargetCounts(int player, TargetCounts& counts) const;
    // countLegalMoves(player) in the position the last trial left, where counts were taken
    // just before that trial: a piece whose targets the trial cannot have changed (it touched
    // no field within the piece's reach) keeps its count from there.
    std::size_t countLegalMovesAfterTrial(int player, const TargetCounts& counts);

    // A new piece of the type with that letter, not placed, no owner set; none for any other
    // letter.
    static std::unique_ptr<Piece> createPiece(const std::string& pieceTypeShort);
    // Makes a piece of the long type name, places it on the empty field node (counter 0) for
    // owner and appends it to that seat's list; the first king of a seat fills its kings slot.
    // None (and nothing changes) for an unknown type, a seat outside 0 to 2 or a missing or
    // occupied field.
    Piece* addPiece(const std::string& type, int owner, BoardGraphNode* node);

    // True for the letters a promotion may choose: "Q", "R", "B", "N".
    static bool isPromotionLetter(const std::string& letter);

    // The field at c; none unless 0 <= k <= 5 and 0 <= i, j <= 3.
    BoardGraphNode* getNodeAtCoordinates(const Coordinates& c) const { return _boardGraph.node(c); }

    int playerToMove() const { return _playerToMove; }
    void setPlayerToMove(int player) { _playerToMove = player; }
    bool trackPlayers() const { return _trackPlayers; }
    void setTrackPlayers(bool track) { _trackPlayers = track; }
    int playerPosition() const { return _playerPosition; }

    const std::vector<PieceActionPtr>& history() const { return _history; }
    // The pieces of a seat that stand on the board (empty for a seat outside 0 to 2).
    const std::vector<Piece*>& getPlayerPieces(int position) const;
    const std::array<King*, 3>& kings() const { return _kings; }
    // The seat's king; none for a seat outside 0 to 2.
    King* king(int position) const;
    BoardGraph& boardGraph() { return _boardGraph; }
    const BoardGraph& boardGraph() const { return _boardGraph; }

    // The letter of the piece a promotion produces; "Q" unless the game sets another around one
    // move.
    std::string defaultPruductionTypeShort = "Q";

    // Judges the moves of a seat whose king is unattacked by its king state (KingSafety): no
    // trial placements for pieces pinned along none of the king's lines (such a move cannot
    // expose it), and for pinned ones a test of their pin lines only. Off, every target is
    // placed and the whole king tested. On by default; the results are the same either way.
    void setCheckFilterShortcut(bool on) { _checkFilterShortcut = on; }

private:
    class TrackingPause;

    void setUp();
    PieceActionPtr action(const std::string& type, BoardGraphNode* from, BoardGraphNode* to, Piece* piece);
    PieceActionPtr doSkipTurnAction(Piece* piece, BoardGraphNode* toNode);
    PieceActionPtr doMoveAction(Piece* piece, BoardGraphNode* toNode);
    PieceActionPtr doTakeAction(Piece* piece, BoardGraphNode* node);
    PieceActionPtr doMoveAndTakeAction(Piece* piece, BoardGraphNode* toNode, Piece* takenPiece);
    PieceActionPtr doProduceAction(std::unique_ptr<Piece> producedPiece, BoardGraphNode* node);
    PieceActionPtr doMoveAndProduceAction(Piece* pawn, BoardGraphNode* toNode, std::unique_ptr<Piece> producedPiece);
    PieceActionPtr doMoveTakeAndProduceAction(Piece* pawn, BoardGraphNode* toNode, Piece* takenPiece,
                                              std::unique_ptr<Piece> producedPiece);
    std::unique_ptr<Piece> makeProducedPiece() const;
    void advanceTurn(int seats);
    void removeFromList(Piece* piece);
    void appendToList(Piece* piece);

    // Moves the targets of out that leave the mover's king attacked to onChess. With
    // stopAtFirst it only answers whether one target is legal and leaves out unfiltered.
    // safety caches the mover's king state in the present position.
    bool filterChecks(Piece* piece, Moves& out, bool stopAtFirst, KingSafety& safety);
    // Whether the seat's moves may be judged by its king state alone (the shortcut is on and
    // the king stands on the board); prepares safety when so.
    bool judgeBySafety(int player, KingSafety& safety);

    // How a trial is taken back: the steps undoLastAction would take for the same move, in the
    // same order.
    struct TrialStep
    {
        enum class Kind { MoveBack, PutBack, Remove } kind;
        Piece* piece;
        BoardGraphNode* field;
    };
    struct Trial
    {
        std::array<TrialStep, 4> steps;
        int count = 0;
        void add(TrialStep::Kind kind, Piece* piece, BoardGraphNode* field)
        {
            steps[static_cast<std::size_t>(count++)] = TrialStep{kind, piece, field};
        }
    };
    std::size_t countLegalMoves(int player, const TargetCounts* counts);
    // The fields whose contents decide the piece's targets (a superset); every field for a
    // king, whose targets also depend on attacks.
    static std::bitset<96> targetReach(const Piece* piece);
    // The captured piece leaves its field and its seat's list (the board's take step).
    void liftTaken(Piece* piece);
    // The castling of king whose landing field is toNode (attacks not tested); refused
    // (NoPath) when toNode is the landing field of neither side.
    static Castling castlingTo(const Piece* king, const BoardGraphNode* toNode);

    int _playerPosition;
    int _playerToMove = PlayerPosition::WHITE;
    bool _trackPlayers = false;
    bool _checkFilterShortcut = true;
    BoardGraph _boardGraph;
    std::vector<std::unique_ptr<Piece>> _allPieces;
    std::array<std::vector<Piece*>, 3> _piecesByPlayer;
    std::array<King*, 3> _kings{};
    std::vector<PieceActionPtr> _history;
    std::vector<Trial> _trials;
    ActionsPool _actionsPool;
};
