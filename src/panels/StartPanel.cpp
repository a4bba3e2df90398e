#include "panels/StartPanel.h"

#include "data/Game.h"

StartPanel::StartPanel(QWidget* parent) : VtPanel(Binds::GameData, parent)
{
    setObjectName(QStringLiteral("startPanel"));
}

StartPanel::~StartPanel() = default;

void StartPanel::bindGameData(const std::shared_ptr<Game>& game)
{
    Q_UNUSED(game)
}
