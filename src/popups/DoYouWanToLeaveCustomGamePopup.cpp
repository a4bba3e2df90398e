/*
 * Asks a yes or no question and, on yes, has the games controller leave the game held in gameData.
 * That field is public and has no setter, so the opener fills it in directly.
 */
#include "popups/DoYouWanToLeaveCustomGamePopup.h"

#include "controllers/GamesController.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "popups/CustomGamePopupLook.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DoYouWanToLeaveCustomGamePopup::DoYouWanToLeaveCustomGamePopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("doYouWanToLeaveCustomGamePopup"));
    setTitle(QStringLiteral("Leave"));
    contentLayout()->addWidget(
        CustomGamePopupLook::message(QStringLiteral("Do you want to leave this game?"), contentGroup()));
    auto [yes, no] = CustomGamePopupLook::yesNo(contentGroup(), contentLayout(), QStringLiteral("YES"),
                                                QStringLiteral("NO"));
    _yesButton = yes;
    _noButton = no;
    connect(_yesButton, &QPushButton::clicked, this, [this] {
        // gameData is read at the click, not at construction, so it must be set before the player
        // answers. If it is null, yes only closes the dialog.
        if (const auto games = Globals::gamesController(); games && gameData)
            games->leaveCustomGame(gameData);
        close();
    });
    connect(_noButton, &QPushButton::clicked, this, [this] { close(); });
}

DoYouWanToLeaveCustomGamePopup::~DoYouWanToLeaveCustomGamePopup() = default;
