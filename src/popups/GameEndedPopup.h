#pragma once

#include "data/GameEndData.h"
#include "popups/GamePopup.h"

#include <deque>

class ObservableRowsModel;
class QAbstractButton;
class QLabel;
class QListView;

// How a game ended and where each player finished: the outcome text and one card per seat.
// OK (and the title bar's close button) confirms the result: the game's screen closes, and the
// custom games list is shown — unless another game's result waits, which is shown next.
class GameEndedPopup : public GamePopup
{
    Q_OBJECT
public:
    explicit GameEndedPopup(QWidget* parent = nullptr);

    // The outcome as the client's markup, and as plain text; current is the reader. Empty for
    // no result or an unknown end type.
    static QString getTextFlow(const GameEndData* data, const QString& gameName, const User* current);
    static QString getText(const GameEndData* data, const QString& gameName, const User* current);

    // A result to show: at once when none is waiting for its OK, else after the results before it.
    void enqueue(const std::shared_ptr<Game>& game);
    // The results waiting behind the one shown.
    const std::deque<std::shared_ptr<Game>>& pending() const { return _pending; }
    // Whether the result shown still waits for its OK.
    bool awaitingConfirmation() const { return _awaiting; }

    QLabel* textField() const { return _textField; }
    QListView* userList() const { return _userList; }
    ObservableRowsModel* cards() const { return _cards; }
    QAbstractButton* okButton() const { return _ok; }
    void okButton_clickHandler();

    void refresh() override;

private:
    QLabel* _textField;
    QListView* _userList;
    ObservableRowsModel* _cards;
    QAbstractButton* _ok;
    std::deque<std::shared_ptr<Game>> _pending;
    bool _awaiting = false;
};
