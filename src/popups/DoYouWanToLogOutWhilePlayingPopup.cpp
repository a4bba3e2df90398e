/*
 * Warns that the running game goes on without the player, then asks whether to log out. Yes calls
 * the users controller and closes; it does not check here whether a game is running.
 */
#include "popups/DoYouWanToLogOutWhilePlayingPopup.h"

#include "controllers/UsersController.h"
#include "data/Globals.h"
#include "popups/PopupContent.h"

DoYouWanToLogOutWhilePlayingPopup::DoYouWanToLogOutWhilePlayingPopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("doYouWanToLogOutWhilePlayingPopup"));
    setTitle(QStringLiteral("Log out"));
    PopupContent::bodyText(
        this,
        QStringLiteral("You are playing a game. If you log out now, the game goes on without you. Do you want to log out?"));
    PopupContent::separator(this);
    _yesButton = PopupContent::button(this, QStringLiteral("yesButton"), QStringLiteral("Yes"), true);
    _noButton = PopupContent::button(this, QStringLiteral("noButton"), QStringLiteral("No"));
    PopupContent::buttonRow(this, {_yesButton, _noButton});
    // Focus given to the popup goes to No, so a key press meant for the focused button does not
    // log the player out.
    setFocusProxy(_noButton);
    connect(_yesButton, &QPushButton::clicked, this, [this] {
        if (auto users = Globals::usersController())
            users->logOut();
        close();
    });
    connect(_noButton, &QPushButton::clicked, this, [this] { close(); });
}
