/*
 * Turns property changes of three permanent row objects into model signals, dataChanged for the
 * views first and then rowChanged with the property's name. The constructor creates the rows and
 * one listener for each, and nothing here replaces them, so the row number captured by a listener
 * stays right for the model's whole life.
 */
#include "components/GamePlayersModel.h"

#include "data/User.h"
#include "events/PropertyChangeEvent.h"

GamePlayersModel::GamePlayersModel(QObject* parent) : QAbstractListModel(parent)
{
    for (int i = 0; i < 3; ++i) {
        _rows[std::size_t(i)] = std::make_shared<GamePlayUserData>();
        _listeners[std::size_t(i)] = _rows[std::size_t(i)]->listen(PropertyChangeEvent::PROPERTY_CHANGE,
                                                                   [this, i](Event& e) {
                                                                       // rowChanged needs the property's name, so an event
                                                                       // of another class is dropped without any signal.
                                                                       auto* change = dynamic_cast<PropertyChangeEvent*>(&e);
                                                                       if (!change)
                                                                           return;
                                                                       const QModelIndex at = index(i);
                                                                       Q_EMIT dataChanged(at, at);
                                                                       Q_EMIT rowChanged(i, change->property());
                                                                   });
    }
}

GamePlayersModel::~GamePlayersModel() = default;

const std::shared_ptr<GamePlayUserData>& GamePlayersModel::row(int index) const
{
    // A bad index yields this shared empty pointer, because the method returns a reference;
    // callers test for null, as data() does.
    static const std::shared_ptr<GamePlayUserData> none;
    return index >= 0 && index < 3 ? _rows[std::size_t(index)] : none;
}

int GamePlayersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant GamePlayersModel::data(const QModelIndex& index, int role) const
{
    const auto& r = row(index.row());
    if (!r || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return r->user() ? r->user()->nickname() : QString();
}
