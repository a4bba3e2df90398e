/*
 * Rebuilds a vertical list of menu cells from scratch on each setItems call and forwards their
 * clicks as entryClicked.
 */
#include "controls/MainMenuList.h"

#include "data/MainMenuItemData.h"
#include "renderers/MainMenuItemRenderer.h"

#include <QVBoxLayout>

MainMenuList::MainMenuList(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
}

void MainMenuList::setItems(const QList<std::shared_ptr<MainMenuItemData>>& items, const QList<QPixmap>& icons)
{
    // Old cells are deleted at once, so pointers obtained from cell() must not be kept across this
    // call.
    qDeleteAll(_cells);
    _cells.clear();
    _items = items;
    auto* box = static_cast<QVBoxLayout*>(layout());
    for (int i = 0; i < _items.size(); ++i) {
        auto* cell = new MainMenuItemRenderer(this);
        cell->setObjectName(QStringLiteral("mainMenuItem%1").arg(i));
        cell->setData(_items.at(i));
        // The icon list may be shorter than the items; value() then yields a null pixmap.
        cell->setIcon(icons.value(i));
        cell->setItemIndex(i);
        cell->setFixedHeight(cell->sizeHint().height());
        connect(cell, &MainMenuItemRenderer::clicked, this, &MainMenuList::entryClicked);
        box->insertWidget(i, cell);
        _cells << cell;
    }
}
