#pragma once

#include "skins/ControlSkin.h"

#include <functional>

class QAbstractScrollArea;
class QScrollBar;
class QStyleOptionSlider;

// The thumb and the track of a scroll bar: a filling rectangle and a second one above it; at
// least 15 x 15; their four states look alike.
class VScrollBarPartSkin : public ControlSkin
{
    Q_OBJECT
public:
    static constexpr int MINIMUM = 15;
    static QSize minimumSize() { return {MINIMUM, MINIMUM}; }
    void paint(QPainter& painter, const QRect& rect) override;

protected:
    VScrollBarPartSkin(QColor face, QColor inner);
    void createParts() override;

private:
    QColor _face;
    QColor _inner;
};

class VScrollBarThumbSkin : public VScrollBarPartSkin
{
    Q_OBJECT
public:
    VScrollBarThumbSkin();
};

class VScrollBarTrackSkin : public VScrollBarPartSkin
{
    Q_OBJECT
public:
    VScrollBarTrackSkin();
};

// A scroll bar of either direction: a track and a thumb, no arrow buttons, no focus. While its
// range is empty it is "inactive" and shows its track alone.
class VScrollBarSkin : public ControlSkin
{
    Q_OBJECT
public:
    static inline const QStringList STATES = {QStringLiteral("normal"), QStringLiteral("disabled"),
                                              QStringLiteral("inactive")};
    static constexpr int THICKNESS = 12;
    VScrollBarSkin();
    QString stateFor(const QWidget* host, bool over) const override;
    QString lookOf(const QString& state) const override;
    void hostChanged() override;
    void paint(QPainter& painter, const QRect& rect) override;

    // Where the thumb lies in a bar without arrow buttons: along the whole bar, at least
    // MINIMUM long, sized by the page against the range.
    static QRect thumbRect(const QStyleOptionSlider& option);

protected:
    void createParts() override;
    void enterState(const QString& oldState, const QString& newState) override;
};

// A scroller's skin: the two bar factories; nothing drawn of its own. The vertical bar is
// hidden when made, the horizontal one visible.
class ScrollerSkin : public ControlSkin
{
    Q_OBJECT
public:
    ScrollerSkin();
    std::function<QScrollBar*()> verticalScrollBarFactory;
    std::function<QScrollBar*()> horizontalScrollBarFactory;
    bool replacesHostPainting() const override { return false; }

protected:
    void createParts() override;
};
