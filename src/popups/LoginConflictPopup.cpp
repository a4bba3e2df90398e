/*
 * Asks the player what to do about a second login of the same user and passes the answer to the
 * users controller. Neither button closes the dialog or keeps any state here.
 */
#include "popups/LoginConflictPopup.h"

#include "controllers/UsersController.h"
#include "data/Globals.h"
#include "popups/PopupContent.h"

LoginConflictPopup::LoginConflictPopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("loginConflictPopup"));
    setTitle(QStringLiteral("Login Conflict"));
    // Without a close button the title bar offers no way round the choice between the two answers.
    setShowCloseButton(false);
    PopupContent::bodyText(this, QStringLiteral("You are already logged in from another place. Kick ends the other "
                                                "session and logs you in here; leave logs you in here and keeps "
                                                "the other session."));
    PopupContent::separator(this);
    _kickButton = PopupContent::button(this, QStringLiteral("kickButton"), QStringLiteral("Kick"), true);
    _leaveButton = PopupContent::button(this, QStringLiteral("leaveButton"), QStringLiteral("Leave"));
    PopupContent::buttonRow(this, {_kickButton, _leaveButton});
    setFocusProxy(_kickButton);
    // The controller is looked up at the click, not when the dialog is built; if there is none,
    // the click does nothing.
    connect(_kickButton, &QPushButton::clicked, this, [] {
        if (auto users = Globals::usersController())
            users->kickConflictedUser();
    });
    connect(_leaveButton, &QPushButton::clicked, this, [] {
        if (auto users = Globals::usersController())
            users->leaveConflictedUser();
    });
}
