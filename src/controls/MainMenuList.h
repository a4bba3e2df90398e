#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <memory>

class MainMenuItemData;
class MainMenuItemRenderer;

// The main menu's list: one MainMenuItemRenderer per entry, top to bottom. A click on a cell
// names the entry's index.
class MainMenuList : public QWidget
{
    Q_OBJECT
public:
    explicit MainMenuList(QWidget* parent = nullptr);

    void setItems(const QList<std::shared_ptr<MainMenuItemData>>& items, const QList<QPixmap>& icons = {});
    const QList<std::shared_ptr<MainMenuItemData>>& items() const { return _items; }
    MainMenuItemRenderer* cell(int index) const { return _cells.value(index); }
    int count() const { return int(_cells.size()); }

Q_SIGNALS:
    void entryClicked(int index);

private:
    QList<std::shared_ptr<MainMenuItemData>> _items;
    QList<MainMenuItemRenderer*> _cells;
};
