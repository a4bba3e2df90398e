/*
 * Asks the player to answer another player's draw proposal and passes the answer to the games
 * controller. The question is built from the game's drawProposal, and refresh rebuilds it when
 * that property changes on the game now held. Both buttons read the game at the moment of the
 * click, so the answer concerns the game the dialog holds then.
 */
#include "popups/DrawProposedDoYouAcceptPopup.h"

#include "controllers/GamesController.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "popups/GameDialogParts.h"
#include "popups/PopupContent.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace GameDialogParts;

DrawProposedDoYouAcceptPopup::DrawProposedDoYouAcceptPopup(QWidget* parent) : GamePopup(parent)
{
    setObjectName(QStringLiteral("drawProposedDoYouAcceptPopup"));
    setTitle(QStringLiteral("Draw"));
    setShowCloseButton(false);
    _textField = GameDialogParts::textField(contentGroup());
    contentLayout()->addWidget(_textField);
    contentLayout()->addWidget(divider(contentGroup()));
    _yes = button(QStringLiteral("Yes"), QStringLiteral("yesButton"), contentGroup());
    _no = button(QStringLiteral("No"), QStringLiteral("noButton"), contentGroup());
    PopupContent::buttonRow(this, {_yes, _no});
    connect(_yes, &QAbstractButton::clicked, this, [this] {
        const auto games = Globals::gamesController();
        if (games && isPlaying(gameData().get()))
            games->acceptDraw(gameData());
        // Stands outside the condition: the dialog closes even when there is no controller or
        // isPlaying turns the game down, and then no answer is sent.
        close();
    });
    connect(_no, &QAbstractButton::clicked, this, [this] {
        const auto games = Globals::gamesController();
        if (games && isPlaying(gameData().get()))
            games->rejectDraw(gameData());
        close();
    });
}

// For an initiator shown as "Ann" this gives two paragraphs, "Player Ann proposed draw." and "Do
// you accept?". There is no current user to compare with, so the initiator is named in the third
// person; a null one gives an empty text.
QString DrawProposedDoYouAcceptPopup::getTextFlow(const Game* game, const User* initiator)
{
    if (!initiator)
        return QString();
    return paragraph(run(QStringLiteral("Player ")) + nameSpan(shownName(game, initiator))
                     + run(QStringLiteral(" proposed draw.")))
           + paragraph(run(QStringLiteral("Do you accept?")));
}

void DrawProposedDoYouAcceptPopup::gameDataChanged()
{
    if (const auto& game = gameData())
        keep(ScopedListener(
            *game, game->onPropertyChange(QStringLiteral("drawProposal"), [this](PropertyChangeEvent&) { refresh(); })));
}

// A missing game or proposal blanks the text, so the name from an earlier proposal does not
// linger.
void DrawProposedDoYouAcceptPopup::refresh()
{
    const auto& game = gameData();
    const auto& proposal = game ? game->drawProposal() : nullptr;
    setMarkup(_textField, proposal ? getTextFlow(game.get(), proposal->initiator().get()) : QString());
}
