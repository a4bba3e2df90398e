#pragma once

#include <QPointer>
#include <QWidget>
#include <cmath>
#include <limits>

class QAbstractButton;

// The arithmetic of the two-thumb slider, as plain functions. "No value" is NaN.
namespace SliderMath {
inline constexpr double NONE = std::numeric_limits<double>::quiet_NaN();
inline bool has(double v)
{
    return !std::isnan(v);
}

// What a commit of the lower value receives: kept at or below the split (and at or above the
// minimum) while the split lies above the minimum; unchanged otherwise.
double limitLower(double v, double minimum, double split);
// What the upper value becomes: kept between the split and the maximum while the maximum lies
// above the split; unchanged otherwise.
double limitUpper(double v, double maximum, double split);
// The nearest valid value for the snap interval, within the minimum and the maximum (no snap
// for an interval of 0 or less).
double snap(double v, double minimum, double maximum, double interval);
// A thumb's offset along the track: 0 when the range is empty.
double thumbOffset(double v, double minimum, double maximum, double trackWidth, double thumbWidth);
// The value at an offset along the track (the inverse of thumbOffset), not snapped.
double valueAt(double offset, double minimum, double maximum, double trackWidth, double thumbWidth);
} // namespace SliderMath

// A horizontal slider with two thumbs selecting a range: `value` (first thumb) and `value2`
// (second thumb). The split `centerLimiterValue` keeps the lower value at or below it and the
// upper value at or above it, so the thumbs never cross. Notifications carry the thumb (0 the
// first, 1 the second).
class HSliderDouble : public QWidget
{
    Q_OBJECT
public:
    explicit HSliderDouble(QWidget* parent = nullptr);
    ~HSliderDouble() override;

    double minimum() const { return _minimum; }
    double maximum() const { return _maximum; }
    double snapInterval() const { return _snapInterval; }
    void setMinimum(double v);
    void setMaximum(double v);
    void setSnapInterval(double v) { _snapInterval = v; }

    double value() const { return _value; }
    // Passes through the split's limit, then the usual commit (snapped to the range).
    void setValue(double v);
    double value2() const { return _value2; }
    void setValue2(double v);
    double centerLimiterValue() const { return _centerLimiterValue; }
    // Bounds later assignments only; the values stay where they are.
    void setCenterLimiterValue(double c);

    QWidget* track() const { return _track; }
    QAbstractButton* thumb() const { return _thumb; }
    QAbstractButton* thumb2() const { return _thumb2; }
    bool dragging2() const { return _dragThumb == 1; }

    QSize sizeHint() const override { return {240, 28}; }

Q_SIGNALS:
    void valueCommitted(int thumb);
    void thumbPressed(int thumb);
    void thumbDragged(int thumb);
    void thumbReleased(int thumb);
    void changeStarted(int thumb);
    void changed(int thumb);
    void changeEnded(int thumb);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void commitValue(double v);
    void placeThumbs();
    void placeThumb(QWidget* thumb, double v);
    double valueAtTrackX(double x, QWidget* thumb) const;
    void pressThumb(int which, const QPoint& offset);
    void moveDrag(const QPoint& globalPos);
    void endDrag();
    void pressTrack(const QPoint& trackPos);

    double _minimum = 0;
    double _maximum = 10;
    double _snapInterval = 1;
    double _value = 0;
    double _value2 = SliderMath::NONE;
    double _centerLimiterValue = SliderMath::NONE;

    QWidget* _track = nullptr;
    QAbstractButton* _thumb = nullptr;
    QAbstractButton* _thumb2 = nullptr;

    int _dragThumb = -1;
    QPoint _pressOffset;
};
