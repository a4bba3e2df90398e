#pragma once

#include "game/IMoveMarker.h"

#include <QString>

class BoardGraphNode;
class Piece;

// A move ("MoveMarker") or take ("TakeMarker") marker as the board view hands it to the game
// on a click.
class StubMarker : public IMoveMarker
{
public:
    StubMarker(QString type, Piece* piece, BoardGraphNode* node) : _type(std::move(type)), _piece(piece), _node(node) {}
    const QString& markerType() const override { return _type; }
    Piece* piece() const override { return _piece; }
    BoardGraphNode* node() const override { return _node; }

private:
    QString _type;
    Piece* _piece;
    BoardGraphNode* _node;
};
