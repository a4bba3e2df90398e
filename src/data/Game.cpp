/*
 * Runs one game on the client: seats, clocks, draw answers, the board with its view, and the
 * computer's replies. A move that is relayed, clicked or computed is applied by the board, shown
 * on the view and raised as a piece action; the game's own listener then hears it and either
 * passes for a blocked seat or schedules the computer. initializeBoard must come before
 * initializeBoardView, and start makes the timer that pause, resume and the accounting depend on.
 * Several methods hold a shared pointer to the game while they dispatch, because a listener may
 * release the last other one.
 */
#include "data/Game.h"

#include "AI/AIAgent.h"
#include "chat/ChatRoom.h"
#include "data/CurrentUser.h"
#include "data/DataModel.h"
#include "data/GameEndType.h"
#include "data/Globals.h"
#include "data/PlayerPosition.h"
#include "data/User.h"
#include "events/BoardViewChangeEvent.h"
#include "events/GameUserEvent.h"
#include "events/GameUserTimeEvent.h"
#include "events/MoveMarkerEvent.h"
#include "events/PieceActionEvent.h"
#include "events/ProduceRequestEvent.h"
#include "game/dataStructures/Castling.h"
#include "game/IBoardView.h"
#include "game/dataStructures/Board.h"
#include "game/pieces/King.h"
#include "game/pieces/Pawn.h"
#include "utils/log/Log.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {
// A span kept as a date: 90000 ms becomes 1970-01-01 00:01:30. UTC keeps a local time zone from
// shifting the hours that are read back.
QDateTime timeValue(std::int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}
const QString TIME_FIELDS[3] = {QStringLiteral("whiteTimeLeft"), QStringLiteral("blackTimeLeft"),
                                QStringLiteral("greenTimeLeft")};
} // namespace

std::int64_t Game::runtimeClock()
{
    // The timer starts at the first call and is shared by all games, so only the difference
    // between two readings means anything.
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

Game::Game(QString id, QString name, UserPtr creator, int gameType)
    : _id(std::move(id)), _name(std::move(name)), _creator(std::move(creator)), _gameType(gameType),
      _clock(&Game::runtimeClock)
{
    // No shared pointer owns the game yet, so self() is null during this call.
    init();
}

Game::~Game()
{
    // The pending call captures this game and is cancelled through the view's ticker, so it must
    // go before the view does.
    cancelComputerMove();
    // Unannounced, because self() can no longer yield a pointer for an event to carry.
    replaceBoardView(nullptr, false);
    _ai.reset();
}

GamePtr Game::self()
{
    // Null, rather than an exception, for a game that no shared pointer holds or that is being
    // destroyed.
    return weak_from_this().lock();
}

// --- settings -------------------------------------------------------------------------------

void Game::setRatings(QList<int> value)
{
    // Pads short lists so that the two rating setters can index 0 and 1: {900} becomes {900, 0}.
    while (value.size() < 2)
        value.append(0);
    assign(QStringLiteral("ratings"), _ratings, std::move(value));
}

void Game::setMinRating(int value)
{
    // Works on a copy, so that assign still has the old list to compare with the new one.
    QList<int> r = _ratings;
    r[0] = value;
    setRatings(r);
}

void Game::setMaxRating(int value)
{
    QList<int> r = _ratings;
    r[1] = value;
    setRatings(r);
}

void Game::setChatRoom(std::shared_ptr<ChatRoom> value)
{
    assign(QStringLiteral("chatRoom"), _chatRoom, std::move(value));
}

// --- seats ----------------------------------------------------------------------------------

UserPtr& Game::seatRef(int seat)
{
    // Any value but 0 and 1 lands on Green, so the seat must be in range before the call.
    return seat == 0 ? _whitePlayer : seat == 1 ? _blackPlayer : _greenPlayer;
}

void Game::setSeat(int seat, UserPtr user)
{
    static const QString names[3] = {QStringLiteral("whitePlayer"), QStringLiteral("blackPlayer"),
                                     QStringLiteral("greenPlayer")};
    const GamePtr keep = self(); // a listener may drop the last other holder
    UserPtr& field = seatRef(seat);
    if (field) {
        // Raised while the seat and numPlayers still show the leaving user.
        GameUserEvent left(GameUserEvent::USER_LEFT, self(), field);
        dispatchEvent(left);
    }
    // Read after the dispatch, so a listener's own change to the seat is what gets reported as the
    // old value.
    UserPtr old = field;
    field = std::move(user);
    // The count is brought up to date before the seat's change is announced, so observers of the
    // seat read the new number.
    recountPlayers();
    if (old != field)
        notifyChange(names[seat], QVariant::fromValue(old), QVariant::fromValue(field));
    if (field) {
        GameUserEvent joined(GameUserEvent::USER_JOINED, self(), field);
        dispatchEvent(joined);
    }
}

void Game::recountPlayers()
{
    // Counted afresh from the seats instead of stepped up and down, so it cannot drift from them.
    const int n = (_whitePlayer ? 1 : 0) + (_blackPlayer ? 1 : 0) + (_greenPlayer ? 1 : 0);
    assign(QStringLiteral("numPlayers"), _numPlayers, n);
}

QString Game::nicknameOf(const UserPtr& user)
{
    return user ? user->nickname() : QString();
}

// Takes the lowest empty seat and returns it. A user who is already seated keeps that seat and no
// event is raised; a full game or a null user gives -1.
int Game::addPlayer(const UserPtr& user)
{
    if (!user)
        return -1;
    const int seated = getPlayerColor(user);
    if (seated >= 0)
        return seated;
    for (int seat = 0; seat < 3; ++seat)
        if (!getPlayer(seat))
            return addPlayerAt(user, seat);
    return -1;
}

int Game::addPlayerAt(const UserPtr& user, int position)
{
    if (position < 0 || position > 2)
        return -1;
    // The seat is emptied in a step of its own, so observers of a full game see numPlayers go from
    // 3 to 2 and back to 3.
    if (getPlayer(position))
        setSeat(position, nullptr);
    setSeat(position, user);
    return position;
}

int Game::removePlayer(const UserPtr& user)
{
    // Empty seats hold null, so a null user would otherwise match the first of them.
    if (!user)
        return -1;
    for (int seat = 0; seat < 3; ++seat) {
        if (getPlayer(seat) == user) {
            setSeat(seat, nullptr);
            return seat;
        }
    }
    return -1;
}

bool Game::hasPlayer(const UserPtr& user) const
{
    return getPlayerColor(user) >= 0;
}

UserPtr Game::getPlayer(int position) const
{
    switch (position) {
    case 0: return _whitePlayer;
    case 1: return _blackPlayer;
    case 2: return _greenPlayer;
    default: return {};
    }
}

int Game::getPlayerColor(const UserPtr& user) const
{
    // The same guard as in removePlayer: null must not be found in an empty seat, or hasPlayer
    // would report it as seated.
    if (!user)
        return -1;
    for (int seat = 0; seat < 3; ++seat)
        if (getPlayer(seat) == user)
            return seat;
    return -1;
}

std::array<UserPtr, 3> Game::placesAfterKingCapture(int capturer, int kingOwner) const
{
    // For capturer 2 and king owner 0 the places are Green, Black, White.
    return {getPlayer(capturer), getPlayer(PlayerPosition::remaining(capturer, kingOwner)), getPlayer(kingOwner)};
}

void Game::updateStateOnPlayerCount()
{
    if (_state == GameState::WAITING_PALYERS && _numPlayers == 3)
        setState(GameState::PALYERS_READY);
    else if (_state == GameState::PALYERS_READY && _numPlayers < 3)
        setState(GameState::WAITING_PALYERS);
}

// A rating of 1234 gives 1000 to 1400, and -150 gives -300 to 100. For 2147483647 the upper bound
// would be 2147483800 and is held at 2147483647.
void Game::setRatingRangeAround(int rating)
{
    // In 64 bits and clamped: a rating at the edge of int must not overflow the range.
    const qint64 base = qint64(rating) / 100 * 100;
    auto clampInt = [](qint64 v) { return int(std::clamp<qint64>(v, INT_MIN, INT_MAX)); };
    setMinRating(clampInt(base - 200));
    setMaxRating(clampInt(base + 200));
}

// --- draws ----------------------------------------------------------------------------------

void Game::proposeDraw(int playerColor)
{
    // Replaces an earlier proposal together with its answers. The new one already counts its
    // initiator as accepting; an empty or unknown seat leaves all three rows unanswered.
    setDrawProposal(std::make_shared<DrawProposal>(_whitePlayer, _blackPlayer, _greenPlayer, getPlayer(playerColor)));
}

void Game::acceptDraw(int playerColor)
{
    const UserPtr player = getPlayer(playerColor);
    if (_drawProposal && player)
        _drawProposal->acceptDraw(player);
}

void Game::rejectDraw(int playerColor)
{
    const UserPtr player = getPlayer(playerColor);
    if (_drawProposal && player)
        _drawProposal->rejectDraw(player);
}

// --- clocks ---------------------------------------------------------------------------------

void Game::setClock(Clock clock)
{
    // An empty function selects the runtime clock, so _clock can be called without a test.
    _clock = clock ? std::move(clock) : Clock(&Game::runtimeClock);
}

std::int64_t Game::timeLeftMs(int seat) const
{
    if (seat < 0 || seat > 2 || !_timeLeft[std::size_t(seat)].isValid())
        return -1;
    return _timeLeft[std::size_t(seat)].toMSecsSinceEpoch();
}

// Does not check the seat, so callers must pass 0 to 2.
void Game::setTimeLeft(int seat, std::int64_t ms)
{
    // A new value on every call, so observers hear of every accounting.
    QDateTime& field = _timeLeft[std::size_t(seat)];
    const QDateTime old = field;
    // Floored at zero: 40 ms left less a tick of 100 ms is stored as 0, not -60.
    field = timeValue(std::max<std::int64_t>(0, ms));
    notifyChange(TIME_FIELDS[seat], old, field);
}

void Game::start()
{
    const GamePtr keep = self();
    // Lifts an earlier halt(), which resume() by itself cannot do.
    _halted = false;
    for (int seat = 0; seat < 3; ++seat)
        setTimeLeft(seat, _duration);
    // A restart keeps the existing timer and its callback; connecting again would charge each tick
    // twice.
    if (_timer)
        _timer->stop();
    else {
        _timer = std::make_unique<QTimer>();
        _timer->setInterval(CLOCK_PERIOD_MS);
        _timer->callOnTimeout([this] {
            GamePtr keep = self();
            account();
            // When the tick is the game's last holder (a listener removed it), the game goes
            // now, but its timer only once the timer's own signal is over.
            if (keep && keep.use_count() == 1 && _timer) {
                _timer->stop();
                _timer.release()->deleteLater();
            }
        });
    }
    _timer->start();
    // The first accounting measures from here, so time spent before the start is charged to
    // nobody.
    _timestamp = _clock();
    _timeEndedRaised = false;
    GameEvent started(GameEvent::GAME_STARTED, self());
    dispatchEvent(started);
}

void Game::accountTime()
{
    // Only a running clock charges anybody: a paused span belongs to nobody.
    if (_timer && _timer->isActive())
        account();
}

void Game::account()
{
    // Asks whether the timer exists, not whether it is active: pause() and end() stop it first and
    // still need the last stretch charged.
    if (!_timer)
        return;
    const GamePtr keep = self(); // the time-out's listeners may remove the game
    const std::int64_t now = _clock();
    const std::int64_t elapsed = now - _timestamp;
    // Moved on before any event goes out, so an accounting started by a listener does not charge
    // the same span again.
    _timestamp = now;
    // Without a board the time goes to White.
    const int seat = _board ? _board->playerToMove() : PlayerPosition::WHITE;
    if (seat < 0 || seat > 2)
        return;
    // Charges whoever is to move now, so time spent on a move has to be accounted before the board
    // applies it.
    setTimeLeft(seat, timeLeftMs(seat) - elapsed);
    // Only White in an offline game raises the time-out; other clocks just stay at 0.
    if (seat == PlayerPosition::WHITE && _offlineGame && timeLeftMs(seat) == 0 && !_timeEndedRaised) {
        // Raised once: the accounting of end() that follows finds the clock at 0 again.
        _timeEndedRaised = true;
        GameUserTimeEvent ended(GameUserTimeEvent::USER_TIME_ENDED, self(), _whitePlayer, 0);
        dispatchEvent(ended);
    }
}

bool Game::clockRunning() const
{
    return _timer && _timer->isActive();
}

void Game::pause()
{
    if (_timer && _timer->isActive()) {
        // Stopped before the accounting, so a time-out listener that calls pause() or end() finds
        // an inactive timer and does not account again.
        _timer->stop();
        account();
    }
}

void Game::resume()
{
    // A halted game keeps its clock stopped until start().
    if (_halted)
        return;
    if (_timer && !_timer->isActive()) {
        _timer->start();
        // A fresh timestamp leaves the paused span out of the next accounting.
        _timestamp = _clock();
    }
}

void Game::end()
{
    if (_timer && _timer->isActive()) {
        // The same order as in pause(): stop, then charge the remainder. A second call finds the
        // timer inactive and charges nothing.
        _timer->stop();
        account();
    }
}

void Game::setPlayerTime(int seat, std::int64_t milliseconds)
{
    // Times can be set only once start() has made the timer.
    if (!_timer || seat < 0 || seat > 2)
        return;
    setTimeLeft(seat, milliseconds);
    // Giving White time again lets a later run down to 0 raise the time-out once more.
    if (seat == PlayerPosition::WHITE && milliseconds > 0)
        _timeEndedRaised = false;
}

void Game::halt()
{
    // This flag is what resume(), scheduleComputerMove() and runComputerMove() test. Unlike
    // pause(), halting charges no last stretch.
    _halted = true;
    if (_timer)
        _timer->stop();
    cancelComputerMove();
}

bool Game::resetForNextGame()
{
    // STARTING counts as running too, so a game about to begin also keeps its seats and board.
    if (isRunning()) {
        Log::log(QStringLiteral("Game > resetForNextGame > game ") + _id + QStringLiteral(" is running; it is not reset"),
                 LogCategory::INFO | LogCategory::WARNING);
        return false;
    }
    const GamePtr keep = self();
    cancelComputerMove();
    // Goes through setSeat, so each occupant's departure is raised and numPlayers falls to 0.
    for (int seat = 0; seat < 3; ++seat)
        if (getPlayer(seat))
            setSeat(seat, nullptr);
    setDrawProposal(nullptr);
    setGameEndData(nullptr);
    // Destroys the timer instead of stopping it, so pause, resume and setPlayerTime do nothing
    // until the next start().
    _timer.reset();
    for (int seat = 0; seat < 3; ++seat) {
        const QDateTime old = _timeLeft[std::size_t(seat)];
        // Cleared before the notification, so observers already read -1 from timeLeftMs; a seat
        // that had no time raises nothing.
        _timeLeft[std::size_t(seat)] = QDateTime();
        if (old.isValid())
            notifyChange(TIME_FIELDS[seat], old, QDateTime());
    }
    _timeEndedRaised = false;
    // The view goes first, then the opponent, then the board that both were made from.
    replaceBoardView(nullptr);
    _ai.reset();
    _board.reset();
    _blockedSeats.clear();
    return true;
}

// --- board and view -------------------------------------------------------------------------

void Game::initializeBoard(int playerPosition)
{
    if (playerPosition < 0)
        playerPosition = PlayerPosition::WHITE;
    if (playerPosition > 2) {
        Log::log(QStringLiteral("Game > initializeBoard > seat %1 is no seat, White is used").arg(playerPosition),
                 LogCategory::INFO | LogCategory::WARNING);
        playerPosition = PlayerPosition::WHITE;
    }
    // The old view, the opponent and a pending computer move belong to the old board.
    cancelComputerMove();
    replaceBoardView(nullptr);
    _ai.reset();
    _blockedSeats.clear();

    _board = makeBoard(playerPosition);
    _board->setTrackPlayers(true);
    // Having an opponent object does not make it play: onPieceAction schedules a move only when
    // _useAIPlayers is set as well.
    if (_numPlayers < 3)
        initializeAI();
    // Registered once per record, since it survives new boards and resets; a second listener would
    // react twice to each action. The lowest priority lets listeners of higher priority hear an
    // action before the game answers it with a pass or a computer move.
    if (_pieceActionListener == 0)
        _pieceActionListener = on<PieceActionEvent>(
            PieceActionEvent::PIECE_ACTION, [this](PieceActionEvent& e) { onPieceAction(e); }, LOWEST_PRIORITY);
}

std::shared_ptr<Board> Game::makeBoard(int playerPosition)
{
    return std::make_shared<Board>(playerPosition);
}

void Game::initializeAI()
{
    // The opponent is given the board object itself, so code that replaces or drops _board must
    // reset _ai first.
    if (_board)
        _ai = std::make_unique<AIAgent>(*_board, PlayerPosition::WHITE);
}

// Callers cancel a pending computer move beforehand: its id belongs to the old view's ticker and
// would mean nothing to the new one.
void Game::replaceBoardView(std::unique_ptr<IBoardView> next, bool announce)
{
    if (!_boardView && !next)
        return;
    const GamePtr keep = announce ? self() : nullptr;
    // The handlers capture this game, so they are taken off the old view, which may still be in
    // use by hosts during the event below.
    if (_boardView)
        for (ListenerId id : _viewListeners)
            _boardView->removeEventListener(id);
    _viewListeners.clear();
    // Moved aside before the dispatch, so boardView() already returns the new view while the old
    // one is still alive.
    std::unique_ptr<IBoardView> old = std::move(_boardView);
    _boardView = std::move(next);
    if (_boardView) {
        // One handler serves both kinds of click; it tells them apart by the event's type.
        auto handler = [this](MoveMarkerEvent& e) { onMarkerClicked(e); };
        _viewListeners.push_back(_boardView->on<MoveMarkerEvent>(MoveMarkerEvent::MOVE_CLICKED, handler));
        _viewListeners.push_back(_boardView->on<MoveMarkerEvent>(MoveMarkerEvent::TAKE_CLICKED, handler));
    }
    if (announce) {
        // The old view lives until every host has let go of it.
        BoardViewChangeEvent changed(BoardViewChangeEvent::BOARD_VIEW_CHANGED, keep, old.get(), _boardView.get());
        dispatchEvent(changed);
    }
    old.reset();
}

void Game::initializeBoardView()
{
    if (!_board)
        throw std::logic_error("Board is not initialized. Call initializeBoard() method first.");
    cancelComputerMove();
    replaceBoardView(BoardViewFactory::create(_board));
}

void Game::raiseAction(const QString& type, const PieceActionPtr& action)
{
    PieceActionEvent e(type, action);
    dispatchEvent(e);
}

PieceActionPtr Game::automaticAction(const QString& where, Piece* piece, BoardGraphNode* node, Piece* captured)
{
    // A std::exception from the board ends up as the same null as a refusal, so callers have one
    // failure to test. They must have checked _board already.
    try {
        return _board->doAutomaticAction(piece, node, captured, true);
    } catch (const std::exception& ex) {
        Log::log(QStringLiteral("Game > ") + where + QStringLiteral(" > ") + QString::fromUtf8(ex.what()),
                 LogCategory::INFO | LogCategory::WARNING);
        return nullptr;
    }
}

void Game::showAndRaise(const PieceActionPtr& action)
{
    // The view comes first because the event can set off a pass within the same dispatch, and that
    // pass updates the view in its turn.
    if (_boardView)
        _boardView->updatePiecesOnAction(action);
    raiseAction(PieceActionEvent::PIECE_ACTION, action);
}

PieceActionPtr Game::movePiece(const Coordinates& from, const Coordinates& to)
{
    // The game lives to the end of its own dispatches, whatever its listeners remove.
    const GamePtr keep = self();
    if (!_board) {
        Log::log(QStringLiteral("Game > movePiece > no board"), LogCategory::INFO | LogCategory::WARNING);
        return nullptr;
    }
    BoardGraphNode* fromNode = _board->getNodeAtCoordinates(from);
    BoardGraphNode* toNode = _board->getNodeAtCoordinates(to);
    if (!fromNode || !fromNode->piece())
        return nullptr;
    if (!toNode) {
        Log::log(QStringLiteral("Game > movePiece > no field at ") + QString::fromStdString(to.toString()),
                 LogCategory::INFO | LogCategory::WARNING);
        return nullptr;
    }
    Piece* piece = fromNode->piece();
    // With from equal to to, the occupant is the moving piece itself and must not count as
    // captured; doEmptyMove relies on this to pass a turn.
    Piece* captured = toNode->piece() == piece ? nullptr : toNode->piece();
    if (_boardView)
        _boardView->hideMoves();
    PieceActionPtr action = automaticAction(QStringLiteral("movePiece"), piece, toNode, captured);
    if (!action) {
        Log::log(QStringLiteral("Game > movePiece > the board refused ") + QString::fromStdString(from.toString())
                     + QStringLiteral(" -> ") + QString::fromStdString(to.toString()),
                 LogCategory::INFO | LogCategory::WARNING);
        return nullptr;
    }
    // Listeners run inside this call, so the board may already be further on, by a pass for
    // instance, when the caller gets the action.
    showAndRaise(action);
    return action;
}

PieceActionPtr Game::producePiece(const Coordinates& from, const Coordinates& to, const QString& pieceTypeShort,
                                  bool currentUser)
{
    const GamePtr keep = self();
    if (!_board)
        return nullptr;
    const std::string letter = pieceTypeShort.toStdString();
    if (Board::isPromotionLetter(letter)) {
        // The letter reaches the move through this board setting, which is why it is set before
        // movePiece and put back afterwards.
        _board->defaultPruductionTypeShort = letter;
    } else {
        // Only a queen, rook, bishop or knight may be chosen; a pawn would otherwise turn into a
        // second king or another pawn. Away from the promotion rank the letter plays no part.
        BoardGraphNode* fromNode = _board->getNodeAtCoordinates(from);
        Piece* piece = fromNode ? fromNode->piece() : nullptr;
        if (piece && piece->kind() == Piece::Kind::Pawn && static_cast<Pawn*>(piece)->onProducePosition()) {
            Log::log(QStringLiteral("Game > producePiece > \"%1\" is no promotion letter").arg(pieceTypeShort),
                     LogCategory::INFO | LogCategory::WARNING);
            return nullptr;
        }
    }
    PieceActionPtr action = movePiece(from, to);
    // Follows the general piece action, and is skipped when the move was refused.
    if (currentUser && action)
        raiseAction(PieceActionEvent::CURRENT_USER_PIECE_ACTION, action);
    static const std::string defaultLetter = "Q";
    // Tested again because a listener of the move may have reset the game and dropped the board.
    // Without the restore, the chosen letter would stay the default for later promotions.
    if (_board)
        _board->defaultPruductionTypeShort = defaultLetter;
    return action;
}

PieceActionPtr Game::doKingCastle(int kingOwner, bool rightSide)
{
    if (!_board)
        return nullptr;
    King* king = _board->king(kingOwner);
    // The landing field of that side, by the engine's castling rule; the board refuses what
    // the rule does not allow.
    BoardGraphNode* target = Castling::of(king, rightSide, Castling::Attacks::NotTested).kingTo;
    if (!target) {
        Log::log(QStringLiteral("Game > doKingCastle > no castling target for seat %1").arg(kingOwner),
                 LogCategory::INFO | LogCategory::WARNING);
        return nullptr;
    }
    if (_boardView)
        _boardView->hideMoves();
    PieceActionPtr action = _board->doCastleAction(king, target, true);
    if (!action) {
        Log::log(QStringLiteral("Game > doKingCastle > the board refused the castling of seat %1").arg(kingOwner),
                 LogCategory::INFO | LogCategory::WARNING);
        return nullptr;
    }
    // From here castling is like any other action, so the same listener looks for blocked seats
    // and schedules the computer.
    showAndRaise(action);
    return action;
}

PieceActionPtr Game::doEmptyMove(int position)
{
    if (!_board)
        return nullptr;
    King* king = _board->king(position);
    if (!king || !king->node())
        return nullptr;
    // Passing is a move of the king onto its own field. It raises a piece action like any other
    // move, so onPieceAction runs again for the next seat.
    const Coordinates at = king->node()->coordinates();
    return movePiece(at, at);
}

void Game::onMarkerClicked(MoveMarkerEvent& event)
{
    const GamePtr keep = self();
    IMoveMarker* marker = event.moveMarker();
    Piece* piece = marker ? marker->piece() : nullptr;
    BoardGraphNode* node = marker ? marker->node() : nullptr;
    // A marker may outlast its board, so its field has to belong to the present board's graph.
    if (!_board || !piece || !node || !piece->node() || node->boardGraph() != &_board->boardGraph())
        return;
    if (piece->owner() != _board->playerToMove())
        return;
    const DataModelPtr model = Globals::model();
    const UserPtr me = model ? UserPtr(model->users().curretnUser()) : UserPtr();
    // The piece must also be the local user's: without a model or a current user the colour is -1.
    if (piece->owner() != getPlayerColor(me))
        return;

    // Nothing moves yet. The request carries both fields, and producePiece takes them together
    // with the chosen letter.
    if (piece->kind() == Piece::Kind::Pawn && static_cast<Pawn*>(piece)->onProducePosition()) {
        ProduceRequestEvent request(ProduceRequestEvent::PRODUCE_REQUEST, piece->node()->coordinates(), node->coordinates());
        dispatchEvent(request);
        return;
    }
    // Only a take click names a victim; a piece standing on the field of a plain move click is not
    // passed as captured.
    Piece* captured = event.type() == MoveMarkerEvent::TAKE_CLICKED ? node->piece() : nullptr;
    if (captured == piece)
        captured = nullptr;
    const PieceActionPtr action = automaticAction(QStringLiteral("onMarkerClicked"), piece, node, captured);
    if (!action)
        return;
    showAndRaise(action);
    raiseAction(PieceActionEvent::CURRENT_USER_PIECE_ACTION, action);
}

void Game::onPieceAction(PieceActionEvent& event)
{
    if (!_board)
        return;
    // Read after the action was applied, so this is the seat that has to answer it.
    const int toMove = _board->playerToMove();
    if (!_board->playerHasValidMoves(toMove)) {
        King* king = _board->king(toMove);
        if (!king || !king->node())
            return; // a captured king cannot pass
        // Meeting a seat twice means that no seat in between could move. If White, Black and Green
        // are all blocked, each passes once, and White's second turn ends up here.
        if (_blockedSeats.count(toMove)) {
            // Every seat that still has its king has been found without a legal move.
            _blockedSeats.clear();
            // In games without computer players the passing simply stops here and no result is
            // set.
            if (_useAIPlayers && _state != GameState::ENDED)
                reachStalemate();
            return;
        }
        // Recorded before the pass, because the pass re-enters this method before doEmptyMove
        // returns; otherwise blocked seats would pass to each other without end.
        _blockedSeats.insert(toMove);
        doEmptyMove(toMove);
        return;
    }
    // One seat with a legal move breaks the chain, so passes from before it no longer count
    // towards a stalemate.
    _blockedSeats.clear();
    const PieceActionPtr& action = event.action();
    // An action of White's or Black's brings on a computer move; one of Green's does not.
    if (_useAIPlayers && _state != GameState::ENDED && action && action->piece()
        && action->piece()->owner() != PlayerPosition::GREEN)
        scheduleComputerMove();
}

void Game::reachStalemate()
{
    Log::log(QStringLiteral("Game > onPieceAction > no seat has a legal move: stalemate"), LogCategory::INFO);
    // Stored before the event, so its listeners can read the result. _state is left for them to
    // change.
    setGameEndData(std::make_shared<GameEndData>(_whitePlayer, _blackPlayer, _greenPlayer, GameEndType::STALEMATE,
                                                 _whitePlayer, _blackPlayer, _greenPlayer, 0, 0, 0));
    GameEvent e(STALEMATE_REACHED, self());
    dispatchEvent(e);
}

void Game::scheduleComputerMove()
{
    if (_halted)
        return;
    if (!_boardView) {
        Log::log(QStringLiteral("Game > scheduleComputerMove > no board view to count frames on"),
                 LogCategory::INFO | LogCategory::WARNING);
        return;
    }
    // Keeps at most one computer move pending; a second action replaces the first call.
    cancelComputerMove();
    // Always from the frame clock, never inside the handling of the action: at least one frame.
    _computerMoveCall = _boardView->frameTicker().callLater(_boardView->moveTweenDuration(), [this] { runComputerMove(); });
}

void Game::cancelComputerMove()
{
    if (_computerMoveCall != 0 && _boardView)
        _boardView->frameTicker().cancel(_computerMoveCall);
    // Cleared even without a view, because 0 is what computerMovePending() reads as nothing
    // waiting.
    _computerMoveCall = 0;
}

void Game::runComputerMove()
{
    const GamePtr keep = self();
    // The call has fired, so its id is dropped at once; the action raised below may schedule the
    // next move and store a new id.
    _computerMoveCall = 0;
    // Checked again because the game may have ended or lost its board or opponent while the call
    // waited.
    if (_halted || !_board || !_ai || _state == GameState::ENDED)
        return;
    const int toMove = _board->playerToMove();
    // Player tracking is off for the search only. It must be on again before any return, or the
    // move that is played would go untracked.
    _board->setTrackPlayers(false);
    std::vector<AIMove> moves = _ai->calculateMoves(toMove);
    _board->setTrackPlayers(true);
    if (moves.empty())
        return;
    const AIMove chosen = moves.front();
    // Charged before the move is applied, so the search time falls to the seat that was thinking
    // and not to the next one.
    accountTime();
    if (!chosen.piece || !chosen.node)
        return;
    Piece* captured = chosen.node->piece() == chosen.piece ? nullptr : chosen.node->piece();
    const PieceActionPtr action = automaticAction(QStringLiteral("runComputerMove"), chosen.piece, chosen.node, captured);
    if (!action)
        return;
    if (_boardView)
        _boardView->hideMoves();
    // Re-enters onPieceAction, through which a move of Black's can schedule Green's.
    showAndRaise(action);
}
