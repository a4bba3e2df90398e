// The game screen's cost per frame and per action: one whole-window frame (game screen and side
// panel at 1280 x 768) while a move animates, against a budget of 8 ms; and the side panel's
// update on one "pieceAction" with 300 moves in the history, against 1 ms.
#include "components/MovesHistoryModel.h"
#include "data/Game.h"
#include "events/PieceActionEvent.h"
#include "game/display/BoardView.h"
#include "panels/GamePlayPanel.h"
#include "panels/GamePlayRightPanel.h"
#include "skins/DefaultSkins.h"
#include "support/GameScreenDriver.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>

namespace {

void ensureApplication()
{
    // QApplication keeps a reference to argc and reads argv for as long as it lives, so both are
    // static like the application itself; plain locals would dangle after the first call.
    static int argc = 1;
    static char name[] = "gamescreen_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
        registerDefaultSkins();
    }
}

// The game screen beside the side panel in one 1280 x 768 window, over a local game.
struct Window
{
    // Members are built in the order they are declared, so this one makes the application before
    // the window below; a QWidget built without a QApplication aborts the program.
    bool ready = (ensureApplication(), true);
    std::shared_ptr<FrameTicker> clock = std::make_shared<FrameTicker>(false);
    std::shared_ptr<Game> game;
    QWidget window;
    GamePlayPanel* screen;
    GamePlayRightPanel* side;

    Window()
    {
        BoardView::installFactory(clock);
        game = std::make_shared<Game>("bench", "Bench");
        game->initializeBoard(0);
        game->initializeBoardView();
        auto* row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        screen = new GamePlayPanel(&window);
        side = new GamePlayRightPanel(&window);
        // With no margins or spacing, the screen's stretch of 1 takes what the fixed side panel
        // leaves of the width: 1280 - 330 = 950 pixels.
        side->setFixedWidth(330);
        row->addWidget(screen, 1);
        row->addWidget(side);
        window.resize(1280, 768);
        window.show();
        screen->setGameData(game);
        side->setGameData(game);
        QCoreApplication::processEvents();
    }
    ~Window()
    {
        // Both panels let go of the game while everything still exists. The members then go in
        // reverse order: the window deletes its two child panels before game and clock are
        // released.
        side->setGameData(nullptr);
        screen->setGameData(nullptr);
    }
    // Moves for whoever is to move; a seat without a move passes.
    void play(int moves)
    {
        for (int n = 0; n < moves; ++n) {
            const int seat = game->board()->playerToMove();
            // A missing choice, or a move the game refuses, becomes a pass for the same seat, so
            // passes count among the requested number of turns.
            const auto choice = game_screen::chooseMove(*game->board(), seat);
            if (!choice || !game->movePiece(choice->from, choice->to))
                game->doEmptyMove(seat);
        }
    }
    // The cast is unchecked and relies on the BoardView factory, which the constructor installs
    // before it makes the game's view.
    bool animating() { return static_cast<BoardView*>(game->boardView())->movesTimeline().playing(); }
};

void BM_WholeWindowFrameWhileAMoveAnimates(benchmark::State& state)
{
    Window w;
    w.game->boardView()->setMoveTweenDuration(30);
    w.side->runPendingRestore();
    QImage frame(w.window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Choosing and starting the next move stays out of the measured time. The tick comes
        // before the render, so its work is part of the frame.
        state.PauseTiming();
        if (!w.animating())
            w.play(1);
        state.ResumeTiming();
        w.clock->tick();
        QPainter painter(&frame);
        w.window.render(&painter);
    }
}
BENCHMARK(BM_WholeWindowFrameWhileAMoveAnimates)->Unit(benchmark::kMillisecond);

void BM_SidePanelUpdateOnOneActionWith300Moves(benchmark::State& state)
{
    Window w;
    w.game->boardView()->setMoveTweenDuration(0);
    w.play(300);
    w.side->runPendingRestore();
    // A copy of the last entry, announced again in each iteration. The loop plays no move, so the
    // cost of the rules stays out of the figure.
    const auto action = w.game->board()->history().back();
    for (auto _ : state) {
        PieceActionEvent e(PieceActionEvent::PIECE_ACTION, action);
        w.game->dispatchEvent(e);
        w.side->runPendingRestore();
    }
    state.counters["history"] = double(w.side->historyProvider()->rowCount());
}
BENCHMARK(BM_SidePanelUpdateOnOneActionWith300Moves)->Unit(benchmark::kMicrosecond);

// The same update followed by the side panel's repaint.
void BM_SidePanelUpdateAndRepaintWith300Moves(benchmark::State& state)
{
    Window w;
    w.game->boardView()->setMoveTweenDuration(0);
    w.play(300);
    w.side->runPendingRestore();
    const auto action = w.game->board()->history().back();
    QImage frame(w.side->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        PieceActionEvent e(PieceActionEvent::PIECE_ACTION, action);
        w.game->dispatchEvent(e);
        w.side->runPendingRestore();
        // The painter ends with the iteration, which frees the image for the next one: a QImage
        // takes only one active painter at a time.
        QPainter painter(&frame);
        w.side->render(&painter);
    }
}
BENCHMARK(BM_SidePanelUpdateAndRepaintWith300Moves)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
