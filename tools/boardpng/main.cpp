// boardpng: draws the board view of a game, seen from one seat, into a PNG file.
//   boardpng [--seat N] [--moves E2-E4,D7-D5,...] [--out FILE] [--size PIXELS]
#include "game/dataStructures/Board.h"
#include "game/display/BoardView.h"

#include "EngineWalk.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <string>

namespace {
// Returns the exit code 2, so main can end with it directly; a bad move or a failed write gives 1.
int usage(const char* message)
{
    std::fprintf(stderr, "boardpng: %s\nusage: boardpng [--seat 0|1|2] [--moves LIST] [--out FILE] [--size PIXELS]\n",
                 message);
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set wins; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    int seat = 0;
    int size = 900;
    std::string moves;
    QString out = QStringLiteral("board.png");
    const QStringList args = QCoreApplication::arguments();
    // Each option takes a value, so arguments are read in pairs. The missing value is reported
    // before the name is looked at, even for an unknown option.
    for (int n = 1; n < args.size(); ++n) {
        const QString& a = args[n];
        if (n + 1 >= args.size())
            return usage("missing value after an option");
        const QString value = args[++n];
        if (a == QLatin1String("--seat")) {
            bool ok = false;
            seat = value.toInt(&ok);
            if (!ok || seat < 0 || seat > 2)
                return usage("the seat is 0, 1 or 2");
        } else if (a == QLatin1String("--moves")) {
            moves = value.toStdString();
        } else if (a == QLatin1String("--out")) {
            out = value;
        } else if (a == QLatin1String("--size")) {
            bool ok = false;
            size = value.toInt(&ok);
            if (!ok || size < 100 || size > 8000)
                return usage("the size is 100 to 8000 pixels");
        } else {
            return usage("unknown option");
        }
    }

    auto board = std::make_shared<Board>(seat);
    // The turn has to go from seat to seat, since applyMoveList accepts only moves of the seat to
    // move.
    board->setTrackPlayers(true);
    if (!moves.empty()) {
        std::string error;
        if (!EngineWalk::applyMoveList(*board, moves, error)) {
            std::fprintf(stderr, "boardpng: %s\n", error.c_str());
            return 1;
        }
    }

    QGraphicsScene scene;
    auto view = std::make_unique<BoardView>(board, std::make_unique<FrameTicker>(false));
    // The event loop is never started, so pieces must reach their fields at once instead of
    // gliding there.
    view->setMoveTweenDuration(0);
    scene.addItem(view.get());
    view->setWidth(size);
    view->setHeight(size);
    const QRectF area = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; the fill gives whatever the view leaves open a defined
    // colour.
    image.fill(QColor(0xD8, 0xD4, 0xCC));
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(0, 0, size, size), area);
    }
    // addItem gave the scene ownership; taking the item out leaves the unique_ptr as its only
    // owner.
    scene.removeItem(view.get());
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "boardpng: cannot write %s\n", qPrintable(out));
        return 1;
    }
    // Only the path goes to stdout, so a script can read it; errors go to stderr.
    std::printf("%s\n", qPrintable(out));
    return 0;
}
