/*
 * Owns the pieces of three seats and applies, records and takes back their moves on the board
 * graph. A real move runs through doAutomaticAction, which builds a chain of actions that
 * undoLastAction walks from its head; a trial move runs through playTrial and undoTrial, which
 * keep a lighter stack of steps. Legal moves come from the pieces' own target lists, filtered by
 * placing the piece on each target and asking whether its king is attacked. Field contents, the
 * per-seat lists, the move counters and the seat to move have to change together, so each applying
 * step has a matching undo step.
 */
#include "game/dataStructures/Board.h"

#include "data/PieceType.h"
#include "data/StartingPositions.h"
#include "game/Piece.h"
#include "game/pieces/King.h"
#include "game/pieces/Pawn.h"

#include <algorithm>
#include <stdexcept>

// Switches turn tracking off for the length of one applied move and restores it on every way
// out, also when making a promoted piece throws.
class Board::TrackingPause
{
public:
    // Pauses may nest: an inner one finds tracking already off, so its was() is false and only the
    // outermost move advances the turn.
    explicit TrackingPause(bool& tracking) : _tracking(tracking), _was(tracking) { _tracking = false; }
    ~TrackingPause() { _tracking = _was; }
    TrackingPause(const TrackingPause&) = delete;
    TrackingPause& operator=(const TrackingPause&) = delete;
    bool was() const { return _was; }

private:
    bool& _tracking;
    bool _was;
};

Board::Board(int playerPosition) : _playerPosition(playerPosition)
{
    // Seats 0, 1 and 2 pass 6, 4 and 2 to the graph.
    _boardGraph.buildBoard(6 - 2 * playerPosition);
    setUp();
}

Board::Board(int playerPosition, Empty) : _playerPosition(playerPosition)
{
    _boardGraph.buildBoard(6 - 2 * playerPosition);
}

Board::~Board() = default;

Piece* Board::addPiece(const std::string& type, int owner, BoardGraphNode* node)
{
    // Refuses a seat outside 0..2, a field of another board and an occupied field, and returns
    // null without changing anything. An unknown type name is refused below in the same way.
    if (owner < 0 || owner > 2 || !node || node->boardGraph() != &_boardGraph || node->piece())
        return nullptr;
    std::unique_ptr<Piece> piece = Piece::create(type);
    if (!piece)
        return nullptr;
    Piece* placed = piece.get();
    _allPieces.push_back(std::move(piece));
    // The owner is set before the piece reaches the field, so the field meets it under the right
    // seat. The increment of 0 leaves the move counter alone.
    placed->setOwner(owner);
    placed->moveToNode(node, 0);
    // The first king placed for a seat stays the one king() returns; a further one is listed as an
    // ordinary piece.
    if (placed->kind() == Piece::Kind::King && !_kings[static_cast<std::size_t>(owner)])
        _kings[static_cast<std::size_t>(owner)] = static_cast<King*>(placed);
    _piecesByPlayer[static_cast<std::size_t>(owner)].push_back(placed);
    return placed;
}

void Board::setUp()
{
    const auto& positions = StartingPositions::positions();
    for (int s = 0; s < 3; ++s) {
        for (std::size_t n = 0; n < positions.size(); ++n) {
            const PiecesPosition& p = positions[n];
            std::unique_ptr<Piece> piece = Piece::create(p.type);
            // The seats share one table of positions, shifted by two in k per seat: an entry with
            // k = 1 lands on 1, 3 and 5.
            BoardGraphNode* field = _boardGraph.node(p.k + 2 * s, p.i, p.j);
            field->setPiece(piece.get());
            // The piece is already on its field here and still has the default owner 0. setOwner
            // takes it off and puts it back, which registers it under seat s.
            piece->setOwner(s);
            // n counts table entries, not pawns: a pawn among the first four entries gets
            // direction 6, a later one 4. Reordering the table would change how pawns move.
            if (piece->kind() == Piece::Kind::Pawn)
                static_cast<Pawn*>(piece.get())->setMovementDirection(n < 4 ? 6 : 4);
            if (piece->kind() == Piece::Kind::King)
                _kings[static_cast<std::size_t>(s)] = static_cast<King*>(piece.get());
            _piecesByPlayer[static_cast<std::size_t>(s)].push_back(piece.get());
            _allPieces.push_back(std::move(piece));
        }
    }
}

// Returns the live list, not a copy. Captures, promotions, trials and undos change it, so a loop
// over it must not apply moves.
const std::vector<Piece*>& Board::getPlayerPieces(int position) const
{
    static const std::vector<Piece*> none;
    if (position < 0 || position > 2)
        return none;
    return _piecesByPlayer[static_cast<std::size_t>(position)];
}

King* Board::king(int position) const
{
    if (position < 0 || position > 2)
        return nullptr;
    return _kings[static_cast<std::size_t>(position)];
}

std::unique_ptr<Piece> Board::createPiece(const std::string& pieceTypeShort)
{
    auto type = PieceType::shortToLong(pieceTypeShort);
    return type ? Piece::create(*type) : nullptr;
}

bool Board::isPromotionLetter(const std::string& letter)
{
    return letter == PieceType::QUEEN_SHORT || letter == PieceType::ROOK_SHORT || letter == PieceType::BISHOP_SHORT
           || letter == PieceType::KNIGHT_SHORT;
}

void Board::advanceTurn(int seats)
{
    // Stepping back one seat is asked for as two steps forward: from seat 0, (0 + 2) % 3 gives 2.
    // This keeps the operand of the remainder from going negative.
    _playerToMove = (_playerToMove + seats) % 3;
}

void Board::removeFromList(Piece* piece)
{
    const int owner = piece->owner();
    if (owner < 0 || owner > 2)
        return;
    auto& list = _piecesByPlayer[static_cast<std::size_t>(owner)];
    auto it = std::find(list.begin(), list.end(), piece);
    if (it != list.end())
        list.erase(it);
}

void Board::appendToList(Piece* piece)
{
    const int owner = piece->owner();
    if (owner < 0 || owner > 2)
        return;
    // A piece that returns goes to the end, so a capture followed by its undo can leave the list
    // in another order than before.
    _piecesByPlayer[static_cast<std::size_t>(owner)].push_back(piece);
}

// The fields are stored as passed, so the action has to be made before the piece moves; afterwards
// piece->node() would already be the target.
PieceActionPtr Board::action(const std::string& type, BoardGraphNode* from, BoardGraphNode* to, Piece* piece)
{
    PieceActionPtr a = _actionsPool.getAction();
    a->init(type, from, to, piece);
    return a;
}

std::unique_ptr<Piece> Board::makeProducedPiece() const
{
    std::unique_ptr<Piece> piece = createPiece(defaultPruductionTypeShort);
    if (!piece) {
        throw std::invalid_argument("Board > doAutomaticAction > no piece type for the promotion letter \""
                                    + defaultPruductionTypeShort + "\"");
    }
    return piece;
}

// Chooses the kind of move from the fields alone: the piece's own field means a pass, and a king
// going to a field it isn't linked to means castling. Whether the move leaves the king attacked is
// not asked here; callers filter for that beforehand. A null result leaves the pieces, the history
// and the turn as they were.
PieceActionPtr Board::doAutomaticAction(Piece* piece, BoardGraphNode* toNode, Piece* attackedPiece, bool recordHistory)
{
    if (!piece || !piece->node() || !toNode || toNode->boardGraph() != &_boardGraph)
        return nullptr;
    // A pass names the piece on its own field as the captured piece; any other capture needs a
    // piece that stands on the board.
    if (attackedPiece && toNode != piece->node() && (attackedPiece == piece || !attackedPiece->node()))
        return nullptr;
    // A piece standing on the target that is not the one captured would be covered up while
    // still counted on the board.
    if (toNode->piece() && toNode->piece() != piece && toNode->piece() != attackedPiece)
        return nullptr;

    TrackingPause pause(_trackPlayers);
    BoardGraphNode* from = piece->node();
    PieceActionPtr head;
    if (toNode == from) {
        head = doSkipTurnAction(piece, toNode);
    } else if (piece->kind() == Piece::Kind::Pawn) {
        auto* pawn = static_cast<Pawn*>(piece);
        // A step beyond the pawn's neighbours (the double step) captures nothing: refused onto a
        // piece, which the pawn would otherwise cover while it is still counted on the board.
        if (!from->isLinkedTo(toNode))
            head = attackedPiece ? nullptr : doMoveAction(pawn, toNode);
        else if (attackedPiece && pawn->onProducePosition())
            head = doMoveTakeAndProduceAction(pawn, toNode, attackedPiece, makeProducedPiece());
        else if (attackedPiece)
            head = doMoveAndTakeAction(pawn, toNode, attackedPiece);
        else if (pawn->onProducePosition())
            head = doMoveAndProduceAction(pawn, toNode, makeProducedPiece());
        else
            head = doMoveAction(pawn, toNode);
    } else if (piece->kind() == Piece::Kind::King && !from->isLinkedTo(toNode)) {
        // Recording is left to the code below; passing true would put the castling into the
        // history twice.
        head = doCastleAction(piece, toNode, false);
    } else if (attackedPiece) {
        head = doMoveAndTakeAction(piece, toNode, attackedPiece);
    } else {
        head = doMoveAction(piece, toNode);
    }
    if (!head)
        return nullptr;
    if (recordHistory)
        _history.push_back(head);
    if (pause.was())
        advanceTurn(1);
    return head;
}

PieceActionPtr Board::passTurn(int player, bool recordHistory)
{
    King* k = king(player);
    if (!k || !k->node())
        return nullptr;
    return doAutomaticAction(k, k->node(), nullptr, recordHistory);
}

PieceActionPtr Board::doSkipTurnAction(Piece* piece, BoardGraphNode* toNode)
{
    return action(PieceAction::SKIP_TURN, piece->node(), toNode, piece);
}

PieceActionPtr Board::doMoveAction(Piece* piece, BoardGraphNode* toNode)
{
    PieceActionPtr a = action(PieceAction::MOVE, piece->node(), toNode, piece);
    piece->moveToNode(toNode, 1);
    return a;
}

PieceActionPtr Board::doTakeAction(Piece* piece, BoardGraphNode* node)
{
    // The captured piece keeps its entry in _allPieces and its owner number and loses only its
    // field and its place in the seat's list. The action stores the field, so undo can put the
    // same object back.
    PieceActionPtr a = action(PieceAction::TAKE, node, node, piece);
    removeFromList(piece);
    if (node && node->piece() == piece)
        node->setPiece(nullptr);
    piece->setNode(nullptr);
    return a;
}

PieceActionPtr Board::doMoveAndTakeAction(Piece* piece, BoardGraphNode* toNode, Piece* takenPiece)
{
    // The capture comes first to free the field, but the move becomes the head of the chain. Undo
    // follows the chain from the head, so the mover steps back before the captured piece returns
    // to what may be the same field.
    PieceActionPtr take = doTakeAction(takenPiece, takenPiece->node());
    PieceActionPtr move = doMoveAction(piece, toNode);
    move->appendAction(take);
    return move;
}

PieceActionPtr Board::doProduceAction(std::unique_ptr<Piece> producedPiece, BoardGraphNode* node)
{
    Piece* produced = producedPiece.get();
    _allPieces.push_back(std::move(producedPiece));
    PieceActionPtr produce = action(PieceAction::PRODUCE, node, node, produced);
    Piece* pawn = node->piece();
    if (pawn) {
        // The pawn must be off the field before the new piece arrives. Its owner number survives
        // the capture and is passed on to the new piece.
        produce->appendAction(doTakeAction(pawn, node));
        produced->setOwner(pawn->owner());
    }
    produced->moveToNode(node, 0);
    appendToList(produced);
    return produce;
}

PieceActionPtr Board::doMoveAndProduceAction(Piece* pawn, BoardGraphNode* toNode, std::unique_ptr<Piece> producedPiece)
{
    // The pawn's step is applied first but chained last, because undo has to remove the new piece
    // and restore the pawn before it can move the pawn back.
    PieceActionPtr move = doMoveAction(pawn, toNode);
    PieceActionPtr produce = doProduceAction(std::move(producedPiece), toNode);
    produce->appendAction(move);
    return produce;
}

PieceActionPtr Board::doMoveTakeAndProduceAction(Piece* pawn, BoardGraphNode* toNode, Piece* takenPiece,
                                                 std::unique_ptr<Piece> producedPiece)
{
    PieceActionPtr move = doMoveAndTakeAction(pawn, toNode, takenPiece);
    PieceActionPtr produce = doProduceAction(std::move(producedPiece), toNode);
    produce->appendAction(move);
    return produce;
}

Castling Board::castlingTo(const Piece* king, const BoardGraphNode* toNode)
{
    // The side whose landing field toNode is; refused for any other field.
    for (bool right : {true, false}) {
        const Castling castling = Castling::of(king, right, Castling::Attacks::NotTested);
        // A match is returned even when that side can't castle, so the caller gets the refusal of
        // the side it asked about.
        if (toNode && castling.kingTo == toNode)
            return castling;
    }
    // toNode is neither landing field. The right side may still be allowed in itself, so its
    // refusal is set explicitly; otherwise the caller would castle towards a field nobody asked
    // for.
    Castling none = Castling::of(king, true, Castling::Attacks::NotTested);
    if (none.allowed())
        none.refusal = Castling::Refusal::NoPath;
    return none;
}

PieceActionPtr Board::doCastleAction(Piece* king, BoardGraphNode* toNode, bool recordHistory)
{
    const Castling castling = castlingTo(king, toNode);
    if (!castling.allowed())
        return nullptr;
    BoardGraphNode* field = king->node();
    BoardGraphNode* rookField = castling.cornerFrom;
    BoardGraphNode* rookTarget = castling.cornerTo;

    // When called from doAutomaticAction, tracking is already off, so the turn is advanced there
    // and not a second time here.
    TrackingPause pause(_trackPlayers);
    PieceActionPtr rookMove = doMoveAction(rookField->piece(), rookTarget);
    PieceActionPtr castle = action(PieceAction::KING_CASTLE, field, toNode, king);
    king->moveToNode(toNode, 1);
    castle->appendAction(rookMove);
    if (recordHistory)
        _history.push_back(castle);
    if (pause.was())
        advanceTurn(1);
    return castle;
}

void Board::liftTaken(Piece* piece)
{
    BoardGraphNode* node = piece->node();
    removeFromList(piece);
    if (node && node->piece() == piece)
        node->setPiece(nullptr);
    piece->setNode(nullptr);
}

// Applies a move for look-ahead without actions or history, and pushes the steps that take it
// back. Each true result needs one undoTrial, latest first, with the board otherwise back in the
// state the trial left.
bool Board::playTrial(Piece* piece, BoardGraphNode* toNode, Piece* attackedPiece)
{
    // The same checks and cases as doAutomaticAction, step for step.
    if (!piece || !piece->node() || !toNode || toNode->boardGraph() != &_boardGraph)
        return false;
    if (attackedPiece && toNode != piece->node() && (attackedPiece == piece || !attackedPiece->node()))
        return false;
    if (toNode->piece() && toNode->piece() != piece && toNode->piece() != attackedPiece)
        return false;

    using Step = TrialStep::Kind;
    Trial trial;
    BoardGraphNode* from = piece->node();
    // Steps are stored in the order undoTrial runs them, not the order they happened: the mover
    // leaves toNode before the captured piece returns. The captured piece's field is read first
    // because liftTaken clears it.
    auto moveAndTake = [&](Piece* mover) {
        BoardGraphNode* takenField = attackedPiece->node();
        liftTaken(attackedPiece);
        mover->moveToNode(toNode, 1);
        trial.add(Step::MoveBack, mover, from);
        trial.add(Step::PutBack, attackedPiece, takenField);
    };
    auto produce = [&](std::unique_ptr<Piece> made) {
        // As the board's promotion: the new piece replaces the pawn on its field.
        Piece* produced = made.get();
        _allPieces.push_back(std::move(made));
        Piece* pawn = toNode->piece();
        if (pawn) {
            liftTaken(pawn);
            produced->setOwner(pawn->owner());
        }
        produced->moveToNode(toNode, 0);
        appendToList(produced);
        // Undoing the promotion has to precede undoing the pawn's step, so a new list is started
        // and the earlier steps are copied behind it. A capturing promotion ends up with four:
        // remove the new piece, put the pawn back on toNode, move it to its old field, put the
        // captured piece back.
        Trial promoted;
        promoted.add(Step::Remove, produced, toNode);
        if (pawn)
            promoted.add(Step::PutBack, pawn, toNode);
        for (int n = 0; n < trial.count; ++n)
            promoted.steps[static_cast<std::size_t>(promoted.count++)] = trial.steps[static_cast<std::size_t>(n)];
        trial = promoted;
    };

    if (toNode == from) {
        // a skipped turn: nothing moves
    } else if (piece->kind() == Piece::Kind::Pawn) {
        auto* pawn = static_cast<Pawn*>(piece);
        if (!from->isLinkedTo(toNode)) {
            if (attackedPiece)
                return false;
            pawn->moveToNode(toNode, 1);
            trial.add(Step::MoveBack, pawn, from);
        } else if (pawn->onProducePosition()) {
            // Made before anything moves, since it throws on an unknown promotion letter and no
            // trial would have been recorded to undo a half-made move.
            std::unique_ptr<Piece> made = makeProducedPiece();
            if (attackedPiece) {
                moveAndTake(pawn);
            } else {
                pawn->moveToNode(toNode, 1);
                trial.add(Step::MoveBack, pawn, from);
            }
            produce(std::move(made));
        } else if (attackedPiece) {
            moveAndTake(pawn);
        } else {
            pawn->moveToNode(toNode, 1);
            trial.add(Step::MoveBack, pawn, from);
        }
    } else if (piece->kind() == Piece::Kind::King && !from->isLinkedTo(toNode)) {
        const Castling castling = castlingTo(piece, toNode);
        if (!castling.allowed())
            return false;
        Piece* rook = castling.cornerFrom->piece();
        rook->moveToNode(castling.cornerTo, 1);
        piece->moveToNode(toNode, 1);
        trial.add(Step::MoveBack, piece, from);
        trial.add(Step::MoveBack, rook, castling.cornerFrom);
    } else if (attackedPiece) {
        moveAndTake(piece);
    } else {
        piece->moveToNode(toNode, 1);
        trial.add(Step::MoveBack, piece, from);
    }
    if (_trackPlayers)
        advanceTurn(1);
    // A pass pushes an empty trial too, so undoTrial still has an entry to pop and the turn goes
    // back correctly.
    _trials.push_back(trial);
    return true;
}

void Board::undoTrial()
{
    if (_trials.empty())
        return;
    const Trial trial = _trials.back();
    _trials.pop_back();
    for (int n = 0; n < trial.count; ++n) {
        const TrialStep& step = trial.steps[static_cast<std::size_t>(n)];
        switch (step.kind) {
        // The -1 cancels the 1 that the move added to the counter. Pieces put back get 0, because
        // being captured never counted as a move.
        case TrialStep::Kind::MoveBack: step.piece->moveToNode(step.field, -1); break;
        case TrialStep::Kind::PutBack:
            step.piece->moveToNode(step.field, 0);
            appendToList(step.piece);
            break;
        case TrialStep::Kind::Remove:
            removeFromList(step.piece);
            if (step.piece->node() && step.piece->node()->piece() == step.piece)
                step.piece->node()->setPiece(nullptr);
            step.piece->setNode(nullptr);
            break;
        }
    }
    if (_trackPlayers)
        advanceTurn(2);
}

PieceActionPtr Board::undoLastAction()
{
    if (_history.empty())
        return nullptr;
    PieceActionPtr head = std::move(_history.back());
    _history.pop_back();
    // Walks the chain from its head, the reverse of how the steps were applied: a castling king
    // goes back before its rook. A skipped turn matches no branch and only steps the turn back.
    // The chain stays alive through head, which is also returned.
    for (PieceAction* a = head.get(); a; a = a->connectedAction().get()) {
        Piece* piece = a->piece();
        const std::string& type = a->type();
        if (type == PieceAction::MOVE || type == PieceAction::KING_CASTLE) {
            piece->moveToNode(a->fromNode(), -1);
        } else if (type == PieceAction::TAKE) {
            piece->moveToNode(a->fromNode(), 0);
            appendToList(piece);
        } else if (type == PieceAction::PRODUCE) {
            removeFromList(piece);
            if (piece->node() && piece->node()->piece() == piece)
                piece->node()->setPiece(nullptr);
            piece->setNode(nullptr);
        }
    }
    if (_trackPlayers)
        advanceTurn(2);
    return head;
}

void Board::KingSafety::prepare(const Board& board, int player)
{
    // The result is worked out once per object, so a KingSafety belongs to one seat and one
    // position. After a move has been applied, a new object is needed unless the king's
    // surroundings are known to be unchanged.
    if (_prepared)
        return;
    _prepared = true;
    const King* king = board.king(player);
    if (!king || !king->node())
        return;
    // With the king unattacked, a move of another piece can expose it only along a line of the
    // king on which that piece is the first piece met: lifting the piece opens that line, while
    // its target field only gains a piece of the king's own seat (blocking, never opening), and
    // knights, kings and pawns attack the same fields whatever stands between. So a piece that
    // is pinned along no line may go to every target, and a pinned one needs testing along its
    // pin lines only.
    _attacked = king->node()->kingSafety(player, _pins, _pinCount);
}

// False means that the shortcut can't be used, because it is switched off or the king is off the
// board, and safety may then be unprepared. On true, safety is filled in, but the king may still
// be attacked, which callers check separately.
bool Board::judgeBySafety(int player, KingSafety& safety)
{
    const King* k = king(player);
    if (!_checkFilterShortcut || !k || !k->node())
        return false;
    safety.prepare(*this, player);
    return true;
}

// Lifts the piece, places it on each target in turn and asks whether its king is attacked.
// Normally legal targets stay in their lists and the others move to onChess. With stopAtFirst the
// lists are left unsorted, and only the return value, whether a legal target exists, counts. The
// board is restored before returning.
bool Board::filterChecks(Piece* piece, Moves& out, bool stopAtFirst, KingSafety& safety)
{
    BoardGraphNode* origin = piece->node();
    if (!origin)
        return false;
    const King* king = this->king(piece->owner());

    // The shortcut (see KingSafety): with the king unattacked only the lines along which the
    // piece is pinned need testing after each placement, and none when it is pinned along none.
    unsigned lines = 0xFFu;
    bool raysOnly = false;
    if (piece != king && judgeBySafety(piece->owner(), safety) && !safety._attacked) {
        lines = safety.pinLines(piece->node());
        // Unpinned with an unattacked king: no target can expose the king, so the lists stand as
        // they are and no field is touched.
        if (!lines)
            return !out.available.empty() || !out.take.empty();
        raysOnly = true;
    }
    // The king's field is read anew for each test because the moving piece may be the king itself.
    // Without a king on the board, each target counts as exposed.
    auto atChess = [king, lines, raysOnly]() {
        if (!king || !king->node())
            return true;
        return raysOnly ? king->node()->isAttackedAlong(lines, king->owner()) : king->isAtChess();
    };
    bool anyLegal = false;
    origin->setPiece(nullptr);

    // Kept targets are packed to the front in place. If B of A, B, C exposes the king, C is
    // written to slot 1, the list is cut to A, C and B goes to onChess.
    std::size_t kept = 0;
    for (std::size_t n = 0; n < out.available.size(); ++n) {
        BoardGraphNode* target = out.available[n];
        target->setPiece(piece);
        const bool exposed = atChess();
        target->setPiece(nullptr);
        if (!exposed)
            anyLegal = true;
        if (stopAtFirst) {
            if (anyLegal)
                break;
            continue;
        }
        if (exposed)
            out.onChess.push_back(target);
        else
            out.available[kept++] = target;
    }
    if (!stopAtFirst)
        out.available.truncate(kept);

    if (!(stopAtFirst && anyLegal)) {
        kept = 0;
        for (std::size_t n = 0; n < out.take.size(); ++n) {
            BoardGraphNode* target = out.take[n];
            // The piece standing there is covered for the test and put back afterwards; its seat's
            // list is not touched.
            Piece* standing = target->piece();
            target->setPiece(piece);
            const bool exposed = atChess();
            target->setPiece(standing);
            if (!exposed)
                anyLegal = true;
            if (stopAtFirst) {
                if (anyLegal)
                    break;
                continue;
            }
            if (exposed)
                out.onChess.push_back(target);
            else
                out.take[kept++] = target;
        }
        if (!stopAtFirst)
            out.take.truncate(kept);
    }

    origin->setPiece(piece);
    return anyLegal;
}

Moves Board::getAvailableMoves(Piece* piece, bool calculateOnChessMoves)
{
    Moves result;
    if (!piece)
        return result;
    piece->appendMoves(result);
    // Made afresh for this one call. To list several pieces of one seat in the same position, the
    // overload that takes a KingSafety avoids repeating the work.
    KingSafety safety;
    if (calculateOnChessMoves)
        filterChecks(piece, result, false, safety);
    return result;
}

Moves Board::getAvailableMoves(Piece* piece, KingSafety& safety)
{
    Moves result;
    if (!piece)
        return result;
    piece->appendMoves(result);
    filterChecks(piece, result, false, safety);
    return result;
}

void Board::appendLegalTakes(Piece* piece, NodeList& out, KingSafety& safety, int targetOwner)
{
    if (!piece)
        return;
    // Only the take list is filled, so the filter spends no time on quiet moves. Takes that expose
    // the king end up in the local onChess list and are dropped.
    Moves moves;
    piece->appendTakes(moves.take);
    if (targetOwner >= 0) {
        // Each target is judged on its own, so the others can be left out before the test.
        std::size_t kept = 0;
        for (std::size_t n = 0; n < moves.take.size(); ++n)
            if (moves.take[n]->piece()->owner() == targetOwner)
                moves.take[kept++] = moves.take[n];
        moves.take.truncate(kept);
    }
    filterChecks(piece, moves, false, safety);
    out.append(moves.take);
}

bool Board::playerHasValidMoves(int player)
{
    const King* k = king(player);
    if (!k || !k->node())
        return false;
    KingSafety safety;
    const bool bySafety = judgeBySafety(player, safety) && !safety._attacked;
    for (Piece* piece : getPlayerPieces(player)) {
        // An unpinned piece of an unattacked king needs no placement: one target is enough to
        // answer. The king itself and pinned pieces go through the filter, which stops at the
        // first legal target.
        if (bySafety && piece != k && !safety.pinLines(piece->node())) {
            if (piece->countTargets() > 0)
                return true;
            continue;
        }
        Moves moves;
        piece->appendMoves(moves);
        if (filterChecks(piece, moves, true, safety))
            return true;
    }
    return false;
}

std::size_t Board::countLegalMoves(int player)
{
    return countLegalMoves(player, nullptr);
}

void Board::takeTargetCounts(int player, TargetCounts& counts) const
{
    counts._seat = player;
    counts._count = 0;
    const std::vector<Piece*>& pieces = getPlayerPieces(player);
    if (pieces.size() > static_cast<std::size_t>(TargetCounts::CAPACITY)) {
        // Too many pieces to store: seat -1 matches no real seat, so countLegalMovesAfterTrial
        // falls back to a full count.
        counts._seat = -1;
        return;
    }
    for (const Piece* piece : pieces) {
        counts._pieces[static_cast<std::size_t>(counts._count)] = piece;
        counts._targets[static_cast<std::size_t>(counts._count++)] = piece->countTargets();
    }
    // Whether the king is attacked and what is pinned depends only on the fields of the king's
    // lines, its knight fields and its neighbours (a pawn's attack on it depends on the pawn's
    // field alone).
    counts._safety = KingSafety();
    // Starts with all fields set, so without a prepared safety any changed field rules out reuse.
    counts._safetyReach.set();
    const King* k = king(player);
    if (_checkFilterShortcut && k && k->node()) {
        counts._safety.prepare(*this, player);
        counts._safetyReach = k->node()->lineReach() | k->node()->knightReach() | k->node()->stepReach();
    }
}

// The counts must come from the position just before the latest trial. If seat 0 captures a rook
// of seat 1, the counts of seat 1 are usable, as its only step is a put-back, while those of seat
// 0 are not, because its own piece moved.
std::size_t Board::countLegalMovesAfterTrial(int player, const TargetCounts& counts)
{
    // Only where none of the seat's pieces was moved by the trial (a captured one is off the
    // board and out of the seat's list).
    bool usable = counts._seat == player && !_trials.empty() && _trials.back().count > 0;
    for (int n = 0; usable && n < _trials.back().count; ++n) {
        const TrialStep& step = _trials.back().steps[static_cast<std::size_t>(n)];
        if (step.kind != TrialStep::Kind::PutBack && step.piece->owner() == player)
            usable = false;
    }
    return countLegalMoves(player, usable ? &counts : nullptr);
}

// Gives the fields whose contents can affect the piece's number of targets; if none of them
// changed, the old number still holds. It may include too many fields but must not leave one out,
// or a stale count would be used. The piece has to stand on a field.
std::bitset<96> Board::targetReach(const Piece* piece)
{
    const BoardGraphNode* field = piece->node();
    switch (piece->kind()) {
    case Piece::Kind::Queen: return field->lineReach();
    case Piece::Kind::Rook: return field->straightReach();
    case Piece::Kind::Bishop: return field->diagonalReach();
    case Piece::Kind::Knight: return field->knightReach();
    case Piece::Kind::Pawn: {
        // A double step also depends on what lies around the field ahead, so that field's
        // neighbours are added. At the edge there may be no field ahead.
        const BoardGraphNode* forward = field->direction(static_cast<const Pawn*>(piece)->movementDirection());
        return forward ? field->stepReach() | forward->stepReach() : field->stepReach();
    }
    case Piece::Kind::King: break;
    }
    // A king gets the full set, so its count is never reused.
    return std::bitset<96>().set();
}

std::size_t Board::countLegalMoves(int player, const TargetCounts* counts)
{
    // Without its king on the board every target of a seat counts as leaving it in check.
    const King* k = king(player);
    if (!k || !k->node())
        return 0;
    // The fields the last trial changed, when counts from before it are given.
    std::bitset<96> changed;
    if (counts) {
        const Trial& trial = _trials.back();
        for (int n = 0; n < trial.count; ++n) {
            const TrialStep& step = trial.steps[static_cast<std::size_t>(n)];
            // step.field is where a piece came from and node() where it stands now. For a capture
            // from A to B this marks A and B; the captured piece has no field, but its step names
            // B.
            if (step.field)
                changed.set(static_cast<std::size_t>(step.field->index()));
            if (step.piece->node())
                changed.set(static_cast<std::size_t>(step.piece->node()->index()));
        }
    }
    std::size_t count = 0;
    KingSafety safety;
    // The earlier verdict on attacks and pins is copied only if no changed field lies in the
    // king's reach; judgeBySafety then finds it prepared and doesn't compute it again.
    if (counts && counts->_safety._prepared && (counts->_safetyReach & changed).none())
        safety = counts->_safety;
    const bool bySafety = judgeBySafety(player, safety) && !safety._attacked;
    int cursor = 0;
    for (Piece* piece : getPlayerPieces(player)) {
        if (bySafety && piece != k && !safety.pinLines(piece->node())) {
            if (counts && (targetReach(piece) & changed).none()) {
                // The lists mostly keep their order: look from where the last match was.
                int at = cursor;
                int n = 0;
                for (; n < counts->_count; ++n, ++at) {
                    if (at >= counts->_count)
                        at = 0;
                    if (counts->_pieces[static_cast<std::size_t>(at)] == piece)
                        break;
                }
                if (n < counts->_count) {
                    count += counts->_targets[static_cast<std::size_t>(at)];
                    cursor = at + 1;
                    continue;
                }
            }
            // Reached when a field in the piece's reach changed, when there are no earlier counts,
            // or when the piece isn't among them.
            count += piece->countTargets();
            continue;
        }
        // The king, pinned pieces and the pieces of an attacked king are counted through the full
        // filter, as some of their targets may be illegal.
        Moves moves;
        piece->appendMoves(moves);
        filterChecks(piece, moves, false, safety);
        count += moves.available.size() + moves.take.size();
    }
    return count;
}
