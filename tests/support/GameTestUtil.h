#pragma once

#include "data/CurrentUser.h"
#include "data/DataModel.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "data/User.h"
#include "events/PieceActionEvent.h"
#include "events/ProduceRequestEvent.h"
#include "game/FrameTicker.h"
#include "game/dataStructures/Board.h"
#include "game/dataStructures/HumanCoordinates.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <vector>

// A piece to place on an empty board: type, seat and field.
struct Placement
{
    const char* type;
    int owner;
    Coordinates at;
};

// A game whose board starts from a given set-up instead of the starting position.
class SetUpGame : public Game
{
public:
    explicit SetUpGame(std::vector<Placement> placements, int playerToMove = 0)
        : _placements(std::move(placements)), _playerToMove(playerToMove)
    {
    }

protected:
    std::shared_ptr<Board> makeBoard(int playerPosition) override
    {
        auto board = std::make_shared<Board>(playerPosition, Board::Empty{});
        for (const auto& p : _placements)
            board->addPiece(p.type, p.owner, board->getNodeAtCoordinates(p.at));
        board->setPlayerToMove(_playerToMove);
        return board;
    }

private:
    std::vector<Placement> _placements;
    int _playerToMove;
};

// The field of a name such as "E2".
inline Coordinates at(const char* name)
{
    auto c = HumanCoordinates::toCoordinates(name);
    EXPECT_TRUE(c.has_value()) << name;
    return c.value_or(Coordinates());
}

// The model with a local player, frame clocks stepped by hand, and a recorder of a game's
// action events.
class GameTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FrameTicker::setDefaultAutomatic(false);
        model = std::make_shared<DataModel>();
        me = std::make_shared<CurrentUser>("1", "Me");
        model->users().setCurretnUser(me);
        Globals::setModel(model);
    }
    void TearDown() override
    {
        Globals::setModel(nullptr);
        FrameTicker::setDefaultAutomatic(true);
    }

    // Records "pieceAction", "currentUsrPieceAction" and "produceRequest" in order.
    void record(Game& game)
    {
        for (const QString& type : {PieceActionEvent::PIECE_ACTION, PieceActionEvent::CURRENT_USER_PIECE_ACTION})
            game.on<PieceActionEvent>(type, [this](PieceActionEvent& e) {
                events << e.type();
                actions.push_back(e.action());
            });
        game.on<ProduceRequestEvent>(ProduceRequestEvent::PRODUCE_REQUEST, [this](ProduceRequestEvent& e) {
            events << e.type();
            requests.push_back({e.form(), e.to()});
        });
    }

    // A game against the computer with the local player on White, board and view made.
    std::shared_ptr<Game> aiGame(std::shared_ptr<Game> game = nullptr)
    {
        if (!game)
            game = std::make_shared<Game>("g1", "vs computer", me, 3);
        game->setUseAIPlayers(true);
        game->setOfflineGame(true);
        game->addPlayer(me);
        game->initializeBoard(game->getPlayerColor(me));
        game->initializeBoardView();
        return game;
    }

    std::shared_ptr<DataModel> model;
    CurrentUserPtr me;
    QStringList events;
    std::vector<PieceActionPtr> actions;
    std::vector<std::pair<Coordinates, Coordinates>> requests;
};
