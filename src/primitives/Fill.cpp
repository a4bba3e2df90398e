/*
 * Keeps a table of solid brushes keyed by their colour value, built once by init(). fill() looks a
 * name up, and seatFill() maps a seat to one of those names and goes through fill(). Fill::_ is
 * null before init().
 */
#include "primitives/Fill.h"

#include "data/PlayerPosition.h"
#include "utils/log/Log.h"

Fill* Fill::_ = nullptr;

Fill::Fill()
{
    const QRgb colours[] = {0xFFD3D3D3, 0xFF898989, 0xFFCFD530, 0xFF343434, 0xFF383838, 0xFF4C4C4C, 0xFF50504D,
                            0xFFECECEC, 0xFFFFFFFF, 0xFF9A9A9A, 0xFFBDBDBD, 0xFFA8B409, 0xFF8D9706, 0xFF000000};
    for (QRgb c : colours)
        _byName.insert(QStringLiteral("$") + QStringLiteral("%1").arg(c, 8, 16, QLatin1Char('0')).toUpper(),
                       QBrush(QColor::fromRgba(c)));
}

Fill* Fill::init()
{
    if (!_)
        _ = new Fill; // lives as long as the process
    return _;
}

QBrush Fill::fill(const QString& name) const
{
    const auto it = _byName.constFind(name);
    if (it != _byName.constEnd())
        return *it;
    Log::log(QStringLiteral("Fill > no fill ") + name, LogCategory::INFO | LogCategory::WARNING);
    return QBrush(Qt::transparent);
}

std::optional<QBrush> Fill::seatFill(int position) const
{
    switch (position) {
    // The names used here must stay in the constructor's list, or the seat gets the transparent
    // fallback.
    case PlayerPosition::WHITE: return fill(QStringLiteral("$FFD3D3D3"));
    case PlayerPosition::BLACK: return fill(QStringLiteral("$FF898989"));
    case PlayerPosition::GREEN: return fill(QStringLiteral("$FFCFD530"));
    default: return std::nullopt;
    }
}
