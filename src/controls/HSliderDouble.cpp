/*
 * Converts between values and pixel positions for a two-thumb slider and turns mouse input into
 * value changes. Presses on the track and thumbs arrive through eventFilter. A thumb press starts
 * a drag that runs moveDrag until endDrag, while a track press assigns a value at once. Both
 * routes pass through valueAt and snap to setValue or setValue2, which emit and then call
 * placeThumbs to turn values back into positions. _dragThumb holds the drag state: -1 when idle,
 * otherwise the index of the held thumb.
 */
#include "controls/HSliderDouble.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace SliderMath {

double limitLower(double v, double minimum, double split)
{
    // With minimum 0 and split 5, a value of 7 becomes 5 and -2 becomes 0.
    if (has(split) && has(minimum) && split > minimum)
        return std::min(split, std::max(minimum, v));
    return v;
}

double limitUpper(double v, double maximum, double split)
{
    if (has(maximum) && has(split) && maximum > split)
        return std::min(maximum, std::max(split, v));
    return v;
}

double snap(double v, double minimum, double maximum, double interval)
{
    if (!has(v))
        return v;
    if (interval > 0) {
        // Steps count from the minimum, not from zero: with minimum 5 and interval 10, 22 gives
        // round(1.7) = 2 steps and so 25.
        const double steps = std::round((v - minimum) / interval);
        v = minimum + steps * interval;
        // Keep whole steps whole (no 1499.9999 from the division).
        const double whole = std::round(v);
        if (std::abs(v - whole) < 1e-9)
            v = whole;
    }
    // A maximum off the step grid is still reachable, since 25 is cut to a maximum of 23. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    return std::clamp(v, minimum, std::max(minimum, maximum));
}

double thumbOffset(double v, double minimum, double maximum, double trackWidth, double thumbWidth)
{
    const double range = maximum - minimum;
    // Written as a negation so that a NaN range is caught along with an empty or reversed one.
    if (!(range > 0) || !has(v))
        return 0;
    // The offset is that of the thumb's left edge, which can travel the track width less the thumb
    // width: on a 214 track with a 14 thumb, 5 in 0 to 10 lies at 100.
    return (v - minimum) / range * (trackWidth - thumbWidth);
}

double valueAt(double offset, double minimum, double maximum, double trackWidth, double thumbWidth)
{
    const double span = trackWidth - thumbWidth;
    if (!(span > 0))
        return minimum;
    // The offset is not limited here, so a pointer beyond the track gives a value outside the
    // range; callers snap it back.
    return minimum + offset / span * (maximum - minimum);
}

} // namespace SliderMath

namespace {
QPushButton* makeThumb(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(14, 22);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF;border:1px solid #7E8A10;border-radius:3px;}"
                                    "QPushButton:pressed{background:#E6EBB0;}"));
    return b;
}
} // namespace

HSliderDouble::HSliderDouble(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hSliderDouble"));
    _track = new QWidget(this);
    _track->setObjectName(QStringLiteral("track"));
    // The children receive the mouse events, so the slider watches them through filters.
    _track->installEventFilter(this);
    _thumb = makeThumb(this, QStringLiteral("thumb"));
    _thumb2 = makeThumb(this, QStringLiteral("thumb2"));
    _thumb->installEventFilter(this);
    _thumb2->installEventFilter(this);
    // A drag of a thumb is the slider's own: no enclosing scroller takes it over.
    _thumb2->setAttribute(Qt::WA_AcceptTouchEvents, false);
    setMinimumHeight(24);
}

HSliderDouble::~HSliderDouble()
{
    if (_dragThumb >= 0)
        qApp->removeEventFilter(this);
}

void HSliderDouble::setMinimum(double v)
{
    // The stored values are not adjusted to the new bound; just the thumbs move.
    _minimum = v;
    placeThumbs();
}

void HSliderDouble::setMaximum(double v)
{
    _maximum = v;
    placeThumbs();
}

void HSliderDouble::setValue(double v)
{
    commitValue(SliderMath::limitLower(v, _minimum, _centerLimiterValue));
}

void HSliderDouble::commitValue(double v)
{
    const double next = SliderMath::snap(v, _minimum, _maximum, _snapInterval);
    // Assigning the same snapped value emits nothing.
    if (next == _value)
        return;
    _value = next;
    // Listeners run before the thumbs move, so they read the new value while the thumb is still at
    // its old place.
    Q_EMIT valueCommitted(0);
    placeThumbs();
}

void HSliderDouble::setValue2(double v)
{
    // NaN never equals itself, so replacing "no value" with "no value" needs its own test.
    if (v == _value2 || (!SliderMath::has(v) && !SliderMath::has(_value2)))
        return;
    // No snapping happens here; moveDrag and pressTrack snap before they call.
    _value2 = SliderMath::limitUpper(v, _maximum, _centerLimiterValue);
    Q_EMIT valueCommitted(1);
    placeThumbs();
}

void HSliderDouble::setCenterLimiterValue(double c)
{
    if (c == _centerLimiterValue || (!SliderMath::has(c) && !SliderMath::has(_centerLimiterValue)))
        return;
    _centerLimiterValue = c;
}

void HSliderDouble::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _track->setGeometry(0, (height() - 6) / 2, width(), 6);
    const int ty = (height() - _thumb->height()) / 2;
    // Vertical positions are set here because placeThumb changes x and keeps y.
    _thumb->move(_thumb->x(), ty);
    _thumb2->move(_thumb2->x(), ty);
    placeThumbs();
}

void HSliderDouble::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect t = _track->geometry();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD0, 0xD0, 0xD0));
    p.drawRoundedRect(t, 3, 3);
    // The chosen range between the thumbs.
    if (SliderMath::has(_value2)) {
        const int a = _thumb->geometry().center().x();
        const int b = _thumb2->geometry().center().x();
        p.setBrush(QColor(0xA8, 0xB4, 0x09));
        p.drawRect(QRect(QPoint(std::min(a, b), t.top()), QPoint(std::max(a, b), t.bottom())));
    }
}

void HSliderDouble::placeThumb(QWidget* thumb, double v)
{
    const double off = SliderMath::thumbOffset(v, _minimum, _maximum, _track->width(), thumb->width());
    const QPoint p = _track->mapTo(this, QPoint(int(std::lround(off)), 0));
    thumb->move(p.x(), thumb->y());
}

void HSliderDouble::placeThumbs()
{
    if (!_track)
        return;
    placeThumb(_thumb, _value);
    // Without an upper value the second thumb rests at the maximum.
    if (_thumb2)
        placeThumb(_thumb2, SliderMath::has(_value2) ? _value2 : _maximum);
    update();
}

double HSliderDouble::valueAtTrackX(double x, QWidget* thumb) const
{
    return SliderMath::valueAt(x, _minimum, _maximum, _track->width(), thumb ? thumb->width() : 0);
}

void HSliderDouble::pressThumb(int which, const QPoint& offset)
{
    // Ends a drag still in progress first, so its release signals go out before the new press
    // signals.
    if (_dragThumb >= 0)
        endDrag();
    _dragThumb = which;
    _pressOffset = offset;
    // Filtering the whole application keeps the drag going when the pointer leaves the thumb.
    qApp->installEventFilter(this);
    Q_EMIT thumbPressed(which);
    Q_EMIT changeStarted(which);
}

void HSliderDouble::moveDrag(const QPoint& globalPos)
{
    if (!_track)
        return;
    QWidget* thumb = _dragThumb == 1 ? static_cast<QWidget*>(_thumb2) : _thumb;
    const QPoint p = _track->mapFromGlobal(globalPos);
    // Subtracting where the thumb was grabbed gives its left edge, so it does not jump under the
    // pointer: grabbed 5 pixels in and now at track x 105, the edge is at 100.
    double v = valueAtTrackX(p.x() - _pressOffset.x(), thumb);
    v = SliderMath::snap(v, _minimum, _maximum, _snapInterval);
    const double current = _dragThumb == 1 ? _value2 : _value;
    // Moves within one snap step change nothing and emit nothing. An upper value of NaN differs
    // from every number, so its first move assigns one.
    if (v != current) {
        if (_dragThumb == 1)
            setValue2(v);
        else
            setValue(v);
        Q_EMIT thumbDragged(_dragThumb);
        Q_EMIT changed(_dragThumb);
    }
    placeThumbs();
    repaint();
}

void HSliderDouble::endDrag()
{
    const int which = _dragThumb;
    // Cleared before the signals, so listeners already see the drag as over.
    _dragThumb = -1;
    qApp->removeEventFilter(this);
    Q_EMIT thumbReleased(which);
    Q_EMIT changeEnded(which);
}

void HSliderDouble::pressTrack(const QPoint& trackPos)
{
    const int w = _thumb ? _thumb->width() : 0;
    const int h = _thumb ? _thumb->height() : 0;
    // Taking off half the thumb size centres the thumb on the pressed point.
    const QPoint p = trackPos - QPoint(w / 2, h / 2);
    const double v = SliderMath::snap(valueAtTrackX(p.x(), _thumb), _minimum, _maximum, _snapInterval);
    // Without a split, or at or below it, the press sets the lower value.
    if (SliderMath::has(_centerLimiterValue) && v > _centerLimiterValue)
        setValue2(v);
    else
        setValue(v);
}

bool HSliderDouble::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (_dragThumb >= 0 && (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
        // While a thumb is held every move and release of the application is the drag's,
        // wherever it happens.
        auto* me = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseMove)
            moveDrag(me->globalPosition().toPoint());
        else
            endDrag();
        return true;
    }
    if (_dragThumb >= 0 && type == QEvent::ApplicationStateChange && qApp->applicationState() != Qt::ApplicationActive) {
        endDrag(); // released outside the application
        return false;
    }
    if (type == QEvent::MouseButtonPress && isEnabled()) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            return false;
        if (watched == _thumb2 || watched == _thumb) {
            pressThumb(watched == _thumb2 ? 1 : 0, me->position().toPoint());
            return true;
        }
        if (watched == _track) {
            pressTrack(me->position().toPoint());
            return true;
        }
    }
    if (type == QEvent::TouchBegin && watched == _thumb2)
        return true;
    return QWidget::eventFilter(watched, event);
}
