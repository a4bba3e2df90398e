/*
 * Puts a seat list view over a SeatListModel into the space the base class keeps for seats, and
 * passes each game handed to gameBound on to that model. The timer, texts and close button all
 * belong to QueueGamePanel.
 */
#include "panels/QuickGamePanel.h"

#include "controllers/GamesController.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "renderers/SeatListModel.h"
#include "renderers/UserItemRenderer.h"

#include <QListView>
#include <QVBoxLayout>

QuickGamePanel::QuickGamePanel(QWidget* parent)
    : QueueGamePanel(QStringLiteral("Quick game"), QStringLiteral("quickGamePanel"), parent)
{
    _seats = new SeatListModel(this);
    _userList = UserItemRenderer::makeSeatList(_seats, this);
    seatsLayout()->addWidget(_userList, 0, Qt::AlignHCenter);
}

QuickGamePanel::~QuickGamePanel() = default;

void QuickGamePanel::leaveQueue()
{
    // Without a games controller no leave is sent.
    if (auto games = Globals::gamesController())
        games->leaveQuickGame();
}

void QuickGamePanel::gameBound(const std::shared_ptr<Game>& game)
{
    _seats->setGame(game);
}
