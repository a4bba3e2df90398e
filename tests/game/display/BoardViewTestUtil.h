#pragma once

#include "game/dataStructures/Board.h"
#include "game/dataStructures/HumanCoordinates.h"
#include "game/display/BoardView.h"
#include "game/display/FieldView.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QApplication>

#include <gtest/gtest.h>

// A press and a release of the left button at a scene point, delivered through the scene so
// the items under the point receive them as they would from a view.
inline void clickScene(QGraphicsScene& scene, QPointF scenePos)
{
    for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent e(type);
        e.setScenePos(scenePos);
        e.setButton(Qt::LeftButton);
        e.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        QApplication::sendEvent(&scene, &e);
    }
}

inline Coordinates field(const char* name)
{
    auto c = HumanCoordinates::toCoordinates(name);
    EXPECT_TRUE(c.has_value()) << name;
    return c.value_or(Coordinates());
}

// The scene point of a field's centre.
inline QPointF fieldCentre(BoardView& view, const char* name)
{
    FieldView* f = view.fieldView(view.board()->getNodeAtCoordinates(field(name)));
    EXPECT_NE(f, nullptr) << name;
    return f ? f->mapToScene(QPointF(0, 0)) : QPointF();
}
