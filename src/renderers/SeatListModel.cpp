/*
 * Presents the seats of a game as a flat list that stores no users of its own: data asks the game
 * on each call. Game events just make the views ask again.
 */
#include "renderers/SeatListModel.h"

#include "data/Game.h"
#include "data/User.h"
#include "events/GameUserEvent.h"

SeatListModel::SeatListModel(QObject* parent) : QAbstractListModel(parent) {}

SeatListModel::~SeatListModel() = default;

void SeatListModel::setGame(const std::shared_ptr<Game>& game)
{
    if (game == _game)
        return;
    beginResetModel();
    // The old listeners go before the pointer is replaced, since that may release the last
    // reference to the old game.
    _listeners.clear();
    _game = game;
    if (_game) {
        // The event's content is ignored and all three rows are reported as changed. Joining and
        // leaving never alter the row count, so no insert or remove signals are needed.
        auto changed = [this](Event&) { Q_EMIT dataChanged(index(0), index(2)); };
        _listeners.push_back(_game->listen(GameUserEvent::USER_JOINED, changed));
        _listeners.push_back(_game->listen(GameUserEvent::USER_LEFT, changed));
    }
    endResetModel();
}

UserPtr SeatListModel::userAt(int seat) const
{
    return _game ? _game->getPlayer(seat) : UserPtr();
}

int SeatListModel::rowCount(const QModelIndex& parent) const
{
    // Three rows exist even without a game; they then show as empty seats.
    return parent.isValid() ? 0 : 3;
}

QVariant SeatListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() > 2)
        return {};
    const UserPtr user = userAt(index.row());
    if (role == UserRole)
        return QVariant::fromValue(user);
    if (role == Qt::DisplayRole)
        return user ? user->nickname() : QString();
    return {};
}
