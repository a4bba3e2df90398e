#pragma once

#include "data/GamePlayUserData.h"
#include "events/EventDispatcher.h"

#include <QAbstractListModel>

#include <array>
#include <memory>

// The three seat rows of the game side panel's players list (0 White, 1 Black, 2 Green), made
// once and reused for every game. A change of a row's property repaints that row's card only
// (the rows never change size).
class GamePlayersModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit GamePlayersModel(QObject* parent = nullptr);
    ~GamePlayersModel() override;

    const std::shared_ptr<GamePlayUserData>& row(int index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

Q_SIGNALS:
    // A row's property changed ("pieces", "user", "time").
    void rowChanged(int index, const QString& property);

private:
    std::array<std::shared_ptr<GamePlayUserData>, 3> _rows;
    std::array<ScopedListener, 3> _listeners;
};
