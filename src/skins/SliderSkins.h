#pragma once

#include "skins/ControlSkin.h"

#include <QAbstractButton>

// A button that only wears a skin: the parts of sliders and scroll bars. It takes neither the
// pointer (the control under it does) nor the focus.
class SkinPartButton : public QAbstractButton
{
    Q_OBJECT
public:
    SkinPartButton(QWidget* parent, const QString& name);

protected:
    void paintEvent(QPaintEvent*) override {}
};

// The track button of a slider: two rectangles and a drop shadow; alike in its four states.
class SliderTrackSkin : public ControlSkin
{
    Q_OBJECT
public:
    SliderTrackSkin();
    static QSize minimumSize() { return {9, 9}; }
    void paint(QPainter& painter, const QRect& rect) override;

protected:
    void createParts() override;
};

// The thumb button of a slider: one picture; alike in its four states.
class SliderThumbSkin : public ControlSkin
{
    Q_OBJECT
public:
    SliderThumbSkin();
    static QSize minimumSize() { return {9, 9}; }
    void paint(QPainter& painter, const QRect& rect) override;

protected:
    void createParts() override;
};

// The volume slider (a QSlider): a rectangle, the track button, the filled stretch up to the
// thumb and the thumb button; no value tip; "disabled" looks like "normal".
class VolumeSliderSkin : public ControlSkin
{
    Q_OBJECT
public:
    VolumeSliderSkin();
    static constexpr int THUMB_WIDTH = 14;
    static constexpr int THUMB_HEIGHT = 20;
    void paint(QPainter& painter, const QRect& rect) override;
    void hostChanged() override;

protected:
    void createParts() override;

private:
    QPointer<QWidget> _fill;
};

// The two-thumb slider: a rectangle, the host's track, the chosen range `fill` between the
// thumbs, and the two thumbs; no value tip and no second value label.
class HSliderDoubleSkin : public ControlSkin
{
    Q_OBJECT
public:
    HSliderDoubleSkin();
    void paint(QPainter& painter, const QRect& rect) override;
    void hostChanged() override;

protected:
    void createParts() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeFill();
};
