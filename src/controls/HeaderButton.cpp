/*
 * Draws a flat button whose face and ink depend on the accent, pressed, checked and hovered
 * states. The event handlers just record hover and keyboard focus, and paintEvent reads those
 * flags to choose colours and the focus frame. Content is either a glyph function or centred text;
 * text wins when both are set, in sizeHint as well as in painting. The static glyph functions
 * match the Glyph signature, so they can be passed to setGlyph.
 */
#include "controls/HeaderButton.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

HeaderButton::HeaderButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void HeaderButton::setGlyph(Glyph glyph)
{
    _glyph = std::move(glyph);
    update();
}

void HeaderButton::setAccent(bool accent)
{
    _accent = accent;
    update();
}

QSize HeaderButton::sizeHint() const
{
    if (_glyph && text().isEmpty())
        return {44, 44};
    QFont f = font();
    // Must match the font set in paintEvent, or the measured width no longer fits the drawn text.
    f.setPixelSize(14);
    f.setBold(true);
    return {QFontMetrics(f).horizontalAdvance(text()) + 36, 36};
}

void HeaderButton::enterEvent(QEnterEvent* event)
{
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void HeaderButton::leaveEvent(QEvent* event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void HeaderButton::focusInEvent(QFocusEvent* event)
{
    // The focus frame shows only for focus that came from the keyboard.
    _keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void HeaderButton::focusOutEvent(QFocusEvent* event)
{
    _keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
}

void HeaderButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool on = isDown() || isChecked();
    // Pressed or checked takes precedence over hovered. The plain idle face has alpha 0, so the
    // background shows through.
    QColor face;
    if (_accent)
        face = on ? QColor(0x8D, 0x97, 0x06) : (_hovered ? QColor(0xB5, 0xBC, 0x20) : QColor(0xA8, 0xB4, 0x09));
    else
        face = on ? QColor(0x50, 0x50, 0x4D) : (_hovered ? QColor(0x44, 0x44, 0x44) : QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(r, 4, 4);
    if (hasFocus() && _keyboardFocus) {
        p.setPen(QPen(QColor(0xCF, 0xD5, 0x30), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    const QColor ink = _accent ? QColor(0x20, 0x20, 0x20) : (on ? QColor(0xCF, 0xD5, 0x30) : QColor(0xEC, 0xEC, 0xEC));
    if (_glyph && text().isEmpty()) {
        // The glyph gets a centred square of half the shorter side: a 44 by 44 button leaves 42
        // after the inset, so the square is 21 wide.
        const qreal s = std::min(r.width(), r.height()) * 0.5;
        _glyph(p, QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s), ink);
        return;
    }
    QFont f = font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
}

void HeaderButton::drawMenuGlyph(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        // The bars lie at 0.2, 0.5 and 0.8 of the height, so at 4, 10 and 16 in a square 20 high.
        const qreal y = r.top() + r.height() * (0.2 + 0.3 * i);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

void HeaderButton::drawSettingsGlyph(QPainter& p, const QRectF& r, const QColor& c)
{
    QPainterPath gear;
    const QPointF centre = r.center();
    const qreal outer = r.width() / 2, inner = outer * 0.72;
    // Sixteen points, 22.5 degrees apart, alternate between the outer and inner radius and form
    // eight teeth.
    for (int i = 0; i < 16; ++i) {
        const qreal a = i * M_PI / 8;
        const qreal radius = (i % 2 == 0) ? outer : inner;
        const QPointF pt(centre.x() + std::cos(a) * radius, centre.y() + std::sin(a) * radius);
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    // With the odd-even fill this circle becomes a hole in the gear.
    gear.addEllipse(centre, outer * 0.32, outer * 0.32);
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(gear);
}
