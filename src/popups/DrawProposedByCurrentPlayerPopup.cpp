/*
 * Shows a waiting notice whose text and row of cards both come from the game's drawProposal.
 * gameDataChanged subscribes to that property on the game now held, and each change runs refresh,
 * which rebuilds the text and the rows together. The constructor creates the label, model and
 * renderer before it sets the first game, because refresh uses them without a null check.
 */
#include "popups/DrawProposedByCurrentPlayerPopup.h"

#include "components/ObservableRowsModel.h"
#include "data/Game.h"
#include "popups/GameDialogParts.h"
#include "renderers/GameEndedPopupUserItemRenderer.h"
#include "renderers/ProposeDrawUserItemRenderer.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

using namespace GameDialogParts;

DrawProposedByCurrentPlayerPopup::DrawProposedByCurrentPlayerPopup(QWidget* parent) : GamePopup(parent)
{
    setObjectName(QStringLiteral("drawProposedByCurrentPlayerPopup"));
    setTitle(QStringLiteral("Draw"));
    setShowCloseButton(false);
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
    // The list is for display only: clicks and hovering pass through the viewport, and selection
    // and focus are switched off above.
    _userList->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    _userList->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    // Room for three cards side by side plus 4 pixels. Both scroll bars are off, so a card outside
    // this size would have no scroll bar to bring it into view.
    _userList->setFixedSize(3 * GameEndedPopupUserItemRenderer::CARD_WIDTH + 4,
                            GameEndedPopupUserItemRenderer::CARD_HEIGHT - 22);
    _cards = new ObservableRowsModel(this);
    _renderer = new ProposeDrawUserItemRenderer(_userList);
    _userList->setItemDelegate(_renderer);
    _userList->setModel(_cards);
    contentLayout()->addWidget(_userList, 0, Qt::AlignCenter);
    // Its own empty game until the opener writes one.
    setGameData(std::make_shared<Game>());
}

// The initiator and the current user are compared as pointers, so "You proposed draw." needs both
// to be the same User object. Any other initiator is named through shownName, which keeps the
// nickname out of the text while the game hides its players.
QString DrawProposedByCurrentPlayerPopup::getTextFlow(const Game* game, const User* initiator, const User* current)
{
    if (!initiator)
        return QString();
    const QString first = initiator == current ? run(QStringLiteral("You proposed draw."))
                                               : run(QStringLiteral("Player ")) + nameSpan(shownName(game, initiator))
                                                     + run(QStringLiteral(" proposed draw."));
    return paragraph(first) + paragraph(run(QStringLiteral("Waiting for other players responce.")));
}

void DrawProposedByCurrentPlayerPopup::gameDataChanged()
{
    if (const auto& game = gameData())
        keep(ScopedListener(
            *game, game->onPropertyChange(QStringLiteral("drawProposal"), [this](PropertyChangeEvent&) { refresh(); })));
}

void DrawProposedByCurrentPlayerPopup::refresh()
{
    const auto& game = gameData();
    // With nullptr as the other branch the conditional yields a new value, and the const reference
    // extends its life to the end of the method.
    const auto& proposal = game ? game->drawProposal() : nullptr;
    // Worked out again at each refresh, since it depends on whether the game is still running.
    _renderer->setHiddenPlayers(hidesPlayers(game.get()));
    setMarkup(_textField, proposal ? getTextFlow(game.get(), proposal->initiator().get(), currentUser().get()) : QString());
    // Without a proposal the rows are emptied, so that cards of an earlier draw do not stay on
    // view.
    if (proposal)
        _cards->setRowsOf(proposal->userOpinions().items());
    else
        _cards->setRows({});
}
