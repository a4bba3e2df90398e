#pragma once

#include <QString>

// The verdict on one player at the end of a game.
struct FinalPositioning
{
    static inline const QString WINNER = QStringLiteral("winner");
    static inline const QString DRAW = QStringLiteral("draw");
    static inline const QString LOSER = QStringLiteral("loser");
};
