#pragma once

#include <QGraphicsItem>
#include <QGraphicsScene>

#include <functional>

// A display container: draws nothing itself and only groups its children. Clicks on clickable
// children are reported to the nearest container up the tree that has a click handler, with the
// clicked child as the target.
class DisplayContainer : public QGraphicsItem
{
public:
    using ClickHandler = std::function<void(QGraphicsItem* target)>;

    explicit DisplayContainer(QGraphicsItem* parent = nullptr) : QGraphicsItem(parent) { setFlag(ItemHasNoContents); }

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    void setClickHandler(ClickHandler handler) { _clickHandler = std::move(handler); }

    // Delivers a click on target to the nearest ancestor container with a handler.
    static void reportClick(QGraphicsItem* target)
    {
        for (QGraphicsItem* p = target ? target->parentItem() : nullptr; p; p = p->parentItem()) {
            auto* c = dynamic_cast<DisplayContainer*>(p);
            if (c && c->_clickHandler) {
                ClickHandler handler = c->_clickHandler;
                handler(target);
                return;
            }
        }
    }

    // The area of the visible children together, in this container's own units.
    QRectF displayedRect() const
    {
        QRectF r;
        for (QGraphicsItem* child : childItems()) {
            if (!child->isVisible())
                continue;
            r |= child->mapRectToParent(child->boundingRect() | child->childrenBoundingRect());
        }
        return r;
    }

private:
    ClickHandler _clickHandler;
};

// Detaches an item from its parent and its scene without deleting it.
inline void detachItem(QGraphicsItem* item)
{
    if (!item)
        return;
    QGraphicsScene* scene = item->scene();
    item->setParentItem(nullptr);
    if (scene)
        scene->removeItem(item);
}
