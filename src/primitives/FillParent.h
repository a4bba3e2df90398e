/*
 * Sizes a widget to its parent once, then watches the parent's resize events to keep it so.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Keeps a widget at its parent's full size (width and height 100 %, every edge 0).
class FillParent : public QObject
{
public:
    static void apply(QWidget* widget)
    {
        if (!widget->parentWidget())
            return;
        // The keeper is the widget's child and is deleted with it, and Qt then drops the event
        // filter by itself.
        auto* keeper = new FillParent(widget);
        widget->parentWidget()->installEventFilter(keeper);
        widget->setGeometry(widget->parentWidget()->rect());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* widget = static_cast<QWidget*>(parent());
            // After a move to another parent, the old parent's resizes must no longer set the
            // size.
            if (widget->parentWidget() == watched)
                widget->setGeometry(widget->parentWidget()->rect());
        }
        // False passes the event on, so the parent still handles its own resize.
        return false;
    }

private:
    explicit FillParent(QWidget* widget) : QObject(widget) {}
};
