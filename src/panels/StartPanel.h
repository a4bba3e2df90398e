#pragma once

#include "panels/VtPanel.h"

class IBoardView;
class QGraphicsScene;
class QGraphicsView;

// The start screen: a background and one holder that shows the board view of its game. It is
// never listed in the bar of open screens; nothing gives it a game today, so it stays empty.
class StartPanel : public VtPanel
{
    Q_OBJECT
public:
    explicit StartPanel(QWidget* parent = nullptr);
    ~StartPanel() override;

    // The board view of the shown game; none without a game or before the game has made one.
    IBoardView* boardView() const { return _boardView; }

Q_SIGNALS:
    void boardViewChanged();

protected:
    void bindGameData(const std::shared_ptr<Game>& game) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setBoardView(IBoardView* view);

    IBoardView* _boardView = nullptr;
    QGraphicsScene* _scene = nullptr;
    QGraphicsView* _boardHolder = nullptr;
};
