#pragma once

#include <QObject>

class QGraphicsEffect;
class QWidget;
class RectangularDropShadowComponent;

// The shared filters. A widget holds one graphics effect and owns it, so every call hands out a
// new effect of the named kind, for one widget.
class Filters : public QObject
{
    Q_OBJECT
public:
    static Filters* instance();
    static Filters* init();

    // Shades of grey (a disabled menu entry wears it).
    QGraphicsEffect* blackAndWhiteFilter() const;
    // Black drop shadows: blur 3 or 5, alpha 0.75; the _Y one falls straight down.
    QGraphicsEffect* dropShadow_Black_3_075() const;
    QGraphicsEffect* dropShadow_Black_5_075() const;
    QGraphicsEffect* dropShadow_Black_5_075_Y() const;
    // A new rectangular drop shadow filling `parent`.
    RectangularDropShadowComponent* rectangularDropShadowComponent(QWidget* parent) const;

private:
    Filters() = default;
};
