#pragma once

#include "game/display/DisplayContainer.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>
#include <QPolygonF>

class BoardGraphNode;

// One field of a drawn sixth: a click target whose origin is the field's centre. It draws
// nothing; the sixth beneath it draws the field's shade.
class FieldView : public QGraphicsItem
{
public:
    FieldView(QString name, QPolygonF area, QGraphicsItem* parent = nullptr)
        : QGraphicsItem(parent), _name(std::move(name)), _area(std::move(area))
    {
        setAcceptedMouseButtons(Qt::LeftButton);
        setFlag(ItemHasNoContents);
    }

    const QString& name() const { return _name; }
    BoardGraphNode* node() const { return _node; }
    void setNode(BoardGraphNode* node) { _node = node; }

    QRectF boundingRect() const override { return _area.boundingRect(); }
    QPainterPath shape() const override
    {
        QPainterPath p;
        p.addPolygon(_area);
        p.closeSubpath();
        return p;
    }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override
    {
        if (shape().contains(e->pos()))
            DisplayContainer::reportClick(this);
    }

private:
    QString _name;
    QPolygonF _area;
    BoardGraphNode* _node = nullptr;
};
