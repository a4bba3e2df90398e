/*
 * Keeps the widgets a skin supplies in step with the game bound to the panel. Widgets arrive by
 * name in partAdded and the game in bindGameData; neither order is assumed, so the update methods
 * cope with a missing widget or game. Game events lead to those same methods, which write into two
 * models, the player rows and the moves history, that the lists display. A history update also
 * notes where the list stood and puts it back from a zero timer.
 */
#include "panels/GamePlayRightPanel.h"

#include "MainView.h"
#include "components/AvatarLoader.h"
#include "components/GamePlayersModel.h"
#include "components/MovesHistoryModel.h"
#include "controllers/UsersController.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "events/BoardViewChangeEvent.h"
#include "events/PieceActionEvent.h"
#include "game/dataStructures/Board.h"
#include "panels/MainChatRoomPanel.h"
#include "renderers/GamePlayRightPanelAnonymousUserItemRenderer.h"
#include "renderers/GamePlayRightPanelUserItemRenderer.h"
#include "renderers/InGameTabBarRenderer.h"
#include "renderers/MovesRenderer.h"
#include "skins/GamePlayRightPanelSkin.h"
#include "skins/SkinRegistry.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

namespace {
// Indexed by seat: 0 white, 1 black, 2 green. The order must match the times array in
// updatePlayerTime and the rows of _players, or a change would land on another player's card.
const QString SEAT_FIELDS[3] = {QStringLiteral("whitePlayer"), QStringLiteral("blackPlayer"), QStringLiteral("greenPlayer")};
const QString TIME_FIELDS[3] = {QStringLiteral("whiteTimeLeft"), QStringLiteral("blackTimeLeft"),
                                QStringLiteral("greenTimeLeft")};
} // namespace

const GamePlayRightPanel::RendererFactory GamePlayRightPanel::USER_RENDERER_FACTORY = [](QObject* parent) {
    return new GamePlayRightPanelUserItemRenderer(parent);
};
const GamePlayRightPanel::RendererFactory GamePlayRightPanel::ANONYMOUS_USER_RENDERER_FACTORY = [](QObject* parent) {
    return static_cast<GamePlayRightPanelUserItemRenderer*>(new GamePlayRightPanelAnonymousUserItemRenderer(parent));
};

GamePlayRightPanel::GamePlayRightPanel(QWidget* parent)
    : VtPanel(Binds::GameData, parent), _players(new GamePlayersModel(this)), _history(new MovesHistoryModel(this))
{
    setObjectName(QStringLiteral("gamePlayRightPanel"));
    // A clock tick repaints the time of that card alone; any other change the whole card.
    connect(_players, &GamePlayersModel::rowChanged, this, [this](int index, const QString&) {
        if (_userList)
            _userList->viewport()->update(_userList->visualRect(_players->index(index)));
    });
    // A user's picture that arrives later.
    connect(AvatarLoader::instance(), &AvatarLoader::pictureReady, this, [this](const QString&) {
        if (_userList)
            _userList->viewport()->update();
    });
    _skin = SkinRegistry::has(QStringLiteral("GamePlayRightPanel"))
                ? SkinRegistry::create(QStringLiteral("GamePlayRightPanel"))
                : std::make_unique<GamePlayRightPanelSkin>();
    _skin->attach(this, this);
}

GamePlayRightPanel::~GamePlayRightPanel() = default;

// Unknown names are ignored, and a part of the wrong type becomes null through qobject_cast and
// counts as missing. Lists and chat that arrive after the game are filled from it at once.
void GamePlayRightPanel::partAdded(const QString& name, QWidget* part)
{
    if (name == QLatin1String("historyList")) {
        _historyList = qobject_cast<QListView*>(part);
        if (_historyList) {
            _movesRenderer = new MovesRenderer(_historyList);
            _historyList->setItemDelegate(_movesRenderer);
            _historyList->setModel(_history);
            updateHistory();
        }
    } else if (name == QLatin1String("userList")) {
        _userList = qobject_cast<QListView*>(part);
        if (_userList) {
            updateUserListRenderer();
            // setModel gives the view a new selection model, so the player to move can be selected
            // only after this line.
            _userList->setModel(_players);
            if (gameData())
                markPlayerToMove();
        }
    } else if (name == QLatin1String("chatRoomPanel")) {
        _chatRoomPanel = qobject_cast<MainChatRoomPanel*>(part);
        updateChat();
    } else if (name == QLatin1String("resignButton")) {
        _resignButton = qobject_cast<QAbstractButton*>(part);
        if (_resignButton)
            connect(_resignButton, &QAbstractButton::clicked, this, [this] {
                // The game is looked up at the click and not captured here, so the question
                // concerns the game shown at that moment.
                if (MainView* view = MainView::instance(); view && gameData())
                    view->showDoYouWanToResignScreen(gameData());
            });
    } else if (name == QLatin1String("drawButton")) {
        _drawButton = qobject_cast<QAbstractButton*>(part);
        if (_drawButton)
            connect(_drawButton, &QAbstractButton::clicked, this, [this] {
                if (MainView* view = MainView::instance(); view && gameData())
                    view->showDoYouWanToProposeDrawScreen(gameData());
            });
    } else if (name == QLatin1String("movesTab")) {
        _movesTab = qobject_cast<InGameTabBarRenderer*>(part);
        if (_movesTab)
            connect(_movesTab, &InGameTabBarRenderer::clicked, this, [this] { selectPage(0); });
    } else if (name == QLatin1String("chatTab")) {
        _chatTab = qobject_cast<InGameTabBarRenderer*>(part);
        if (_chatTab)
            connect(_chatTab, &InGameTabBarRenderer::clicked, this, [this] { selectPage(1); });
    } else if (name == QLatin1String("pages")) {
        _pages = qobject_cast<QStackedWidget*>(part);
    }
}

void GamePlayRightPanel::selectPage(int page)
{
    if (_pages && page >= 0 && page < _pages->count())
        _pages->setCurrentIndex(page);
    if (_movesTab)
        _movesTab->setSelected(page == 0);
    if (_chatTab)
        _chatTab->setSelected(page == 1);
}

// Listens to the new game, then refreshes everything, since no event tells what the game already
// held. With no game the cards lose their users and times and the chat is disabled, while
// updateHistory and updatePlayerPieces return early and leave the last moves and pieces in the
// models.
void GamePlayRightPanel::bindGameData(const std::shared_ptr<Game>& game)
{
    if (game) {
        // Default priority: before the game's own reaction, which listens at the lowest.
        keep(game->listen(PieceActionEvent::PIECE_ACTION, [this](Event&) { onGamePieceAction(); }));
        keep(game->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event& e) {
            auto* change = dynamic_cast<PropertyChangeEvent*>(&e);
            if (!change)
                return;
            const QString& property = change->property();
            // For blackTimeLeft the loop stops at seat 1 and sets only that card's time; a changed
            // seat reloads all three cards.
            for (int seat = 0; seat < 3; ++seat) {
                if (property == TIME_FIELDS[seat]) {
                    updatePlayerTime(seat);
                    return;
                }
                if (property == SEAT_FIELDS[seat]) {
                    updatePlayers();
                    return;
                }
            }
            if (property == QLatin1String("chatRoom")) {
                updateChat();
            } else if (property == QLatin1String("hiddenPlayers")) {
                updateUserListRenderer();
            } else if (property == QLatin1String("useAIPlayers")) {
                markPlayerToMove();
            }
        }));
        // A restore or restart brings a new board: history and counts follow it.
        keep(game->listen(BoardViewChangeEvent::BOARD_VIEW_CHANGED, [this](Event&) {
            updatePlayerPieces();
            updateHistory();
            markPlayerToMove();
        }));
    }
    updatePlayers();
    updateHistory();
    updatePlayerPieces();
    updateUserListRenderer();
    updateChat();
    if (game)
        markPlayerToMove();
}

void GamePlayRightPanel::onGamePieceAction()
{
    updateHistory();
    markPlayerToMove();
    updatePlayerPieces();
}

// Selects the card of the seat to move, or seat 0 without a board. The draw button is enabled only
// when that seat is the current user's and the game has no AI players.
void GamePlayRightPanel::markPlayerToMove()
{
    const auto& game = gameData();
    if (!game)
        return;
    const auto& board = game->board();
    const int seat = board ? board->playerToMove() : 0;
    if (_userList && _userList->selectionModel())
        _userList->selectionModel()->setCurrentIndex(_players->index(seat), QItemSelectionModel::ClearAndSelect);
    if (_drawButton) {
        const auto users = Globals::usersController();
        const auto me = users ? users->currentUser() : nullptr;
        const auto player = game->getPlayer(seat);
        // The board test matters because seat falls back to 0: without it the user in the first
        // seat could propose a draw before there is a board.
        _drawButton->setEnabled(board && me && player && player.get() == me.get() && !game->useAIPlayers());
    }
}

// Gives the history model the current board and keeps the reader's place. The place is read before
// setSource, since new rows can change the scroll range, and restored later by runPendingRestore.
void GamePlayRightPanel::updateHistory()
{
    const auto& game = gameData();
    if (!game)
        return;
    // Where the list stands: its end or a position. While it has no scroll bar yet, the end:
    // a list that first overflows shows its newest moves (the restore does nothing while the
    // rows still fit).
    std::optional<int> remembered;
    if (_historyList) {
        QScrollBar* bar = _historyList->verticalScrollBar();
        // With a maximum of 400, a value of 400 is remembered as the end, so new moves stay in
        // view, while 150 is remembered as 150 and the list stays put.
        if (bar && bar->maximum() > 0)
            remembered = bar->value() >= bar->maximum() ? SCROLL_END : bar->value();
        else
            remembered = SCROLL_END;
    }
    _history->setSource(game->board());
    _restoreTo = remembered;
    // Several updates before the timer fires share one restore, and the place noted last is the
    // one used.
    if (!_restorePending) {
        _restorePending = true;
        QTimer::singleShot(0, this, [this] { runPendingRestore(); });
    }
}

void GamePlayRightPanel::runPendingRestore()
{
    // A direct call may have done the work already; the timer then finds nothing pending.
    if (!_restorePending)
        return;
    _restorePending = false;
    if (_historyList)
        _historyList->doItemsLayout(); // the new rows are laid out before the position is set
    if (auto to = std::exchange(_restoreTo, std::nullopt))
        scrollHistoryTo(*to);
}

void GamePlayRightPanel::scrollHistoryTo(int value)
{
    if (!_historyList)
        return;
    QScrollBar* bar = _historyList->verticalScrollBar();
    if (!bar || bar->maximum() <= 0)
        return;
    // Positions past the end are cut to it: with a maximum of 300, both 450 and SCROLL_END give
    // 300.
    bar->setValue(value == -1 ? bar->maximum() : std::min(value, bar->maximum()));
}

void GamePlayRightPanel::updatePlayerPieces()
{
    const auto& game = gameData();
    if (!game)
        return;
    const auto& board = game->board();
    for (int seat = 0; seat < 3; ++seat)
        _players->row(seat)->setPieces(board ? board->getPlayerPieces(seat) : GamePlayUserData::PieceList());
    // Replaced only after the rows have their new lists, so the old board lives until no row shows
    // its pieces.
    _piecesBoard = board; // the rows' pieces belong to it
}

void GamePlayRightPanel::updatePlayers()
{
    const auto& game = gameData();
    for (int seat = 0; seat < 3; ++seat) {
        _players->row(seat)->setUser(game ? game->getPlayer(seat) : nullptr);
        updatePlayerTime(seat);
    }
}

// The seat must be 0 to 2, as it indexes the array below unchecked. Without a game the time
// becomes a null QDateTime.
void GamePlayRightPanel::updatePlayerTime(int seat)
{
    const auto& game = gameData();
    if (!game) {
        _players->row(seat)->setTime(QDateTime());
        return;
    }
    const QDateTime* times[3] = {&game->whiteTimeLeft(), &game->blackTimeLeft(), &game->greenTimeLeft()};
    _players->row(seat)->setTime(*times[seat]);
}

// Replaces the card renderer only when the kind of card changes. Without a game the present
// renderer stays, but a first call still makes an ordinary one, so the list has it before any game
// comes.
void GamePlayRightPanel::updateUserListRenderer()
{
    const auto& game = gameData();
    if (!_userList || (!game && _userRenderer))
        return;
    const bool anonymous = game && game->hiddenPlayers();
    if (_userRenderer && anonymous == _anonymous)
        return;
    _anonymous = anonymous;
    auto* old = _userRenderer.data();
    _userRenderer = (anonymous ? ANONYMOUS_USER_RENDERER_FACTORY : USER_RENDERER_FACTORY)(_userList);
    _userList->setItemDelegate(_userRenderer);
    // Deleted only after the view has its new delegate: the view does not own delegates and would
    // otherwise hold a dangling pointer.
    delete old;
    _userList->viewport()->update();
}

void GamePlayRightPanel::updateChat()
{
    if (!_chatRoomPanel)
        return;
    const auto& game = gameData();
    if (game && game->chatRoom()) {
        _chatRoomPanel->setEnabled(true);
        _chatRoomPanel->setChatRoomData(game->chatRoom());
    } else {
        // The room is not taken away here, so the panel keeps the one it was last given.
        _chatRoomPanel->setEnabled(false);
    }
}
