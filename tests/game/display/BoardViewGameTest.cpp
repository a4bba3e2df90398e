/*
 * Plays games by clicking on a scene that holds the widget board view, and checks that board,
 * events and drawn pieces follow in the right order. The view's factory is installed before a game
 * creates its board view, and show then puts that view into the scene. Clicks go through the scene
 * to the view and on to the game, whose events are collected by record. Animations and computer
 * replies advance only when a test ticks the frames.
 */
#include "BoardViewTestUtil.h"

#include "game/Piece.h"
#include "game/display/PieceView.h"
#include "support/GameTestUtil.h"

namespace {

// A game with the widget board view, clicked through its scene.
class BoardViewGameTest : public GameTestBase
{
protected:
    void SetUp() override
    {
        GameTestBase::SetUp();
        // Has to be in place before initializeBoardView, or the game would not get the view that
        // these tests click on.
        BoardView::installFactory();
    }
    void TearDown() override
    {
        // A QGraphicsScene deletes the items it still holds, so the view is taken out first.
        if (view())
            scene.removeItem(view());
        BoardViewFactory::install({});
        GameTestBase::TearDown();
    }
    // Null before a game exists and also when its view is of another type, which show reports as a
    // failure.
    BoardView* view() const { return game ? dynamic_cast<BoardView*>(game->boardView()) : nullptr; }
    void show()
    {
        ASSERT_NE(view(), nullptr);
        scene.addItem(view());
    }
    void clickField(const char* name) { clickScene(scene, fieldCentre(*view(), name)); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            view()->frameTicker().tick();
    }
    Piece* pieceOn(const char* name) { return game->board()->getNodeAtCoordinates(field(name))->piece(); }
    QPointF fieldPos(const char* name)
    {
        // Mapped into the pieces layer, the coordinates in which a piece's pos is given, so the
        // two can be compared directly.
        return view()
            ->fieldView(game->board()->getNodeAtCoordinates(field(name)))
            ->mapToItem(view()->piecesLayer(), QPointF(0, 0));
    }

    QGraphicsScene scene;
    std::shared_ptr<Game> game;
};

TEST_F(BoardViewGameTest, LocalWhiteMovesByClicksOnlyOnWhitesTurn)
{
    game = std::make_shared<Game>("g", "", nullptr, 1);
    game->addPlayerAt(me, 0);
    game->addPlayerAt(std::make_shared<User>("b", "B"), 1);
    game->addPlayerAt(std::make_shared<User>("c", "C"), 2);
    game->initializeBoard(0);
    game->initializeBoardView();
    show();
    record(*game);

    game->board()->setPlayerToMove(1); // not White's turn: markers, but no move
    clickField("E2");
    EXPECT_EQ(view()->shownMoves().size(), 2u);
    // With the wrong seat to move, this click only hides the markers.
    clickField("E4");
    EXPECT_TRUE(view()->shownMoves().empty());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(pieceOn("E4"), nullptr);

    game->board()->setPlayerToMove(0);
    Piece* pawn = pieceOn("E2");
    clickField("E2");
    clickField("E4");
    EXPECT_EQ(events, (QStringList{"pieceAction", "currentUsrPieceAction"}));
    EXPECT_EQ(pieceOn("E4"), pawn);
    frames(10);
    EXPECT_NEAR(view()->pieceView(pawn)->pos().x(), fieldPos("E4").x(), 0.01);
    EXPECT_NEAR(view()->pieceView(pawn)->pos().y(), fieldPos("E4").y(), 0.01);

    // Black's pawn on Black's turn is not the local player's.
    events.clear();
    clickField("D7");
    clickField("D5");
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(BoardViewGameTest, ComputerAnswersOnTheFrameClock)
{
    game = aiGame();
    show();
    record(*game);
    clickField("E2");
    clickField("E4");
    ASSERT_EQ(game->board()->history().size(), 1u);
    // The reply is due on the tenth frame: after nine the history still has one entry, and one
    // more frame adds Black's move. Green follows ten frames later.
    frames(9);
    EXPECT_EQ(game->board()->history().size(), 1u);
    frames(1);
    ASSERT_EQ(game->board()->history().size(), 2u);
    Piece* blackMoved = game->board()->history().back()->piece();
    EXPECT_EQ(blackMoved->owner(), 1);
    frames(10);
    ASSERT_EQ(game->board()->history().size(), 3u);
    EXPECT_EQ(game->board()->history().back()->piece()->owner(), 2);
    // Black's piece has landed by the time Green moves.
    const QPointF landed = view()->fieldView(blackMoved->node())->mapToItem(view()->piecesLayer(), QPointF(0, 0));
    EXPECT_NEAR(view()->pieceView(blackMoved)->pos().x(), landed.x(), 0.01);
    // It is the local player's turn again, so further frames must not add a move.
    frames(40);
    EXPECT_EQ(game->board()->history().size(), 3u);
    EXPECT_EQ(events, (QStringList{"pieceAction", "currentUsrPieceAction", "pieceAction", "pieceAction"}));
}

TEST_F(BoardViewGameTest, PromotionWaitsForTheChoice)
{
    game = std::make_shared<SetUpGame>(std::vector<Placement>{
        {"King", 0, field("E1")}, {"Pawn", 0, field("A7")}, {"King", 1, field("L5")}, {"King", 2, field("I12")}});
    game->addPlayer(me);
    game->initializeBoard(0);
    game->initializeBoardView();
    show();
    record(*game);
    clickField("A7");
    clickField("A8");
    EXPECT_EQ(events, QStringList{"produceRequest"});
    EXPECT_EQ(pieceOn("A8"), nullptr);
    // The pawn has not moved yet. The stored request supplies the arguments, and only this call
    // carries out the promotion and raises the action events.
    game->producePiece(requests[0].first, requests[0].second, "R", true);
    EXPECT_EQ(events, (QStringList{"produceRequest", "pieceAction", "currentUsrPieceAction"}));
    EXPECT_EQ(pieceOn("A8")->type(), "Rook");
    EXPECT_NE(view()->pieceView(pieceOn("A8")), nullptr);
}

} // namespace
