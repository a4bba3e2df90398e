/*
 * Holds a skin's current state and named parts; attach stores the host before createParts runs,
 * because building and announcing parts needs it.
 */
#include "skins/Skin.h"

Skin::Skin(QStringList states, QObject* parent) : QObject(parent), _states(std::move(states))
{
    if (_states.isEmpty())
        _states << QStringLiteral("normal");
    _currentState = _states.first();
}

Skin::~Skin() = default;

void Skin::attach(QWidget* host, SkinHost* skinHost)
{
    _host = host;
    _skinHost = skinHost;
    createParts();
    // Called directly, because setCurrentState returns early when the state is unchanged.
    enterState(QString(), _currentState);
    if (_host)
        _host->update();
}

void Skin::setCurrentState(const QString& state)
{
    const QString next = _states.contains(state) ? state : _states.first();
    if (next == _currentState)
        return;
    const QString old = _currentState;
    _currentState = next;
    enterState(old, next);
    if (_host)
        _host->update();
    Q_EMIT stateChanged(old, next);
}

void Skin::addPart(const QString& name, QWidget* part)
{
    // A reused name keeps its place in the order while the new widget replaces the old.
    if (!_parts.contains(name))
        _partOrder << name;
    _parts.insert(name, part);
    if (_skinHost)
        _skinHost->partAdded(name, part);
}

void Skin::removePart(const QString& name)
{
    // Null for an unknown name or a part already destroyed; the widget itself is not deleted.
    QWidget* part = _parts.take(name);
    _partOrder.removeAll(name);
    if (_skinHost && part)
        _skinHost->partRemoved(name, part);
}
