/*
 * Shows a short text centred on the item's origin and reports a left click on it to
 * DisplayContainer. The item draws nothing itself; the text child paints the label, while the
 * parent handles the mouse.
 */
#pragma once

#include "game/display/DisplayContainer.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>

// An edge label of a drawn sixth; its text field is the child text_txt, centred on the origin.
class BoardLetter : public QGraphicsItem
{
public:
    explicit BoardLetter(QString name, QGraphicsItem* parent = nullptr)
        : QGraphicsItem(parent), _name(std::move(name)), _text_txt(new QGraphicsSimpleTextItem(this))
    {
        setAcceptedMouseButtons(Qt::LeftButton);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(20);
        f.setBold(true);
        _text_txt->setFont(f);
        _text_txt->setBrush(QBrush(QColor(0xF3, 0xE9, 0xD2)));
        // Without this the child could take the press itself; refusing buttons lets it reach the
        // label underneath.
        _text_txt->setAcceptedMouseButtons(Qt::NoButton);
    }

    const QString& name() const { return _name; }
    QGraphicsSimpleTextItem* text_txt() const { return _text_txt; }
    QString text() const { return _text_txt->text(); }
    void setText(const QString& text)
    {
        _text_txt->setText(text);
        const QRectF r = _text_txt->boundingRect();
        // Must follow every text change, as the size changes with it: a text 20 wide and 24 high
        // is placed at (-10, -12).
        _text_txt->setPos(-r.width() / 2, -r.height() / 2);
    }

    QRectF boundingRect() const override { return QRectF(-16, -14, 32, 28); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    // Accepting the press makes this item the mouse grabber, so the release arrives here even when
    // the pointer has left the label.
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override
    {
        // A press that is dragged off the label and released outside is therefore no click.
        if (boundingRect().contains(e->pos()))
            DisplayContainer::reportClick(this);
    }

private:
    QString _name;
    QGraphicsSimpleTextItem* _text_txt;
};
