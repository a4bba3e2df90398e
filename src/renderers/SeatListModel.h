#pragma once

#include "data/UserPtr.h"
#include "events/EventDispatcher.h"

#include <QAbstractListModel>
#include <memory>

class Game;

// The three seats of a game, White, Black, Green, as the rows of a list; a row's data is the
// seated user (UserRole) or nothing. Follows the game's "userJoined" and "userLeft".
class SeatListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int UserRole = Qt::UserRole + 1;

    explicit SeatListModel(QObject* parent = nullptr);
    ~SeatListModel() override;

    void setGame(const std::shared_ptr<Game>& game);
    const std::shared_ptr<Game>& game() const { return _game; }
    UserPtr userAt(int seat) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<Game> _game;
    std::vector<ScopedListener> _listeners;
};
