#include "panels/CreateCustomGamePanel.h"

#include "data/Game.h"

CreateCustomGamePanel::CreateCustomGamePanel(QWidget* parent) : VtPanel(Binds::GameData, parent)
{
    setObjectName(QStringLiteral("createCustomGamePanel"));
    setShowInTabBar(true);
}

CreateCustomGamePanel::~CreateCustomGamePanel() = default;

void CreateCustomGamePanel::bindGameData(const std::shared_ptr<Game>& game)
{
    setTitle(game ? game->name() : QString());
    if (game)
        keep(game->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event& e) {
            auto* change = dynamic_cast<PropertyChangeEvent*>(&e);
            if (change && change->property() == QLatin1String("name") && gameData())
                setTitle(gameData()->name());
        }));
}
