/*
 * Shows one board as stacked layers and turns clicks and applied moves into markers and animation.
 * The constructor ties each graph node to a field item, and that pairing is what later places
 * markers and pieces. A field click leads through showMoves to pooled markers, and a marker click
 * leaves as an event on the view. Applied actions come back through updatePiecesOnAction and are
 * queued on one timeline, whose labels tell the next move where to start. The layers share one
 * scale and one centre, so positions map between them.
 */
#include "game/display/BoardView.h"

#include "events/MoveMarkerEvent.h"
#include "game/Piece.h"
#include "game/dataStructures/Board.h"
#include "game/dataStructures/HumanCoordinates.h"
#include "game/display/BoardSixthView.h"
#include "game/display/BoardSkinView.h"
#include "game/display/FieldView.h"
#include "game/display/PieceView.h"
#include "game/display/markers/MarkerViews.h"
#include "utils/log/Log.h"

#include <QGraphicsRectItem>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {
// Wraps a marker type in a maker without arguments, which getMarker takes beside the type string.
template <class T> MoveMarkerPool::MarkerClass markerClass()
{
    return [] { return std::unique_ptr<MoveMarkerBase>(new T()); };
}
} // namespace

// The timeline is built on *_ticker, so _ticker must stay declared before _movesTimeline.
BoardView::BoardView(std::shared_ptr<Board> board, std::shared_ptr<FrameTicker> ticker)
    : _board(std::move(board)), _ticker(ticker ? std::move(ticker) : std::make_shared<FrameTicker>()),
      _movesTimeline(*_ticker)
{
    // Hidden, the background does not count in displayedRect, so width() and height() measure the
    // board and not the gradient rectangle.
    _background->setVisible(false);
    const int shift = _board ? _board->boardGraph().rotationShift() : 6;
    // Siblings with equal z stack in order of creation: skin, fields, markers, pieces. Reordering
    // these lines would change what covers what.
    _boardSkin = new BoardSkinView(shift, this);
    _boardPreviw = new DisplayContainer(this);
    _movesLayer = new DisplayContainer(this);
    _piecesLayer = new DisplayContainer(this);
    _movesLayer->setAcceptedMouseButtons(Qt::NoButton);
    _piecesLayer->setAcceptedMouseButtons(Qt::NoButton);
    if (!_board) {
        Log::log(QStringLiteral("BoardView > BoardView > no board"), LogCategory::INFO | LogCategory::ERROR);
        return;
    }
    // Without pairing, _fields stays null and updatePiecePosition logs each piece instead of
    // placing it.
    if (_board->boardGraph().setPreview(_boardPreviw))
        pairFields();

    // Measured at scale 1, so the two setters below find the size unchanged: fit leaves the scale
    // at 1 and only centres the layers.
    const QRectF fields = _boardPreviw->mapRectToParent(_boardPreviw->childrenBoundingRect());
    setWidth(fields.width());
    setHeight(fields.height());

    _boardPreviw->setClickHandler([this](QGraphicsItem* target) { onFieldsClick(target); });

    // Placing pieces needs paired fields, so it comes last. They are set down at once, without
    // tweens.
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (BoardGraphNode* node = _board->boardGraph().node(k, i, j); node && node->piece())
                    updatePiecePosition(node->piece(), false);
}

BoardView::~BoardView()
{
    hideMoves();
    releaseClickedMarker();
    _movesTimeline.stop();
    if (_board) {
        // The board is shared and may outlive this view, so pieces and nodes must not keep
        // pointers into it. Only links that still point to this view are cleared; another view may
        // have taken the others over.
        for (auto it = _pieceViews.begin(); it != _pieceViews.end(); ++it) {
            auto* piece = const_cast<Piece*>(it.key());
            if (piece->view() == it.value())
                piece->setView(nullptr);
        }
        BoardGraph& graph = _board->boardGraph();
        for (int n = 0; n < 96; ++n)
            if (BoardGraphNode* node = graph.nodeAt(n); node && node->preview() == _fields[std::size_t(n)])
                node->pair(nullptr);
        if (graph.preview() == _boardPreviw)
            graph.setPreview(nullptr);
    }
}

// The installed maker keeps its own reference to the clock. With a null clock, each view makes its
// own ticker in the constructor.
void BoardView::installFactory(std::shared_ptr<FrameTicker> clock)
{
    BoardViewFactory::install(
        [clock](const std::shared_ptr<Board>& board) { return std::make_unique<BoardView>(board, clock); });
}

void BoardView::pairFields()
{
    BoardGraph& graph = _board->boardGraph();
    for (int k = 0; k < 6; ++k) {
        auto* sixth = new BoardSixthView(k, _boardPreviw);
        // With shift 6, sixth 1 gets (1 + 6 + 2) * 60 = 540, reduced to 180. fmod keeps the sign
        // of its first operand, hence the correction for negative angles on the next line.
        const double rotation = std::fmod((k + graph.rotationShift() + 2) * 60.0, 360.0);
        sixth->setRotation(rotation < 0 ? rotation + 360 : rotation);
        _sixths[std::size_t(k)] = sixth;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                BoardGraphNode* node = graph.node(k, i, j);
                FieldView* field = sixth->field(i + 1, j + 1);
                if (!node || !field)
                    continue;
                // The link goes both ways: the node finds its item, and a clicked item finds its
                // node and piece. The array slot is the node's index, which must lie in 0 to 95.
                node->pair(field);
                field->setNode(node);
                _fields[std::size_t(node->index())] = field;
            }
        }
        for (int n = 1; n <= 8; ++n) {
            BoardLetter* label = sixth->letter(n);
            label->setText(QString::fromLatin1(HumanCoordinates::COORDINATES_ARRAY[std::size_t(k)][std::size_t(n - 1)]));
            // Cancels the sixth's rotation, so the text stands upright.
            label->setRotation(-sixth->rotation());
        }
    }
}

BoardSixthView* BoardView::sixthView(int k) const
{
    return (k >= 0 && k < 6) ? _sixths[std::size_t(k)] : nullptr;
}

FieldView* BoardView::fieldView(const BoardGraphNode* node) const
{
    return node ? _fields[std::size_t(node->index())] : nullptr;
}

double BoardView::width() const
{
    return Canvas::width();
}

double BoardView::height() const
{
    return Canvas::height();
}

void BoardView::setWidth(double value)
{
    Canvas::setWidth(value);
    fit(true, value);
}

void BoardView::setHeight(double value)
{
    Canvas::setHeight(value);
    fit(false, value);
}

// Scales and centres the layers after one stored dimension changed. The setters store the value
// first, because the scale is computed from both _width and _height.
void BoardView::fit(bool horizontal, double value)
{
    const QRectF own = _boardPreviw->childrenBoundingRect();
    // Without fields there is no size to divide by.
    if (own.isEmpty())
        return;
    const double current = horizontal ? own.width() * _boardPreviw->scale() : own.height() * _boardPreviw->scale();
    // The scale first: the board keeps its proportions and fits inside the stored size.
    if (value != current && _width > 0 && _height > 0) {
        // The tighter dimension decides. A board of 800 x 600 in a stored size of 400 x 600 has
        // ratio 1.33 against 0.67, so the width rules: 400 / 800 = 0.5, and the board becomes 400
        // x 300.
        const double ratio = own.width() / own.height();
        const double scale = ratio < _width / _height ? _height / own.height() : _width / own.width();
        for (QGraphicsItem* layer : {static_cast<QGraphicsItem*>(_boardPreviw), static_cast<QGraphicsItem*>(_movesLayer),
                                     static_cast<QGraphicsItem*>(_piecesLayer), static_cast<QGraphicsItem*>(_boardSkin)})
            layer->setScale(scale);
    }
    // Then the centre: the board's centre, the origin of every layer, at half the board's size.
    const double s = _boardPreviw->scale();
    const QPointF centre(std::floor(own.width() * s / 2), std::floor(own.height() * s / 2));
    for (QGraphicsItem* layer : {static_cast<QGraphicsItem*>(_boardPreviw), static_cast<QGraphicsItem*>(_movesLayer),
                                 static_cast<QGraphicsItem*>(_piecesLayer), static_cast<QGraphicsItem*>(_boardSkin)})
        layer->setPos(centre);
}

void BoardView::onFieldsClick(QGraphicsItem* target)
{
    // Hiding comes first, so a click on an empty field just clears the markers.
    hideMoves();
    auto* field = dynamic_cast<FieldView*>(target);
    if (field && field->node() && field->node()->piece())
        showMoves(field->node()->piece());
}

// Adds markers to those already shown, so a caller that wants a fresh set must call hideMoves
// first, as onFieldsClick does. Only the available and take targets are bound and clickable; the
// other two kinds merely inform.
void BoardView::showMoves(Piece* piece)
{
    releaseClickedMarker();
    if (!piece || !piece->node() || !_board)
        return;
    // The board's legal-move query sets apart, with trial placements undone at once, the targets
    // that would leave the piece's own king in check.
    const Moves moves = _board->getAvailableMoves(piece, true);
    for (BoardGraphNode* node : moves.available)
        addMarker(markerClass<MoveMarkerView>(), MoveMarker::TYPE, node, piece, true);
    for (BoardGraphNode* node : moves.unavailable)
        addMarker(markerClass<UnavailableMarkerView>(), UnavailableMarker::TYPE, node, piece, false);
    for (BoardGraphNode* node : moves.take)
        addMarker(markerClass<TakeMarkerView>(), TakeMarker::TYPE, node, piece, true);
    for (BoardGraphNode* node : moves.onChess)
        addMarker(markerClass<OnChessMarkerView>(), OnChessMarker::TYPE, node, piece, false);
}

void BoardView::addMarker(const MoveMarkerPool::MarkerClass& makeMarker, const QString& type, BoardGraphNode* node,
                          Piece* boundPiece, bool bind)
{
    FieldView* field = fieldView(node);
    if (!field)
        return;
    std::unique_ptr<MoveMarkerBase> marker = _moveMarkerPool.getMarker(makeMarker, type);
    if (!marker)
        return;
    if (bind)
        marker->bind(boundPiece, node);
    // Clicks are connected once, when the marker is first shown by this view.
    if (bind && !marker->hasClickHandler())
        marker->setClickHandler([this](MoveMarkerBase* m) { onMarkerClick(m); });
    // The position is computed in the moves layer's units, which become the marker's parent units
    // two lines below.
    marker->setPos(field->mapToItem(_movesLayer, QPointF(0, 0)));
    // From here the layer owns the marker as its parent, and _shownMoves only points to it until
    // hideMoves takes ownership back.
    MoveMarkerBase* raw = marker.release();
    raw->setParentItem(_movesLayer);
    _shownMoves.push_back(raw);
}

void BoardView::hideMoves()
{
    std::vector<MoveMarkerBase*> shown;
    // The list is emptied before the loop, so it never points to markers already handed back.
    shown.swap(_shownMoves);
    for (MoveMarkerBase* marker : shown) {
        // Detached first, so that the unique_ptr becomes the sole owner. The marker being clicked
        // is set aside and not pooled, because its own handler is still running.
        detachItem(marker);
        std::unique_ptr<MoveMarkerBase> owned(marker);
        if (marker == _clicking)
            _clickedMarker = std::move(owned);
        else
            _moveMarkerPool.pushMarker(std::move(owned));
    }
}

void BoardView::releaseClickedMarker()
{
    // Does nothing during a click. The marker set aside thus stays out of the pool until the next
    // showMoves outside a click, or the destructor.
    if (_clickedMarker && !_clicking)
        _moveMarkerPool.pushMarker(std::move(_clickedMarker));
}

void BoardView::onMarkerClick(MoveMarkerBase* marker)
{
    const QString type = marker->markerType();
    const QString eventType = type == MoveMarker::TYPE   ? MoveMarkerEvent::MOVE_CLICKED
                              : type == TakeMarker::TYPE ? MoveMarkerEvent::TAKE_CLICKED
                                                         : QString();
    // Must be set before hideMoves, which compares against it, and stay set until the event is
    // delivered, since the event carries this marker.
    _clicking = marker;
    hideMoves();
    if (!eventType.isEmpty()) {
        MoveMarkerEvent e(eventType, marker);
        dispatchEvent(e);
    }
    _clicking = nullptr;
}

// A point on a circle around the board's centre, half the larger stored dimension away. Owner 0
// gets (0, r), straight below; owner 1 about (-0.87r, -0.5r), upper left; owner 2 the mirror
// image, upper right.
QPointF BoardView::outPoint(int owner) const
{
    const double r = std::max(_width, _height) / 2;
    const double a = qDegreesToRadians(owner * 120.0);
    const QPointF centre = _piecesLayer->pos();
    return _piecesLayer->mapFromParent(centre + QPointF(-r * std::sin(a), r * std::cos(a)));
}

PieceView* BoardView::makePieceView(Piece* piece)
{
    auto* view = new PieceView(piece, _piecesLayer);
    // The layer's origin is the board's centre, so a new piece that is animated flies in from
    // there.
    view->setPos(0, 0);
    _pieceViews.insert(piece, view);
    piece->setView(view);
    return view;
}

void BoardView::removePieceView(PieceView* view)
{
    // The tweens go first: the curve's tween calls sortDepth, which would put the view back into
    // _depthOrder.
    _movesTimeline.stopTweensOf(view);
    std::erase(_depthOrder, view);
    detachItem(view);
    _removedPieceViews.emplace_back(view);
}

// Pieces lower on the screen cover those above. The view is inserted before the first one with a
// larger y, so the others must already be in order; with y values 10 and 30, a view at 20 goes
// between them and gets z 1.
void BoardView::sortDepth(PieceView* view)
{
    std::erase(_depthOrder, view);
    auto at = std::find_if(_depthOrder.begin(), _depthOrder.end(), [view](PieceView* p) { return p->y() > view->y(); });
    _depthOrder.insert(at, view);
    for (std::size_t n = 0; n < _depthOrder.size(); ++n)
        _depthOrder[n]->setZValue(double(n));
}

void BoardView::updatePiecePosition(Piece* piece, bool animate)
{
    if (!piece)
        return;
    // A duration of zero or less turns animation off, so no tween of zero length is queued.
    animate = animate && _moveTweenDuration > 0;
    const double d = _moveTweenDuration;
    PieceView* view = _pieceViews.value(piece);

    // A piece without a node has left the board. Its exit is timed from the end of the last queued
    // move: with d = 9 and that end at 18, it flies from 15 to 24 and shrinks from 24 to 33.
    if (!piece->node()) {
        if (!view || view->parentItem() != _piecesLayer)
            return;
        if (!animate) {
            removePieceView(view);
            return;
        }
        const double end = _movesTimeline.label(PIECE_MOVE_END).value_or(0);
        const QPointF out = outPoint(piece->owner());
        // Filled on the first tick, not now, because queued moves may still shift the piece. The
        // shared pointer lets copies of the callback use one value.
        auto from = std::make_shared<std::optional<QPointF>>();
        _movesTimeline.addTween(view, end - d / 3, d, [view, from, out](double t) {
            if (!*from)
                *from = view->pos();
            view->setPos(**from + (out - **from) * easeInQuad(t));
        });
        auto scale = std::make_shared<std::optional<double>>();
        _movesTimeline.addTween(
            view, end + 2 * d / 3, d,
            [view, scale](double t) {
                if (!*scale)
                    *scale = view->scale();
                view->setScale(**scale * (1 - t));
            },
            [this, view] { removePieceView(view); });
        _movesTimeline.play();
        return;
    }

    FieldView* field = fieldView(piece->node());
    if (!field) {
        Log::log(QStringLiteral("BoardView > updatePiecePosition > no field view for ")
                     + QString::fromStdString(piece->toString()),
                 LogCategory::INFO | LogCategory::WARNING);
        return;
    }
    if (!view)
        view = makePieceView(piece);
    else if (view->parentItem() != _piecesLayer)
        view->setParentItem(_piecesLayer);
    const QPointF target = field->mapToItem(_piecesLayer, QPointF(0, 0));
    if (!animate) {
        view->setPos(target);
        sortDepth(view);
        return;
    }

    // A segment follows the previous move's segment; one whose start has passed begins now, and
    // the next segment then follows this one.
    const double start = std::max(_movesTimeline.label(PIECE_MOVE_END).value_or(0), _movesTimeline.position());
    // The old end was read above, so it can be replaced now. With d = 10 and an end of 10, a call
    // at position 4 gets the segment 10 to 20; at position 25 it gets 25 to 35.
    _movesTimeline.setLabel(PIECE_MOVE_START, start);
    _movesTimeline.setLabel(PIECE_MOVE_END, start + d);

    // Starting state shared by the three tweens of one move, filled once by whichever runs first.
    struct Arc
    {
        bool started = false;
        QPointF p0, control;
        double scale = 1;
    };
    auto arc = std::make_shared<Arc>();
    // Reads the position when the segment begins, since an earlier segment may still be moving the
    // same piece when this one is queued.
    auto begin = [view, arc, target] {
        if (arc->started)
            return;
        arc->started = true;
        arc->p0 = view->pos();
        arc->scale = view->scale();
        const QPointF p0 = arc->p0;
        // The midpoint, raised by a sixth of the horizontal distance; a vertical move stays
        // straight. From (0, 0) to (120, 0) the anchor is (60, -20) and the control point (60,
        // -40), and the curve at t = 0.5 passes (60, -20).
        const QPointF anchor(p0.x() + (target.x() - p0.x()) / 2,
                             p0.y() + (target.y() - p0.y()) / 2 - std::abs(target.x() - p0.x()) / 6);
        // The quadratic curve from p0 to the target that passes through the anchor halfway.
        arc->control = 2 * anchor - (p0 + target) / 2;
    };
    // The piece grows to 1.1 times its starting scale in the first half and returns to it in the
    // second, as if lifted.
    _movesTimeline.addTween(view, start, d / 2, [view, arc, begin](double t) {
        begin();
        view->setScale(arc->scale * (1 + 0.1 * easeOutQuad(t)));
    });
    _movesTimeline.addTween(view, start + d / 2, d / 2, [view, arc, begin](double t) {
        begin();
        view->setScale(arc->scale * (1.1 - 0.1 * easeInQuad(t)));
    });
    _movesTimeline.addTween(view, start, d, [this, view, arc, begin, target](double t) {
        begin();
        const double u = 1 - t;
        // Gives p0 at t = 0 and exactly the target at t = 1. The depth is sorted again on every
        // step because y changes along the way.
        view->setPos(u * u * arc->p0 + 2 * u * t * arc->control + t * t * target);
        sortDepth(view);
    });
    _movesTimeline.play();
    sortDepth(view);
}

void BoardView::updatePiecesOnAction(const PieceActionPtr& action)
{
    // Follows the chain in order, which matters: each animated move starts no earlier than the end
    // of the one queued before it. A null action ends the loop at once.
    for (PieceAction* step = action.get(); step; step = step->connectedAction().get())
        if (step->type() != PieceAction::SKIP_TURN)
            updatePiecePosition(step->piece(), true);
}
