#pragma once

#include "data/Data.h"
#include "data/DrawProposal.h"
#include "data/GameEndData.h"
#include "data/GameState.h"
#include "data/UserPtr.h"
#include "game/FrameTicker.h"
#include "game/dataStructures/Coordinates.h"
#include "game/dataStructures/PieceAction.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>

class AIAgent;
class Game;
using GamePtr = std::shared_ptr<Game>;
class Board;
class ChatRoom;
class IBoardView;
class MoveMarkerEvent;
class PieceActionEvent;
class QTimer;

// One game as the client knows it: its settings, its three seats, its state, the players'
// clocks, the open draw proposal, the result, its chat room and, once it is started locally, its
// board and board view. Every public field notifies its observers on change. The game raises
// on itself "gameStarted", "userJoined", "userLeft", "userTimeEnded", "pieceAction",
// "currentUsrPieceAction", "produceRequest" and "stalemateReached".
//
// Games are shared by the holders that list them (make them with std::make_shared: the events
// carry the game) and compared by identity.
class Game : public Data, public std::enable_shared_from_this<Game>
{
public:
    // Raised on the game in a game against the computer when no seat with a king has a legal
    // move left. By then gameEndData holds the result: STALEMATE, every player "draw". The games
    // controller ends the game on it.
    static inline const QString STALEMATE_REACHED = QStringLiteral("stalemateReached");
    static constexpr int CLOCK_PERIOD_MS = 100;
    static constexpr int LOWEST_PRIORITY = std::numeric_limits<int>::min();

    // The runtime's millisecond clock since start; injectable for tests.
    using Clock = std::function<std::int64_t()>;

    explicit Game(QString id = QString(), QString name = QString(), UserPtr creator = {}, int gameType = 0);
    ~Game() override;

    // Settings and state.
    const QString& id() const { return _id; }
    void setId(QString value) { assign(QStringLiteral("id"), _id, std::move(value)); }
    const QString& name() const { return _name; }
    void setName(QString value) { assign(QStringLiteral("name"), _name, std::move(value)); }
    const UserPtr& creator() const { return _creator; }
    void setCreator(UserPtr value) { assign(QStringLiteral("creator"), _creator, std::move(value)); }
    int gameType() const { return _gameType; }
    void setGameType(int value) { assign(QStringLiteral("gameType"), _gameType, value); }
    int state() const { return _state; }
    void setState(int value) { assign(QStringLiteral("state"), _state, value); }
    const QList<int>& ratings() const { return _ratings; }
    void setRatings(QList<int> value);
    int minRating() const { return _ratings.value(0); }
    void setMinRating(int value);
    int maxRating() const { return _ratings.value(1); }
    void setMaxRating(int value);
    int numPlayers() const { return _numPlayers; }
    int duration() const { return _duration; }
    void setDuration(int value) { assign(QStringLiteral("duration"), _duration, value); }
    bool isDurationPerMove() const { return _isDurationPerMove; }
    void setIsDurationPerMove(bool value) { assign(QStringLiteral("isDurationPerMove"), _isDurationPerMove, value); }
    // The custom game's password; its change notification never carries the value.
    const QString& password() const { return _password; }
    void setPassword(QString value) { assignSecret(QStringLiteral("password"), _password, std::move(value)); }
    // Whether joining the game takes a password. The server's game records say only this much to
    // the screens: another player's password is checked by the server and never kept here.
    bool hasPassword() const { return _hasPassword; }
    void setHasPassword(bool value) { assign(QStringLiteral("hasPassword"), _hasPassword, value); }
    bool useAIPlayers() const { return _useAIPlayers; }
    void setUseAIPlayers(bool value) { assign(QStringLiteral("useAIPlayers"), _useAIPlayers, value); }
    bool offlineGame() const { return _offlineGame; }
    void setOfflineGame(bool value) { assign(QStringLiteral("offlineGame"), _offlineGame, value); }
    bool hiddenPlayers() const { return _hiddenPlayers; }
    void setHiddenPlayers(bool value) { assign(QStringLiteral("hiddenPlayers"), _hiddenPlayers, value); }
    const DrawProposalPtr& drawProposal() const { return _drawProposal; }
    void setDrawProposal(DrawProposalPtr value) { assign(QStringLiteral("drawProposal"), _drawProposal, std::move(value)); }
    const GameEndDataPtr& gameEndData() const { return _gameEndData; }
    void setGameEndData(GameEndDataPtr value) { assign(QStringLiteral("gameEndData"), _gameEndData, std::move(value)); }
    const std::shared_ptr<ChatRoom>& chatRoom() const { return _chatRoom; }
    void setChatRoom(std::shared_ptr<ChatRoom> value);
    // Whether the server has confirmed this game ("NewGameCreated", the lobby list, a restore):
    // a custom game made here is unconfirmed until its creation comes back. The lobby lists
    // confirmed games only.
    bool serverConfirmed() const { return _serverConfirmed; }
    void setServerConfirmed(bool value) { assign(QStringLiteral("serverConfirmed"), _serverConfirmed, value); }
    // True while STARTING or RUNNING.
    bool isRunning() const { return _state == GameState::RUNNING || _state == GameState::STARTING; }

    // Seats. Writing a seat raises "userLeft" for the previous occupant (if any), stores the
    // value, recounts numPlayers, then raises "userJoined" for the new one (if any).
    const UserPtr& whitePlayer() const { return _whitePlayer; }
    void setWhitePlayer(UserPtr user) { setSeat(0, std::move(user)); }
    const UserPtr& blackPlayer() const { return _blackPlayer; }
    void setBlackPlayer(UserPtr user) { setSeat(1, std::move(user)); }
    const UserPtr& greenPlayer() const { return _greenPlayer; }
    void setGreenPlayer(UserPtr user) { setSeat(2, std::move(user)); }
    // The seat's nickname; "" for an empty seat.
    QString whiteNickname() const { return nicknameOf(_whitePlayer); }
    QString blackNickname() const { return nicknameOf(_blackPlayer); }
    QString greenNickname() const { return nicknameOf(_greenPlayer); }

    int addPlayer(const UserPtr& user);
    int addPlayerAt(const UserPtr& user, int position);
    int removePlayer(const UserPtr& user);
    bool hasPlayer(const UserPtr& user) const;
    UserPtr getPlayer(int position) const;
    int getPlayerColor(const UserPtr& user) const;
    // The places once the seat `capturer` has taken the king of `kingOwner`: the capturer first,
    // the remaining seat second, the king's owner third.
    std::array<UserPtr, 3> placesAfterKingCapture(int capturer, int kingOwner) const;
    // A custom game in waiting: PALYERS_READY once all three seats are taken, back to
    // WAITING_PALYERS when one is left; any other state stays.
    void updateStateOnPlayerCount();
    // The rating range of a new custom game: 200 either side of the rating rounded down to
    // hundreds (toward zero), held within the range of int.
    void setRatingRangeAround(int rating);

    // Draw proposals, as the server reports them. Answers without a proposal, for an empty seat
    // or a seat outside 0 to 2 change nothing.
    void proposeDraw(int playerColor);
    void acceptDraw(int playerColor);
    void rejectDraw(int playerColor);

    // Clocks: time left as date values whose milliseconds since the epoch are the time left;
    // invalid (none) until start().
    const QDateTime& whiteTimeLeft() const { return _timeLeft[0]; }
    const QDateTime& blackTimeLeft() const { return _timeLeft[1]; }
    const QDateTime& greenTimeLeft() const { return _timeLeft[2]; }
    // The time left of a seat in milliseconds; -1 before start() or for another value.
    std::int64_t timeLeftMs(int seat) const;
    void start();
    void pause();
    void resume();
    void end();
    void setPlayerTime(int seat, std::int64_t milliseconds);
    // One accounting while the clock runs: the time since the last one is charged to the player
    // to move. The clock timer does the same every 100 ms.
    void accountTime();
    bool clockRunning() const;
    void setClock(Clock clock);
    static std::int64_t runtimeClock();

    // The board and its view; none until initializeBoard and initializeBoardView.
    const std::shared_ptr<Board>& board() const { return _board; }
    IBoardView* boardView() const { return _boardView.get(); }

    // Makes the board for the local user's seat (a negative seat counts as White); makes the
    // computer opponent when fewer than three seats are taken.
    void initializeBoard(int playerPosition);
    // Makes the board view (the installed factory's, else a headless stand-in). Throws
    // std::logic_error without a board.
    void initializeBoardView();
    void initializeAI();

    // The move of the piece on `from` to `to`, applied and animated, then "pieceAction". None
    // when `from` is empty or the board refuses the move.
    PieceActionPtr movePiece(const Coordinates& from, const Coordinates& to);
    // The same with the promotion letter for a pawn on its promotion position; with
    // currentUser the move also raises "currentUsrPieceAction".
    PieceActionPtr producePiece(const Coordinates& from, const Coordinates& to, const QString& pieceTypeShort,
                                bool currentUser = false);
    // The relayed castling of the king of kingOwner, on its right side or its left side.
    PieceActionPtr doKingCastle(int kingOwner, bool rightSide);
    // Seat `position` passes its turn (nothing when its king is off the board).
    PieceActionPtr doEmptyMove(int position);

    // Stops the clock timer and the computer's moves for good (until the next start()): the game
    // has left the store. Board, view, seats and result stay readable.
    void halt();
    bool halted() const { return _halted; }
    // Makes a reused record ready for its next game: empty seats, no draw proposal, no result,
    // no clocks, no board and no view. Refused (false, with a log line) while the game runs.
    bool resetForNextGame();

    // Whether the computer's move is waiting for its frame.
    bool computerMovePending() const { return _computerMoveCall != 0; }

protected:
    // The board of initializeBoard; a starting position for the seat.
    virtual std::shared_ptr<Board> makeBoard(int playerPosition);

private:
    void setSeat(int seat, UserPtr user);
    UserPtr& seatRef(int seat);
    void recountPlayers();
    static QString nicknameOf(const UserPtr& user);
    GamePtr self();
    void setTimeLeft(int seat, std::int64_t ms);
    void account();

    void raiseAction(const QString& type, const PieceActionPtr& action);
    // The board's automatic action, recorded in its history; null, with a log line that names
    // where, when the board refuses it or cannot carry it out.
    PieceActionPtr automaticAction(const QString& where, Piece* piece, BoardGraphNode* node, Piece* captured);
    // Shows the action on the board view (when there is one) and raises "pieceAction".
    void showAndRaise(const PieceActionPtr& action);
    void onMarkerClicked(MoveMarkerEvent& event);
    void onPieceAction(PieceActionEvent& event);
    void scheduleComputerMove();
    void cancelComputerMove();
    void runComputerMove();
    void reachStalemate();
    // Puts `next` (or none) in place of the view; unless `announce` is false (the destructor),
    // raises "boardViewChanged" with the old and the new view and only then drops the old one.
    void replaceBoardView(std::unique_ptr<IBoardView> next, bool announce = true);

    QString _id;
    QString _name;
    UserPtr _creator;
    int _gameType = 0;
    int _state = GameState::CREATED;
    QList<int> _ratings{800, 1200};
    int _numPlayers = 0;
    int _duration = 0;
    bool _isDurationPerMove = false;
    QString _password;
    bool _hasPassword = false;
    bool _useAIPlayers = false;
    bool _offlineGame = false;
    bool _hiddenPlayers = false;
    bool _serverConfirmed = false;
    bool _halted = false;
    DrawProposalPtr _drawProposal;
    GameEndDataPtr _gameEndData;
    std::shared_ptr<ChatRoom> _chatRoom;

    UserPtr _whitePlayer;
    UserPtr _blackPlayer;
    UserPtr _greenPlayer;

    std::array<QDateTime, 3> _timeLeft;
    std::unique_ptr<QTimer> _timer;
    std::int64_t _timestamp = 0;
    bool _timeEndedRaised = false;
    Clock _clock;

    std::shared_ptr<Board> _board;
    std::unique_ptr<AIAgent> _ai;
    std::unique_ptr<IBoardView> _boardView;
    std::vector<ListenerId> _viewListeners;
    ListenerId _pieceActionListener = 0;
    FrameTicker::Id _computerMoveCall = 0;
    // Seats found without a legal move since a player to move last had one.
    std::set<int> _blockedSeats;
};

using GamePtr = std::shared_ptr<Game>;
