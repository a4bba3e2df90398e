#pragma once

#include <QString>

class BoardGraphNode;
class Piece;

// What the game reads of a clicked move marker: its kind and the piece and field it was bound to.
class IMoveMarker
{
public:
    virtual ~IMoveMarker() = default;
    // The marker's kind (QGraphicsItem already has a type()).
    virtual const QString& markerType() const = 0;
    virtual Piece* piece() const = 0;
    virtual BoardGraphNode* node() const = 0;
};
