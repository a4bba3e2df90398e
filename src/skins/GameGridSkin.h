#pragma once

#include "skins/Skin.h"

// The look of the custom games grid (a QTableView host): the header row with its picture and
// titles ("columnHeaderGroup"), the cells of every column, the row separator drawn by the cells,
// no grid lines, no hover, caret or selection indicator of the view's own. Its states "normal"
// and "disabled" look alike.
class GameGridSkin : public Skin
{
    Q_OBJECT
public:
    static inline const QString HOST_KIND = QStringLiteral("GameGrid");

    GameGridSkin();

protected:
    void createParts() override;
};
