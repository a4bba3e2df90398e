/*
 * Lists custom games in a grid and takes the player from a chosen row to a join request.
 * Controller events about games being created, destroyed or started trigger refresh, which reloads
 * the grid data and restores the selection by game, not by row. Selection changes decide whether
 * the join button shows; rating and password are looked at only when it is clicked. The model, the
 * grid and its selection model have to exist before onCreationComplete connects them, so the
 * constructor calls it last.
 */
#include "panels/CustomGamesPanel.h"

#include "MainView.h"
#include "components/CustomGamesGridData.h"
#include "controllers/GamesController.h"
#include "controllers/UsersController.h"
#include "data/DataModel.h"
#include "data/Game.h"
#include "data/GamesData.h"
#include "data/Globals.h"
#include "data/User.h"
#include "data/locale/Locale.h"
#include "events/GameEvent.h"
#include "panels/LobbyLook.h"
#include "renderers/GridRenderers.h"
#include "skins/GameGridSkin.h"
#include "skins/SkinRegistry.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

CustomGamesPanel::CustomGamesPanel(QWidget* parent) : VtPanel(Binds::Nothing, parent)
{
    setObjectName(QStringLiteral("customGamesPanel"));
    setTitle(QStringLiteral("Custom Games"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 20);
    outer->addWidget(LobbyLook::title(title(), this));

    _gridData = new CustomGamesGridData(this);
    _grid = new QTableView(this);
    _grid->setObjectName(QStringLiteral("grid"));
    _grid->setModel(_gridData);
    _grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    _grid->setSelectionMode(QAbstractItemView::SingleSelection);
    _grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A registered skin takes precedence; with none registered the built-in GameGridSkin is used,
    // so _gridSkin is set either way.
    _gridSkin = SkinRegistry::has(GameGridSkin::HOST_KIND) ? SkinRegistry::create(GameGridSkin::HOST_KIND)
                                                           : std::make_unique<GameGridSkin>();
    _gridSkin->attach(_grid);
    using C = CustomGamesGridData;
    QHeaderView* header = _grid->horizontalHeader();
    header->setMinimumSectionSize(24);
    // Indexed by column, so it needs at least ColumnCount entries: a new column needs a width
    // here, or the loop reads past the end.
    const int widths[] = {30, 170, 80, 64, 96, 120, 120, 120};
    for (int c = 0; c < C::ColumnCount; ++c)
        header->resizeSection(c, widths[c]);
    // Stretch overrules the width just given to the name column: it takes whatever space the other
    // columns leave.
    header->setSectionResizeMode(C::Name, QHeaderView::Stretch);
    outer->addWidget(_grid, 1);

    auto* row = new QHBoxLayout;
    row->addStretch();
    _joinButton = LobbyLook::button(QStringLiteral("Join Game"), this, QStringLiteral("joinButton"));
    _createGameButton = LobbyLook::button(QStringLiteral("Create Game"), this, QStringLiteral("createGameButton"));
    row->addWidget(_joinButton);
    row->addWidget(_createGameButton);
    outer->addLayout(row);
    // Hidden until a game the player may join is chosen; a hidden button takes no room.
    _joinButton->setVisible(false);
    connect(_joinButton, &QPushButton::clicked, this, &CustomGamesPanel::onJoinButtonClick);
    connect(_createGameButton, &QPushButton::clicked, this, [] {
        if (auto* view = MainView::instance())
            view->showNewCreateGameScreen();
    });
    onCreationComplete();
}

void CustomGamesPanel::showEvent(QShowEvent* event)
{
    VtPanel::showEvent(event);
    // The locale arrives after the screen is made: its captions are taken each time it shows.
    const auto locale = Locale::current();
    const auto screens = locale ? locale->screens() : nullptr;
    // A missing locale, screen or label at any level leaves the button with the text it already
    // has.
    if (const auto texts = screens ? screens->customGameScreen() : nullptr) {
        if (texts->createGameButtonLabel && !texts->createGameButtonLabel->isEmpty())
            _createGameButton->setText(*texts->createGameButtonLabel);
        if (texts->joinGameButtonLabel && !texts->joinGameButtonLabel->isEmpty())
            _joinButton->setText(*texts->joinGameButtonLabel);
    }
    // Makes the header read its captions again, since the model has no other cue that the locale
    // changed.
    _gridData->headerDataChanged(Qt::Horizontal, 0, CustomGamesGridData::ColumnCount - 1);
}

void CustomGamesPanel::changeEvent(QEvent* event)
{
    VtPanel::changeEvent(event);
    // The skin is tested because a change event may arrive before the constructor has made it.
    if (event->type() == QEvent::EnabledChange && _gridSkin)
        _gridSkin->setCurrentState(_grid->isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled"));
}

// Defined here, where the skin headers are included, because the unique_ptr needs the complete
// Skin type to delete it and the class header only declares it.
CustomGamesPanel::~CustomGamesPanel() = default;

// Runs once, from the constructor. If the controller or the model is not available by then, that
// part of the wiring is left out, so both globals should be set before the panel is built.
void CustomGamesPanel::onCreationComplete()
{
    if (const auto games = Globals::gamesController()) {
        for (const QString& type :
             {GameEvent::GAME_IN_CREATION, GameEvent::GAME_CREATED, GameEvent::GAME_DESTROYED, GameEvent::GAME_STARTED})
            _listeners.push_back(games->listen(type, [this](Event&) { refresh(); }));
        _gridData->followSeats(games.get());
    }
    if (const auto model = Globals::model())
        _gridData->setSource(&model->games().customGames());
    // The selection model belongs to the model set on the grid; a later setModel would bring a new
    // one that this connection does not follow.
    connect(_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CustomGamesPanel::updateJoinButtonVisibility);
}

void CustomGamesPanel::refresh()
{
    // The chosen game stays chosen while it is still listed.
    const std::shared_ptr<Game> selected = selectedGame();
    _gridData->refresh();
    if (selected)
        selectGame(selected);
    // Covers the case where nothing was selected and selectGame did not run.
    updateJoinButtonVisibility();
}

std::shared_ptr<Game> CustomGamesPanel::selectedGame() const
{
    const QModelIndexList rows = _grid->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : _gridData->gameAt(rows.first().row());
}

// A null or no longer listed game clears the selection. The button is updated explicitly because
// selecting the row that is already selected emits no change.
void CustomGamesPanel::selectGame(const std::shared_ptr<Game>& game)
{
    const int row = game ? _gridData->rowOf(game.get()) : -1;
    if (row < 0)
        _grid->clearSelection();
    else
        _grid->selectRow(row);
    updateJoinButtonVisibility();
}

// Both bounds are included: 1500 fits 1000 to 1500, 1501 does not, and 0 to 0 admits 1501 as well.
bool CustomGamesPanel::ratingFits(int rating, int minRating, int maxRating)
{
    if (minRating == maxRating)
        return true;
    return rating >= minRating && rating <= maxRating;
}

void CustomGamesPanel::updateJoinButtonVisibility()
{
    const auto game = selectedGame();
    const auto users = Globals::usersController();
    const auto me = users ? users->currentUser() : nullptr;
    // A player already seated in the game is not offered to join it again. Without a current user
    // this is false, so the button shows for any selected game.
    const bool seated = game && me && game->hasPlayer(me);
    _joinButton->setVisible(game && !seated);
}

void CustomGamesPanel::onJoinButtonClick()
{
    const auto game = selectedGame();
    if (!game)
        return;
    auto* view = MainView::instance();
    const auto users = Globals::usersController();
    const auto me = users ? users->currentUser() : nullptr;
    // Without a current user the rating counts as 0, which passes only ranges that start at 0 or
    // have equal bounds.
    const int rating = me ? me->rating() : 0;
    if (!ratingFits(rating, game->minRating(), game->maxRating())) {
        if (view)
            view->showExceedRatingRangeToJoinCustomGameScreen(game);
        return;
    }
    // Asked only after the rating fits, so nobody types a password for a game whose range shuts
    // them out. Both early exits keep the selection; only a request sent from here clears it.
    if (CustomGamesGridData::asksPassword(*game)) {
        if (view)
            view->showReqestPasswordToJoinCustomGameScreen(game);
        return;
    }
    if (const auto games = Globals::gamesController())
        games->joinCustomGame(game, QString());
    _grid->clearSelection();
    updateJoinButtonVisibility();
}
