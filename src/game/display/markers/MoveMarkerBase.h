#pragma once

#include "game/IMoveMarker.h"

#include <QGraphicsItem>
#include <QGraphicsSceneMouseEvent>

#include <functional>

// Base of the four move markers: its kind, and the piece and field it was shown for. A marker
// that takes mouse input reports a click to its click handler, which is set once when the marker
// is made.
class MoveMarkerBase : public QGraphicsItem, public IMoveMarker
{
public:
    using ClickHandler = std::function<void(MoveMarkerBase*)>;
    static constexpr double SCALE = 0.7;
    static constexpr double ART_RADIUS = 30;

    explicit MoveMarkerBase(QString type) : _type(std::move(type)) { setScale(SCALE); }

    const QString& markerType() const override { return _type; }
    Piece* piece() const override { return _piece; }
    BoardGraphNode* node() const override { return _node; }

    MoveMarkerBase* bind(Piece* piece, BoardGraphNode* node)
    {
        _piece = piece;
        _node = node;
        return this;
    }

    void setClickHandler(ClickHandler handler) { _clickHandler = std::move(handler); }
    bool hasClickHandler() const { return static_cast<bool>(_clickHandler); }

    QRectF boundingRect() const override
    {
        const double r = ART_RADIUS + 4;
        return QRectF(-r, -r, 2 * r, 2 * r);
    }
    QPainterPath shape() const override
    {
        QPainterPath p;
        p.addEllipse(QPointF(0, 0), ART_RADIUS, ART_RADIUS);
        return p;
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override
    {
        if (_clickHandler && shape().contains(e->pos())) {
            ClickHandler handler = _clickHandler;
            handler(this);
        }
    }

private:
    QString _type;
    Piece* _piece = nullptr;
    BoardGraphNode* _node = nullptr;
    ClickHandler _clickHandler;
};
