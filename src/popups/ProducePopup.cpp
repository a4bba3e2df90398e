/*
 * Offers the piece cards for a move and passes the clicked letter to the game together with _from
 * and _to. New game data recolours the cards through gameDataChanged(). A click ends in
 * onPiecesListChange(), which closes the dialog whether or not a piece was produced.
 */
#include "popups/ProducePopup.h"

#include "data/Game.h"
#include "popups/ProducePieceList.h"

#include <QVBoxLayout>

ProducePopup::ProducePopup(QWidget* parent) : GamePopup(parent)
{
    setObjectName(QStringLiteral("producePopup"));
    setTitle(QStringLiteral("Produce"));
    setShowCloseButton(true);
    _piecesList = new ProducePieceList(contentGroup());
    _piecesList->setFixedSize(_piecesList->sizeHint());
    contentLayout()->addWidget(_piecesList, 0, Qt::AlignCenter);
    connect(_piecesList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { onPiecesListChange(index.data(Qt::DisplayRole).toString()); });
}

void ProducePopup::clearChoice()
{
    _piecesList->clearSelection();
    // Clearing the selection leaves the current index in place, so it is reset separately.
    _piecesList->setCurrentIndex(QModelIndex());
}

void ProducePopup::gameDataChanged()
{
    if (const auto& game = gameData())
        _piecesList->setPiecesColor(game->getPlayerColor(currentUser()));
}

void ProducePopup::onPiecesListChange(const QString& code)
{
    const auto game = gameData(); // the move may end the game and drop it from the store
    if (isPlaying(game.get()) && !code.isEmpty())
        game->producePiece(_from, _to, code, true);
    close();
}
