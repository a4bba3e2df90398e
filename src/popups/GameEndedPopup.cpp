/*
 * Builds the dialog that reports how a game ended and works through a queue of such results, one
 * OK at a time. enqueue shows a game at once or parks it in _pending; the inherited setGameData
 * stores the game and calls refresh, which fills the text through getTextFlow and the cards from
 * the scores. The OK handler moves on to the next parked result or closes the dialog. _awaiting
 * ties these together: it is set when a result is shown and cleared when the last one is
 * confirmed.
 */
#include "popups/GameEndedPopup.h"

#include "MainView.h"
#include "components/ObservableRowsModel.h"
#include "data/Game.h"
#include "data/GameEndType.h"
#include "data/User.h"
#include "popups/GameDialogParts.h"
#include "popups/PopupContent.h"
#include "renderers/GameEndedPopupUserItemRenderer.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

using namespace GameDialogParts;

namespace {
// The pointer is borrowed, not owned. Null stands for a missing row as well as for a row without a
// player.
const User* playerOf(const GameEndUserDataPtr& row)
{
    return row ? row->player().get() : nullptr;
}

QString nicknameOf(const GameEndUserDataPtr& row)
{
    const User* user = playerOf(row);
    return user ? user->nickname() : QStringLiteral("AI");
}

// The verdict for the reader; "" for none.
QString verdict(const GameEndData& data, const User* current)
{
    // Users are compared by address, so current must be the very object the rows hold. The test of
    // current comes first because a null reader would otherwise equal the null that playerOf gives
    // for an empty row.
    const bool third = current && playerOf(data.third()) == current;
    switch (data.gameEndType()) {
    case GameEndType::NORMAL:
        if (current && playerOf(data.first()) == current)
            return QStringLiteral("You are the winner!");
        if (current && playerOf(data.second()) == current)
            return QStringLiteral("You are second.");
        if (third)
            return QStringLiteral("You lost!");
        // A reader who is in none of the three rows gets no verdict on a normal end.
        return QString();
    case GameEndType::TIMEOUT:
    case GameEndType::DISCONNECT:
    case GameEndType::USER_LEFT: return third ? QStringLiteral("You lost!") : QStringLiteral("You win!");
    default: return QString();
    }
}
} // namespace

GameEndedPopup::GameEndedPopup(QWidget* parent) : GamePopup(parent)
{
    setObjectName(QStringLiteral("gameEndedPopup"));
    setTitle(QStringLiteral("Game Ended"));
    setShowCloseButton(true);
    // The title bar's button must confirm like OK does; a bare close() would leave _awaiting set
    // and the queue stuck behind it.
    setDefaultCloseFunction([this] { okButton_clickHandler(); });
    _textField = GameDialogParts::textField(contentGroup());
    contentLayout()->addWidget(_textField);
    _userList = new QListView(contentGroup());
    _userList->setObjectName(QStringLiteral("userList"));
    _userList->setFlow(QListView::LeftToRight);
    _userList->setSelectionMode(QAbstractItemView::NoSelection);
    _userList->setFocusPolicy(Qt::NoFocus);
    _userList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _userList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _userList->setUniformItemSizes(true);
    _userList->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    _userList->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    // Room for three cards in one row plus 4 pixels. With both scroll bars off, a further card
    // would have no bar to reach it.
    _userList->setFixedSize(3 * GameEndedPopupUserItemRenderer::CARD_WIDTH + 4,
                            GameEndedPopupUserItemRenderer::CARD_HEIGHT + 4);
    _cards = new ObservableRowsModel(this);
    // The view does not take ownership of a delegate, so the list is also passed as its parent,
    // which deletes it.
    _userList->setItemDelegate(new GameEndedPopupUserItemRenderer(_userList));
    _userList->setModel(_cards);
    contentLayout()->addWidget(_userList, 0, Qt::AlignCenter);
    contentLayout()->addWidget(divider(contentGroup()));
    _ok = button(QStringLiteral("OK"), QStringLiteral("okButton"), contentGroup());
    PopupContent::buttonRow(this, {_ok});
    connect(_ok, &QAbstractButton::clicked, this, [this] { okButton_clickHandler(); });
    // Must stay last: setGameData runs refresh, which uses _textField and _cards. The empty game
    // gives the dialog a non-null game from the start.
    setGameData(std::make_shared<Game>());
}

QString GameEndedPopup::getTextFlow(const GameEndData* data, const QString& gameName, const User* current)
{
    // Without the check of the type, an unknown value would reach the default branch below and be
    // told as a player leaving.
    if (!data || !GameEndType::isValid(data->gameEndType()))
        return QString();
    const int type = data->gameEndType();
    QString sentence = run(QStringLiteral("Game ")) + nameSpan(gameName);
    switch (type) {
    case GameEndType::NORMAL: sentence += run(QStringLiteral(" ended.")); break;
    case GameEndType::DRAW: sentence += run(QStringLiteral(" ended in draw.")); break;
    case GameEndType::STALEMATE: sentence += run(QStringLiteral(" ended in stalemate.")); break;
    default: {
        sentence += run(QStringLiteral(" ended beacuse "));
        // The third row holds the player who caused the end, so the reader is addressed directly
        // when it is theirs and by nickname otherwise.
        const bool self = current && playerOf(data->third()) == current;
        const QString nick = nicknameOf(data->third());
        if (type == GameEndType::TIMEOUT)
            sentence += self ? run(QStringLiteral("your time run out."))
                             : nameSpan(nick) + run(QStringLiteral(" time run out."));
        else if (type == GameEndType::DISCONNECT)
            sentence += self ? run(QStringLiteral("you were disconnected."))
                             : nameSpan(nick) + run(QStringLiteral(" was disconnected."));
        else
            sentence += self ? run(QStringLiteral("you left the game."))
                             : nameSpan(nick) + run(QStringLiteral(" left the game."));
    }
    }
    QString out = paragraph(sentence);
    const QString v = verdict(*data, current);
    if (!v.isEmpty())
        out += paragraph(run(v));
    return out;
}

// Follows the same cases as getTextFlow, but puts the name in quotes without escaping it, so the
// result is not for a rich-text label. The line break is added even when the verdict is empty: a
// draw of Duel gives the sentence followed by an empty second line.
QString GameEndedPopup::getText(const GameEndData* data, const QString& gameName, const User* current)
{
    if (!data || !GameEndType::isValid(data->gameEndType()))
        return QString();
    const int type = data->gameEndType();
    const QString quoted = QStringLiteral("\"") + gameName + QStringLiteral("\"");
    QString out;
    switch (type) {
    case GameEndType::NORMAL: out = QStringLiteral("Game ") + quoted + QStringLiteral(" has ended"); break;
    case GameEndType::DRAW: out = QStringLiteral("Game ") + quoted + QStringLiteral(" ended in draw."); break;
    case GameEndType::STALEMATE: out = QStringLiteral("Game ") + quoted + QStringLiteral(" ended in stalemate."); break;
    default: {
        out = QStringLiteral("Game ") + quoted + QStringLiteral(" ended beacuse ");
        const bool self = current && playerOf(data->third()) == current;
        const QString nick = nicknameOf(data->third());
        if (type == GameEndType::TIMEOUT)
            out += self ? QStringLiteral("your time run out.") : nick + QStringLiteral(" time run out.");
        else if (type == GameEndType::DISCONNECT)
            out += self ? QStringLiteral("your were disconnected.") : nick + QStringLiteral(" were disconnected.");
        else
            out += self ? QStringLiteral("your left the game.") : nick + QStringLiteral(" left the game.");
    }
    }
    return out + QStringLiteral("\n") + verdict(*data, current);
}

// Each waiting game is held once. With A on screen, adding B, A and B again leaves only B in
// _pending; the first OK then shows B with _awaiting still true, and the second clears it and
// closes the dialog.
void GameEndedPopup::enqueue(const std::shared_ptr<Game>& game)
{
    if (!game)
        return;
    // The held game alone is not enough to go by, since it stays in place after its OK; a
    // confirmed game may be shown again.
    if (game == gameData() && _awaiting)
        return; // the same result again
    for (const auto& waiting : _pending)
        if (waiting == game)
            return;
    if (_awaiting) {
        _pending.push_back(game);
        return;
    }
    _awaiting = true;
    setGameData(game);
}

void GameEndedPopup::okButton_clickHandler()
{
    // A copy, not a reference: setGameData below replaces the held game, and the screen to close
    // is that of the old one.
    const auto game = gameData();
    const QPointer<GameEndedPopup> self(this);
    MainView* view = MainView::instance();
    if (!_pending.empty()) {
        // The next result takes this one's place; the dialog stays.
        auto next = _pending.front();
        _pending.pop_front();
        setGameData(next);
        if (view)
            view->closeGamePlayScreen(game);
        return;
    }
    // Cleared before close() raises its event, so a listener that calls enqueue from there gets
    // its result shown instead of parked.
    _awaiting = false;
    close();
    if (view) {
        view->closeGamePlayScreen(game);
        view->showCustomGamesScreen();
    }
}

void GameEndedPopup::refresh()
{
    const auto& game = gameData();
    const auto& data = game ? game->gameEndData() : nullptr;
    // The temporary from currentUser() lives until the end of this statement, which keeps the raw
    // pointer valid throughout getTextFlow.
    setMarkup(_textField, data ? getTextFlow(data.get(), game->name(), currentUser().get()) : QString());
    if (data)
        _cards->setRowsOf(data->scores().items());
    else
        _cards->setRows({});
}
