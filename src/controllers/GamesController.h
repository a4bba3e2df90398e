#pragma once

#include "data/DataModel.h"
#include "data/Game.h"
#include "data/UserPtr.h"
#include "events/CommandEvent.h"
#include "events/EventDispatcher.h"
#include "game/dataStructures/Coordinates.h"
#include "game/dataStructures/PieceAction.h"
#include "handlers/CommandsHandler.h"
#include "utils/IdIndex.h"

#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class BoardGraphNode;
class GameCommandData;
class GameDrawProposedCommand;
class GameDrawRespondedCommand;
class GameEndedCommand;
class GameKingCastledCommand;
class GamePieceMovedCommand;
class GamePieceProducedCommand;
class GameRestoreCommandData;
class GamesRestoredCommand;
class GameTimeRemainingCommand;
class NewGameCreatedCommand;
class NewGameDestroyedCommand;
class NewGameJoinedCommand;
class NewGameLeftCommand;
class NewGameListCommand;
class NewGameStartedCommand;
class Piece;
class QuickPlayQueuePlayersCommand;
class QuickPlayStartedCommand;
class UsersController;

// The one place where the client's games change. It turns the server's game commands into Game
// records and their changes, the user's requests into outgoing commands, and raises the game
// events that the screens and dialogs listen to ("gameInCreation", "gameCreated", "userJoined",
// "userLeft", "gameStarted", "gameDestroyed", "gameEnded", "gameDrawProposed",
// "gameDrawAccepted", "gameDrawRejected").
//
// Every game it knows lives in the model's games holder: allGames (every game, in order of
// arrival), customGames (the lobby's games and the local game being set up), quickGame and
// anonymousGame. It keeps nothing else about a game but the listeners it has on started games.
//
// Games against the computer never reach the server: they start at once and their ends (a
// captured king, White's time-out, the user's resignation) are decided here.
//
// Server input is checked at the edge: a move, promotion or castling that names a game without
// a running local board, a field off the board, a seat outside 0 to 2, an empty from-field, a
// promotion letter other than Q, R, B or N, or a castling the king cannot make, is logged and
// ignored. The client never compares the password of a custom game: the server decides.
//
// Build it second of the three controllers, with
// CommandsHandler::create<GamesController>(proxy, model, usersController).
class GamesController : public CommandsHandler
{
public:
    // The duration a game gets when the server names none: 15 minutes.
    static constexpr int DEFAULT_DURATION = 900000;
    static inline const QString QUICK_GAME_NAME = QStringLiteral("Quick Game");
    static inline const QString ANONYMOUS_GAME_NAME = QStringLiteral("Anonymous Game");
    // No real server comes near this many games; past it a new id gets a record that is not
    // stored (logged once).
    static constexpr int MAX_GAMES = 20000;

    GamesController(std::shared_ptr<CommandProxy> commandProxy = nullptr, std::shared_ptr<DataModel> model = nullptr,
                    std::shared_ptr<UsersController> usersController = nullptr);
    ~GamesController() override;

    // The game of allGames with that id; an unknown id makes a game with defaults (state
    // CREATED), appended to allGames (past MAX_GAMES it is not stored). Never null.
    GamePtr getGame(const QString& id);
    // The one quick game and the one anonymous game, made on first use.
    GamePtr getQuickGame();
    GamePtr getAnonymousGame();
    // A new local custom game of the current user (White seat, 15 minutes, a rating range of
    // 200 either side of the user's rating rounded down to hundreds), in state IN_CREATION, in
    // allGames and customGames. Raises "gameInCreation".
    GamePtr getNewCustomGames();

    // A queue's record serves one game at a time: while its game runs, the join is not sent.
    void joinQuickGame();
    void leaveQuickGame();
    void joinAnonymousGame();
    void leaveAnonymousGame();

    // Confirms a game of the creation screen: a game with useAIPlayers becomes an offline game
    // and starts at once; any other is announced to the server.
    void createCustomGame(const GamePtr& game);
    // The password is the text the player typed; the server checks it.
    void joinCustomGame(const GamePtr& game, const QString& password = QString());
    void leaveCustomGame(const GamePtr& game);
    // Offline: starts at once. Online: asks the server, unless the game is being destroyed.
    void startCustomGame(const GamePtr& game);
    void destroyCustomGame(const GamePtr& game);
    // Drops a local game (the one being set up, when the user cancels); sends nothing.
    void removeCustomGame(const GamePtr& game);
    // Starts a game locally: board, view and clocks for a game the current user plays in; then
    // RUNNING and "gameStarted".
    GamePtr startGame(const GamePtr& game);
    // The games of allGames in state STARTING or RUNNING, in store order.
    std::vector<GamePtr> getRunningGames() const;

    // Online only; the proposal arrives back from the server.
    void proposeDraw(const GamePtr& game);
    void acceptDraw(const GamePtr& game);
    void rejectDraw(const GamePtr& game);
    // Resigning: an offline game ends at once (USER_LEFT); an online game asks the server.
    void leaveGame(const GamePtr& game);
    // Gives an offline game its result with these places and rating changes of 0, then ends it.
    void endOfflineGame(const GamePtr& game, int gameEndType, const UserPtr& first, const UserPtr& second,
                        const UserPtr& third);

protected:
    void init(std::shared_ptr<CommandProxy> commandProxy) override;

private:
    // The listeners this controller holds on one started game; they go with the game's removal
    // from the store or with the controller.
    struct GameListeners
    {
        std::weak_ptr<Game> game;
        ScopedListener pieceAction;
        ScopedListener userTimeEnded;
        ScopedListener stalemateReached;
        ScopedListener currentUsrPieceAction;
    };

    // The store.
    void setGameData(const GameCommandData& gameData, const GamePtr& game);
    GamePtr addGame(const GamePtr& game);
    GamePtr removeGame(const GamePtr& game);
    GamePtr updateGmaeSteteOnUsersCount(const GamePtr& game);
    int getNumCustomGamesForCurrenUser() const;
    GamePtr endGame(const GamePtr& game, int gameEndType);
    CurrentUserPtr currentUser() const;
    UserPtr getUser(const QString& id) const;
    // The game of allGames with that id, or none: moves never make a record.
    GamePtr findGame(const QString& id) const;
    // The game a command names (found or made by getGame); none, logged, when it names none.
    GamePtr gameNamedBy(const QString& id, const QString& handler);
    // Appends a stored game to customGames when it is not there yet.
    void addCustomGame(const GamePtr& game);
    // Whether the store may take one more game; logs the first refusal.
    bool roomForAnotherGame();
    // After a game's id changed: the index is rebuilt on the next look-up.
    void setGameId(const GamePtr& game, const QString& id);
    // After `game` has taken the server's id: a record that a command about that id made before
    // the game started (no board, not running, neither the quick nor the anonymous game) would
    // shadow it, since the game commands find the first record with an id. Such records leave
    // the store; a chat room one holds goes to `game` when it has none.
    void takeOverEarlyRecords(const GamePtr& game);
    GameListeners& listenersOf(const GamePtr& game);
    void dropListeners(const GamePtr& game);

    // Senders.
    void send(const QString& name, QVariantList params);
    void sendQuickPlayQueueJoin();
    void sendQuickPlayQueueLeave();
    void sendAnonymousPlayQueueJoin();
    void sendAnonymousPlayQueueLeave();
    void sendNewGameCreate(const QString& name, int duration, int minRating, int maxRating, const QString& password);
    void sendNewGameJoin(const QString& gameId, const QString& password);
    void sendNewGameLeave(const QString& gameId);
    void sendNewGameStart(const QString& gameId);
    void sendNewGameDestroy(const QString& gameId);
    void sendGamesRestore();
    void sendPieceMove(const GamePtr& game, const Piece* piece, const BoardGraphNode* from, const BoardGraphNode* to);
    void sendProduce(const GamePtr& game, const Piece* piece, const BoardGraphNode* from, const BoardGraphNode* to,
                     const QString& producedPiece);
    void sendGameEnd(const GamePtr& game, int gameEndType, const UserPtr& winner, const UserPtr& second,
                     const UserPtr& loser);
    void sendGameLeave(const QString& gameId);
    void sendGameDrawPropose(const QString& gameId);
    void sendGameDrawResponse(const QString& gameId, bool accepted);

    // Listeners on started games.
    void onGameCurrentUserPieceAction(const GamePtr& game, const PieceActionPtr& action);
    void onOfflineGamePieceAction(const GamePtr& game, const PieceActionPtr& action);
    void onGameUserTimeEnded(const GamePtr& game);
    void onOfflineGameStalemate(const GamePtr& game);

    // Command handlers: the queues, the lobby.
    void onQuickPlayQueueJoined();
    void onQuickPlayQueueLeft();
    void onQuickPlayQueuePlayers(const QuickPlayQueuePlayersCommand& command);
    void onQuickPlayStarted(const QuickPlayStartedCommand& command, const QString& handler);
    void onAnonymousPlayQueueJoined();
    void onAnonymousPlayQueueLeft();
    void onAnonymousPlayQueuePlayers(const QuickPlayQueuePlayersCommand& command);
    void onAnonymousPlayStarted(const QuickPlayStartedCommand& command, const QString& handler);
    void onNewGameCreated(const NewGameCreatedCommand& command, const QString& handler);
    void onNewGameJoined(const NewGameJoinedCommand& command, const QString& handler);
    void onNewGameLeft(const NewGameLeftCommand& command, const QString& handler);
    void onNewGameStarted(const NewGameStartedCommand& command, const QString& handler);
    void onNewGameDestroyed(const NewGameDestroyedCommand& command, const QString& handler);
    void onNewGameList(const NewGameListCommand& command, const QString& handler);
    // Play, draws, clocks, the end, restore and log-out.
    void onGamePieceMoved(const GamePieceMovedCommand& command, const QString& handler);
    void onGameEnPassantMoved(const Command& command, const QString& handler);
    void onGamePieceProduced(const GamePieceProducedCommand& command, const QString& handler);
    void onGameKingCastled(const GameKingCastledCommand& command, const QString& handler);
    void onGameEnded(const GameEndedCommand& command, const QString& handler);
    void onGameDrawProposed(const GameDrawProposedCommand& command, const QString& handler);
    void onGameDrawResponded(const GameDrawRespondedCommand& command, const QString& handler);
    void onGameTimeRemaining(const GameTimeRemainingCommand& command, const QString& handler);
    void onGamesRestored(const GamesRestoredCommand& command, const QString& handler);
    void onLoggedIn();
    void onLoggedOut();

    void queueJoined(const GamePtr& game);
    void queueLeft(const GamePtr& game);
    void queuePlayers(const GamePtr& game, const QuickPlayQueuePlayersCommand& command);
    void queueStarted(const GamePtr& game, int gameType, const QuickPlayStartedCommand& command, const QString& handler);
    // A queue join while the queue's game runs: logged, not sent.
    bool queueGameRunning(const GamePtr& game, const QString& operation) const;
    // A user took (joined) or gave up a seat of a custom game.
    void seatChanged(const QString& gameId, const QString& userId, bool joined, const QString& handler);

    // A restore of a game that runs here with a board: whether the record's moves replayed from
    // the start give at least the moves the local board holds (tried on a scratch game).
    bool restoreKeepsHistory(const GamePtr& game, const GameRestoreCommandData& data);
    // Replays the moves of a restored game, in move number order, onto its fresh board.
    void replayRestoredMoves(const GamePtr& game, const GameRestoreCommandData& gameData);
    // The game a relayed move may be applied to: known, running, with a board. Logs and gives
    // none otherwise.
    GamePtr playableGame(const QString& id, const QString& handler) const;
    // Whether a relayed or restored move may touch the board: both fields on the board, a piece
    // on the from-field. Logs why not.
    static bool checkMove(const Game& game, const Coordinates& from, const Coordinates& to, const QString& handler);
    static bool checkSeat(int seat, const QString& handler);
    static bool checkPromotionLetter(const QString& letter, const QString& handler);
    // Whether the king of that seat may castle on that side on the game's board.
    static bool checkCastling(const Game& game, int kingOwner, bool rightSide, const QString& handler);

    static void logRejected(const QString& handler, const QString& why);

    std::shared_ptr<DataModel> _model; // never null: a controller made without a model keeps its own
    GamesData& _games;                 // the model's
    std::shared_ptr<UsersController> _usersController;
    std::map<const Game*, GameListeners> _gameListeners;
    // Look-up caches beside allGames and customGames, rebuilt on demand (so also in const look-ups).
    mutable IdIndex<Game> _gameIndex;
    mutable IdIndex<Game> _customIndex;
    bool _gameCapLogged = false;
};
