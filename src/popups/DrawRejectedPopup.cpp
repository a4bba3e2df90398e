/*
 * Tells the player who turned the draw down. The text comes from scanning the seats' answers in
 * the game's drawProposal, and it is rebuilt by refresh when that property changes. The OK button
 * and the default close function share one handler, so both ways out clear the other draw dialogs
 * too.
 */
#include "popups/DrawRejectedPopup.h"

#include "MainView.h"
#include "data/DrawOpinion.h"
#include "data/Game.h"
#include "popups/GameDialogParts.h"
#include "popups/PopupContent.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace GameDialogParts;

DrawRejectedPopup::DrawRejectedPopup(QWidget* parent) : GamePopup(parent)
{
    setObjectName(QStringLiteral("drawRejectedPopup"));
    setTitle(QStringLiteral("Draw"));
    setShowCloseButton(true);
    setDefaultCloseFunction([this] { okButton_clickHandler(); });
    _textField = GameDialogParts::textField(contentGroup());
    contentLayout()->addWidget(_textField);
    contentLayout()->addWidget(divider(contentGroup()));
    _ok = button(QStringLiteral("OK"), QStringLiteral("okButton"), contentGroup());
    PopupContent::buttonRow(this, {_ok});
    connect(_ok, &QAbstractButton::clicked, this, [this] { okButton_clickHandler(); });
}

void DrawRejectedPopup::okButton_clickHandler()
{
    // Closing comes first and does not depend on the main view, so this dialog goes even when
    // there is no MainView instance.
    close();
    if (MainView* view = MainView::instance())
        view->hideAllDrawScreens();
}

// The scan stops at the first refusal: with the answers accepted, rejected, rejected, only the
// second seat is named. Null rows are skipped.
QString DrawRejectedPopup::getTextFlow(const Game* game, const ObservableList<DrawProposalUserDataPtr>& userOpinions,
                                       const User* current)
{
    for (const auto& row : userOpinions) {
        if (!row || row->opinion() != DrawOpinion::REJECTED)
            continue;
        const User* refusing = row->player().get();
        // The null check matters: if the refusing player and the current user were both null, the
        // comparison alone would claim "You rejected the draw proposal."
        if (refusing && refusing == current)
            return paragraph(run(QStringLiteral("You rejected the draw proposal.")));
        return paragraph(run(QStringLiteral("Player ")) + nameSpan(shownName(game, refusing))
                         + run(QStringLiteral(" rejected the draw proposal.")));
    }
    return QString();
}

void DrawRejectedPopup::gameDataChanged()
{
    if (const auto& game = gameData())
        keep(ScopedListener(
            *game, game->onPropertyChange(QStringLiteral("drawProposal"), [this](PropertyChangeEvent&) { refresh(); })));
}

void DrawRejectedPopup::refresh()
{
    const auto& game = gameData();
    const auto& proposal = game ? game->drawProposal() : nullptr;
    setMarkup(_textField, proposal ? getTextFlow(game.get(), proposal->userOpinions(), currentUser().get()) : QString());
}
