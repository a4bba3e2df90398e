#pragma once

#include "game/display/markers/MoveMarkerBase.h"

// A move marker of kind "UnavailableMarker"; it is only shown, takes no mouse input.
class UnavailableMarker : public MoveMarkerBase
{
public:
    static inline const QString TYPE = QStringLiteral("UnavailableMarker");

    UnavailableMarker() : MoveMarkerBase(TYPE) { setAcceptedMouseButtons(Qt::NoButton); }
};
