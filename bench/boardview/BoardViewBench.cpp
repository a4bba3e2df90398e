// The board view's work per click and per frame, against the 33 ms a frame has at 30 frames a
// second: showing and hiding the markers of a piece, one animated frame while moves play, and
// painting the whole board, still and while pieces move.
#include "game/dataStructures/Board.h"
#include "game/display/BoardView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

namespace {

// The application the pictures need, made once before the first fixture.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "boardview_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
}

struct Fixture
{
    bool ready = (ensureApplication(), true);
    std::shared_ptr<Board> board = std::make_shared<Board>(0);
    QGraphicsScene scene;
    std::unique_ptr<BoardView> view;
    Fixture()
    {
        board->setTrackPlayers(true);
        view = std::make_unique<BoardView>(board, std::make_unique<FrameTicker>(false));
        scene.addItem(view.get());
    }
    ~Fixture() { scene.removeItem(view.get()); }
};

void BM_ShowAndHideMarkers(benchmark::State& state)
{
    Fixture f;
    Piece* knight = f.board->getNodeAtCoordinates({1, 0, 2})->piece(); // B1
    for (auto _ : state) {
        f.view->showMoves(knight);
        f.view->hideMoves();
    }
}
BENCHMARK(BM_ShowAndHideMarkers);

// One frame with 16 pieces in flight (the pawns of White and Black arcing back and forth).
void BM_AnimatedFrame(benchmark::State& state)
{
    Fixture f;
    std::vector<Piece*> pieces;
    for (int s = 0; s < 3; ++s)
        for (Piece* p : f.board->getPlayerPieces(s))
            pieces.push_back(p);
    f.view->setMoveTweenDuration(1000000); // a long segment: every measured frame animates
    for (int n = 0; n < 16; ++n)
        f.view->updatePiecePosition(pieces[std::size_t(n)], true);
    for (auto _ : state)
        f.view->frameTicker().tick();
}
BENCHMARK(BM_AnimatedFrame);

void BM_PaintBoard(benchmark::State& state)
{
    Fixture f;
    f.view->setWidth(900);
    f.view->setHeight(900);
    QImage image(900, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        f.scene.render(&painter);
    }
}
BENCHMARK(BM_PaintBoard)->Unit(benchmark::kMillisecond);

// One animated frame painted whole: 16 pieces in flight change their place and size, the rest
// of the board comes from the pictures kept of it.
void BM_PaintAnimatedFrame(benchmark::State& state)
{
    Fixture f;
    f.view->setWidth(900);
    f.view->setHeight(900);
    std::vector<Piece*> pieces;
    for (int s = 0; s < 3; ++s)
        for (Piece* p : f.board->getPlayerPieces(s))
            pieces.push_back(p);
    f.view->setMoveTweenDuration(1000000);
    for (int n = 0; n < 16; ++n)
        f.view->updatePiecePosition(pieces[std::size_t(n)], true);
    QImage image(900, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        f.view->frameTicker().tick();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        f.scene.render(&painter);
    }
}
BENCHMARK(BM_PaintAnimatedFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
