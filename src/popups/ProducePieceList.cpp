/*
 * Shows a fixed set of letters as a row of cards drawn by one delegate. The letters are the
 * model's strings, so the display role of a clicked index gives the chosen code. A colour goes
 * through setPiecesColor() to the renderer, followed by a repaint. Rows and size both come from
 * codes(), so its order is the order on screen.
 */
#include "popups/ProducePieceList.h"

#include "renderers/ProducePieceItemRenderer.h"

#include <QStringListModel>

const QStringList& ProducePieceList::codes()
{
    static const QStringList list{QStringLiteral("Q"), QStringLiteral("R"), QStringLiteral("B"), QStringLiteral("N")};
    return list;
}

ProducePieceList::ProducePieceList(QWidget* parent)
    : QListView(parent), _model(new QStringListModel(codes(), this)), _renderer(new ProducePieceItemRenderer(this))
{
    setObjectName(QStringLiteral("piecesList"));
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Lets move events arrive with no button pressed, which hover drawing needs.
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("QListView { background: rgba(0,0,0,0); border: none; outline: none; }"
                                 "QListView::item, QListView::item:selected, QListView::item:hover"
                                 " { background: transparent; border: none; }"));
    viewport()->setAutoFillBackground(false);
    // The view does not take ownership of a delegate; the renderer is freed because the list is
    // its parent.
    setItemDelegate(_renderer);
    setModel(_model);
    // Needed here because setPiecesColor() returns early for the initial 0.
    updatePiecesColor();
}

void ProducePieceList::setPiecesColor(int value)
{
    if (value == _piecesColor)
        return;
    _piecesColor = value;
    updatePiecesColor();
}

void ProducePieceList::updatePiecesColor()
{
    _renderer->setPieceColor(_piecesColor);
    viewport()->update();
}

QModelIndex ProducePieceList::indexOfCode(const QString& code) const
{
    // The match is exact, so "q" gives an invalid index.
    const int row = codes().indexOf(code);
    return row < 0 ? QModelIndex() : _model->index(row);
}

QSize ProducePieceList::sizeHint() const
{
    // Scroll bars are off, so the size has to hold all the cards: four card widths plus 4 px for
    // the four codes.
    return {int(codes().size()) * ProducePieceItemRenderer::CARD_WIDTH + 4, ProducePieceItemRenderer::CARD_HEIGHT + 4};
}
