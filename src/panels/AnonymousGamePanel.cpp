#include "panels/AnonymousGamePanel.h"

#include "data/Game.h"

AnonymousGamePanel::AnonymousGamePanel(QWidget* parent) : VtPanel(Binds::GameData, parent)
{
    setObjectName(QStringLiteral("anonymousGamePanel"));
}

AnonymousGamePanel::~AnonymousGamePanel() = default;

void AnonymousGamePanel::bindGameData(const std::shared_ptr<Game>& game)
{
    Q_UNUSED(game)
}
