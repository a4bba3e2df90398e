/*
 * Keeps the client's games in step with the server and turns the local player's actions into
 * outgoing commands. A server command is checked, resolved to a game by its id, applied to it and,
 * for most changes of a game's life, announced with an event. Lobby commands may make an unknown
 * game through getGame, while moves need one that already runs, found through playableGame. Play
 * begins in startGame, which sets up the board and the listeners that bring moves back here.
 * Offline games are then ended by these listeners, whereas online ones wait for the server's word.
 * Ids of stored games may change, and setGameId must do it so that the id index stays right.
 */
#include "controllers/GamesController.h"

#include "controllers/ChatController.h"
#include "controllers/UsersController.h"
#include "data/GameEndData.h"
#include "data/GameEndType.h"
#include "data/GameState.h"
#include "data/GameType.h"
#include "data/Globals.h"
#include "data/PlayerPosition.h"
#include "data/User.h"
#include "events/GameEvent.h"
#include "events/GameUserEvent.h"
#include "events/GameUserTimeEvent.h"
#include "events/PieceActionEvent.h"
#include "game/dataStructures/Castling.h"
#include "game/Piece.h"
#include "game/dataStructures/Board.h"
#include "game/dataStructures/BoardGraphNode.h"
#include "game/pieces/King.h"
#include "net/commands/IncomingCommand.h"
#include "net/commands/OutgoingCommand.h"
#include "net/commands/GameDrawProposedCommand.h"
#include "net/commands/GameDrawRespondedCommand.h"
#include "net/commands/GameEndedCommand.h"
#include "net/commands/GameEnpassantMovedCommand.h"
#include "net/commands/GameKingCastledCommand.h"
#include "net/commands/GamePieceMovedCommand.h"
#include "net/commands/GameTimeRemainingCommand.h"
#include "net/commands/GamesRestoredCommand.h"
#include "net/commands/NewGameCreatedCommand.h"
#include "net/commands/NewGameDestroyedCommand.h"
#include "net/commands/NewGameJoinedCommand.h"
#include "net/commands/NewGameLeftCommand.h"
#include "net/commands/NewGameListCommand.h"
#include "net/commands/NewGameStartedCommand.h"
#include "net/commands/QuickPlayQueuePlayersCommand.h"
#include "net/commands/QuickPlayStartedCommand.h"
#include "net/commands/data/GameCommandData.h"
#include "net/commands/data/GameRestoreCommandData.h"
#include "net/commands/data/PieceProduceCommandData.h"
#include "utils/ArrayUtil.h"
#include "utils/log/Log.h"

#include <QRandomGenerator>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {
const QString LOG_PREFIX = QStringLiteral("GamesController > ");
constexpr std::uint32_t REJECT_LOG = LogCategory::INFO | LogCategory::WARNING | LogCategory::COMMAND_HANDLER;

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Uses the order k, i, j, the same as the fields of an outgoing move, so log lines can be compared
// with the commands.
QString coordinatesText(const Coordinates& c)
{
    return QStringLiteral("%1 : %2 : %3").arg(c.k).arg(c.i).arg(c.j);
}
} // namespace

// A missing model is replaced by an empty one, because the store and both indexes are taken from
// it. That makes the order of initialization matter: the model first, then the games, then the
// indexes over its two lists.
GamesController::GamesController(std::shared_ptr<CommandProxy> commandProxy, std::shared_ptr<DataModel> model,
                                 std::shared_ptr<UsersController> usersController)
    : CommandsHandler(std::move(commandProxy), LOG_PREFIX), _model(model ? std::move(model) : std::make_shared<DataModel>()),
      _games(_model->games()), _usersController(std::move(usersController)), _gameIndex(_games.allGames()),
      _customIndex(_games.customGames())
{
}

GamesController::~GamesController() = default;

void GamesController::init(std::shared_ptr<CommandProxy> commandProxy)
{
    CommandsHandler::init(std::move(commandProxy));
    // The store has to be up to date before other listeners of the same command read it, so the
    // lobby and restore handlers are registered with the largest int as their priority.
    constexpr int HIGHEST = INT_MAX;
    using I = IncomingCommand;
    using G = GamesController;
    // The queues.
    handle(I::QUICK_PLAY_QUEUE_JOINED, QStringLiteral("onQuickPlayQueueJoined"), &G::onQuickPlayQueueJoined);
    handle(I::QUICK_PLAY_QUEUE_LEFT, QStringLiteral("onQuickPlayQueueLeft"), &G::onQuickPlayQueueLeft);
    handleSilently(I::QUICK_PLAY_QUEUE_PLAYERS, QStringLiteral("onQuickPlayQueuePlayers"), &G::onQuickPlayQueuePlayers);
    handle(I::QUICK_PLAY_STARTED, QStringLiteral("onQuickPlayStarted"), &G::onQuickPlayStarted);
    handle(I::ANONYMOUS_PLAY_QUEUE_JOINED, QStringLiteral("onAnonymousPlayQueueJoined"), &G::onAnonymousPlayQueueJoined);
    handle(I::ANONYMOUS_PLAY_QUEUE_LEFT, QStringLiteral("onAnonymousPlayQueueLeft"), &G::onAnonymousPlayQueueLeft);
    handleSilently(I::ANONYMOUS_PLAY_QUEUE_PLAYERS, QStringLiteral("onAnonymousPlayQueuePlayers"),
                   &G::onAnonymousPlayQueuePlayers);
    handle(I::ANONYMOUS_PLAY_STARTED, QStringLiteral("onAnonymousPlayStarted"), &G::onAnonymousPlayStarted);
    // The lobby, before any other listener.
    handle(I::NEW_GAME_CREATED, QStringLiteral("onNewGameCreated"), &G::onNewGameCreated, HIGHEST);
    handle(I::NEW_GAME_JOINED, QStringLiteral("onNewGameJoined"), &G::onNewGameJoined, HIGHEST);
    handle(I::NEW_GAME_LEFT, QStringLiteral("onNewGameLeft"), &G::onNewGameLeft, HIGHEST);
    handle(I::NEW_GAME_STARTED, QStringLiteral("onNewGameStarted"), &G::onNewGameStarted, HIGHEST);
    handle(I::NEW_GAME_DESTROYED, QStringLiteral("onNewGameDestroyed"), &G::onNewGameDestroyed, HIGHEST);
    handle(I::NEW_GAME_LIST, QStringLiteral("onNewGameList"), &G::onNewGameList, HIGHEST);
    // Play, draws, clocks and the end.
    handle(I::GAME_PIECE_MOVED, QStringLiteral("onGamePieceMoved"), &G::onGamePieceMoved);
    handle(I::GAME_ENPASSANT_MOVED, QStringLiteral("onGameEnPassantMoved"), &G::onGameEnPassantMoved);
    handle(I::GAME_PIECE_PRODUCED, QStringLiteral("onGamePieceProduced"), &G::onGamePieceProduced);
    handle(I::GAME_KING_CASTLED, QStringLiteral("onGameKingCastled"), &G::onGameKingCastled);
    handle(I::GAME_ENDED, QStringLiteral("onGameEnded"), &G::onGameEnded);
    handle(I::GAME_DRAW_PROPOSED, QStringLiteral("onGameDrawProposed"), &G::onGameDrawProposed);
    handle(I::GAME_DRAW_RESPONDED, QStringLiteral("onGameDrawResponded"), &G::onGameDrawResponded);
    handle(I::GAME_TIME_REMAINING, QStringLiteral("onGameTimeRemaining"), &G::onGameTimeRemaining);
    // Restore and log-out.
    handleSilently(I::GAMES_RESTORED, QStringLiteral("onGamesRestored"), &G::onGamesRestored, HIGHEST);
    handleSilently(I::LOGGED_IN, QStringLiteral("onLoggedIn"), &G::onLoggedIn);
    handleSilently(I::LOGGED_OUT, QStringLiteral("onLoggedOut"), &G::onLoggedOut);

    // Built while already logged in (not at start-up): ask for the running games at once.
    const CurrentUserPtr user = currentUser();
    // All conditions must hold: a link, an open socket and a logged-in user. Otherwise the request
    // goes out from onLoggedIn when the login arrives.
    if (_commandProxy && _commandProxy->socketConnection().connected() && user && user->isLogged())
        sendGamesRestore();
}

// ---------------------------------------------------------------------------------------------
// The store

CurrentUserPtr GamesController::currentUser() const
{
    // The model's user serves when there is no users controller, or when it has no current user
    // yet. The result may still be null, so callers test it.
    if (_usersController && _usersController->currentUser())
        return _usersController->currentUser();
    return _model->users().curretnUser();
}

UserPtr GamesController::getUser(const QString& id) const
{
    // Null without a users controller. Callers that seat the result then pass a null player on.
    return _usersController ? _usersController->getUser(id) : nullptr;
}

GamePtr GamesController::getGame(const QString& id)
{
    // A known game is returned even when the store is full. Past the cap a new game is returned
    // but not stored, so the next call with the same id makes another one; callers always get a
    // usable game.
    if (GamePtr game = findGame(id))
        return game;
    auto game = std::make_shared<Game>(id);
    if (roomForAnotherGame())
        _games.allGames().append(game);
    return game;
}

GamePtr GamesController::findGame(const QString& id) const
{
    // Null for an unknown id. Unlike getGame this adds nothing to the store, which suits commands
    // that make sense only for a game already here.
    return _gameIndex.find(id);
}

GamePtr GamesController::gameNamedBy(const QString& id, const QString& handler)
{
    // getGame would accept an empty id and store a game under it, so handlers that may create a
    // game come through here and test for null.
    if (id.isEmpty()) {
        logRejected(handler, QStringLiteral("no game id, ignored"));
        return nullptr;
    }
    return getGame(id);
}

bool GamesController::roomForAnotherGame()
{
    if (_games.allGames().size() < MAX_GAMES)
        return true;
    // The flag keeps a long run of new ids from filling the log: the refusal is written for the
    // first one only.
    if (!_gameCapLogged) {
        _gameCapLogged = true;
        logRejected(QStringLiteral("getGame"), QStringLiteral("the store holds %1 games; further new games are not stored "
                                                              "(logged once)")
                                                   .arg(MAX_GAMES));
    }
    return false;
}

void GamesController::addCustomGame(const GamePtr& game)
{
    // Only a game of the store is listed: one past the cap stays out of both lists.
    if (game && _gameIndex.holds(game) && !_customIndex.holds(game))
        _games.customGames().append(game);
}

void GamesController::setGameId(const GamePtr& game, const QString& id)
{
    if (game->id() == id)
        return;
    // The index finds games by id and cannot see this change by itself. Without the invalidation a
    // game renamed from its local id to the server's could still be looked up under the old one.
    game->setId(id);
    _gameIndex.invalidate();
}

void GamesController::takeOverEarlyRecords(const GamePtr& game)
{
    // A command such as ChatGameCreated can name a game before its start arrives, and getGame then
    // makes a record for it. Once the queue's own record gets that id, two games would share it
    // and lookups could return the wrong one.
    if (!game || game->id().isEmpty())
        return;
    std::vector<GamePtr> early;
    // Only records that never got going are replaced: no board, not running, and not one of the
    // two queue records. They are collected first because removeGame changes the list that this
    // loop walks.
    for (const GamePtr& g : _games.allGames())
        if (g && g != game && g->id() == game->id() && !g->board() && !g->isRunning() && g != _games.quickGame()
            && g != _games.anonymousGame())
            early.push_back(g);
    for (const GamePtr& g : early) {
        logRejected(QStringLiteral("takeOverEarlyRecords"), QStringLiteral("an earlier record of game ") + g->id()
                                                                + QStringLiteral(" is replaced by the started game"));
        // A chat room that arrived early is saved before its record goes. A room the started game
        // already has is kept, and with several early records the first room found wins.
        if (!game->chatRoom() && g->chatRoom())
            game->setChatRoom(g->chatRoom());
        removeGame(g);
    }
}

GamePtr GamesController::getQuickGame()
{
    // Made on first use and kept for later games of the queue. It has an empty id until the start
    // command brings the server's.
    if (!_games.quickGame())
        _games.setQuickGame(std::make_shared<Game>(QString(), QUICK_GAME_NAME));
    return _games.quickGame();
}

GamePtr GamesController::getAnonymousGame()
{
    if (!_games.anonymousGame()) {
        auto game = std::make_shared<Game>(QString(), ANONYMOUS_GAME_NAME);
        // The players' identities stay hidden from the moment the record exists, so already while
        // the queue fills up.
        game->setHiddenPlayers(true);
        _games.setAnonymousGame(game);
    }
    return _games.anonymousGame();
}

GamePtr GamesController::addGame(const GamePtr& game)
{
    // Adding a game twice has no effect. The game is returned even if it is null or the cap kept
    // it out, so the return value does not tell whether it was stored.
    if (game && !_gameIndex.holds(game) && roomForAnotherGame())
        _games.allGames().append(game);
    return game;
}

GamePtr GamesController::removeGame(const GamePtr& game)
{
    if (!game)
        return game;
    // The store can hold a game in up to four places: the two queue slots and the two lists. All
    // are cleared, since a reference left behind would keep offering the removed game; a cleared
    // queue slot is refilled by getQuickGame or getAnonymousGame on the next use.
    if (_games.quickGame() == game)
        _games.setQuickGame(nullptr);
    if (_games.anonymousGame() == game)
        _games.setAnonymousGame(nullptr);
    _games.customGames().removeOne(game);
    _games.allGames().removeOne(game);
    // A game out of the store runs no more: its clock and the computer's moves stop.
    game->halt();
    // Our own listeners go before the event is sent, so nothing the game still reports is handled
    // here, and whoever receives the event finds the store already without the game.
    dropListeners(game);
    dispatchEvent(GameEvent(GameEvent::GAME_DESTROYED, game));
    return game;
}

GamePtr GamesController::updateGmaeSteteOnUsersCount(const GamePtr& game)
{
    game->updateStateOnPlayerCount();
    return game;
}

int GamesController::getNumCustomGamesForCurrenUser() const
{
    const CurrentUserPtr user = currentUser();
    if (!user)
        return 0;
    int n = 0;
    // Counts over the whole store, whatever the state of the games, including those that have
    // started and left the custom list. getNewCustomGames numbers the next game from it.
    for (const GamePtr& game : _games.allGames())
        if (game && game->creator() == user)
            ++n;
    return n;
}

std::vector<GamePtr> GamesController::getRunningGames() const
{
    // The result is a separate list, so a caller may start or remove games while walking it.
    std::vector<GamePtr> out;
    for (const GamePtr& game : _games.allGames())
        if (game && game->isRunning())
            out.push_back(game);
    return out;
}

void GamesController::setGameData(const GameCommandData& data, const GamePtr& game)
{
    // Zero and empty fields mean "not given" and leave the game as it is: a record with minimum
    // rating 0 and maximum 1800 changes only the maximum. The duration and its per-move flag
    // further down are the exception and are written each time.
    if (!data.gameId.isEmpty())
        setGameId(game, data.gameId);
    if (data.gameType != 0)
        game->setGameType(data.gameType);
    if (!data.gameName.isEmpty())
        game->setName(data.gameName);
    if (data.minRating != 0)
        game->setMinRating(data.minRating);
    if (data.maxRating != 0)
        game->setMaxRating(data.maxRating);
    // Another player's game password is the server's business: the model keeps only that the
    // game has one.
    if (!data.password.isEmpty())
        game->setHasPassword(true);
    // Seats are changed only for ids that are present, so a partial record does not empty a seat
    // that is already taken.
    if (!data.creatorId.isEmpty())
        game->setCreator(getUser(data.creatorId));
    if (!data.whiteId.isEmpty())
        game->setWhitePlayer(getUser(data.whiteId));
    if (!data.blackId.isEmpty())
        game->setBlackPlayer(getUser(data.blackId));
    if (!data.greenId.isEmpty())
        game->setGreenPlayer(getUser(data.greenId));
    // A missing duration becomes the default here instead of keeping the old value, so a reused
    // queue record does not carry over the duration of its last game.
    game->setDuration(data.duration != 0 ? data.duration : DEFAULT_DURATION);
    game->setIsDurationPerMove(data.isDurationPerMove);
    // Tests the game's type, not the record's, so it also covers a record that leaves the type
    // out.
    if (game->gameType() == GameType::ANONYMOUS)
        game->setHiddenPlayers(true);
}

// ---------------------------------------------------------------------------------------------
// Queues

bool GamesController::queueGameRunning(const GamePtr& game, const QString& operation) const
{
    // A null game counts as not running, which lets callers pass an empty queue slot. Joining
    // again during a game would lead to a start for a record that is still in use.
    if (!game || !game->isRunning())
        return false;
    logRejected(operation,
                QStringLiteral("game ") + game->id() + QStringLiteral(" of this queue is running; the join is not sent"));
    return true;
}

void GamesController::joinQuickGame()
{
    // Reads the slot directly instead of calling getQuickGame, so asking to join makes no record.
    // Seat and state change later, when the server confirms and onQuickPlayQueueJoined runs.
    if (queueGameRunning(_games.quickGame(), QStringLiteral("joinQuickGame")))
        return;
    sendQuickPlayQueueJoin();
}

void GamesController::leaveQuickGame()
{
    sendQuickPlayQueueLeave();
}

void GamesController::joinAnonymousGame()
{
    if (queueGameRunning(_games.anonymousGame(), QStringLiteral("joinAnonymousGame")))
        return;
    sendAnonymousPlayQueueJoin();
}

void GamesController::leaveAnonymousGame()
{
    sendAnonymousPlayQueueLeave();
}

void GamesController::queueJoined(const GamePtr& game)
{
    // Without a current user only the state changes. The same holds for queueLeft, which undoes
    // both steps.
    if (const CurrentUserPtr user = currentUser())
        game->addPlayer(user);
    game->setState(GameState::WAITING_PALYERS);
}

void GamesController::queueLeft(const GamePtr& game)
{
    if (const CurrentUserPtr user = currentUser())
        game->removePlayer(user);
    game->setState(GameState::CREATED);
}

void GamesController::queuePlayers(const GamePtr& game, const QuickPlayQueuePlayersCommand& command)
{
    // Only users the client already knows take a seat; the start names them all.
    auto known = [this](const QString& id) -> UserPtr {
        // hasUser is used instead of getUser so that a passing queue message creates no user. An
        // empty id or a missing users controller gives null.
        return _usersController && !id.isEmpty() ? _usersController->hasUser(id) : nullptr;
    };
    // All three seats are written each time, so the message replaces the whole line-up: a player
    // who has left the queue, or is not known here, leaves an empty seat.
    game->setWhitePlayer(known(command.whitePlayerId()));
    game->setBlackPlayer(known(command.blackPlayerId()));
    game->setGreenPlayer(known(command.greenPlayerId()));
}

void GamesController::queueStarted(const GamePtr& game, int gameType, const QuickPlayStartedCommand& command,
                                   const QString& handler)
{
    if (!command.gameData())
        return;
    const GameCommandData& data = *command.gameData();
    // A start that names no game is treated like a repeat. If the record runs game "a7", a start
    // for "b2" is refused, while one for "a7" or without an id goes on to the update below.
    if (game->isRunning()) {
        // The record serves one game at a time: a start for the game it runs is a repeat.
        if (!data.gameId.isEmpty() && !game->id().isEmpty() && data.gameId != game->id()) {
            logRejected(handler, QStringLiteral("game ") + game->id()
                                     + QStringLiteral(" still runs on this record; the start of ") + data.gameId
                                     + QStringLiteral(" is ignored"));
            return;
        }
        logRejected(handler,
                    QStringLiteral("game ") + game->id()
                        + QStringLiteral(" already runs: seats and settings updated, board, moves and clocks kept"));
        // startGame is not called on this path, as it would set up a new board under a game in
        // progress.
        setGameData(data, game);
        game->setGameType(gameType);
        return;
    }
    // The same record for every queue game: the last game's seats, proposal, result, clocks and
    // board go before the next one starts.
    game->resetForNextGame();
    // The order matters: the reset clears the last game, the record then brings the new id and
    // seats, and takeOverEarlyRecords needs that id to find duplicates.
    setGameData(data, game);
    takeOverEarlyRecords(game);
    // Set after setGameData so that the queue decides the type, whatever the record says.
    game->setGameType(gameType);
    game->setState(GameState::PALYERS_READY);
    startGame(game);
}

void GamesController::onQuickPlayQueueJoined()
{
    queueJoined(getQuickGame());
}

void GamesController::onQuickPlayQueueLeft()
{
    queueLeft(getQuickGame());
}

void GamesController::onQuickPlayQueuePlayers(const QuickPlayQueuePlayersCommand& command)
{
    queuePlayers(getQuickGame(), command);
}

void GamesController::onQuickPlayStarted(const QuickPlayStartedCommand& command, const QString& handler)
{
    queueStarted(getQuickGame(), GameType::QUICK_PLAY, command, handler);
}

void GamesController::onAnonymousPlayQueueJoined()
{
    queueJoined(getAnonymousGame());
}

void GamesController::onAnonymousPlayQueueLeft()
{
    queueLeft(getAnonymousGame());
}

void GamesController::onAnonymousPlayQueuePlayers(const QuickPlayQueuePlayersCommand& command)
{
    queuePlayers(getAnonymousGame(), command);
}

void GamesController::onAnonymousPlayStarted(const QuickPlayStartedCommand& command, const QString& handler)
{
    // Both queues use the same command classes and helpers and differ only in the record and the
    // type, so a change in queueJoined, queueLeft, queuePlayers or queueStarted affects both.
    queueStarted(getAnonymousGame(), GameType::ANONYMOUS, command, handler);
}

// ---------------------------------------------------------------------------------------------
// Custom games

GamePtr GamesController::getNewCustomGames()
{
    const CurrentUserPtr user = currentUser();
    const QString nickname = user ? user->nickname() : QString();
    // A player "fox" with two games in the store gets number 3, so the name is "fox3" and the id
    // starts with "fox_3_". The number may repeat after a game has been removed, so the id needs
    // its random part as well.
    const int index = getNumCustomGamesForCurrenUser() + 1;
    const QString name = nickname + QString::number(index);
    // generateDouble gives a value from 0 up to but not including 1, so the result lies between 0
    // and 2147483646. The id is provisional: onNewGameCreated replaces it with the server's.
    const auto random = qint64(std::floor(QRandomGenerator::global()->generateDouble() * 2147483647.0));
    const QString id = nickname + QStringLiteral("_") + QString::number(index) + QStringLiteral("_")
                       + QString::number(random);

    auto game = std::make_shared<Game>(id, name, user, GameType::FRIEND);
    game->setDuration(DEFAULT_DURATION);
    game->setWhitePlayer(user);
    game->setState(GameState::IN_CREATION);
    game->setRatingRangeAround(user ? user->rating() : 0);
    // One test covers both lists, and the order is needed because addCustomGame accepts only games
    // that are already in the store. If the store is full, the game is still announced and
    // returned, so the caller can work with it unlisted.
    if (roomForAnotherGame()) {
        _games.allGames().append(game);
        addCustomGame(game);
    }
    dispatchEvent(GameEvent(GameEvent::GAME_IN_CREATION, game));
    return game;
}

void GamesController::createCustomGame(const GamePtr& game)
{
    if (!game)
        return;
    game->setState(GameState::CREATED);
    // Playing against the computer needs no server: the game is marked offline first, because
    // startCustomGame reads that mark to choose between a local start and a request.
    if (game->useAIPlayers()) {
        game->setOfflineGame(true);
        startCustomGame(game);
    }
    // For a computer game the mark has just been set, so nothing is sent. An online game is
    // announced to the server and stays unconfirmed until NewGameCreated comes back.
    if (!game->offlineGame())
        sendNewGameCreate(game->name(), game->duration(), game->minRating(), game->maxRating(), game->password());
}

void GamesController::joinCustomGame(const GamePtr& game, const QString& password)
{
    // Only asks the server; the seat is taken when NewGameJoined comes back to seatChanged.
    // Leaving works in the same way.
    if (game)
        sendNewGameJoin(game->id(), password);
}

void GamesController::leaveCustomGame(const GamePtr& game)
{
    if (game)
        sendNewGameLeave(game->id());
}

void GamesController::startCustomGame(const GamePtr& game)
{
    if (!game)
        return;
    // An offline game gets no room from the server, so it shares the main chat room. It starts at
    // once, whereas an online game waits for the NewGameStarted command.
    if (game->offlineGame()) {
        if (auto chat = Globals::chatController())
            game->setChatRoom(chat->mainChatRoom());
        startGame(game);
        return;
    }
    // A game whose removal has been requested, or has happened, must not be started any more.
    if (game->state() == GameState::PENDING_DESTROY || game->state() == GameState::DESTROYED)
        return;
    sendNewGameStart(game->id());
}

void GamesController::destroyCustomGame(const GamePtr& game)
{
    if (!game)
        return;
    // The state is set before the request goes out, so startCustomGame refuses the game while the
    // answer is pending. The game stays in the store until onNewGameDestroyed removes it.
    game->setState(GameState::PENDING_DESTROY);
    sendNewGameDestroy(game->id());
}

void GamesController::removeCustomGame(const GamePtr& game)
{
    removeGame(game);
}

void GamesController::onNewGameCreated(const NewGameCreatedCommand& command, const QString& handler)
{
    if (!command.gameData())
        return;
    const GameCommandData& data = *command.gameData();
    if (data.gameId.isEmpty()) {
        logRejected(handler, QStringLiteral("no game id, ignored"));
        return;
    }
    // The local player's own game in creation is found by its name (it still has the id the
    // client made) among the games the server has not confirmed yet; any other game by the
    // server's id.
    GamePtr game;
    const CurrentUserPtr user = currentUser();
    // Both ids have to be present and equal, so a record without a creator cannot match a local
    // user and is looked up by the server's id.
    if (user && !data.creatorId.isEmpty() && data.creatorId == user->id()) {
        // The confirmed flag tells games of the same name apart. If the player made two games
        // called "fox1", the first record takes the first of them and marks it confirmed; the
        // second record then passes over that one and finds the other.
        for (const GamePtr& g : _games.customGames())
            if (g && g->creator() == user && g->name() == data.gameName && !g->serverConfirmed()) {
                game = g;
                break;
            }
    }
    if (!game)
        game = getGame(data.gameId);
    // For a game found by name this replaces the local id, and from here on the server's id finds
    // it. Without it later joins and starts would create a second game.
    setGameData(data, game);
    setGameId(game, data.gameId);
    game->setGameType(GameType::FRIEND);
    // The creator plays white in a custom game. This comes after setGameData and so overrides any
    // white seat in the record.
    game->setWhitePlayer(getUser(data.creatorId));
    game->setServerConfirmed(true);
    // The store comes first, since addCustomGame ignores a game that is not in it. Both calls do
    // nothing for a game that is already listed.
    addGame(game);
    addCustomGame(game);
    dispatchEvent(GameEvent(GameEvent::GAME_CREATED, game));
}

void GamesController::onNewGameJoined(const NewGameJoinedCommand& command, const QString& handler)
{
    seatChanged(command.gameId(), command.userId(), true, handler);
}

void GamesController::onNewGameLeft(const NewGameLeftCommand& command, const QString& handler)
{
    seatChanged(command.gameId(), command.userId(), false, handler);
}

void GamesController::seatChanged(const QString& gameId, const QString& userId, bool joined, const QString& handler)
{
    // Both ids are needed before anything is looked up, because getGame would make a game for an
    // empty one.
    if (gameId.isEmpty() || userId.isEmpty()) {
        logRejected(handler, QStringLiteral("no game or user id, ignored"));
        return;
    }
    // An unknown game is made on the spot, so a join that arrives before the game's own record is
    // not lost; that record fills in the rest later.
    GamePtr game = getGame(gameId);
    UserPtr user = getUser(userId);
    if (joined)
        game->addPlayer(user);
    else
        game->removePlayer(user);
    // The state depends on how many seats are taken, so it is worked out after the seat change and
    // before the event, whose listeners then see both.
    updateGmaeSteteOnUsersCount(game);
    dispatchEvent(GameUserEvent(joined ? GameUserEvent::USER_JOINED : GameUserEvent::USER_LEFT, game, user));
}

void GamesController::onNewGameStarted(const NewGameStartedCommand& command, const QString& handler)
{
    const GamePtr game = gameNamedBy(command.gameId(), handler);
    if (!game)
        return;
    // Comes before the running test, so a repeated start also takes the game off the list of open
    // games. It stays in the store.
    _games.customGames().removeOne(game);
    if (game->isRunning()) {
        logRejected(handler,
                    QStringLiteral("game ") + game->id() + QStringLiteral(" already runs: board, moves and clocks kept"));
        return;
    }
    startGame(game);
}

void GamesController::onNewGameDestroyed(const NewGameDestroyedCommand& command, const QString& handler)
{
    const GamePtr game = gameNamedBy(command.gameId(), handler);
    if (!game)
        return;
    // Set before the removal, so that listeners of the GAME_DESTROYED event sent by removeGame see
    // the final state.
    game->setState(GameState::DESTROYED);
    removeGame(game);
}

void GamesController::onNewGameList(const NewGameListCommand& command, const QString& handler)
{
    for (const auto& data : command.gamesData()) {
        // Only games of the FRIEND type are listed as custom games; null entries and other types
        // are skipped without a log line.
        if (!data || data->gameType != GameType::FRIEND)
            continue;
        if (data->gameId.isEmpty()) {
            logRejected(handler, QStringLiteral("a game without id, skipped"));
            continue;
        }
        // A list can repeat games that are known already. They are updated in place and not
        // entered twice, but GAME_CREATED is sent for them as well, so its listeners must cope
        // with a game they have seen before.
        GamePtr game = getGame(data->gameId);
        setGameData(*data, game);
        game->setServerConfirmed(true);
        addCustomGame(game);
        dispatchEvent(GameEvent(GameEvent::GAME_CREATED, game));
    }
}

// ---------------------------------------------------------------------------------------------
// The local start

GamesController::GameListeners& GamesController::listenersOf(const GamePtr& game)
{
    // The map is keyed by the game's address and holds the game itself only weakly, so an entry
    // does not keep a game alive. An address can be used again after a game is gone, and the
    // comparison with the locked pointer notices that.
    auto it = _gameListeners.find(game.get());
    if (it != _gameListeners.end() && it->second.game.lock() != game) {
        // A game gone without leaving the store through removeGame; another took its address.
        _gameListeners.erase(it);
        it = _gameListeners.end();
    }
    if (it == _gameListeners.end()) {
        GameListeners entry;
        entry.game = game;
        it = _gameListeners.emplace(game.get(), std::move(entry)).first;
    }
    return it->second;
}

void GamesController::dropListeners(const GamePtr& game)
{
    // Removes the game's entry with all its listener handles. The next startGame for this game
    // finds none active and subscribes afresh.
    _gameListeners.erase(game.get());
}

GamePtr GamesController::startGame(const GamePtr& game)
{
    if (!game)
        return game;
    // Three cases follow: an offline game, an online game in which the user has a seat, and a game
    // of others. The last gets no board or listeners here and only changes its state.
    game->setState(GameState::STARTING);
    const CurrentUserPtr user = currentUser();
    // The listeners are kept with the game, so a shared pointer in their lambdas could form a
    // cycle and keep the game alive. Each call locks the weak pointer and does nothing if the game
    // is gone.
    const std::weak_ptr<Game> weak = game;
    if (game->offlineGame()) {
        game->initializeBoard(game->getPlayerColor(user));
        game->initializeBoardView();
        GameListeners& l = listenersOf(game);
        // The same game may be started again, for example by a restore or by the next game of a
        // queue. Subscribing only when no listener is active keeps one move from being handled
        // twice.
        if (!l.pieceAction.active())
            l.pieceAction = game->listen(PieceActionEvent::PIECE_ACTION, [this, weak](Event& e) {
                auto* pe = dynamic_cast<PieceActionEvent*>(&e);
                if (GamePtr g = weak.lock(); g && pe)
                    onOfflineGamePieceAction(g, pe->action());
            });
        if (!l.userTimeEnded.active())
            l.userTimeEnded = game->listen(GameUserTimeEvent::USER_TIME_ENDED, [this, weak](Event&) {
                if (GamePtr g = weak.lock())
                    onGameUserTimeEnded(g);
            });
        if (!l.stalemateReached.active())
            l.stalemateReached = game->listen(Game::STALEMATE_REACHED, [this, weak](Event&) {
                if (GamePtr g = weak.lock())
                    onOfflineGameStalemate(g);
            });
        // Offline the local player always sits at white and the computer plays black and green.
        // The seats are filled before start, so the first turn finds its players.
        game->setWhitePlayer(user);
        if (_usersController) {
            game->setBlackPlayer(_usersController->getAIPlayer(PlayerPosition::BLACK));
            game->setGreenPlayer(_usersController->getAIPlayer(PlayerPosition::GREEN));
        }
        game->start();
    } else if (user && game->hasPlayer(user)) {
        // The board is built for the user's own seat. Only the user's moves are listened to, since
        // those of the others arrive as server commands.
        game->initializeBoard(game->getPlayerColor(user));
        game->initializeBoardView();
        GameListeners& l = listenersOf(game);
        if (!l.currentUsrPieceAction.active())
            l.currentUsrPieceAction = game->listen(PieceActionEvent::CURRENT_USER_PIECE_ACTION, [this, weak](Event& e) {
                auto* pe = dynamic_cast<PieceActionEvent*>(&e);
                if (GamePtr g = weak.lock(); g && pe)
                    onGameCurrentUserPieceAction(g, pe->action());
            });
        game->start();
    }
    // Set for all three cases, after the board exists. Listeners of GAME_STARTED can therefore
    // rely on the running state, but have to expect a game without a board if the user is not
    // seated.
    game->setState(GameState::RUNNING);
    dispatchEvent(GameEvent(GameEvent::GAME_STARTED, game));
    return game;
}

// ---------------------------------------------------------------------------------------------
// Play

void GamesController::onGameCurrentUserPieceAction(const GamePtr& game, const PieceActionPtr& head)
{
    // Turns the user's finished move into one command: a promotion, the end of the game or a plain
    // move. Offline games are excluded because there is no server to tell.
    if (!game || !head || game->offlineGame())
        return;
    if (head->type() == PieceAction::PRODUCE) {
        // The new piece, then the pawn leaving the board, then the pawn's move.
        const PieceActionPtr& taken = head->connectedAction();
        // The chain is followed link by link and each may be absent. Without the pawn's own step
        // the fields of the promotion are unknown, so nothing is sent.
        const PieceActionPtr pawnMove = taken ? taken->connectedAction() : nullptr;
        if (!pawnMove || !pawnMove->piece() || !head->piece()) {
            logRejected(QStringLiteral("onGameCurrentUserPieceAction"), QStringLiteral("promotion without its pawn move"));
            return;
        }
        // The piece named is the pawn, with the fields it moved between; the letter of the new
        // piece goes last.
        sendProduce(game, pawnMove->piece(), pawnMove->fromNode(), pawnMove->toNode(), text(head->piece()->typeShort()));
        return;
    }
    // A move whose very next step takes a king is reported as the end of the game instead.
    const PieceActionPtr& next = head->connectedAction();
    if (next && next->takesKing() && head->piece()) {
        // The places follow from who took the king and whose king it was. They come as first,
        // second and third, the order in which sendGameEnd passes them on.
        const auto places = game->placesAfterKingCapture(head->piece()->owner(), next->piece()->owner());
        sendGameEnd(game, GameEndType::NORMAL, places[0], places[1], places[2]);
        return;
    }
    if (!head->piece())
        return;
    sendPieceMove(game, head->piece(), head->fromNode(), head->toNode());
}

GamePtr GamesController::playableGame(const QString& id, const QString& handler) const
{
    if (id.isEmpty()) {
        logRejected(handler, QStringLiteral("no game id, ignored"));
        return nullptr;
    }
    // Uses findGame and not getGame: a game made now would have no board, so a move for it could
    // not be applied anyway.
    GamePtr game = findGame(id);
    if (!game) {
        logRejected(handler, QStringLiteral("unknown game, ignored"));
        return nullptr;
    }
    // Callers rely on this test: after a non-null result they use the board without checking it
    // again. It also refuses moves that arrive after the end.
    if (!game->board() || !game->isRunning()) {
        logRejected(handler, QStringLiteral("game ") + id + QStringLiteral(" has no running board here, ignored"));
        return nullptr;
    }
    return game;
}

bool GamesController::checkSeat(int seat, const QString& handler)
{
    // The range includes both ends. The handlers run this before the seat number is used, for
    // instance to look up a king on the board.
    if (seat >= PlayerPosition::WHITE && seat <= PlayerPosition::GREEN)
        return true;
    logRejected(handler, QStringLiteral("seat %1 out of range, ignored").arg(seat));
    return false;
}

bool GamesController::checkMove(const Game& game, const Coordinates& from, const Coordinates& to, const QString& handler)
{
    // The coordinates are tested first because the lookup below needs a real field. The caller
    // must make sure that the game has a board. Whether the piece may move that way is not decided
    // here; the test only makes sure that there is something to move.
    if (!from.isValid() || !to.isValid()) {
        logRejected(handler, QStringLiteral("field off the board (") + coordinatesText(from) + QStringLiteral(" -> ")
                                 + coordinatesText(to) + QStringLiteral("), ignored"));
        return false;
    }
    const BoardGraphNode* node = game.board()->getNodeAtCoordinates(from);
    if (!node || !node->piece()) {
        logRejected(handler, QStringLiteral("no piece on ") + coordinatesText(from) + QStringLiteral(", ignored"));
        return false;
    }
    return true;
}

bool GamesController::checkPromotionLetter(const QString& letter, const QString& handler)
{
    if (Board::isPromotionLetter(letter.toStdString()))
        return true;
    // The letter comes from outside and could be of any length, so at most eight characters of it
    // go into the log.
    logRejected(handler, QStringLiteral("promotion letter \"") + letter.left(8) + QStringLiteral("\" refused, ignored"));
    return false;
}

bool GamesController::checkCastling(const Game& game, int kingOwner, bool rightSide, const QString& handler)
{
    // The engine's castling rule, without the attack tests: the server judges those.
    const Castling castling = Castling::of(game.board()->king(kingOwner), rightSide, Castling::Attacks::NotTested);
    // Refusals with the same meaning for the log share a message. The last three leave the switch
    // and end in the "blocked" line below it.
    switch (castling.refusal) {
    case Castling::Refusal::None: return true;
    case Castling::Refusal::NoKing:
    case Castling::Refusal::KingHasMoved:
    case Castling::Refusal::NotOnStartField:
        logRejected(handler, QStringLiteral("king of seat %1 is not on its start field, ignored").arg(kingOwner));
        return false;
    case Castling::Refusal::NoPath:
    case Castling::Refusal::NoCornerPiece:
        logRejected(handler, QStringLiteral("king of seat %1 has no corner piece on that side, ignored").arg(kingOwner));
        return false;
    case Castling::Refusal::CornerPieceHasMoved:
        logRejected(handler, QStringLiteral("corner piece of seat %1 has moved, ignored").arg(kingOwner));
        return false;
    case Castling::Refusal::PathBlocked:
    case Castling::Refusal::KingAttacked:
    case Castling::Refusal::PathAttacked: break;
    }
    logRejected(handler, QStringLiteral("castling of seat %1 is blocked, ignored").arg(kingOwner));
    return false;
}

void GamesController::onGamePieceMoved(const GamePieceMovedCommand& command, const QString& handler)
{
    if (!command.pieceMoveData())
        return;
    const PieceMoveCommandData& data = *command.pieceMoveData();
    GamePtr game = playableGame(data.gameId, handler);
    // The order of the tests matters: checkMove dereferences the game, so the null test has to
    // come first, and each test logs its own reason before the command is dropped.
    if (!game || !checkSeat(data.pieceColor, handler) || !checkMove(*game, data.form, data.to, handler))
        return;
    game->movePiece(data.form, data.to);
}

void GamesController::onGamePieceProduced(const GamePieceProducedCommand& command, const QString& handler)
{
    const auto produced = command.pieceProduceData();
    if (!produced)
        return;
    const PieceProduceCommandData& data = *produced;
    GamePtr game = playableGame(data.gameId, handler);
    // The letter is tested before the fields, so an unknown piece is refused before the board is
    // touched.
    if (!game || !checkSeat(data.pieceColor, handler) || !checkPromotionLetter(data.producedPieceTypeSort, handler)
        || !checkMove(*game, data.form, data.to, handler))
        return;
    game->producePiece(data.form, data.to, data.producedPieceTypeSort, false);
}

void GamesController::onGameKingCastled(const GameKingCastledCommand& command, const QString& handler)
{
    GamePtr game = playableGame(command.gameId(), handler);
    // The command names only the seat and the side; the fields are worked out from the board. The
    // seat must therefore be in range before checkCastling asks for that king.
    if (!game || !checkSeat(command.kingOwner(), handler)
        || !checkCastling(*game, command.kingOwner(), command.rightSide(), handler))
        return;
    game->doKingCastle(command.kingOwner(), command.rightSide());
}

void GamesController::onGameEnPassantMoved(const Command&, const QString& handler)
{
    // The rules have no en passant capture of their own, so the board is left as it is.
    logRejected(handler, QStringLiteral("en passant is not played on the local board; board left unchanged"));
}

// ---------------------------------------------------------------------------------------------
// Draws, clocks, the end

void GamesController::proposeDraw(const GamePtr& game)
{
    if (game && !game->offlineGame())
        sendGameDrawPropose(game->id());
}

void GamesController::acceptDraw(const GamePtr& game)
{
    if (game)
        sendGameDrawResponse(game->id(), true);
}

void GamesController::rejectDraw(const GamePtr& game)
{
    if (game)
        sendGameDrawResponse(game->id(), false);
}

void GamesController::onGameDrawProposed(const GameDrawProposedCommand& command, const QString& handler)
{
    const GamePtr game = gameNamedBy(command.gameId(), handler);
    if (!game)
        return;
    game->proposeDraw(command.playerColor());
    // The clocks stand still while the players decide. A rejection sets them going again in
    // onGameDrawResponded.
    game->pause();
    dispatchEvent(GameEvent(GameEvent::GAME_DRAW_PROPOSED, game));
}

void GamesController::onGameDrawResponded(const GameDrawRespondedCommand& command, const QString& handler)
{
    const GamePtr game = gameNamedBy(command.gameId(), handler);
    if (!game)
        return;
    if (command.accepted()) {
        // Acceptance does not resume the clocks that the proposal paused.
        game->acceptDraw(command.playerColor());
        dispatchEvent(GameEvent(GameEvent::GAME_DRAW_ACCEPTED, game));
    } else {
        game->rejectDraw(command.playerColor());
        // Only a running game's clocks run again: an answer that comes after the end (late, or
        // to no proposal) must not restart the clocks that the end stopped.
        if (game->isRunning())
            game->resume();
        else
            logRejected(handler,
                        QStringLiteral("game ") + game->id() + QStringLiteral(" is not running: its clocks stay stopped"));
        dispatchEvent(GameEvent(GameEvent::GAME_DRAW_REJECTED, game));
    }
}

void GamesController::onGameTimeRemaining(const GameTimeRemainingCommand& command, const QString& handler)
{
    if (const GamePtr game = gameNamedBy(command.gameId(), handler))
        game->setPlayerTime(command.playerColor(), command.time());
}

void GamesController::onGameEnded(const GameEndedCommand& command, const QString& handler)
{
    const GamePtr game = gameNamedBy(command.gameId(), handler);
    if (!game)
        return;
    // The result is stored before endGame runs, so listeners of GAME_ENDED can read places and
    // score changes from the game.
    game->setGameEndData(std::make_shared<GameEndData>(getUser(command.whitePlayerId()), getUser(command.blackPlayerId()),
                                                       getUser(command.greenPlayerId()), command.gameEndType(),
                                                       getUser(command.firstPlayerId()), getUser(command.secondPlayerId()),
                                                       getUser(command.thirdPlayerId()), command.firstPlayerScoreChange(),
                                                       command.secondPlayerScoreChange(), command.thirdPlayerScoreChange()));
    endGame(game, command.gameEndType());
}

GamePtr GamesController::endGame(const GamePtr& game, int gameEndType)
{
    Q_UNUSED(gameEndType);
    // The state has to change before end() is called. Stopping the clock may report a time-out
    // once more, and onGameUserTimeEnded drops it only because the state is already ENDED; in the
    // other order the result could be written twice.
    game->setState(GameState::ENDED);
    game->end();
    dispatchEvent(GameEvent(GameEvent::GAME_ENDED, game));
    return game;
}

void GamesController::leaveGame(const GamePtr& game)
{
    if (!game)
        return;
    // In an offline game the local player sits at white, so leaving puts white third, after black
    // and green. Online the server is told and decides the result.
    if (game->offlineGame())
        endOfflineGame(game, GameEndType::USER_LEFT, game->blackPlayer(), game->greenPlayer(), game->whitePlayer());
    else
        sendGameLeave(game->id());
}

void GamesController::endOfflineGame(const GamePtr& game, int gameEndType, const UserPtr& first, const UserPtr& second,
                                     const UserPtr& third)
{
    if (!game)
        return;
    // Offline games have no effect on the ratings, so all three score changes are 0. As with the
    // server's result, the data is stored before the game is ended.
    game->setGameEndData(std::make_shared<GameEndData>(game->whitePlayer(), game->blackPlayer(), game->greenPlayer(),
                                                       gameEndType, first, second, third, 0, 0, 0));
    endGame(game, gameEndType);
}

void GamesController::onOfflineGamePieceAction(const GamePtr& game, const PieceActionPtr& head)
{
    if (!game || !head || !head->piece())
        return;
    // Any step of the chain may take a king (a promotion that captures one too).
    if (const PieceAction* take = head->kingTakenBehind()) {
        const auto places = game->placesAfterKingCapture(head->piece()->owner(), take->piece()->owner());
        endOfflineGame(game, GameEndType::NORMAL, places[0], places[1], places[2]);
    }
}

void GamesController::onGameUserTimeEnded(const GamePtr& game)
{
    // The clock's last accounting at the end may report the same time-out again.
    if (!game || game->state() == GameState::ENDED)
        return;
    // Uses the same order as leaving an offline game: black, green, then white.
    endOfflineGame(game, GameEndType::TIMEOUT, game->blackPlayer(), game->greenPlayer(), game->whitePlayer());
}

void GamesController::onOfflineGameStalemate(const GamePtr& game)
{
    // The game has written its result (every player "draw"); only the end is left.
    if (!game || game->state() == GameState::ENDED)
        return;
    endGame(game, GameEndType::STALEMATE);
}

// ---------------------------------------------------------------------------------------------
// Login, restore, log-out

void GamesController::onLoggedIn()
{
    sendGamesRestore();
}

void GamesController::onGamesRestored(const GamesRestoredCommand& command, const QString& handler)
{
    for (const auto& data : command.games()) {
        if (!data)
            continue;
        if (data->gameId.isEmpty()) {
            logRejected(handler, QStringLiteral("a game without id, skipped"));
            continue;
        }
        // After a fresh login the games are usually unknown here and are made now. After a lost
        // connection the game may still be running with its board, which the next test looks at.
        GamePtr game = getGame(data->gameId);
        if (game->isRunning() && game->board() && !restoreKeepsHistory(game, *data)) {
            // The server knows fewer moves than this board has played: a rebuild would lose
            // moves, so the board stays and only the settings and the clocks follow the record.
            logRejected(handler, QStringLiteral("game ") + game->id()
                                     + QStringLiteral(" holds more moves here than its restore; the local board is kept"));
            setGameData(*data, game);
            game->setServerConfirmed(true);
            game->setPlayerTime(PlayerPosition::WHITE, data->whiteTimeLeft);
            game->setPlayerTime(PlayerPosition::BLACK, data->blackTimeLeft);
            game->setPlayerTime(PlayerPosition::GREEN, data->greenTimeLeft);
            continue;
        }
        // The game is built anew: settings and seats first, then a fresh board from startGame,
        // then the clocks and the moves. startGame needs the seats to decide whether the user
        // plays and on which side.
        setGameData(*data, game);
        game->setServerConfirmed(true);
        addGame(game);
        startGame(game);
        // The clocks are written after the start, so that whatever starting does to them is
        // replaced by the server's values.
        game->setPlayerTime(PlayerPosition::WHITE, data->whiteTimeLeft);
        game->setPlayerTime(PlayerPosition::BLACK, data->blackTimeLeft);
        game->setPlayerTime(PlayerPosition::GREEN, data->greenTimeLeft);
        // Comes last because it needs the board that startGame makes. In a game without the user
        // there is none, and the moves are left out with a log line.
        replayRestoredMoves(game, *data);
    }
}

// Tells whether a rebuild from the record would hold at least as many moves as the local board.
// The moves are played out and the histories compared, because counting records would mislead: a
// promotion takes two of them, and a refused move adds nothing. The game must have a board.
bool GamesController::restoreKeepsHistory(const GamePtr& game, const GameRestoreCommandData& data)
{
    // The replay on a scratch game of the same seats, without view, opponent or listeners.
    auto scratch = std::make_shared<Game>(game->id());
    for (int seat = 0; seat < 3; ++seat)
        scratch->addPlayerAt(game->getPlayer(seat) ? game->getPlayer(seat) : std::make_shared<User>(QString()), seat);
    scratch->initializeBoard(game->board()->playerPosition());
    replayRestoredMoves(scratch, data);
    // With 12 entries on the local board and 10 after the replay the answer is false and the local
    // board stays. Equal lengths give true, and the game is rebuilt.
    return scratch->board()->history().size() >= game->board()->history().size();
}

void GamesController::replayRestoredMoves(const GamePtr& game, const GameRestoreCommandData& data)
{
    const QString handler = QStringLiteral("onGamesRestored");
    // A copy, because the record is const and the moves have to be sorted.
    auto moves = data.moves;
    if (moves.empty())
        return;
    if (!game->board()) {
        logRejected(handler, QStringLiteral("game ") + game->id()
                                 + QStringLiteral(" is not played here: its moves are not replayed"));
        return;
    }
    // Moves are put in order of their sequence numbers. The sort is stable, so records with equal
    // numbers keep the order they came in, which matters for a promotion: its second record must
    // stay behind the pawn's move.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const auto& a, const auto& b) { return a->moveSequence < b->moveSequence; });
    for (qsizetype n = 0; n < moves.size(); ++n) {
        const auto& move = moves[n];
        const auto* next = n + 1 < moves.size() ? moves[n + 1].get() : nullptr;
        // Each record is read together with the one after it. If record 4 is a pawn's move and
        // record 5 names a produced piece, both are played as one promotion at n = 4 and the loop
        // goes on with record 6. The last record has no successor and is played as a plain move.
        if (next && !next->producedPiece.isEmpty()) {
            // A promotion: the pawn's move, completed by the record after it.
            ++n;
            // The letter comes from the second record and the fields from the first. The index has
            // already moved on, so a refused promotion skips both records and the second is not
            // replayed as a move of its own.
            if (!checkPromotionLetter(next->producedPiece, handler) || !checkMove(*game, move->form, move->to, handler))
                continue;
            game->producePiece(move->form, move->to, next->producedPiece, false);
        } else {
            // A refused move is logged and left out, and the replay goes on with the next one.
            if (!checkMove(*game, move->form, move->to, handler))
                continue;
            game->movePiece(move->form, move->to);
        }
    }
}

void GamesController::onLoggedOut()
{
    // Works on a copy because removeGame takes each game out of the list itself. The games are
    // removed from the newest to the oldest, so listeners hear of them in reverse order of their
    // arrival.
    const std::vector<GamePtr> games = _games.allGames().items();
    for (auto it = games.rbegin(); it != games.rend(); ++it) {
        if (!*it)
            continue;
        (*it)->setState(GameState::DESTROYED);
        removeGame(*it);
    }
}

// ---------------------------------------------------------------------------------------------
// Senders

void GamesController::send(const QString& name, QVariantList params)
{
    // All senders below end here, so this one test covers them: without a link the command is
    // logged and dropped, not kept for later.
    if (!_commandProxy) {
        Log::log(QStringLiteral("GamesController > send > no server link, \"") + name + QStringLiteral("\" not sent"),
                 LogCategory::INFO | LogCategory::WARNING);
        return;
    }
    _commandProxy->send(Command(name, std::move(params)));
}

void GamesController::sendQuickPlayQueueJoin()
{
    send(OutgoingCommand::QUICK_PLAY_QUEUE_JOIN, {});
}

void GamesController::sendQuickPlayQueueLeave()
{
    send(OutgoingCommand::QUICK_PLAY_QUEUE_LEAVE, {});
}

void GamesController::sendAnonymousPlayQueueJoin()
{
    send(OutgoingCommand::ANONYMOUS_PLAY_QUEUE_JOIN, {});
}

void GamesController::sendAnonymousPlayQueueLeave()
{
    send(OutgoingCommand::ANONYMOUS_PLAY_QUEUE_LEAVE, {});
}

void GamesController::sendNewGameCreate(const QString& name, int duration, int minRating, int maxRating,
                                        const QString& password)
{
    // The parameters are matched by position, so their order is part of the protocol. The type
    // comes first and is always FRIEND.
    send(OutgoingCommand::NEW_GAME_CREATE, {GameType::FRIEND, name, duration, minRating, maxRating, password});
}

void GamesController::sendNewGameJoin(const QString& gameId, const QString& password)
{
    send(OutgoingCommand::NEW_GAME_JOIN, {gameId, password});
}

void GamesController::sendNewGameLeave(const QString& gameId)
{
    send(OutgoingCommand::NEW_GAME_LEAVE, {gameId});
}

void GamesController::sendNewGameStart(const QString& gameId)
{
    send(OutgoingCommand::NEW_GAME_START, {gameId});
}

void GamesController::sendNewGameDestroy(const QString& gameId)
{
    send(OutgoingCommand::NEW_GAME_DESTORY, {gameId});
}

void GamesController::sendGamesRestore()
{
    send(OutgoingCommand::GAMES_RESTORE, {0});
}

namespace {
void appendField(QVariantList& params, const BoardGraphNode* node)
{
    // A missing node is sent as default coordinates. It still fills three places, so the
    // parameters after it do not shift.
    const Coordinates c = node ? node->coordinates() : Coordinates();
    params << c.k << c.i << c.j;
}
} // namespace

void GamesController::sendPieceMove(const GamePtr& game, const Piece* piece, const BoardGraphNode* from,
                                    const BoardGraphNode* to)
{
    // The command has nine parameters: game id, seat and letter of the piece, then three numbers
    // each for the start and the target field. A promotion adds the letter of the new piece as the
    // tenth.
    QVariantList params{game->id(), piece->owner(), text(piece->typeShort())};
    appendField(params, from);
    appendField(params, to);
    send(OutgoingCommand::GAME_PIECE_MOVE, std::move(params));
}

void GamesController::sendProduce(const GamePtr& game, const Piece* piece, const BoardGraphNode* from,
                                  const BoardGraphNode* to, const QString& producedPiece)
{
    QVariantList params{game->id(), piece->owner(), text(piece->typeShort())};
    appendField(params, from);
    appendField(params, to);
    params << producedPiece;
    send(OutgoingCommand::GAME_PIECE_PRODUCE, std::move(params));
}

void GamesController::sendGameEnd(const GamePtr& game, int gameEndType, const UserPtr& winner, const UserPtr& second,
                                  const UserPtr& loser)
{
    // A missing player becomes an empty value and is not left out, so the command keeps its five
    // parameters and the places stay in order.
    auto idOf = [](const UserPtr& u) { return u ? QVariant(u->id()) : QVariant(); };
    send(OutgoingCommand::GAME_END, {game->id(), gameEndType, idOf(winner), idOf(second), idOf(loser)});
}

void GamesController::sendGameLeave(const QString& gameId)
{
    send(OutgoingCommand::GAME_LEAVE, {gameId});
}

void GamesController::sendGameDrawPropose(const QString& gameId)
{
    send(OutgoingCommand::GAME_DRAW_PROPOSE, {gameId});
}

void GamesController::sendGameDrawResponse(const QString& gameId, bool accepted)
{
    send(OutgoingCommand::GAME_DRAW_RESPONSE, {gameId, accepted});
}

// ---------------------------------------------------------------------------------------------

void GamesController::logRejected(const QString& handler, const QString& why)
{
    // A refusal goes to the log only: nothing is sent back to the server and no event is
    // dispatched.
    Log::log(LOG_PREFIX + handler + QStringLiteral(" > ") + why, REJECT_LOG);
}
