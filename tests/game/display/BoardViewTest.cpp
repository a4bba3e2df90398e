/*
 * Checks the board view on its own, without a game: how it pairs with the board, shows and pools
 * move markers, animates actions, fits its size and repaints. The fixture builds a board, a view
 * with a hand-driven ticker and a scene. Moves are applied to the board first and then passed to
 * the view, which does not follow the board by itself. Clicks on markers only raise events, which
 * the fixture records; nothing here turns them into moves.
 */
#include "BoardViewTestUtil.h"

#include "events/MoveMarkerEvent.h"
#include "game/Piece.h"
#include "game/display/BoardSixthView.h"
#include "game/display/BoardSkinView.h"
#include "game/display/PieceView.h"
#include "game/display/markers/MarkerViews.h"
#include "game/pieces/King.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

class BoardViewTest : public ::testing::Test
{
protected:
    // Sets up a fresh view, on the given board or on a new one for the seat, and can be called
    // several times in a test. Pointers to the old view, its fields or its markers are dead
    // afterwards.
    void make(int seat = 0, std::shared_ptr<Board> b = nullptr)
    {
        if (view)
            scene.removeItem(view.get());
        // Destroyed before the next view is built, so that two views are never paired with the
        // same board at once, as when a test passes its current board back in.
        view.reset();
        board = b ? std::move(b) : std::make_shared<Board>(seat);
        board->setTrackPlayers(true);
        // This ticker advances only through frames, so a test decides exactly how far an animation
        // has run.
        view = std::make_unique<BoardView>(board, std::make_unique<FrameTicker>(false));
        scene.addItem(view.get());
        for (const QString& type : {MoveMarkerEvent::MOVE_CLICKED, MoveMarkerEvent::TAKE_CLICKED})
            view->on<MoveMarkerEvent>(type, [this](MoveMarkerEvent& e) {
                clicked << e.type();
                lastMarker = e.moveMarker();
                EXPECT_TRUE(view->shownMoves().empty()); // hidden before the event
            });
    }
    void TearDown() override
    {
        if (view)
            scene.removeItem(view.get());
    }
    Piece* pieceOn(const char* name) { return board->getNodeAtCoordinates(field(name))->piece(); }
    // Changes the board only. The view keeps the old picture until the test passes it the returned
    // action or updates the piece's position.
    PieceActionPtr apply(const char* from, const char* to)
    {
        BoardGraphNode* t = board->getNodeAtCoordinates(field(to));
        auto a = board->doAutomaticAction(pieceOn(from), t, t->piece(), true);
        EXPECT_TRUE(a) << from << "-" << to;
        return a;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            view->frameTicker().tick();
    }
    // The kinds of the shown markers with their fields, in order.
    QStringList shown() const
    {
        // A marker is matched to a field by its scene position. If it stands on no field, the part
        // after the colon stays empty and the comparison fails visibly.
        QStringList out;
        for (MoveMarkerBase* m : view->shownMoves()) {
            // Unbound kinds keep no field: name them by where they stand.
            QString at;
            for (int n = 0; n < 96; ++n) {
                BoardGraphNode* node = board->boardGraph().nodeAt(n);
                if (view->fieldView(node)->mapToScene(QPointF(0, 0)) == m->mapToScene(QPointF(0, 0)))
                    at = QString::fromStdString(node->humanCoordinatesString());
            }
            out << m->markerType() + ":" + at;
        }
        return out;
    }
    QPointF piecePos(Piece* p) { return view->pieceView(p)->pos(); }
    // Given in the pieces layer's coordinates, like piecePos, so that the results of the two can
    // be compared.
    QPointF fieldInPieces(const char* name)
    {
        return view->fieldView(board->getNodeAtCoordinates(field(name)))->mapToItem(view->piecesLayer(), QPointF(0, 0));
    }

    QGraphicsScene scene;
    std::shared_ptr<Board> board;
    std::unique_ptr<BoardView> view;
    QStringList clicked;
    IMoveMarker* lastMarker = nullptr;
};

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01;
}

TEST_F(BoardViewTest, SixthsAreRotatedForTheLocalSeatAndPaired)
{
    // One row for each seat, one column for each sixth. Neighbouring sixths differ by 60 degrees,
    // and seats 0 and 2 turn seat 1's row by 120 and 240 degrees: sixth 4 for seat 0 is 240 + 120
    // = 360, which is written as 0.
    const std::vector<std::vector<double>> rotations{
        {120, 180, 240, 300, 0, 60}, {0, 60, 120, 180, 240, 300}, {240, 300, 0, 60, 120, 180}};
    for (int seat = 0; seat < 3; ++seat) {
        make(seat);
        for (int k = 0; k < 6; ++k) {
            BoardSixthView* sixth = view->sixthView(k);
            ASSERT_NE(sixth, nullptr);
            EXPECT_DOUBLE_EQ(sixth->rotation(), rotations[seat][k]) << "seat " << seat << " sixth " << k;
            EXPECT_EQ(sixth->parentItem(), view->boardPreviw());
            for (int n = 1; n <= 8; ++n) {
                BoardLetter* label = sixth->letter(n);
                // Letters and fields of a sixth are numbered from 1, while the coordinate table
                // and the graph's nodes count from 0.
                EXPECT_EQ(label->text(), QString::fromLatin1(HumanCoordinates::COORDINATES_ARRAY[k][n - 1]));
                // Upright on screen whatever the sixth's rotation.
                const QTransform t = label->sceneTransform();
                // A zero m12 rules out a tilt, and a positive m11 rules out a label standing on
                // its head, which would also have a zero m12.
                EXPECT_NEAR(t.m12(), 0, 1e-9);
                EXPECT_GT(t.m11(), 0);
            }
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    BoardGraphNode* node = board->boardGraph().node(k, i, j);
                    FieldView* f = sixth->field(i + 1, j + 1);
                    EXPECT_EQ(f->name(), QStringLiteral("f_%1_%2").arg(i + 1).arg(j + 1));
                    // The pairing is checked both ways, since the node must find its field view
                    // and the field view its node.
                    EXPECT_EQ(node->preview(), f);
                    EXPECT_EQ(f->node(), node);
                    EXPECT_EQ(f->opacity(), 1.0); // a click target: it draws nothing, but is not made transparent
                }
        }
    }
    EXPECT_EQ(board->boardGraph().preview(), view->boardPreviw());
}

TEST_F(BoardViewTest, EveryPieceStandsOnItsField)
{
    for (int seat : {0, 2}) {
        make(seat);
        int pieces = 0;
        for (int s = 0; s < 3; ++s)
            for (Piece* p : board->getPlayerPieces(s)) {
                ++pieces;
                PieceView* pv = view->pieceView(p);
                ASSERT_NE(pv, nullptr);
                EXPECT_EQ(p->view(), pv);
                EXPECT_EQ(pv->parentItem(), view->piecesLayer());
                EXPECT_TRUE(near(pv->pos(), view->fieldView(p->node())->mapToItem(view->piecesLayer(), QPointF(0, 0))));
            }
        // Three seats with 16 pieces each.
        EXPECT_EQ(pieces, 48);
        EXPECT_EQ(view->depthOrder().size(), 48u);
        // Pieces lower on the screen come later in the depth order; equal heights are allowed in
        // either order.
        for (std::size_t n = 1; n < view->depthOrder().size(); ++n)
            EXPECT_LE(view->depthOrder()[n - 1]->y(), view->depthOrder()[n]->y());
    }
}

TEST_F(BoardViewTest, ClicksOnFieldsShowAndHideMarkers)
{
    make();
    clickScene(scene, fieldCentre(*view, "E2"));
    EXPECT_EQ(shown(), (QStringList{"MoveMarker:E3", "MoveMarker:E4"}));
    // An opponent's piece shows its markers too.
    clickScene(scene, fieldCentre(*view, "D7"));
    EXPECT_EQ(shown(), (QStringList{"MoveMarker:D6", "MoveMarker:D5"}));
    clickScene(scene, fieldCentre(*view, "E1")); // the king, boxed in by its own pieces
    // Without this check the loop below would also pass if no markers were shown at all.
    EXPECT_FALSE(shown().isEmpty());
    for (const QString& s : shown())
        EXPECT_TRUE(s.startsWith("UnavailableMarker")) << s.toStdString();
    clickScene(scene, fieldCentre(*view, "E3")); // an empty field
    EXPECT_TRUE(shown().isEmpty());
    clickScene(scene, fieldCentre(*view, "E2"));
    clickScene(scene, view->sixthView(0)->letter(1)->mapToScene(QPointF(0, 0))); // an edge label
    EXPECT_TRUE(shown().isEmpty());
    // None of the clicks above hit a move or take marker, so no marker event may have been raised.
    EXPECT_TRUE(clicked.isEmpty());
}

TEST_F(BoardViewTest, PinnedPieceShowsOnCheckMarkers)
{
    auto b = std::make_shared<Board>(0, Board::Empty{});
    auto n = [&](const char* f) { return b->getNodeAtCoordinates(field(f)); };
    b->addPiece("King", 0, n("E1"));
    // This rook stands between its king on E1 and the black rook on E4. It may move along the file
    // or take, but a step to D2 or F2 would open the file to the king.
    b->addPiece("Rook", 0, n("E2"));
    b->addPiece("Rook", 1, n("E4"));
    b->addPiece("King", 1, n("L5"));
    b->addPiece("King", 2, n("I12"));
    make(0, b);
    view->showMoves(pieceOn("E2"));
    const QStringList s = shown();
    EXPECT_TRUE(s.contains("MoveMarker:E3"));
    EXPECT_TRUE(s.contains("TakeMarker:E4"));
    EXPECT_TRUE(s.contains("OnChessMarker:D2"));
    EXPECT_TRUE(s.contains("OnChessMarker:F2"));
    EXPECT_FALSE(s.contains("MoveMarker:D2"));
    // Order: moves, unavailable, takes, then on-check.
    int lastKind = 0;
    // A marker's kind becomes its index in this list, and the indices may never fall from one
    // marker to the next: 0, 0, 2, 3 passes, while 0, 2, 0 fails.
    const QStringList order{"MoveMarker", "UnavailableMarker", "TakeMarker", "OnChessMarker"};
    for (const QString& m : s) {
        const int kind = int(order.indexOf(m.section(':', 0, 0)));
        EXPECT_GE(kind, lastKind) << m.toStdString();
        lastKind = kind;
    }
    EXPECT_EQ(b->getNodeAtCoordinates(field("E2"))->piece()->type(), "Rook"); // the trials are undone
}

TEST_F(BoardViewTest, MarkerClicksRaiseTheirEventOnce)
{
    make();
    apply("E2", "E4");
    apply("D7", "D5");
    // The moves were applied to the board alone, so the two views are placed on their new fields,
    // without animation, before the clicks.
    view->updatePiecePosition(pieceOn("E4"), false);
    view->updatePiecePosition(pieceOn("D5"), false);
    for (int round = 0; round < 3; ++round) { // the same pooled markers again: one event per click
        clicked.clear();
        clickScene(scene, fieldCentre(*view, "E4"));
        ASSERT_TRUE(shown().contains("TakeMarker:D5"));
        // The click raises the event but does not carry out the capture, so both pawns are still
        // in place for the next round.
        clickScene(scene, fieldCentre(*view, "D5"));
        EXPECT_EQ(clicked, QStringList{"taleClicked"});
        ASSERT_NE(lastMarker, nullptr);
        // The markers are already hidden at this point, yet the clicked one must still know its
        // piece and its field, because handlers read them.
        EXPECT_EQ(lastMarker->piece(), pieceOn("E4"));
        EXPECT_EQ(lastMarker->node(), board->getNodeAtCoordinates(field("D5")));
        clicked.clear();
        clickScene(scene, fieldCentre(*view, "F2"));
        clickScene(scene, fieldCentre(*view, "F3"));
        EXPECT_EQ(clicked, QStringList{"moveClicked"});
        EXPECT_EQ(lastMarker->markerType(), "MoveMarker");
    }
    EXPECT_TRUE(view->shownMoves().empty());
}

TEST_F(BoardViewTest, UnavailableAndOnCheckMarkersRaiseNothing)
{
    make();
    clickScene(scene, fieldCentre(*view, "A1")); // the rook: blocked by its own pawn and knight
    ASSERT_TRUE(shown().contains("UnavailableMarker:A2"));
    const QPointF blocked = fieldCentre(*view, "A2");
    // The marker on A2 has to let the click through: it raises no event and does not shield the
    // field below.
    clickScene(scene, blocked);
    EXPECT_TRUE(clicked.isEmpty());
    // The click reached the field under the marker: the piece there shows its markers now.
    EXPECT_EQ(shown(), (QStringList{"MoveMarker:A3", "MoveMarker:A4"}));
}

TEST_F(BoardViewTest, MarkersComeFromThePool)
{
    make();
    view->showMoves(pieceOn("E2"));
    EXPECT_EQ(view->moveMarkerPool().size(MoveMarker::TYPE), 4); // 6 made, 2 shown
    view->hideMoves();
    // Hiding gives the two shown markers back: 4 + 2 = 6.
    EXPECT_EQ(view->moveMarkerPool().size(MoveMarker::TYPE), 6);
    EXPECT_TRUE(view->movesLayer()->childItems().isEmpty());
    view->showMoves(pieceOn("E2"));
    // Showing the moves again takes two from the pool instead of making new ones, so 4 are left.
    EXPECT_EQ(view->moveMarkerPool().size(MoveMarker::TYPE), 4);
}

TEST_F(BoardViewTest, ManyMarkersAndAFullPoolSurviveAClick)
{
    auto b = std::make_shared<Board>(0, Board::Empty{});
    auto n = [&](const char* f) { return b->getNodeAtCoordinates(field(f)); };
    b->addPiece("Queen", 0, n("E4"));
    b->addPiece("King", 0, n("A1"));
    b->addPiece("King", 1, n("L8"));
    b->addPiece("King", 2, n("H12"));
    make(0, b);
    view->showMoves(pieceOn("E4"));
    ASSERT_GT(view->shownMoves().size(), 25u); // more move markers than the pool keeps
    MoveMarkerBase* last = nullptr;
    // Picks the last move marker for the click. Hiding returns the markers to a pool that keeps at
    // most 25 of a kind, and this happens while the click on one of them is still being handled.
    for (MoveMarkerBase* m : view->shownMoves())
        if (m->markerType() == MoveMarker::TYPE)
            last = m;
    clickScene(scene, last->mapToScene(QPointF(0, 0)));
    EXPECT_EQ(clicked, QStringList{"moveClicked"});
    // Markers beyond the limit must not pile up in the pool.
    EXPECT_LE(view->moveMarkerPool().size(MoveMarker::TYPE), 25);
}

TEST_F(BoardViewTest, NoAnimationWithDurationZero)
{
    make();
    view->setMoveTweenDuration(0);
    apply("E2", "E4");
    apply("D7", "D5");
    // Kept from before the capture, because D5 holds the white pawn afterwards.
    Piece* black = pieceOn("D5");
    view->updatePiecesOnAction(board->history()[0]);
    view->updatePiecesOnAction(board->history()[1]);
    EXPECT_TRUE(near(piecePos(pieceOn("E4")), fieldInPieces("E4")));
    auto take = apply("E4", "D5");
    view->updatePiecesOnAction(take);
    EXPECT_EQ(view->pieceView(black)->parentItem(), nullptr); // removed at once
    EXPECT_TRUE(near(piecePos(pieceOn("D5")), fieldInPieces("D5")));
    // With a duration of zero everything is placed directly, so nothing may be left running on the
    // timeline.
    EXPECT_FALSE(view->movesTimeline().playing());
}

TEST_F(BoardViewTest, QueuedMovesPlayOneAfterTheOther)
{
    make();
    Piece* white = pieceOn("E2");
    Piece* black = pieceOn("D7");
    const QPointF whiteStart = piecePos(white);
    view->updatePiecesOnAction(apply("E2", "E4"));
    view->updatePiecesOnAction(apply("D7", "D5"));
    // Each move takes ten frames and the second is queued behind the first, so the label stands at
    // 20.
    EXPECT_EQ(view->movesTimeline().label(BoardView::PIECE_MOVE_END), 20.0);
    frames(5);
    // The resting scale is 0.3, and five of ten frames is the peak of the pulse: 0.3 * 1.1 = 0.33.
    EXPECT_NEAR(view->pieceView(white)->scale(), 0.33, 1e-9); // the 1.1 pulse at half way
    EXPECT_FALSE(near(piecePos(white), whiteStart));
    frames(5);
    EXPECT_TRUE(near(piecePos(white), fieldInPieces("E4")));
    EXPECT_NEAR(view->pieceView(white)->scale(), 0.3, 1e-9);
    EXPECT_TRUE(near(piecePos(black), view->fieldView(board->getNodeAtCoordinates(field("D7")))
                                          ->mapToItem(view->piecesLayer(), QPointF(0, 0)))); // not yet started
    // Frame 19 in all, one short of the end of Black's move; the next frame completes it.
    frames(9);
    EXPECT_FALSE(near(piecePos(black), fieldInPieces("D5")));
    frames(1);
    EXPECT_TRUE(near(piecePos(black), fieldInPieces("D5")));
    EXPECT_FALSE(view->movesTimeline().playing());
    // A move long after the last one starts at once and the next one follows it.
    frames(30);
    Piece* white2 = pieceOn("F2");
    Piece* black2 = pieceOn("C7");
    const QPointF black2Start = piecePos(black2);
    view->updatePiecesOnAction(apply("F2", "F3"));
    view->updatePiecesOnAction(apply("C7", "C6"));
    // The queue starts from the current time and not from the old end label, so the first new move
    // is done after ten frames while the second has not begun.
    frames(10);
    EXPECT_TRUE(near(piecePos(white2), fieldInPieces("F3")));
    EXPECT_TRUE(near(piecePos(black2), black2Start));
    frames(10);
    EXPECT_TRUE(near(piecePos(black2), fieldInPieces("C6")));
}

TEST_F(BoardViewTest, CapturedPiecesFlyOutTowardsTheirSeatAndShrink)
{
    make();
    view->setWidth(800);
    view->setHeight(800);
    // Half of the 800 pixel width, divided by the layer's scale to give a distance in the layer's
    // own coordinates.
    const double r = 400 / view->piecesLayer()->scale();
    EXPECT_TRUE(near(view->outPoint(0), QPointF(0, r))); // below the centre
    // Seat 1 lies 120 degrees round from the bottom. The sine is about 0.87 and the cosine -0.5,
    // so the point is about (-0.87 r, -0.5 r); y grows downwards, which puts it at the upper left.
    EXPECT_TRUE(near(view->outPoint(1), QPointF(-r * std::sin(M_PI * 2 / 3), r * std::cos(M_PI * 2 / 3)))); // up left
    EXPECT_TRUE(near(view->outPoint(2), QPointF(-r * std::sin(M_PI * 4 / 3), r * std::cos(M_PI * 4 / 3)))); // up right
    EXPECT_LT(view->outPoint(1).x(), 0);
    EXPECT_GT(view->outPoint(2).x(), 0);

    // The moves leading up to the capture are placed at once, so that the timeline is still empty
    // when the capture starts and the frame counts below begin at zero.
    view->setMoveTweenDuration(0);
    view->updatePiecesOnAction(apply("E2", "E4"));
    view->updatePiecesOnAction(apply("D7", "D5"));
    view->setMoveTweenDuration(9);
    Piece* black = pieceOn("D5");
    view->updatePiecesOnAction(apply("E4", "D5"));
    PieceView* bv = view->pieceView(black);
    // With a segment of 9, a third is 3, so the flight starts at 9 - 3 = 6. Up to then the
    // captured piece has to stay on its field.
    frames(6); // the flight starts a third of a segment before the capturing piece lands
    EXPECT_TRUE(near(bv->pos(), fieldInPieces("D5")));
    frames(9); // flight over at 15
    EXPECT_TRUE(near(bv->pos(), view->outPoint(1)));
    EXPECT_NEAR(bv->scale(), 0.3, 1e-9); // the shrink starts at 9 + 6
    // The shrink runs from 15 to 24, and these frames reach its end: 6 + 9 + 9 = 24.
    frames(9);
    EXPECT_EQ(bv->parentItem(), nullptr); // removed when the shrink ended
    // The removed view must leave the depth order as well as the scene, or the order would keep an
    // entry for a piece no longer shown.
    EXPECT_EQ(std::count(view->depthOrder().begin(), view->depthOrder().end(), bv), 0);
}

TEST_F(BoardViewTest, PromotedPieceArcsFromTheCentre)
{
    auto b = std::make_shared<Board>(0, Board::Empty{});
    auto n = [&](const char* f) { return b->getNodeAtCoordinates(field(f)); };
    b->addPiece("King", 0, n("E1"));
    b->addPiece("Pawn", 0, n("A7"));
    b->addPiece("King", 1, n("L5"));
    b->addPiece("King", 2, n("I12"));
    make(0, b);
    Piece* pawn = pieceOn("A7");
    auto action = apply("A7", "A8");
    Piece* queen = pieceOn("A8");
    // The promotion puts a new piece on A8 instead of changing the pawn, so the view has to create
    // a picture for it while the pawn's own is still there.
    ASSERT_NE(queen, pawn);
    view->updatePiecesOnAction(action);
    PieceView* qv = view->pieceView(queen);
    ASSERT_NE(qv, nullptr);
    // The origin of the pieces layer is the board's centre, where the new piece starts before it
    // travels to A8.
    EXPECT_TRUE(near(qv->pos(), QPointF(0, 0)));
    frames(10);
    EXPECT_TRUE(near(qv->pos(), fieldInPieces("A8")));
    // The pawn's picture goes later than the new piece arrives, so further frames are needed
    // before it is gone.
    frames(20);
    EXPECT_EQ(view->pieceView(pawn)->parentItem(), nullptr);
}

TEST_F(BoardViewTest, FitsAndCentresAfterEveryResize)
{
    make();
    // Measured in the item's own coordinates, which its scale does not affect, so one measurement
    // serves all the sizes below.
    const QRectF own = view->boardPreviw()->childrenBoundingRect();
    struct Case
    {
        double w, h;
    };
    for (auto c : std::vector<Case>{{600, 600}, {1200, 500}, {300, 900}, {1000, 1000}}) {
        view->setWidth(c.w);
        view->setHeight(c.h);
        const double s = view->boardPreviw()->scale();
        // The smaller of the two ratios decides, so the board fits in both directions: 1200 by 500
        // is limited by the height and 300 by 900 by the width, for a board about as wide as it is
        // high.
        EXPECT_NEAR(s, std::min(c.w / own.width(), c.h / own.height()), 1e-9) << c.w << "x" << c.h;
        for (QGraphicsItem* layer :
             {static_cast<QGraphicsItem*>(view->boardPreviw()), static_cast<QGraphicsItem*>(view->movesLayer()),
              static_cast<QGraphicsItem*>(view->piecesLayer()), static_cast<QGraphicsItem*>(view->boardSkin())}) {
            // All four layers must share one scale and one position, or pieces and markers would
            // drift away from the fields below them.
            EXPECT_DOUBLE_EQ(layer->scale(), s);
            EXPECT_EQ(layer->pos(), QPointF(std::floor(own.width() * s / 2), std::floor(own.height() * s / 2)));
        }
        EXPECT_LE(view->boardPreviw()->mapRectToParent(own).width(), c.w + 1e-6);
        EXPECT_LE(view->boardPreviw()->mapRectToParent(own).height(), c.h + 1e-6);
    }
    // The background covers the whole of the last size set, not just the area of the board.
    EXPECT_EQ(view->background()->rect(), QRectF(0, 0, 1000, 1000));
}

// The scene's area (0, 0, 900, 900) painted into a 900 x 900 image, moved by shift.
QImage paintScene(QGraphicsScene& scene, QPointF shift)
{
    QImage image(900, 900, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is filled first; otherwise two equal paintings
    // could differ where nothing is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shift moves the target rectangle and leaves the scene's source area alone, as when the
    // same scene is drawn at another place in a window.
    scene.render(&painter, QRectF(shift, QSizeF(900, 900)), QRectF(0, 0, 900, 900));
    return image;
}

// The board under the pieces, painted again after a resize or a move, looks as a new view
// paints it. (The pieces' own pictures are the graphics view's: they follow whole-pixel moves.)
TEST_F(BoardViewTest, RepaintsLookLikeAFreshView)
{
    struct Case
    {
        const char* what;
        double size;
        QPointF shift;
    };
    for (const Case& c : std::vector<Case>{{"the same again", 900, {0, 0}},
                                           {"resized", 640, {0, 0}},
                                           {"moved by whole pixels", 900, {37, -12}},
                                           {"moved by a fraction of a pixel", 900, {0.5, 0.25}}}) {
        make(2);
        view->piecesLayer()->setVisible(false);
        view->setWidth(900);
        view->setHeight(900);
        // This picture is thrown away. It makes the view paint once at 900, so that the second
        // painting starts from whatever was kept from the first.
        paintScene(scene, {0, 0});
        view->setWidth(c.size);
        view->setHeight(c.size);
        const QImage again = paintScene(scene, c.shift);
        // The reference comes from a new view that has never painted at another size or position.
        make(2);
        view->piecesLayer()->setVisible(false);
        view->setWidth(c.size);
        view->setHeight(c.size);
        // Every pixel has to match, without a tolerance.
        EXPECT_TRUE(again == paintScene(scene, c.shift)) << c.what;
    }
}

TEST_F(BoardViewTest, ClicksThroughAGraphicsView)
{
    make();
    QGraphicsView gv(&scene);
    gv.resize(900, 900);
    gv.show();
    // The window must be on screen before mouse events are sent to it and positions are mapped
    // through it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gv));
    const QPoint at = gv.mapFromScene(fieldCentre(*view, "E2"));
    // The viewport receives the mouse events of a QGraphicsView, and mapFromScene gives positions
    // in its coordinates.
    QTest::mouseClick(gv.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(shown(), (QStringList{"MoveMarker:E3", "MoveMarker:E4"}));
    QTest::mouseClick(gv.viewport(), Qt::LeftButton, {}, gv.mapFromScene(fieldCentre(*view, "E4")));
    EXPECT_EQ(clicked, QStringList{"moveClicked"});
}

TEST_F(BoardViewTest, ReplacedViewLeavesNoPairingBehind)
{
    make();
    Piece* p = pieceOn("E2");
    scene.removeItem(view.get());
    view.reset();
    // The board and its pieces outlive the view, so each back pointer must be cleared when the
    // view goes, or it would point to a deleted item.
    EXPECT_EQ(p->view(), nullptr);
    EXPECT_EQ(board->boardGraph().preview(), nullptr);
    EXPECT_EQ(board->getNodeAtCoordinates(field("E2"))->preview(), nullptr);
    make(0, board); // a new view of the same board pairs again
    EXPECT_EQ(board->boardGraph().preview(), view->boardPreviw());
    EXPECT_NE(p->view(), nullptr);
}

} // namespace
