#include "panels/GamePlayPanel.h"

#include "data/Game.h"

GamePlayPanel::GamePlayPanel(QWidget* parent) : VtPanel(Binds::GameData, parent)
{
    setObjectName(QStringLiteral("gamePlayPanel"));
    setShowInTabBar(true);
}

GamePlayPanel::~GamePlayPanel() = default;

void GamePlayPanel::bindGameData(const std::shared_ptr<Game>& game)
{
    setTitle(game ? game->name() : QString());
    if (game)
        keep(game->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event& e) {
            auto* change = dynamic_cast<PropertyChangeEvent*>(&e);
            if (change && change->property() == QLatin1String("name") && gameData())
                setTitle(gameData()->name());
        }));
}
