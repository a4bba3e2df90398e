#pragma once

#include "panels/VtPanel.h"

#include <QPointer>

class BoardView;
class IBoardView;
class QGraphicsScene;
class QGraphicsView;

// The screen of one game the local player sits in: a background and a host that shows the
// game's board view. The game owns the view; the screen only puts it in its scene and takes it
// out again when the game replaces or drops it, when the screen is handed another game, and
// before the scene goes. The game's promotion requests open the promotion dialog.
class GamePlayPanel : public VtPanel
{
    Q_OBJECT
public:
    explicit GamePlayPanel(QWidget* parent = nullptr);
    ~GamePlayPanel() override;

    // The shown game's board view; null without a game or view.
    IBoardView* boardView() const { return _boardView; }
    // The host of the board view (a graphics view over the screen's own scene).
    QGraphicsView* boardHost() const { return _boardHost; }
    QGraphicsScene* scene() const { return _scene; }

Q_SIGNALS:
    void boardViewChanged(IBoardView* oldView, IBoardView* newView);

protected:
    void bindGameData(const std::shared_ptr<Game>& game) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setBoardView(IBoardView* view);
    void layoutBoard();

    QGraphicsView* _boardHost = nullptr;
    QGraphicsScene* _scene = nullptr;
    IBoardView* _boardView = nullptr;
    // The graphics item of the shown view, when it is one (the headless stand-in is not).
    BoardView* _shownItem = nullptr;
};
