/*
 * Shows the board view of the bound game in a graphics scene that fills the panel. Binding a game
 * takes its current view and listens for replacements, and both paths end in setBoardView, which
 * swaps the item in the scene. The view is borrowed: the scene holds it only while it is shown.
 */
#include "panels/StartPanel.h"

#include "data/Game.h"
#include "events/BoardViewChangeEvent.h"
#include "game/IBoardView.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QVBoxLayout>

StartPanel::StartPanel(QWidget* parent) : VtPanel(Binds::GameData, parent)
{
    setObjectName(QStringLiteral("startPanel"));
    setTitle(QStringLiteral("Start screen"));
    setShowInTabBar(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _scene = new QGraphicsScene(this);
    _boardHolder = new QGraphicsView(_scene, this);
    _boardHolder->setObjectName(QStringLiteral("boardHolder"));
    _boardHolder->setFrameShape(QFrame::NoFrame);
    _boardHolder->setStyleSheet(QStringLiteral("background: transparent;"));
    _boardHolder->setRenderHint(QPainter::Antialiasing);
    column->addWidget(_boardHolder);
}

StartPanel::~StartPanel()
{
    // The game owns its board view: it leaves the scene before the scene goes.
    setBoardView(nullptr);
}

void StartPanel::bindGameData(const std::shared_ptr<Game>& game)
{
    // The game may already have its view, and the listener below reports only later changes, so
    // the current one is fetched here.
    setBoardView(game ? game->boardView() : nullptr);
    if (!game)
        return;
    keep(game->listen(BoardViewChangeEvent::BOARD_VIEW_CHANGED,
                      [this](Event& e) { setBoardView(static_cast<BoardViewChangeEvent&>(e).newView()); }));
}

void StartPanel::setBoardView(IBoardView* view)
{
    if (view == _boardView)
        return;
    // The cast gives null for no view or for one that is not a graphics item. The scene check
    // skips an item that has since moved to another scene.
    if (auto* old = dynamic_cast<QGraphicsItem*>(_boardView); old && old->scene() == _scene)
        _scene->removeItem(old);
    _boardView = view;
    if (auto* item = dynamic_cast<QGraphicsItem*>(_boardView)) {
        // A scene deletes the items it still holds when it is destroyed, so this item must be
        // removed before then.
        _scene->addItem(item);
        _boardHolder->centerOn(item);
    }
    Q_EMIT boardViewChanged();
}

void StartPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x34, 0x34, 0x34)); // the background rectangle
}
