/*
 * Draws a piece into a bitmap by letting the board's PieceView paint itself at a scale taken from
 * its own height. draw works for an existing piece, while icon makes a temporary one for a kind
 * and seat, passes it through draw and caches the result.
 */
#include "renderers/PiecePicture.h"

#include "game/Piece.h"
#include "game/display/PieceView.h"

#include <QHash>
#include <QPainter>

double PiecePicture::figureHeight(const Piece* piece)
{
    if (!piece)
        return 0;
    PieceView view(const_cast<Piece*>(piece));
    return view.boundingRect().height();
}

QImage PiecePicture::draw(const Piece* piece, QSize size, double height, QPointF origin)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xFF, 0xFF, 0xFF, 0));
    if (!piece)
        return image;
    PieceView view(const_cast<Piece*>(piece));
    const double own = view.boundingRect().height();
    // Guards the division below and leaves the bitmap transparent.
    if (!(own > 0))
        return image;
    // A figure 90 units high drawn at height 45 gets the scale 0.5.
    const double s = height / own;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Translating before scaling keeps the origin in bitmap pixels.
    painter.translate(origin);
    painter.scale(s, s);
    view.paint(&painter, nullptr, nullptr);
    return image;
}

const QPixmap& PiecePicture::icon(const std::string& type, int seat, int side)
{
    static QHash<QString, QPixmap> cache;
    const QString key = QString::fromStdString(type) + QLatin1Char('/') + QString::number(seat) + QLatin1Char('/')
                        + QString::number(side);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QPixmap pixmap;
        if (auto piece = Piece::create(type)) {
            piece->setOwner(seat);
            pixmap = QPixmap::fromImage(draw(piece.get(), QSize(side, side), side * 0.9, QPointF(side / 2.0, side / 2.0)));
        }
        // A kind that cannot be created is cached too, as a null pixmap.
        it = cache.insert(key, pixmap);
    }
    // The reference points into the hash, and a later insert may move its entries, so a caller
    // that keeps the picture should copy it.
    return *it;
}
