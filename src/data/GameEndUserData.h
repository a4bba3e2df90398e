/*
 * Holds a player, a position, a verdict and a score change as observable properties. The setters
 * hand the field and its property name to assign() instead of writing the field themselves.
 */
#pragma once

#include "data/UserPtr.h"
#include "events/Observable.h"

#include <QString>

// One player's row of a game result.
class GameEndUserData : public Observable
{
public:
    // Fills the fields directly, without going through assign().
    explicit GameEndUserData(UserPtr player = {}, int position = 0, QString finalPositioning = {}, int scoreDiff = 0)
        : _player(std::move(player)), _position(position), _finalPositioning(std::move(finalPositioning)),
          _scoreDiff(scoreDiff)
    {
    }

    const UserPtr& player() const { return _player; }
    void setPlayer(UserPtr v) { assign(QStringLiteral("player"), _player, std::move(v)); }
    int position() const { return _position; }
    void setPosition(int v) { assign(QStringLiteral("position"), _position, v); }
    const QString& finalPositioning() const { return _finalPositioning; }
    void setFinalPositioning(const QString& v) { assign(QStringLiteral("finalPositioning"), _finalPositioning, v); }
    int scoreDiff() const { return _scoreDiff; }
    void setScoreDiff(int v) { assign(QStringLiteral("scoreDiff"), _scoreDiff, v); }

private:
    UserPtr _player;
    // GameEndData first passes the place here and then sets the seat, so in a finished result this
    // is the seat number of a seated player.
    int _position;
    QString _finalPositioning;
    int _scoreDiff;
};

using GameEndUserDataPtr = std::shared_ptr<GameEndUserData>;
