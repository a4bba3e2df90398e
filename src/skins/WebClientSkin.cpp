/*
 * Fills the host with flat dark grey and covers it with one MainView in a margin-free column,
 * passing on the EventDispatcher, which it stores but does not own.
 */
#include "skins/WebClientSkin.h"

#include "MainView.h"

#include <QPainter>
#include <QVBoxLayout>

WebClientSkin::WebClientSkin(EventDispatcher* stage) : Skin(STATES), _stage(stage) {}

void WebClientSkin::paint(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, QColor(0x34, 0x34, 0x34));
}

void WebClientSkin::createParts()
{
    auto* column = new QVBoxLayout(host());
    column->setContentsMargins(0, 0, 0, 0);
    auto* mainView = new MainView(host(), _stage);
    column->addWidget(mainView);
    addPart(QStringLiteral("mainView"), mainView);
}
