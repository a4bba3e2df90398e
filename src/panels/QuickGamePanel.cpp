#include "panels/QuickGamePanel.h"

#include "data/Game.h"

QuickGamePanel::QuickGamePanel(QWidget* parent) : VtPanel(Binds::GameData, parent)
{
    setObjectName(QStringLiteral("quickGamePanel"));
}

QuickGamePanel::~QuickGamePanel() = default;

void QuickGamePanel::bindGameData(const std::shared_ptr<Game>& game)
{
    Q_UNUSED(game)
}
