#pragma once

#include "data/Game.h"
#include "events/EventDispatcher.h"

#include <QAbstractTableModel>
#include <QHash>
#include <vector>

class GamesController;
template <class T> class ObservableList;

// The rows of the custom games grid: a filtered view over the model's list of custom games.
// It holds the list itself (not a copy) and re-reads and re-filters it only on refresh(); the
// seat columns follow seat changes of the listed games as they come. A game's password is never
// a value of any role: the lock column tells only whether one is set.
class CustomGamesGridData : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Lock, Name, Type, Time, Ratings, White, Black, Green, ColumnCount };
    static constexpr int GameRole = Qt::UserRole + 1;
    static constexpr int UserRole = Qt::UserRole + 2; // the seat's user in a seat column

    explicit CustomGamesGridData(QObject* parent = nullptr);
    ~CustomGamesGridData() override;

    // Kept: a custom game (type 3) that is CREATED, waiting for players or ready.
    static bool gridDataFilter(const Game* game);
    static bool asksPassword(const Game& game);

    void setSource(const ObservableList<GamePtr>* list);
    // Seat changes of listed games arrive as the controller's "userJoined" / "userLeft".
    void followSeats(const GamesController* controller);
    void refresh();

    GamePtr gameAt(int row) const;
    int rowOf(const Game* game) const { return _rowOf.value(game, -1); }
    const std::vector<GamePtr>& rows() const { return _rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void seatChanged(const Game* game);

    const ObservableList<GamePtr>* _source = nullptr;
    std::vector<GamePtr> _rows;
    QHash<const Game*, int> _rowOf;
    std::vector<ScopedListener> _listeners;
};
