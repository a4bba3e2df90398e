#pragma once

#include "game/display/markers/MoveMarkerBase.h"

// A move marker of kind "TakeMarker"; it takes clicks.
class TakeMarker : public MoveMarkerBase
{
public:
    static inline const QString TYPE = QStringLiteral("TakeMarker");

    TakeMarker() : MoveMarkerBase(TYPE) { setAcceptedMouseButtons(Qt::LeftButton); }
};
