#pragma once

#include "events/EventDispatcher.h"
#include "game/FrameTicker.h"
#include "game/dataStructures/PieceAction.h"

#include <functional>
#include <memory>

class Board;

// What a game needs of its board view. The view raises "moveClicked" and "taleClicked"
// (MoveMarkerEvent) on itself; the game listens. The widget view implements it in the ui layer;
// without one (headless) the game uses a stand-in that draws nothing.
class IBoardView : public EventDispatcher
{
public:
    ~IBoardView() override = default;

    // Removes every marker shown.
    virtual void hideMoves() = 0;
    // Brings the pieces of an applied action chain in line with the board, animated.
    virtual void updatePiecesOnAction(const PieceActionPtr& action) = 0;
    // The length of one piece move in frames; 0 switches the animations off.
    virtual double moveTweenDuration() const = 0;
    virtual void setMoveTweenDuration(double frames) = 0;
    // The frame clock the view animates on; the game's delayed calls run on it too.
    virtual FrameTicker& frameTicker() = 0;
};

// Makes the board view of a game. The ui layer installs one; none is installed headless.
class BoardViewFactory
{
public:
    using Factory = std::function<std::unique_ptr<IBoardView>(const std::shared_ptr<Board>&)>;

    static void install(Factory factory);
    static bool installed();
    // The installed factory's view, or the headless stand-in when none is installed.
    static std::unique_ptr<IBoardView> create(const std::shared_ptr<Board>& board);
};

// The view of a game without a display: draws nothing, keeps the frame clock.
class HeadlessBoardView : public IBoardView
{
public:
    explicit HeadlessBoardView(std::shared_ptr<Board> board) : _board(std::move(board)) {}

    void hideMoves() override {}
    void updatePiecesOnAction(const PieceActionPtr&) override {}
    double moveTweenDuration() const override { return _moveTweenDuration; }
    void setMoveTweenDuration(double frames) override { _moveTweenDuration = frames; }
    FrameTicker& frameTicker() override { return _ticker; }

private:
    std::shared_ptr<Board> _board;
    double _moveTweenDuration = 10;
    FrameTicker _ticker;
};
