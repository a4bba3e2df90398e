#pragma once

#include "game/IBoardView.h"
#include "game/display/Canvas.h"
#include "game/display/Timeline.h"
#include "utils/MoveMarkerPool.h"

#include <QHash>

#include <array>
#include <memory>
#include <vector>

class Board;
class BoardGraphNode;
class BoardSixthView;
class BoardSkinView;
class FieldView;
class Piece;
class PieceView;

// The picture of one game's board, seen from the local player's seat: the skin, the six sixths
// with their field click targets, the markers of a clicked piece and the pieces. A click on a
// field shows the markers of the piece on it; a click on a move or take marker raises
// "moveClicked" or "taleClicked" on the view. Every applied move is animated on one timeline
// counted in frames.
//
// The view is a graphics item: a host adds it to its scene, and must take it out of the scene
// (QGraphicsScene::removeItem) before deleting the scene, since the game owns the view.
class BoardView : public Canvas, public IBoardView
{
public:
    static inline const QString PIECE_MOVE_START = QStringLiteral("pieceMoveStart");
    static inline const QString PIECE_MOVE_END = QStringLiteral("pieceMoveEnd");
    static constexpr int POOL_BUFFER_STEP = 5;
    static constexpr int POOL_MAX_BUFFER = 25;

    // ticker: the frame clock to animate on, possibly shared with other views; null makes one.
    explicit BoardView(std::shared_ptr<Board> board, std::shared_ptr<FrameTicker> ticker = nullptr);
    ~BoardView() override;

    // Makes games build this view for their boards, every one on `clock` when given.
    static void installFactory(std::shared_ptr<FrameTicker> clock = nullptr);

    void showMoves(Piece* piece);
    void hideMoves() override;
    void updatePiecePosition(Piece* piece, bool animate = true);
    void updatePiecesOnAction(const PieceActionPtr& action) override;

    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

    double moveTweenDuration() const override { return _moveTweenDuration; }
    void setMoveTweenDuration(double frames) override { _moveTweenDuration = frames; }
    FrameTicker& frameTicker() override { return *_ticker; }

    // For hosts and tests.
    const std::shared_ptr<Board>& board() const { return _board; }
    DisplayContainer* boardPreviw() const { return _boardPreviw; }
    DisplayContainer* movesLayer() const { return _movesLayer; }
    DisplayContainer* piecesLayer() const { return _piecesLayer; }
    BoardSkinView* boardSkin() const { return _boardSkin; }
    BoardSixthView* sixthView(int k) const;
    FieldView* fieldView(const BoardGraphNode* node) const;
    PieceView* pieceView(const Piece* piece) const { return _pieceViews.value(piece); }
    const std::vector<MoveMarkerBase*>& shownMoves() const { return _shownMoves; }
    MoveMarkerPool& moveMarkerPool() { return _moveMarkerPool; }
    Timeline& movesTimeline() { return _movesTimeline; }
    // The pictures in the pieces layer, back to front.
    const std::vector<PieceView*>& depthOrder() const { return _depthOrder; }
    // Where a captured piece of that seat flies to, in the pieces layer.
    QPointF outPoint(int owner) const;

private:
    void pairFields();
    void fit(bool horizontal, double value);
    void onFieldsClick(QGraphicsItem* target);
    void onMarkerClick(MoveMarkerBase* marker);
    void addMarker(const MoveMarkerPool::MarkerClass& markerClass, const QString& type, BoardGraphNode* node,
                   Piece* boundPiece, bool bind);
    void releaseClickedMarker();
    PieceView* makePieceView(Piece* piece);
    void removePieceView(PieceView* view);
    void sortDepth(PieceView* view);

    std::shared_ptr<Board> _board;
    std::shared_ptr<FrameTicker> _ticker;
    Timeline _movesTimeline;
    BoardSkinView* _boardSkin;
    DisplayContainer* _boardPreviw;
    DisplayContainer* _movesLayer;
    DisplayContainer* _piecesLayer;
    std::array<BoardSixthView*, 6> _sixths{};
    std::array<FieldView*, 96> _fields{};
    std::vector<MoveMarkerBase*> _shownMoves;
    MoveMarkerPool _moveMarkerPool{POOL_BUFFER_STEP, POOL_MAX_BUFFER};
    // The marker whose click is being delivered; given back to the pool afterwards, so it is
    // never destroyed inside its own click.
    std::unique_ptr<MoveMarkerBase> _clickedMarker;
    MoveMarkerBase* _clicking = nullptr;
    double _moveTweenDuration = 10;
    QHash<const Piece*, PieceView*> _pieceViews;
    std::vector<PieceView*> _depthOrder;
    std::vector<std::unique_ptr<PieceView>> _removedPieceViews;
};
