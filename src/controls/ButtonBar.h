#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class GamesButtonBarRenderer;
class VtPanel;

// The bar of open screens: one GamesButtonBarRenderer per screen of its data, left to right.
// The main view sets the data and the selection; a click on a cell is the user's choice and is
// reported as userSelected (a selection set from outside is not).
class ButtonBar : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonBar(QWidget* parent = nullptr);

    void setPanels(const QList<VtPanel*>& panels);
    const QList<VtPanel*>& panels() const { return _panels; }
    void setSelectedPanel(VtPanel* panel);
    VtPanel* selectedPanel() const { return _selected; }
    GamesButtonBarRenderer* cell(int index) const { return _cells.value(index); }
    int count() const { return int(_cells.size()); }

Q_SIGNALS:
    void userSelected(VtPanel* panel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onCellClicked(VtPanel* panel);
    void refreshSelection();

    QList<VtPanel*> _panels;
    QList<GamesButtonBarRenderer*> _cells;
    QPointer<VtPanel> _selected;
};
