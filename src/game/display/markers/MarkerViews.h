#pragma once

#include "game/display/markers/MoveMarker.h"
#include "game/display/markers/OnChessMarker.h"
#include "game/display/markers/TakeMarker.h"
#include "game/display/markers/UnavailableMarker.h"

class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;

// The pictures of the four markers: a green dot where the piece can go, a red ring where it
// captures, a grey cross where it is blocked, an amber warning where the move would leave its
// own king in check.
class MoveMarkerView : public MoveMarker
{
public:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
};

class TakeMarkerView : public TakeMarker
{
public:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
};

class UnavailableMarkerView : public UnavailableMarker
{
public:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
};

class OnChessMarkerView : public OnChessMarker
{
public:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
};
