#pragma once

#include "data/UserPtr.h"
#include "events/Observable.h"
#include "game/Piece.h"

#include <QDateTime>

#include <vector>

// One seat's row of the game play player list: the player's pieces still on the board, the
// seat's user and the time left (a date value whose milliseconds are the time left).
class GamePlayUserData : public Observable
{
public:
    using PieceList = std::vector<Piece*>;

    const PieceList& pieces() const { return _pieces; }
    void setPieces(PieceList value) { assign(QStringLiteral("pieces"), _pieces, std::move(value)); }

    const UserPtr& user() const { return _user; }
    void setUser(UserPtr value) { assign(QStringLiteral("user"), _user, std::move(value)); }

    const QDateTime& time() const { return _time; }
    void setTime(QDateTime value) { assign(QStringLiteral("time"), _time, std::move(value)); }

private:
    PieceList _pieces;
    UserPtr _user;
    QDateTime _time;
};
