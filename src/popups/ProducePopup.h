#pragma once

#include "game/dataStructures/Coordinates.h"
#include "popups/GamePopup.h"

class ProducePieceList;

// The choice of the piece a pawn becomes. A click on a card makes the move with that piece and
// closes the dialog; the title bar's close button leaves the pawn where it stood.
class ProducePopup : public GamePopup
{
    Q_OBJECT
public:
    explicit ProducePopup(QWidget* parent = nullptr);

    const Coordinates& from() const { return _from; }
    void setFrom(const Coordinates& value) { _from = value; }
    const Coordinates& to() const { return _to; }
    void setTo(const Coordinates& value) { _to = value; }
    ProducePieceList* piecesList() const { return _piecesList; }

    // Every opening starts without a choice, so any card (the last one chosen too) can be taken.
    void clearChoice();
    // The choice of a letter: the move (for a game that is still played), then close.
    void onPiecesListChange(const QString& code);

protected:
    void gameDataChanged() override;

private:
    ProducePieceList* _piecesList;
    Coordinates _from;
    Coordinates _to;
};
