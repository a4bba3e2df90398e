/*
 * Dresses a table view as the custom games grid by setting up the view itself: a header of its
 * own, fixed row metrics and one delegate per column. The cells' look comes from those delegates,
 * so a column added to the data needs its delegate here. A host that is not a QTableView is left
 * untouched and gets no parts.
 */
#include "skins/GameGridSkin.h"

#include "components/CustomGamesGridData.h"
#include "renderers/GridRenderers.h"

#include <QHeaderView>
#include <QTableView>

GameGridSkin::GameGridSkin() : Skin({QStringLiteral("normal"), QStringLiteral("disabled")}) {}

void GameGridSkin::createParts()
{
    auto* grid = qobject_cast<QTableView*>(host());
    if (!grid)
        return;
    auto* header = new GridHeaderTextRenderer(grid);
    grid->setHorizontalHeader(header);
    // The view's viewport is the "grid" part because the cells are painted there, not on the frame
    // around it.
    addPart(QStringLiteral("columnHeaderGroup"), header);
    addPart(QStringLiteral("grid"), grid->viewport());
    grid->setShowGrid(false);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setMouseTracking(false);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(40);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setStyleSheet(QStringLiteral("QTableView{background:#FFFFFF;border:1px solid #D6D6D6;}"
                                       "QTableView:disabled{background:#FFFFFF;}"));
    using C = CustomGamesGridData;
    // setItemDelegateForColumn() does not take ownership; the grid given as parent is what frees
    // the delegates.
    grid->setItemDelegateForColumn(C::Lock, new GridLockRenderer(true, grid));
    grid->setItemDelegateForColumn(C::Name, new GridTextRenderer(QStringLiteral("name"), grid));
    grid->setItemDelegateForColumn(C::Type, new GridGameTypeRenderer(true, grid));
    grid->setItemDelegateForColumn(C::Time, new GridTimeRenderer(true, grid));
    grid->setItemDelegateForColumn(C::Ratings, new GridRatingsRenderer(true, grid));
    grid->setItemDelegateForColumn(C::White, new GridWhitePlayerRenderer(grid));
    grid->setItemDelegateForColumn(C::Black, new GridBlackPlayerRenderer(grid));
    grid->setItemDelegateForColumn(C::Green, new GridGreenPlayerRenderer(grid));
}
