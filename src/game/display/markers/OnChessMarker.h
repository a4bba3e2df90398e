#pragma once

#include "game/display/markers/MoveMarkerBase.h"

// A move marker of kind "OnChessMarker"; it is only shown, takes no mouse input.
class OnChessMarker : public MoveMarkerBase
{
public:
    static inline const QString TYPE = QStringLiteral("OnChessMarker");

    OnChessMarker() : MoveMarkerBase(TYPE) { setAcceptedMouseButtons(Qt::NoButton); }
};
