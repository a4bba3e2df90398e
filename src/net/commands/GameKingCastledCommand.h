#pragma once

#include "net/commands/Command.h"

// "GameKingCastled": a king has castled; rightSide true to its right side, false to its left.
class GameKingCastledCommand : public Command
{
public:
    static inline const QString GAME_KING_CASTLED = QStringLiteral("GameKingCastled");

    void setParams(Params params) override;

    QString gameId() const;
    QString moveID() const;
    int kingOwner() const { return _kingOwner; }
    bool rightSide() const { return _rightSide; }

private:
    int _kingOwner = 0;
    bool _rightSide = false;
};
