#pragma once

#include "popups/GamePopup.h"

class ObservableRowsModel;
class ProposeDrawUserItemRenderer;
class QLabel;
class QListView;

// The notice of a player who proposed or accepted a draw, waiting for the others: who proposed
// it, and one card per seat whose fill follows that seat's answer as it arrives. No buttons: a
// later draw dialog covers it, and the end of the draw ends it.
class DrawProposedByCurrentPlayerPopup : public GamePopup
{
    Q_OBJECT
public:
    explicit DrawProposedByCurrentPlayerPopup(QWidget* parent = nullptr);

    // The waiting text for a proposal's initiator, as the current user reads it; "" without one.
    static QString getTextFlow(const Game* game, const User* initiator, const User* current);

    QLabel* textField() const { return _textField; }
    QListView* userList() const { return _userList; }
    ObservableRowsModel* cards() const { return _cards; }
    ProposeDrawUserItemRenderer* cardRenderer() const { return _renderer; }

protected:
    void gameDataChanged() override;

public:
    void refresh() override;

private:

    QLabel* _textField;
    QListView* _userList;
    ObservableRowsModel* _cards;
    ProposeDrawUserItemRenderer* _renderer;
};
