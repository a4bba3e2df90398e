// The account dialogs: log-in, refused log-in, a form warning, the profile, the conflict, an error.
#include "ShotContext.h"

#include "controllers/UsersController.h"
#include "data/UserLogInType.h"
#include "popups/EditProfilePopup.h"
#include "popups/LoginPopup.h"
#include "popups/PopupManager.h"
#include "popups/RegisterPopup.h"
#include "popups/PopupContent.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The order matters: the login packet can be answered only once the client runs, and the preloader
// leaves its waiting phase only after that answer. The && chain stops at the first step that
// fails.
bool asGuest(ShotContext& c)
{
    return c.start(true) && c.logInAsGuest() && c.waitPreloaderEnded();
}

// The header's log-in button, then a name and a password typed into the form.
LoginPopup* typedLogin(ShotContext& c)
{
    if (!asGuest(c))
        return nullptr;
    // The cast gives null both for a missing part and for one that is not a button, so one check
    // covers both cases.
    auto* header = qobject_cast<QAbstractButton*>(c.view()->part(QStringLiteral("loginButton")));
    if (!header)
        return nullptr;
    // The click is handled synchronously, and ending the tweens brings the opening animation to
    // its end before the form is looked up and typed into.
    QTest::mouseClick(header, Qt::LeftButton);
    c.finishTweens();
    auto* login = c.view()->popupManager()->find<LoginPopup>(QStringLiteral("loginPopup"));
    if (!login)
        return nullptr;
    QTest::keyClicks(login->loginUsernameInput(), QStringLiteral("ann"));
    QTest::keyClicks(login->loginPasswordInput(), QStringLiteral("s3cret"));
    return login;
}

// Waits for the named popup, then brings it to rest for the picture. It is looked up again after
// settle(), because deferred deletions may have removed it meanwhile; a popup that exists but is
// not shown counts as a failure. On a timeout, found is false and the second lookup is skipped.
bool showsDialog(ShotContext& c, const QString& name)
{
    const bool found = c.spinUntil([&] { return c.view()->popupManager()->find(name) != nullptr; });
    c.finishTweens();
    c.settle();
    return found && c.view()->popupManager()->isShown(c.view()->popupManager()->find(name));
}

// Constructing this constant is what adds the state to the map; nothing needs to refer to it
// afterwards. The form is only filled in, not submitted, so no server answer is involved.
const ShotRegistration login(QStringLiteral("login"), QStringLiteral("the log-in form with a name typed"),
                             [](ShotContext& c) {
                                 LoginPopup* p = typedLogin(c);
                                 c.settle();
                                 return p != nullptr;
                             });

// Submits the typed form and has the server refuse it. The guest login has already been answered
// by then, so the packet awaited here is the one sent by the click.
const ShotRegistration refused(QStringLiteral("login-refused"),
                               QStringLiteral("the server refused the log-in: the incorrect log-in notice"),
                               [](ShotContext& c) {
                                   LoginPopup* p = typedLogin(c);
                                   if (!p)
                                       return false;
                                   QTest::mouseClick(p->loginButton(), Qt::LeftButton);
                                   // The refusal is sent only after the request has arrived, so
                                   // the client gets it as the answer to a login it has under way.
                                   if (!c.server()->waitForPacket(QStringLiteral("LoginUserPass")))
                                       return false;
                                   c.server()->sendNumbered(QStringLiteral("LoggedInFailed"));
                                   return showsDialog(c, QStringLiteral("incorrectLoginPopup"));
                               });

// Goes from the log-in form to the registration form through its label, fills in every field and
// submits. The script sends no server message after the click, so the warning has to come from the
// client's own handling of the form.
const ShotRegistration registerWarning(QStringLiteral("register-warning"),
                                       QStringLiteral("a form warning over the registration form"), [](ShotContext& c) {
                                           LoginPopup* p = typedLogin(c);
                                           if (!p)
                                               return false;
                                           QTest::mouseClick(p->registerLabel(), Qt::LeftButton);
                                           // As with the log-in form, the change of popup is
                                           // brought to its end before the new form is looked up
                                           // and filled.
                                           c.finishTweens();
                                           auto* form = c.view()->popupManager()->find<RegisterPopup>(
                                               QStringLiteral("registerPopup"));
                                           if (!form)
                                               return false;
                                           QTest::keyClicks(form->registerMailInput(), QStringLiteral("ann@Example.com"));
                                           QTest::keyClicks(form->registerPasswordInput(), QStringLiteral("secret"));
                                           QTest::keyClicks(form->registerPassword2Input(), QStringLiteral("secret"));
                                           QTest::keyClicks(form->registerNicknameInput(), QStringLiteral("ann"));
                                           QTest::mouseClick(form->registerButton(), Qt::LeftButton);
                                           return showsDialog(c, QStringLiteral("warningPopup"));
                                       });

// Answers the client's automatic anonymous login with a registered user instead of a guest.
// logInAsGuest() cannot serve here, as it sends loggedType 0 and neither mail nor full name, which
// this user record carries.
const ShotRegistration
    profile(QStringLiteral("profile"), QStringLiteral("a registered player's profile form"), [](ShotContext& c) {
        if (!c.start(true) || !c.server()->waitForPacket(QStringLiteral("LoginAnonymous")))
            return false;
        const QString user = QStringLiteral("<users><user id=\"u-5\" nickname=\"Ann\" loggedType=\"1\" "
                                            "email=\"ann@example.com\" fullname=\"Ann Archer\"/></users>");
        c.server()->sendNumbered(QStringLiteral("LoggedIn"), {user});
        if (!c.waitPreloaderEnded())
            return false;
        // Opened directly on the view rather than by a click, and only after the preloader has
        // ended, so that it does not cover the form.
        c.view()->showEditProfileScreen();
        return showsDialog(c, QStringLiteral("editProfilePopup"));
    });

// Takes the same path as the refused log-in up to the request; only the server's answer differs,
// and with it the popup waited for.
const ShotRegistration conflict(QStringLiteral("conflict"),
                                QStringLiteral("the same user logged in elsewhere: kick or leave"), [](ShotContext& c) {
                                    LoginPopup* p = typedLogin(c);
                                    if (!p)
                                        return false;
                                    QTest::mouseClick(p->loginButton(), Qt::LeftButton);
                                    if (!c.server()->waitForPacket(QStringLiteral("LoginUserPass")))
                                        return false;
                                    c.server()->sendNumbered(QStringLiteral("LoggedInConflict"), {QStringLiteral("c-9")});
                                    return showsDialog(c, QStringLiteral("loginConflictPopup"));
                                });

// The message arrives unasked, after the guest is in and the preloader is gone, so it needs no
// packet to wait for. Its text holds angle brackets, which a label reading it as rich text would
// take for a tag and leave out; the picture shows how they come through.
const ShotRegistration error(QStringLiteral("error"), QStringLiteral("an error the server reported"), [](ShotContext& c) {
    if (!asGuest(c))
        return false;
    c.server()->sendNumbered(QStringLiteral("Error"), {QStringLiteral("E7"), QStringLiteral("1"),
                                                       QStringLiteral("The game could not be created: "
                                                                      "<the server is full>.")});
    return showsDialog(c, QStringLiteral("errorPopup"));
});

} // namespace
