/*
 * Paints a tab of the open-screens bar from the host's state and the panel it holds. The colour
 * getters each derive their answer from the current state and keep nothing, so paint() is right
 * after any state change once the host repaints. Layers go down from back to front: face, inner
 * face, underline, picture, then the two texts.
 */
#include "skins/GamesButtonBarRendererSkin.h"

#include "panels/CreateCustomGamePanel.h"
#include "panels/CustomGamePanel.h"
#include "panels/GamePlayPanel.h"
#include "renderers/GamesButtonBarRenderer.h"

#include <QPainter>

GamesButtonBarRendererSkin::GamesButtonBarRendererSkin() : Skin(GamesButtonBarRenderer::STATES) {}

namespace {
bool isSelected(const Skin& skin)
{
    return skin.currentState() == QLatin1String("selected");
}

// A null panel fails every cast and gives an empty kind, as does a panel of another class, so
// paint() need not check first.
QString kindOf(const VtPanel* panel)
{
    if (qobject_cast<const GamePlayPanel*>(panel))
        return QStringLiteral("GAME");
    if (qobject_cast<const CustomGamePanel*>(panel))
        return QStringLiteral("WAITING ROOM");
    if (qobject_cast<const CreateCustomGamePanel*>(panel))
        return QStringLiteral("NEW GAME");
    return QString();
}
} // namespace

QColor GamesButtonBarRendererSkin::faceFill() const
{
    return isSelected(*this) ? QColor(0xEC, 0xEC, 0xEC) : QColor(0x4C, 0x4C, 0x4C);
}

QColor GamesButtonBarRendererSkin::innerFill() const
{
    return isSelected(*this) ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x50, 0x50, 0x4D);
}

bool GamesButtonBarRendererSkin::underlineVisible() const
{
    return !isSelected(*this);
}

QColor GamesButtonBarRendererSkin::titleColor() const
{
    return isSelected(*this) ? QColor(0x34, 0x34, 0x34) : QColor(0xEC, 0xEC, 0xEC);
}

void GamesButtonBarRendererSkin::paint(QPainter& p, const QRect& rect)
{
    auto* cell = qobject_cast<GamesButtonBarRenderer*>(host());
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves 1 pixel free at each side and 2 on top, none at the bottom: a 100 x 36 rect gives a
    // face from (1, 2) to (99, 36), 98 x 34.
    const QRectF face = QRectF(rect).adjusted(1, 2, -1, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(faceFill());
    p.drawRoundedRect(face, 3, 3);
    p.setBrush(innerFill());
    p.drawRoundedRect(face.adjusted(1, 1, -1, -1), 2, 2);
    if (underlineVisible()) {
        p.setBrush(QColor(0x2A, 0x2A, 0x2A));
        // Drawn after the inner face to cover its lower edge; with the face bottom at 36 the strip
        // runs from 34 to 36.
        p.drawRect(QRectF(face.left(), face.bottom() - 2, face.width(), 2));
    }
    // The picture: a square in the accent colour, darker when selected.
    p.setBrush(isSelected(*this) ? QColor(0x8D, 0x97, 0x06) : QColor(0xCF, 0xD5, 0x30));
    p.drawRoundedRect(QRectF(face.left() + 8, face.center().y() - 5, 10, 10), 2, 2);
    const VtPanel* panel = cell ? cell->data() : nullptr;
    QFont title = cell ? cell->font() : QFont();
    title.setPixelSize(13);
    title.setBold(true);
    // Must precede the fontMetrics() call below, which measures with the painter's current font.
    p.setFont(title);
    p.setPen(titleColor());
    // The text starts at 26, 8 pixels past the picture (8 + 10 + 8), and the 32 taken off the
    // width leaves 6 at the right: a face 98 wide has 66 for the title.
    const QRectF titleRect(face.left() + 26, face.top() + 2, face.width() - 32, 18);
    const QString text = panel ? p.fontMetrics().elidedText(panel->title(), Qt::ElideRight, int(titleRect.width()))
                               : QString();
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    QFont kind = title;
    kind.setBold(false);
    kind.setPixelSize(9);
    p.setFont(kind);
    p.setPen(isSelected(*this) ? QColor(0x89, 0x89, 0x89) : QColor(0xA7, 0xA7, 0xA7));
    p.drawText(QRectF(face.left() + 26, face.top() + 19, face.width() - 32, 11),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, kindOf(panel));
}
