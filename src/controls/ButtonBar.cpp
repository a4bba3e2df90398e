/*
 * Keeps a row of cells in step with a list of panels and highlights the cell of the selected one.
 * setPanels sizes the row and hands each cell its panel. Selection from code and from a click both
 * end in refreshSelection, which works from _selected alone.
 */
#include "controls/ButtonBar.h"

#include "panels/VtPanel.h"
#include "renderers/GamesButtonBarRenderer.h"

#include <QHBoxLayout>
#include <QPainter>

ButtonBar::ButtonBar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(4);
    // The stretch stays the last layout item, so cells inserted before it pack to the left.
    layout->addStretch(1);
}

void ButtonBar::setPanels(const QList<VtPanel*>& panels)
{
    if (panels == _panels)
        return;
    _panels = panels;
    auto* box = static_cast<QHBoxLayout*>(layout());
    // Cells are reused in order; extra ones go, missing ones are made.
    while (_cells.size() > _panels.size())
        delete _cells.takeLast();
    while (_cells.size() < _panels.size()) {
        auto* cell = new GamesButtonBarRenderer(this);
        cell->setFixedSize(cell->sizeHint());
        connect(cell, &GamesButtonBarRenderer::clicked, this, &ButtonBar::onCellClicked);
        // The current cell count is the index just before the stretch.
        box->insertWidget(int(_cells.size()), cell);
        _cells << cell;
    }
    for (int i = 0; i < _panels.size(); ++i)
        _cells.at(i)->setData(_panels.at(i));
    refreshSelection();
}

void ButtonBar::setSelectedPanel(VtPanel* panel)
{
    _selected = panel;
    refreshSelection();
}

void ButtonBar::refreshSelection()
{
    for (auto* cell : _cells)
        cell->setSelected(_selected && cell->data() == _selected);
}

void ButtonBar::onCellClicked(VtPanel* panel)
{
    if (!panel)
        return;
    _selected = panel;
    // The highlight is updated before the signal, so listeners see the new selection.
    refreshSelection();
    Q_EMIT userSelected(panel);
}

void ButtonBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x30, 0x30, 0x30));
    p.setPen(QColor(0x2A, 0x2A, 0x2A));
    p.drawLine(0, height() - 1, width(), height() - 1);
}
