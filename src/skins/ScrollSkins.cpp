/*
 * Dresses a real QScrollBar whose own look a style sheet makes transparent, with two child widgets
 * on top as track and thumb. createParts builds the children; hostChanged copies the bar's range,
 * page and position into a style option, gets the thumb's place from thumbRect and moves both, and
 * painting the bar runs the same path. The state comes from the range and the enabled flag, and
 * decides whether the thumb shows. ScrollerSkin puts such bars into a scroll area and tells them
 * from stock ones by object name.
 */
#include "skins/ScrollSkins.h"

#include "skins/SliderSkins.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

VScrollBarPartSkin::VScrollBarPartSkin(QColor face, QColor inner)
    : ControlSkin(SkinStates::BUTTON), _face(face), _inner(inner)
{
}

void VScrollBarPartSkin::createParts()
{
    // Raises the host's minimum without lowering a larger one: 20 x 5 becomes 20 x 15.
    host()->setMinimumSize(host()->minimumSize().expandedTo(minimumSize()));
}

void VScrollBarPartSkin::paint(QPainter& p, const QRect& rect)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Half the shorter side gives round ends: a 12 x 80 bar gets radius 6, and its core, inset by
    // 3 to 6 x 74, gets radius 3, again half its width.
    const qreal r = std::min(rect.width(), rect.height()) / 2.0;
    p.setBrush(_face);
    p.drawRoundedRect(QRectF(rect), r, r);
    // The second rectangle: an inset core along the bar's length.
    const bool vertical = rect.height() >= rect.width();
    const QRectF core = vertical ? QRectF(rect).adjusted(3, 3, -3, -3) : QRectF(rect).adjusted(3, 3, -3, -3);
    p.setBrush(_inner);
    p.drawRoundedRect(core, r - 3, r - 3);
}

VScrollBarThumbSkin::VScrollBarThumbSkin() : VScrollBarPartSkin(QColor(0x9A, 0x9A, 0x9A), QColor(0xBD, 0xBD, 0xBD)) {}

VScrollBarTrackSkin::VScrollBarTrackSkin() : VScrollBarPartSkin(QColor(0x2A, 0x2A, 0x2A), QColor(0x30, 0x30, 0x30)) {}

VScrollBarSkin::VScrollBarSkin() : ControlSkin(STATES) {}

// An empty range wins over the enabled flag, so a disabled bar with range 0..0 is "inactive", not
// "disabled". A host that is no QScrollBar is judged by the flag alone.
QString VScrollBarSkin::stateFor(const QWidget* host, bool) const
{
    const auto* bar = qobject_cast<const QScrollBar*>(host);
    if (bar && bar->minimum() >= bar->maximum())
        return QStringLiteral("inactive");
    return host->isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
}

QString VScrollBarSkin::lookOf(const QString& state) const
{
    return state == QLatin1String("inactive") ? state : QStringLiteral("normal");
}

void VScrollBarSkin::createParts()
{
    host()->setFocusPolicy(Qt::NoFocus);
    // The bar's own sheet outranks any that a container sets for scroll bars, and lays the bar
    // out as the skin draws it: no arrow buttons, a thumb of at least 15 along the whole bar.
    host()->setStyleSheet(
        QStringLiteral("QScrollBar { background: transparent; border: none; margin: 1px; }"
                       "QScrollBar:vertical { width: %1px; } QScrollBar:horizontal { height: %1px; }"
                       "QScrollBar::handle { background: transparent; border: none; min-height: %2px; min-width: %2px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(THICKNESS + 2)
            .arg(VScrollBarPartSkin::MINIMUM));
    // The track is made first so that the thumb, a later sibling, lies above it. Both let the
    // pointer through, so the bar below still handles clicks and drags.
    auto* track = new SkinPartButton(host(), QStringLiteral("track"));
    SkinBinding::bind(track, QStringLiteral("ScrollBarTrack"));
    addPart(QStringLiteral("track"), track);
    auto* thumb = new SkinPartButton(host(), QStringLiteral("thumb"));
    SkinBinding::bind(thumb, QStringLiteral("ScrollBarThumb"));
    addPart(QStringLiteral("thumb"), thumb);
    auto* bar = qobject_cast<QScrollBar*>(host());
    if (bar) {
        if (bar->orientation() == Qt::Vertical)
            bar->setFixedWidth(THICKNESS + 2);
        else
            bar->setFixedHeight(THICKNESS + 2);
    }
}

void VScrollBarSkin::enterState(const QString&, const QString& newState)
{
    if (QWidget* thumb = part(QStringLiteral("thumb")))
        thumb->setVisible(newState != QLatin1String("inactive"));
}

// With length 200, range 0..900 and page 100 the thumb is 200 * 100 / 1000 = 20 long; at position
// 450 the free 180 put its start at 90. An empty range makes the thumb fill the bar.
QRect VScrollBarSkin::thumbRect(const QStyleOptionSlider& o)
{
    const bool vertical = o.orientation == Qt::Vertical;
    const int length = vertical ? o.rect.height() : o.rect.width();
    const int range = o.maximum - o.minimum;
    int thumb = length;
    if (range > 0)
        thumb = int(qint64(length) * o.pageStep / (qint64(range) + o.pageStep));
    // The lower bound shrinks with a bar shorter than MINIMUM, since std::clamp needs a low bound
    // that is not above the high one.
    thumb = std::clamp(thumb, std::min(VScrollBarPartSkin::MINIMUM, length), length);
    const int at = QStyle::sliderPositionFromValue(o.minimum, o.maximum, o.sliderPosition, length - thumb, o.upsideDown);
    return vertical ? QRect(o.rect.left(), o.rect.top() + at, o.rect.width(), thumb)
                    : QRect(o.rect.left() + at, o.rect.top(), thumb, o.rect.height());
}

void VScrollBarSkin::hostChanged()
{
    auto* bar = qobject_cast<QScrollBar*>(host());
    QWidget* track = part(QStringLiteral("track"));
    QWidget* thumb = part(QStringLiteral("thumb"));
    if (!bar || !track || !thumb)
        return;
    const QRect inner = bar->rect().adjusted(1, 1, -1, -1);
    track->setGeometry(inner);
    QStyleOptionSlider o;
    o.initFrom(bar);
    o.rect = inner;
    o.orientation = bar->orientation();
    o.minimum = bar->minimum();
    o.maximum = bar->maximum();
    // The slider position, unlike the value, follows a drag even when tracking is off.
    o.sliderPosition = bar->sliderPosition();
    o.pageStep = bar->pageStep();
    o.upsideDown = bar->invertedAppearance();
    thumb->setGeometry(thumbRect(o));
    thumb->raise();
}

void VScrollBarSkin::paint(QPainter&, const QRect&)
{
    // A changed value repaints the bar, so placing the parts here keeps the thumb in step.
    hostChanged();
}

ScrollerSkin::ScrollerSkin() : ControlSkin(SkinStates::NORMAL_DISABLED)
{
    verticalScrollBarFactory = [] {
        auto* bar = new QScrollBar(Qt::Vertical);
        bar->setObjectName(QStringLiteral("ScrollerSkinInnerClass0"));
        bar->hide();
        SkinBinding::bind(bar, QStringLiteral("ScrollBar"));
        return bar;
    };
    horizontalScrollBarFactory = [] {
        auto* bar = new QScrollBar(Qt::Horizontal);
        bar->setObjectName(QStringLiteral("ScrollerSkinInnerClass1"));
        SkinBinding::bind(bar, QStringLiteral("ScrollBar"));
        return bar;
    };
}

void ScrollerSkin::createParts()
{
    auto* area = qobject_cast<QAbstractScrollArea*>(host());
    if (!area)
        return;
    // The object name marks a bar made by the factory, so a second run keeps it. Qt deletes the
    // bar that is replaced, so pointers to the old one must not be kept.
    if (area->verticalScrollBar()->objectName() != QLatin1String("ScrollerSkinInnerClass0"))
        area->setVerticalScrollBar(verticalScrollBarFactory());
    if (area->horizontalScrollBar()->objectName() != QLatin1String("ScrollerSkinInnerClass1"))
        area->setHorizontalScrollBar(horizontalScrollBarFactory());
}
