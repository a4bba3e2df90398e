/*
 * Keeps named pens in a table, plus one avatar border for each of three seat colours. init()
 * builds them once and instance() gives null before that; stroke() then looks pens up by name.
 */
#include "primitives/Strokes.h"

#include "utils/log/Log.h"

#include <memory>

namespace {
std::unique_ptr<Strokes>& slot()
{
    static std::unique_ptr<Strokes> instance;
    return instance;
}

QPen solid(QRgb argb, qreal weight = 1)
{
    QPen pen(QColor::fromRgba(argb), weight);
    // Qt's default bevel join would cut the corners of a rectangle; a miter join keeps them
    // square.
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
} // namespace

Strokes::Strokes()
{
    // Keys are matched exactly, and some have small letters: "$FF8d9706" is found, "$FF8D9706" is
    // not. The suffix _w4 marks a pen 4 wide; the others are 1 wide.
    _byName = {
        {QStringLiteral("$FF4C4C4C"), solid(0xFF4C4C4C)},       {QStringLiteral("$FF50504D"), solid(0xFF50504D)},
        {QStringLiteral("$FF8d9706"), solid(0xFF8D9706)},       {QStringLiteral("$FF9A9A9A"), solid(0xFF9A9A9A)},
        {QStringLiteral("$FFA7A7A7"), solid(0xFFA7A7A7)},       {QStringLiteral("$FFD6D6D6"), solid(0xFFD6D6D6)},
        {QStringLiteral("$FFECECEC_w4"), solid(0xFFECECEC, 4)}, {QStringLiteral("$FFFFFFFF"), solid(0xFFFFFFFF)},
        {QStringLiteral("$ffdfe391"), solid(0xFFDFE391)},       {QStringLiteral("$ffe3e3e3"), solid(0xFFE3E3E3)},
    };
    // The colours are those of the seats in Bitmaps and Fill, so the three places have to change
    // together.
    playerRendererAvatarBorderWhite = solid(0xFFD3D3D3, 3);
    playerRendererAvatarBorderBlack = solid(0xFF898989, 3);
    playerRendererAvatarBorderGreen = solid(0xFFCFD530, 3);
    playerRendererAvatarBorders = {playerRendererAvatarBorderWhite, playerRendererAvatarBorderBlack,
                                   playerRendererAvatarBorderGreen};
}

Strokes* Strokes::instance()
{
    return slot().get();
}

Strokes* Strokes::init()
{
    if (!slot())
        slot().reset(new Strokes);
    return slot().get();
}

QPen Strokes::stroke(const QString& name) const
{
    const auto it = _byName.constFind(name);
    if (it != _byName.constEnd())
        return *it;
    Log::log(QStringLiteral("Strokes > no stroke ") + name, LogCategory::INFO | LogCategory::WARNING);
    // An unknown name still gives a visible line, unlike Fill::fill(), which falls back to
    // transparent.
    return QPen(Qt::black, 1);
}
