#pragma once
// Drives a game screen as a player does: clicks on the board's fields through the screen's
// graphics view, and a deterministic choice of a legal move (a capture when there is one).

#include "data/Game.h"
#include "game/Piece.h"
#include "game/dataStructures/Board.h"
#include "game/dataStructures/BoardGraphNode.h"
#include "game/display/BoardView.h"
#include "game/display/FieldView.h"
#include "MainView.h"
#include "MobileClient.h"
#include "panels/GamePlayPanel.h"

#include <QCoreApplication>
#include <functional>

#include <QGraphicsView>
#include <QTest>

#include <optional>
#include <utility>

namespace game_screen {

// The point of a field's centre in the screen's board host; none without a view.
inline std::optional<QPoint> fieldPoint(GamePlayPanel* screen, const Coordinates& c)
{
    auto* view = screen ? dynamic_cast<BoardView*>(screen->boardView()) : nullptr;
    if (!view)
        return std::nullopt;
    FieldView* f = view->fieldView(view->board()->getNodeAtCoordinates(c));
    if (!f)
        return std::nullopt;
    return screen->boardHost()->mapFromScene(f->mapToScene(QPointF(0, 0)));
}

inline bool clickField(GamePlayPanel* screen, const Coordinates& c)
{
    const auto at = fieldPoint(screen, c);
    if (!at)
        return false;
    QTest::mouseClick(screen->boardHost()->viewport(), Qt::LeftButton, {}, *at);
    return true;
}

// The piece's field, then the target: the move marker lies over the target field.
inline bool clickMove(GamePlayPanel* screen, const Coordinates& from, const Coordinates& to)
{
    return clickField(screen, from) && clickField(screen, to);
}

struct Choice
{
    Coordinates from;
    Coordinates to;
    bool capture = false;
};

// The first capture of the seat's pieces in list order, else the first plain move of a pawn,
// else the first plain move of any piece.
inline std::optional<Choice> chooseMove(Board& board, int seat)
{
    std::optional<Choice> pawnMove, anyMove;
    const auto pieces = board.getPlayerPieces(seat); // a copy: the scans leave the board as it was
    for (Piece* piece : pieces) {
        if (!piece || !piece->node())
            continue;
        const Moves moves = board.getAvailableMoves(piece);
        for (BoardGraphNode* target : moves.take)
            if (target && target->piece() && target->piece()->kind() != Piece::Kind::King)
                return Choice{piece->node()->coordinates(), target->coordinates(), true};
        if (!moves.available.empty()) {
            Choice c{piece->node()->coordinates(), moves.available[0]->coordinates(), false};
            if (!pawnMove && piece->kind() == Piece::Kind::Pawn)
                pawnMove = c;
            if (!anyMove)
                anyMove = c;
        }
    }
    return pawnMove ? pawnMove : anyMove;
}

// The first legal target of the piece on a field (captures first, never a king); none without one.
inline std::optional<Coordinates> firstTarget(Board& board, const Coordinates& from)
{
    BoardGraphNode* node = board.getNodeAtCoordinates(from);
    if (!node || !node->piece())
        return std::nullopt;
    const Moves moves = board.getAvailableMoves(node->piece());
    for (BoardGraphNode* target : moves.take)
        if (target && !(target->piece() && target->piece()->kind() == Piece::Kind::King))
            return target->coordinates();
    if (!moves.available.empty())
        return moves.available[0]->coordinates();
    return std::nullopt;
}

// Puts a White pawn on Black's pawn row in column j (Black's pawn and back-row piece there
// step aside to the empty middle of Black's sixth), so its next step promotes. Returns the
// pawn's field.
inline Coordinates setUpPromotion(Board& board, int j)
{
    const bool tracking = board.trackPlayers();
    board.setTrackPlayers(false);
    auto place = [&](const Coordinates& from, const Coordinates& to) {
        BoardGraphNode* origin = board.getNodeAtCoordinates(from);
        BoardGraphNode* target = board.getNodeAtCoordinates(to);
        if (origin && origin->piece() && target)
            board.doAutomaticAction(origin->piece(), target, target->piece(), false);
    };
    place(Coordinates(3, 1, j), Coordinates(3, 3, j)); // Black's pawn
    place(Coordinates(3, 0, j), Coordinates(3, 2, j)); // the piece behind it
    Piece* pawn = nullptr;
    for (Piece* p : board.getPlayerPieces(0))
        if (p && p->kind() == Piece::Kind::Pawn && p->node() && p->node()->coordinates().k != 3) {
            pawn = p;
            break;
        }
    if (pawn)
        place(pawn->node()->coordinates(), Coordinates(3, 1, j));
    board.setTrackPlayers(tracking);
    return Coordinates(3, 1, j);
}

// Ticks the client's frame clock one frame at a time, letting posted events run, until the
// condition holds; false when it still does not after maxFrames.
inline bool tickUntil(MobileClient* client, const std::function<bool()>& condition, int maxFrames = 3000)
{
    for (int n = 0; n < maxFrames; ++n) {
        if (condition())
            return true;
        client->frameClock()->tick();
        QCoreApplication::processEvents();
    }
    return condition();
}

// The game screen on show; null when another screen is shown.
inline GamePlayPanel* shownGameScreen(MainView* view)
{
    return view ? qobject_cast<GamePlayPanel*>(view->currentVisiblePanel()) : nullptr;
}

// Waits for the seat's turn (the computer's moves are played on the frame clock), then plays
// the chosen move by two clicks. Returns the move made, none when the turn did not come or
// the clicks made no move.
inline std::optional<Choice> playTurn(MobileClient* client, GamePlayPanel* screen, int seat)
{
    const auto game = screen ? screen->gameData() : nullptr;
    if (!game || !game->board())
        return std::nullopt;
    Board& board = *game->board();
    if (!tickUntil(client,
                   [&] { return !game->isRunning() || (board.playerToMove() == seat && !game->computerMovePending()); }))
        return std::nullopt;
    if (!game->isRunning())
        return std::nullopt;
    const auto choice = chooseMove(board, seat);
    const std::size_t before = board.history().size();
    if (!choice || !clickMove(screen, choice->from, choice->to) || board.history().size() == before)
        return std::nullopt;
    return choice;
}

} // namespace game_screen
