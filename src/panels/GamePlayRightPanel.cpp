#include "panels/GamePlayRightPanel.h"

#include "data/Game.h"

GamePlayRightPanel::GamePlayRightPanel(QWidget* parent) : VtPanel(Binds::GameData, parent)
{
    setObjectName(QStringLiteral("gamePlayRightPanel"));
}

GamePlayRightPanel::~GamePlayRightPanel() = default;

void GamePlayRightPanel::bindGameData(const std::shared_ptr<Game>& game)
{
    Q_UNUSED(game)
}
