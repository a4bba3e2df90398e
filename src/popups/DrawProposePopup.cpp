/*
 * Builds the yes/no question for offering a draw and wires up its two answers. Yes hands the game
 * to the games controller, but only while a controller exists and isPlaying accepts the game. It
 * leaves the dialog open in either case, whereas no does nothing but close it.
 */
#include "popups/DrawProposePopup.h"

#include "controllers/GamesController.h"
#include "data/Globals.h"
#include "popups/GameDialogParts.h"
#include "popups/PopupContent.h"

#include <QVBoxLayout>

DrawProposePopup::DrawProposePopup(QWidget* parent) : GamePopup(parent)
{
    setObjectName(QStringLiteral("drawProposePopup"));
    setTitle(QStringLiteral("Draw"));
    setShowCloseButton(true);
    auto* text = GameDialogParts::textField(contentGroup());
    GameDialogParts::setMarkup(text, GameDialogParts::paragraph(GameDialogParts::run(
                                         QStringLiteral("Do you want to propose a draw to the other players?"))));
    contentLayout()->addWidget(text);
    contentLayout()->addWidget(GameDialogParts::divider(contentGroup()));
    _yes = GameDialogParts::button(QStringLiteral("Yes"), QStringLiteral("yesButton"), contentGroup());
    _no = GameDialogParts::button(QStringLiteral("No"), QStringLiteral("noButton"), contentGroup());
    PopupContent::buttonRow(this, {_yes, _no});
    connect(_yes, &QAbstractButton::clicked, this, [this] {
        // The controller is looked up at each click and not kept from construction, so the dialog
        // can be built before one exists.
        const auto games = Globals::gamesController();
        if (games && isPlaying(gameData().get()))
            games->proposeDraw(gameData());
    });
    connect(_no, &QAbstractButton::clicked, this, [this] { close(); });
}
