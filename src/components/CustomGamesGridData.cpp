/*
 * Presents as a table the confirmed friend games that are still in the created, waiting or ready
 * state. refresh() copies the games that pass the filter from _source into _rows and notes the row
 * of each in _rowOf; data() then answers from those rows. The source list is not watched here, so
 * a change in it shows after the next refresh(), while seat events reach the cells directly
 * through seatChanged().
 */
#include "components/CustomGamesGridData.h"

#include "controllers/GamesController.h"
#include "data/GameState.h"
#include "data/GameType.h"
#include "data/locale/Locale.h"
#include "data/User.h"
#include "events/GameUserEvent.h"
#include "events/ObservableList.h"
#include "renderers/GridRenderers.h"

CustomGamesGridData::CustomGamesGridData(QObject* parent) : QAbstractTableModel(parent) {}

CustomGamesGridData::~CustomGamesGridData() = default;

bool CustomGamesGridData::gridDataFilter(const Game* game)
{
    if (!game || game->gameType() != GameType::FRIEND)
        return false;
    const int s = game->state();
    return s == GameState::CREATED || s == GameState::WAITING_PALYERS || s == GameState::PALYERS_READY;
}

bool CustomGamesGridData::asksPassword(const Game& game)
{
    // Either sign is enough: the flag, or a password text held by the game itself.
    return game.hasPassword() || !game.password().isEmpty();
}

void CustomGamesGridData::setSource(const ObservableList<GamePtr>* list)
{
    _source = list;
    refresh();
}

void CustomGamesGridData::followSeats(const GamesController* controller)
{
    // The old handles go first, so a second call does not leave two sets in the list, and a null
    // controller leaves none.
    _listeners.clear();
    if (!controller)
        return;
    auto seat = [this](Event& e) {
        if (auto* ue = dynamic_cast<GameUserEvent*>(&e))
            seatChanged(ue->game().get());
    };
    _listeners.push_back(controller->listen(GameUserEvent::USER_JOINED, seat));
    _listeners.push_back(controller->listen(GameUserEvent::USER_LEFT, seat));
}

void CustomGamesGridData::refresh()
{
    beginResetModel();
    _rows.clear();
    _rowOf.clear();
    if (_source) {
        _rows.reserve(std::size_t(_source->size()));
        for (const GamePtr& game : *_source)
            // A game the server has not confirmed (the player's own, still in the form or
            // waiting for the answer) is never listed.
            if (gridDataFilter(game.get()) && game->serverConfirmed()) {
                // The row is noted before the push, when the size is still the index the game will
                // get: 0 for the first one listed.
                _rowOf.insert(game.get(), int(_rows.size()));
                _rows.push_back(game);
            }
    }
    endResetModel();
}

void CustomGamesGridData::seatChanged(const Game* game)
{
    // A negative row, for a game that is not listed, raises nothing. For a listed one just the
    // seat columns are announced; the filter is not run again.
    const int row = rowOf(game);
    if (row >= 0)
        Q_EMIT dataChanged(index(row, White), index(row, Green));
}

GamePtr CustomGamesGridData::gameAt(int row) const
{
    return row >= 0 && row < int(_rows.size()) ? _rows[std::size_t(row)] : GamePtr();
}

int CustomGamesGridData::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_rows.size());
}

int CustomGamesGridData::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CustomGamesGridData::data(const QModelIndex& index, int role) const
{
    // An index outside the rows gives an empty game here, and so an empty answer whatever the
    // role.
    const GamePtr game = gameAt(index.row());
    if (!game)
        return {};
    if (role == GameRole)
        return QVariant::fromValue(game);
    // The seat number is the distance from the White column, so White asks for player 0.
    if (role == UserRole && index.column() >= White)
        return QVariant::fromValue(game->getPlayer(index.column() - White));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Name: return GridTextRenderer::textFor(game.get(), QStringLiteral("name"));
    case Type: return GridGameTypeRenderer::textFor(game.get());
    case Time: return GridTimeRenderer::textFor(game.get());
    case Ratings: return GridRatingsRenderer::textFor(game.get(), QString());
    case White:
    case Black:
    case Green: {
        const UserPtr user = game->getPlayer(index.column() - White);
        return user ? user->nickname() : QString();
    }
    default: return {};
    }
}

QVariant CustomGamesGridData::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The column titles of the locale's custom games screen, when it gives them.
    const auto locale = Locale::current();
    const auto screens = locale ? locale->screens() : nullptr;
    const auto texts = screens ? screens->customGameScreen() : nullptr;
    // The text is passed by pointer because texts may be null. A missing locale, screen or text,
    // or an empty text, gives the English fallback.
    auto title = [](const OptionalText* text, const char* fallback) {
        return text && text->has_value() && !(*text)->isEmpty() ? **text : QString::fromLatin1(fallback);
    };
    switch (section) {
    case Name: return title(texts ? &texts->gameNameColumnTitle : nullptr, "Name");
    case Type: return title(texts ? &texts->gameTypeColumnTitle : nullptr, "Type");
    case Time: return title(texts ? &texts->gameDurationColumnTitle : nullptr, "Time");
    case Ratings: return title(texts ? &texts->gameRatingsColumnTitle : nullptr, "Ratings");
    default: return QString();
    }
}
