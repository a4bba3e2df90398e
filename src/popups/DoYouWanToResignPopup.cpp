/*
 * Asks whether to resign and, on yes, leaves the game the popup is bound to. The text, divider and
 * buttons come from GameDialogParts, while PopupContent lays out the button row.
 */
#include "popups/DoYouWanToResignPopup.h"

#include "controllers/GamesController.h"
#include "data/Globals.h"
#include "popups/GameDialogParts.h"
#include "popups/PopupContent.h"

#include <QVBoxLayout>

DoYouWanToResignPopup::DoYouWanToResignPopup(QWidget* parent) : GamePopup(parent)
{
    setObjectName(QStringLiteral("doYouWanToResignPopup"));
    setTitle(QStringLiteral("Resign"));
    setShowCloseButton(true);
    auto* text = GameDialogParts::textField(contentGroup());
    GameDialogParts::setMarkup(
        text, GameDialogParts::paragraph(GameDialogParts::run(QStringLiteral("Do you really want to resign this game?"))));
    contentLayout()->addWidget(text);
    contentLayout()->addWidget(GameDialogParts::divider(contentGroup()));
    _yes = GameDialogParts::button(QStringLiteral("Yes"), QStringLiteral("yesButton"), contentGroup());
    _no = GameDialogParts::button(QStringLiteral("No"), QStringLiteral("noButton"), contentGroup());
    PopupContent::buttonRow(this, {_yes, _no});
    connect(_yes, &QAbstractButton::clicked, this, [this] {
        // Fetched at the click, so the answer applies to the game bound at that moment.
        const auto game = gameData();
        const auto games = Globals::gamesController();
        // The game may have ended while the question was open, so isPlaying is asked now. If it
        // says no, yes just closes the popup.
        if (games && isPlaying(game.get()))
            games->leaveGame(game);
        close();
    });
    connect(_no, &QAbstractButton::clicked, this, [this] { close(); });
}
