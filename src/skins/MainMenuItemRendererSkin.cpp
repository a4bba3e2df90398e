/*
 * Paints a main-menu cell from its current state and its data, back to front: filled and bordered
 * background, two separator lines, icon, then label and description. The state affects only the
 * two alpha values, which paint reads afresh on each call; positions depend on the rectangle's
 * size alone.
 */
#include "skins/MainMenuItemRendererSkin.h"

#include "data/MainMenuItemData.h"
#include "primitives/Strokes.h"
#include "renderers/MainMenuItemRenderer.h"

#include <QPainter>

MainMenuItemRendererSkin::MainMenuItemRendererSkin() : Skin(MainMenuItemRenderer::STATES) {}

double MainMenuItemRendererSkin::fillAlpha() const
{
    const QString& s = currentState();
    if (s == QLatin1String("hovered") || s == QLatin1String("down"))
        return 0.1;
    if (s == QLatin1String("selected"))
        return 0.2;
    // States are matched by their whole name, so a name ending in "AndShowCaret" lands here too
    // and gets no fill.
    return FILL_ALPHA;
}

double MainMenuItemRendererSkin::borderAlpha() const
{
    return currentState().endsWith(QLatin1String("AndShowCaret")) ? 1.0 : BORDER_ALPHA;
}

void MainMenuItemRendererSkin::paint(QPainter& p, const QRect& rect)
{
    auto* cell = qobject_cast<MainMenuItemRenderer*>(host());
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill(Qt::white);
    fill.setAlphaF(fillAlpha());
    QColor border(0xEC, 0xEC, 0xEC);
    border.setAlphaF(borderAlpha());
    p.setPen(borderAlpha() > 0 ? QPen(border, 1) : QPen(Qt::NoPen));
    p.setBrush(fill);
    // The half-pixel inset centres the one-pixel pen on the outermost pixels, so the border stays
    // sharp under antialiasing and inside the rectangle.
    p.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));

    // The two lines: a dark one at the top, a light one under it.
    p.setPen(QPen(QColor(0x2A, 0x2A, 0x2A), 1));
    p.drawLine(QPointF(0, 0.5), QPointF(rect.width(), 0.5));
    p.setPen(QPen(QColor(0x48, 0x48, 0x48), 1));
    p.drawLine(QPointF(0, 1.5), QPointF(rect.width(), 1.5));
    // A host of another class gets the background and lines only.
    if (!cell)
        return;
    const QPixmap icon = cell->icon();
    const int iconX = 14;
    if (!icon.isNull())
        p.drawPixmap(iconX, (rect.height() - icon.height()) / 2, icon);
    // Text starts at 14 + 40 + 14 = 68 whatever the icon's real width, so labels line up; in a
    // cell 300 wide they get 300 - 68 - 10 = 222.
    const int textX = iconX + 40 + 14;
    const auto data = cell->data();
    QFont labelFont = cell->font();
    labelFont.setPixelSize(16);
    labelFont.setBold(true);
    p.setFont(labelFont);
    p.setPen(QColor(0xEC, 0xEC, 0xEC));
    const QRect labelRect(textX, 9, rect.width() - textX - 10, 22);
    p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, data ? data->label() : QString());
    QFont descriptionFont = cell->font();
    descriptionFont.setPixelSize(11);
    p.setFont(descriptionFont);
    p.setPen(QColor(0xA7, 0xA7, 0xA7));
    const QRect descriptionRect(textX, 32, rect.width() - textX - 10, rect.height() - 34);
    p.drawText(descriptionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, data ? data->description() : QString());
}
