#pragma once

#include "game/display/markers/MoveMarkerBase.h"

// A move marker of kind "MoveMarker"; it takes clicks.
class MoveMarker : public MoveMarkerBase
{
public:
    static inline const QString TYPE = QStringLiteral("MoveMarker");

    MoveMarker() : MoveMarkerBase(TYPE) { setAcceptedMouseButtons(Qt::LeftButton); }
};
