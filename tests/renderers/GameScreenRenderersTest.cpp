// The cells of the game screen and its dialogs: moves history rows, piece snapshots, player
// cards, draw cards and the draw dialogs' texts.
#include "data/AIUser.h"
#include "data/DrawOpinion.h"
#include "data/DrawProposal.h"
#include "data/Game.h"
#include "data/GameState.h"
#include "data/User.h"
#include "game/Piece.h"
#include "game/dataStructures/Board.h"
#include "game/dataStructures/BoardGraphNode.h"
#include "game/dataStructures/HumanCoordinates.h"
#include "game/display/BoardView.h"
#include "game/display/PieceView.h"
#include "popups/DrawProposedByCurrentPlayerPopup.h"
#include "popups/DrawProposedDoYouAcceptPopup.h"
#include "popups/DrawRejectedPopup.h"
#include "popups/ProducePieceList.h"
#include "primitives/Bitmaps.h"
#include "renderers/GamePlayRightPanelAnonymousUserItemRenderer.h"
#include "renderers/GamePlayRightPanelUserItemRenderer.h"
#include "renderers/MovesRenderer.h"
#include "renderers/ProducePieceItemRenderer.h"
#include "renderers/ProposeDrawUserItemRenderer.h"
#include "support/GameScreenDriver.h"

#include <gtest/gtest.h>

namespace {

// A name that does not parse is reported and gives nullptr. The callers use the result at once, so
// they must pass fields that exist on the board.
BoardGraphNode* node(Board& board, const char* name)
{
    const auto c = HumanCoordinates::toCoordinates(name);
    EXPECT_TRUE(c.has_value()) << name;
    return c ? board.getNodeAtCoordinates(*c) : nullptr;
}

QString fieldName(const BoardGraphNode* n)
{
    return QString::fromStdString(n->humanCoordinatesString());
}

// The height of the drawn (not fully transparent) rows of a picture.
int drawnHeight(const QImage& image)
{
    // Measures from the first row with a visible pixel to the last, blank rows between them
    // included: rows 5 to 28 give 28 - 5 + 1 = 24. One visible pixel settles a row, hence the
    // break. A blank picture leaves top at -1 and gives 0.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

// Each row plays one action on a fresh board and checks what describe() makes of it: the pictures,
// the word between them and the two field names. A new kind of action needs a row here and, if its
// fields follow another rule, a branch at the end of the loop.
TEST(MovesRow, EveryKindOfEntry)
{
    struct Row
    {
        const char* kind;
        std::function<PieceActionPtr(Board&)> play;
        const char* piece; // the type of the row's first picture
        int pieceOwner;
        QString word;
        const char* affected; // the type of the second picture, "" for none
        int affectedOwner;
    };
    Row rows[] = {
        {"plain move", [](Board& b) { return b.doAutomaticAction(node(b, "E2")->piece(), node(b, "E4"), nullptr, true); },
         "Pawn", 0, "", "", 0},
        {"capture",
         [](Board& b) {
             // Both pieces are fetched before anything moves, while they still stand on their
             // start fields. The pawn then jumps from A7 to F3, where the knight on G1 can take
             // it.
             Piece* knight = node(b, "G1")->piece();
             Piece* victim = node(b, "A7")->piece();
             b.doAutomaticAction(victim, node(b, "F3"), nullptr, false); // a Black pawn walks into reach
             return b.doAutomaticAction(knight, node(b, "F3"), victim, true);
         },
         "Knight", 0, "takes", "Pawn", 1},
        {"skipped turn", [](Board& b) { return b.passTurn(0, true); }, "King", 0, "", "", 0},
        {"promotion",
         [](Board& b) {
             // The pawn's place and its target come from the helpers. Without a target the
             // function returns nullptr, which the ASSERT in the loop reports.
             const Coordinates pawn = game_screen::setUpPromotion(b, 0);
             const auto target = game_screen::firstTarget(b, pawn);
             return target ? b.doAutomaticAction(b.getNodeAtCoordinates(pawn)->piece(), b.getNodeAtCoordinates(*target),
                                                 b.getNodeAtCoordinates(*target)->piece(), true)
                           : nullptr;
         },
         "Pawn", 0, "produce", "Queen", 0},
    };
    for (const Row& row : rows) {
        Board board(0);
        const PieceActionPtr a = row.play(board);
        ASSERT_TRUE(a) << row.kind;
        const auto r = MovesRenderer::describe(a);
        ASSERT_TRUE(r.pieceImage) << row.kind;
        EXPECT_EQ(r.pieceImage->type(), row.piece) << row.kind;
        EXPECT_EQ(r.pieceImage->owner(), row.pieceOwner) << row.kind;
        EXPECT_EQ(r.additionalAction, row.word) << row.kind;
        // An empty string stands for no second picture, so its first character is enough to tell
        // the cases apart.
        if (*row.affected) {
            ASSERT_TRUE(r.affectedPieceImage) << row.kind;
            EXPECT_EQ(r.affectedPieceImage->type(), row.affected) << row.kind;
            EXPECT_EQ(r.affectedPieceImage->owner(), row.affectedOwner) << row.kind;
        } else {
            EXPECT_FALSE(r.affectedPieceImage) << row.kind;
        }
        // The expected fields depend on the action. A promotion ends on the action's target but
        // must start somewhere else, a skipped turn names one field twice, and the others show the
        // action's own two nodes.
        if (a->type() == PieceAction::PRODUCE) {
            // The pawn's own start field, not the promotion field twice.
            EXPECT_NE(r.fromPosition, r.toPosition);
            EXPECT_EQ(r.toPosition, fieldName(a->toNode()));
        } else if (a->type() == PieceAction::SKIP_TURN) {
            EXPECT_EQ(r.fromPosition, r.toPosition);
        } else {
            EXPECT_EQ(r.fromPosition, fieldName(a->fromNode())) << row.kind;
            EXPECT_EQ(r.toPosition, fieldName(a->toNode())) << row.kind;
        }
    }
    // No action gives a row without a picture.
    EXPECT_FALSE(MovesRenderer::describe(nullptr).pieceImage);
}

TEST(MovesRow, CastlingShowsTheKingAndItsTwoFields)
{
    for (const char* target : {"G1", "C1"}) {
        Board board(0);
        // Clear the fields between the king and both rooks (their pieces step to rank 3).
        for (const std::string name : {"F1", "G1", "B1", "C1", "D1"})
            if (Piece* p = node(board, name.c_str())->piece())
                board.doAutomaticAction(p, node(board, (name.substr(0, 1) + "3").c_str()), nullptr, false);
        // The king goes two fields from E1 through the same call as a plain move. The type of the
        // returned action tells whether the board made a castling of it.
        const PieceActionPtr a = board.doAutomaticAction(node(board, "E1")->piece(), node(board, target), nullptr, true);
        ASSERT_TRUE(a) << target;
        // Either side may be the one that castles, so a plain king move here just leads to the
        // next target. The first castling is checked and ends the test; if neither target gives
        // one, the loop runs out and the test fails.
        if (a->type() != PieceAction::KING_CASTLE)
            continue; // that side castles on the other letter
        const auto r = MovesRenderer::describe(a);
        EXPECT_EQ(r.pieceImage->kind(), Piece::Kind::King);
        EXPECT_EQ(r.fromPosition, "E1");
        EXPECT_EQ(r.toPosition, QString::fromLatin1(target));
        EXPECT_EQ(r.additionalAction, "castle");
        EXPECT_FALSE(r.affectedPieceImage);
        return;
    }
    FAIL() << "no castling on either side";
}

TEST(MovesRow, SeatTables)
{
    // The mask drops the alpha byte, so the colour alone is compared. The index is the seat, in
    // the order White, Black, Green.
    EXPECT_EQ(MovesRenderer::colors()[0].rgb() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(MovesRenderer::colors()[1].rgb() & 0xFFFFFF, 0x010101u);
    EXPECT_EQ(MovesRenderer::colors()[2].rgb() & 0xFFFFFF, 0xE0E235u);
    EXPECT_EQ(MovesRenderer::kingIconClasses(), (QStringList{"KingWhiteIcon", "KingBlackIcon", "KingGreenIcon"}));
    EXPECT_EQ(MovesRenderer::pawnIconClasses(),
              (QStringList{"PawnWhiteIcon_14_22", "PawnBlackIcon_14_22", "PawnGreenIcon_14_22"}));
}

// The snapshot must not depend on the piece's item on the board, whose scale changes there. The
// height is measured once at normal scale and has to come out the same at each other scale; at
// 0.0, a snapshot taken from the item would be blank.
TEST(PieceSnapshot, FullSizeWhateverThePieceLooksLikeOnTheBoard)
{
    auto board = std::make_shared<Board>(0);
    BoardView view(board, std::make_shared<FrameTicker>(false));
    Piece* queen = node(*board, "D1")->piece();
    const QImage normal = MovesRenderer::getImage(queen);
    EXPECT_EQ(normal.size(), QSize(47, 34));
    const int height = drawnHeight(normal);
    EXPECT_GE(height, 24);
    EXPECT_LE(height, 34);
    // Shrunk to nothing while being captured, or enlarged: the same snapshot.
    for (double scale : {0.0, 0.05, 1.5}) {
        view.pieceView(queen)->setScale(scale);
        EXPECT_EQ(drawnHeight(MovesRenderer::getImage(queen)), height) << scale;
    }
    EXPECT_EQ(drawnHeight(MovesRenderer::getImage(nullptr)), 0);
}

TEST(PlayerCard, CountsNamesRatingsAndPictures)
{
    Board board(0);
    for (int seat = 0; seat < 3; ++seat) {
        // The six counts add up to 16 pieces, and each of the three seats starts with the same
        // set.
        const auto c = GamePlayRightPanelUserItemRenderer::countPieces(board.getPlayerPieces(seat));
        EXPECT_EQ(c, (GamePlayRightPanelUserItemRenderer::Counts{8, 2, 2, 2, 1, 1})) << seat;
    }
    GamePlayRightPanelUserItemRenderer normal;
    GamePlayRightPanelAnonymousUserItemRenderer hidden;
    GamePlayUserData empty;
    GamePlayUserData person;
    auto user = std::make_shared<User>("u", "Una");
    person.setUser(user);
    GamePlayUserData computer;
    computer.setUser(std::make_shared<AIUser>("ai1"));
    // The two rows for person use the same data and differ in the rating set at the top of the
    // loop. A rating of 0 shows as dashes. The hidden card gives the seat's name, Blacky for seat
    // 1, and dashes, whoever sits there.
    const struct
    {
        const char* name;
        GamePlayUserData* row;
        int rating;
        QString normalName, normalRating, hiddenName;
    } rows[] = {
        {"no user", &empty, 0, "AI", "- - -", "Blacky"},
        {"rated user", &person, 1234, "Una", "1234", "Blacky"},
        {"unrated user", &person, 0, "Una", "- - -", "Blacky"},
        {"computer", &computer, 0, "AI", "- - -", "Blacky"},
    };
    for (const auto& row : rows) {
        // Has to come before the reads: person shares this user object, so the new rating reaches
        // the card through it.
        user->setRating(row.rating);
        EXPECT_EQ(normal.getPlayerName(row.row, 1), row.normalName) << row.name;
        EXPECT_EQ(normal.getPlayerRating(row.row), row.normalRating) << row.name;
        EXPECT_EQ(hidden.getPlayerName(row.row, 1), row.hiddenName) << row.name;
        EXPECT_EQ(hidden.getPlayerRating(row.row), "- - -") << row.name;
        EXPECT_EQ(hidden.getAvatar(row.row).cacheKey(), Bitmaps::init()->avatar_Default.cacheKey()) << row.name;
    }
    // An empty seat and a computer share the name AI in the table above, but the picture tells
    // them apart: the empty seat has none.
    EXPECT_TRUE(normal.getAvatar(&empty).isNull());
    EXPECT_EQ(normal.getAvatar(&computer).cacheKey(), Bitmaps::init()->avatar_AI.cacheKey());
    EXPECT_EQ(normal.getAvatar(&person).cacheKey(), Bitmaps::init()->avatar_Default.cacheKey());
    EXPECT_EQ(GamePlayRightPanelAnonymousUserItemRenderer::seatName(0), "Whitey");
    EXPECT_EQ(GamePlayRightPanelAnonymousUserItemRenderer::seatName(2), "Greeny");
    EXPECT_EQ(GamePlayRightPanelAnonymousUserItemRenderer::seatName(3), "");
    EXPECT_EQ(GamePlayRightPanelUserItemRenderer::timeText(QDateTime()), "- - -");
    // 754321 ms are 754 whole seconds, which is 12 x 60 + 34; the rest is dropped.
    EXPECT_EQ(GamePlayRightPanelUserItemRenderer::timeText(QDateTime::fromMSecsSinceEpoch(754321)), "12:34");
}

// Accepting and refusing give the same fill, so the colour shows that a player has answered but
// not how. Values outside the three opinions give no fill, and the ASSERT stops the test before a
// missing fill could be dereferenced.
TEST(DrawCard, OpinionFills)
{
    const struct
    {
        int opinion;
        std::optional<QRgb> fill;
    } rows[] = {{DrawOpinion::UNKNOWN, 0xFFD3D3D3},
                {DrawOpinion::ACCEPTED, 0xFFCFD530},
                {DrawOpinion::REJECTED, 0xFFCFD530},
                {3, std::nullopt},
                {-1, std::nullopt}};
    for (const auto& row : rows) {
        const auto fill = ProposeDrawUserItemRenderer::getOpinionFillColor(row.opinion);
        ASSERT_EQ(fill.has_value(), row.fill.has_value()) << row.opinion;
        if (fill) {
            EXPECT_EQ(fill->color().rgba(), *row.fill) << row.opinion;
        }
    }
}

TEST(DrawTexts, WhoProposedAndWhoRefusedAsEachReaderReadsIt)
{
    auto w = std::make_shared<User>("w", "Wendy");
    auto b = std::make_shared<User>("b", "Boris");
    auto g = std::make_shared<User>("g", "Gale");
    Game game("d1", "Draw");
    game.setWhitePlayer(w);
    game.setBlackPlayer(b);
    game.setGreenPlayer(g);
    game.setState(GameState::RUNNING);
    // The first three arguments are the seats in the order White, Black, Green; the last is the
    // one who proposes, here Boris.
    DrawProposal proposal(w, b, g, b);

    const auto waitingText = [&](const User* reader) {
        return DrawProposedByCurrentPlayerPopup::getTextFlow(&game, proposal.initiator().get(), reader);
    };
    EXPECT_TRUE(waitingText(b.get()).contains("You proposed draw."));
    EXPECT_TRUE(waitingText(w.get()).contains(">Boris</span><span> proposed draw.</span>"));
    EXPECT_TRUE(waitingText(w.get()).contains("Waiting for other players responce."));
    EXPECT_TRUE(DrawProposedDoYouAcceptPopup::getTextFlow(&game, b.get()).contains("Do you accept?"));
    EXPECT_EQ(DrawRejectedPopup::getTextFlow(&game, proposal.userOpinions(), w.get()), QString()); // nobody refused

    // Two refusals: the first seat in the order White, Black, Green is named.
    proposal.rejectDraw(g);
    // Green refused first and White second, against the seat order. That Gale reads Wendy's name
    // below shows that the seats decide and not the time of the refusal. Wendy reads about herself
    // as "You".
    proposal.rejectDraw(w);
    EXPECT_TRUE(
        DrawRejectedPopup::getTextFlow(&game, proposal.userOpinions(), w.get()).contains("You rejected the draw proposal."));
    EXPECT_TRUE(DrawRejectedPopup::getTextFlow(&game, proposal.userOpinions(), g.get()).contains(">Wendy</span>"));

    // While the players are hidden, nobody is named.
    game.setHiddenPlayers(true);
    // The same proposal is read again, now with seat names: Boris sits on Black and becomes
    // Blacky, Wendy on White becomes Whitey.
    const QString hiddenWaiting = waitingText(w.get());
    EXPECT_TRUE(hiddenWaiting.contains(">Blacky</span><span> proposed draw.</span>")) << hiddenWaiting.toStdString();
    EXPECT_FALSE(hiddenWaiting.contains("Boris"));
    EXPECT_TRUE(DrawRejectedPopup::getTextFlow(&game, proposal.userOpinions(), g.get()).contains(">Whitey</span>"));
    ProposeDrawUserItemRenderer card;
    card.setHiddenPlayers(true);
    // Index 1 is Black's opinion, as the opinions follow the seat order.
    EXPECT_EQ(card.getPlayerName(proposal.userOpinions()[1].get()), "Blacky");
    EXPECT_EQ(card.getPlayerRating(proposal.userOpinions()[1].get()), "- - -");

    // Names are escaped.
    game.setHiddenPlayers(false);
    // The popup texts are markup, so a nickname with tags has to appear as typed and must not
    // format the text.
    auto odd = std::make_shared<User>("o", "<i>x</i>");
    game.setBlackPlayer(odd);
    EXPECT_TRUE(DrawProposedDoYouAcceptPopup::getTextFlow(&game, odd.get()).contains("&lt;i&gt;x&lt;/i&gt;"));
}

// An unknown or empty code has no label but is still drawn as a queen, so pieceTypeOf() returns a
// drawable type for each of these codes.
TEST(PromotionCards, LettersAndLabels)
{
    EXPECT_EQ(ProducePieceList::codes(), (QStringList{"Q", "R", "B", "N"}));
    const struct
    {
        QString code, label;
        std::string drawn;
    } rows[] = {{"Q", "Queen", "Queen"},   {"R", "Rook", "Rook"}, {"B", "Bishop", "Bishop"},
                {"N", "Knight", "Knight"}, {"X", "", "Queen"},    {"", "", "Queen"}};
    for (const auto& row : rows) {
        EXPECT_EQ(ProducePieceItemRenderer::getLabel(row.code), row.label) << row.code.toStdString();
        EXPECT_EQ(ProducePieceItemRenderer::pieceTypeOf(row.code), row.drawn) << row.code.toStdString();
    }
    // A new colour reaches the cards at once; the same colour changes nothing.
    ProducePieceList list;
    int changes = 0;
    QObject::connect(list.renderer(), &ProducePieceItemRenderer::pieceColorChanged, [&] { ++changes; });
    list.setPiecesColor(0);
    // A new list already has colour 0, so setting 0 raises no signal. The change to 1 raises
    // exactly one, and the renderer holds the new colour when the call returns.
    EXPECT_EQ(changes, 0);
    list.setPiecesColor(1);
    EXPECT_EQ(list.renderer()->pieceColor(), 1);
    EXPECT_EQ(changes, 1);
}
