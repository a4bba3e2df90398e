#include "panels/CustomGamesPanel.h"

CustomGamesPanel::CustomGamesPanel(QWidget* parent) : VtPanel(Binds::Nothing, parent)
{
    setObjectName(QStringLiteral("customGamesPanel"));
}

CustomGamesPanel::~CustomGamesPanel() = default;
