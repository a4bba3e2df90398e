#pragma once

#include <QImage>
#include <QPixmap>
#include <QSizeF>

class Piece;

// Pictures of a piece outside a board: the board's own figure in the owner's colour, drawn
// into a small bitmap. The figure's size comes from its own unscaled bounds, so what the piece
// looks like on a board at that moment (shrinking while captured, at any zoom) plays no part.
class PiecePicture
{
public:
    // A transparent bitmap of `size` with the piece drawn `height` pixels high, its origin at
    // `origin`. A figure with no height draws nothing (the bitmap stays empty).
    static QImage draw(const Piece* piece, QSize size, double height, QPointF origin);
    // The figure of a kind ("Queen") in a seat's colour, `side` pixels square; cached.
    static const QPixmap& icon(const std::string& type, int seat, int side);
    // The unscaled height of a piece's figure; 0 for no piece.
    static double figureHeight(const Piece* piece);
};
