/*
 * Hosts the board view of the bound game in a graphics scene and keeps it square and centred.
 * Binding a game, a view replacement and destruction all go through setBoardView, the one place
 * that moves the item in or out of the scene. A resize leads to layoutBoard, which also runs when
 * a new item arrives.
 */
#include "panels/GamePlayPanel.h"

#include "MainView.h"
#include "data/Game.h"
#include "events/BoardViewChangeEvent.h"
#include "events/ProduceRequestEvent.h"
#include "game/display/BoardView.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QResizeEvent>

namespace {
const QColor BACKGROUND(0xD8, 0xD4, 0xCC);
}

GamePlayPanel::GamePlayPanel(QWidget* parent) : VtPanel(Binds::GameData, parent)
{
    setObjectName(QStringLiteral("gamePlayPanel"));
    setShowInTabBar(true);
    _scene = new QGraphicsScene(this);
    _boardHost = new QGraphicsView(_scene, this);
    _boardHost->setObjectName(QStringLiteral("boardHost"));
    _boardHost->setFrameShape(QFrame::NoFrame);
    _boardHost->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _boardHost->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _boardHost->setRenderHint(QPainter::Antialiasing);
    // No brush and a transparent style let the colour filled in paintEvent show around the board.
    _boardHost->setBackgroundBrush(Qt::NoBrush);
    _boardHost->setStyleSheet(QStringLiteral("background: transparent"));
    _boardHost->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

GamePlayPanel::~GamePlayPanel()
{
    // The game owns its view: it must not go down with the scene.
    setBoardView(nullptr);
}

void GamePlayPanel::bindGameData(const std::shared_ptr<Game>& game)
{
    setTitle(game ? game->name() : QString());
    setBoardView(game ? game->boardView() : nullptr);
    if (!game)
        return;
    keep(game->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event& e) {
        auto* change = dynamic_cast<PropertyChangeEvent*>(&e);
        // Other property changes do not affect this panel, whose title is the only text taken from
        // the game.
        if (change && change->property() == QLatin1String("name") && gameData())
            setTitle(gameData()->name());
    }));
    keep(game->listen(ProduceRequestEvent::PRODUCE_REQUEST, [this](Event& e) {
        auto* request = dynamic_cast<ProduceRequestEvent*>(&e);
        MainView* view = MainView::instance();
        if (request && view && gameData())
            view->showProduceScreen(gameData(), request->form(), request->to());
    }));
    // A restore or restart replaces the view while the old one still exists: out with the old
    // one before the game drops it.
    keep(game->listen(BoardViewChangeEvent::BOARD_VIEW_CHANGED, [this](Event& e) {
        if (auto* change = dynamic_cast<BoardViewChangeEvent*>(&e))
            setBoardView(change->newView());
    }));
}

void GamePlayPanel::setBoardView(IBoardView* view)
{
    if (view == _boardView)
        return;
    IBoardView* old = _boardView;
    // The old item must still exist here. If another panel has already moved it to its own scene,
    // it is left there.
    if (_shownItem && _shownItem->scene() == _scene)
        _scene->removeItem(_shownItem);
    _shownItem = nullptr;
    _boardView = view;
    // A view that is not a BoardView is still recorded and announced, but nothing is drawn for it.
    if (auto* item = dynamic_cast<BoardView*>(view)) {
        // Another host (a screen of the same game made earlier) lets go of it first.
        if (item->scene() && item->scene() != _scene)
            item->scene()->removeItem(item);
        _scene->addItem(item);
        _shownItem = item;
        layoutBoard();
    }
    // Emitted last, so receivers find the new view already placed and laid out.
    Q_EMIT boardViewChanged(old, view);
}

void GamePlayPanel::layoutBoard()
{
    _boardHost->setGeometry(rect());
    const double w = std::max(1, width());
    const double h = std::max(1, height());
    _scene->setSceneRect(0, 0, w, h);
    if (!_shownItem)
        return;
    // Leaves 8 units on each side of the shorter edge: 800 by 600 gives a side of 584.
    const double side = std::max(1.0, std::min(w, h) - 16);
    _shownItem->setWidth(side);
    _shownItem->setHeight(side);
    // Centres the area the item covers in the scene, so a turned board is handled too. At 800 by
    // 600 an unturned item at 0,0 moves by 108 and 8; one turned half round its origin starts at
    // -584 and moves by 692 across. A repeated call adds nothing.
    const QRectF shown = _shownItem->mapRectToScene(QRectF(0, 0, _shownItem->width(), _shownItem->height()));
    _shownItem->setPos(_shownItem->pos()
                       + QPointF((w - shown.width()) / 2 - shown.left(), (h - shown.height()) / 2 - shown.top()));
}

void GamePlayPanel::resizeEvent(QResizeEvent* event)
{
    VtPanel::resizeEvent(event);
    // The panel has no layout manager, so the host is fitted by hand here.
    layoutBoard();
}

void GamePlayPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), BACKGROUND);
}
