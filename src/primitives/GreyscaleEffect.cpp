/*
 * Takes the widget's rendered picture, turns each pixel into a dimmed grey and paints the result
 * in its place.
 */
#include "primitives/GreyscaleEffect.h"

#include <QPainter>

void GreyscaleEffect::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    // The loop reads pixels as QRgb with colours not multiplied by alpha, which this format
    // guarantees.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            // The weights add up to 256, so the shift by 8 divides them out: white stays 255 and
            // ends as grey 159, black ends as 32.
            const int luminance = (qRed(c) * 77 + qGreen(c) * 151 + qBlue(c) * 28) >> 8;
            // Greys pulled halfway towards a dark mid grey: what is switched off also reads dimmer.
            const int grey = (luminance + 0x40) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(c));
        }
    }
    const QTransform world = painter->worldTransform();
    // The pixmap and offset are already in device coordinates; the painter's transform would move
    // them a second time.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, image);
    painter->setWorldTransform(world);
}
