// The account dialogs on the real main view and controllers, over the synchronous fake link.
#include "ui/ClientHarness.h"
#include "ui/MainViewHarness.h"

#include "popups/AnonymousRunningGamesLoginPopup.h"
#include "popups/DoYouWanToLogOutPopup.h"
#include "popups/DoYouWanToLogOutWhilePlayingPopup.h"
#include "popups/EditProfilePopup.h"
#include "popups/EnterOldPasswordOnEditProfile.h"
#include "popups/ErrorPopup.h"
#include "popups/ForgottenPasswordConfirmationPopup.h"
#include "popups/ForgottenPasswordPopup.h"
#include "popups/IncorrectLoginPopup.h"
#include "popups/LoginConflictPopup.h"
#include "popups/LoginConflictYouKickedYourselfPopup.h"
#include "popups/LoginConflictYouWereKickedPopup.h"
#include "popups/LoginPopup.h"
#include "popups/PopupContent.h"
#include "popups/PopupManager.h"
#include "popups/RegisterPopup.h"
#include "popups/WarningPopup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace ui_test;
using controller_test::userRecord;

namespace {

// Dialogs are looked up by their registered name, and the lookup gives null once a dialog is gone.
// The tests keep three states apart: registered means the object is still managed, on the stack
// means it is open, and shown means it is not covered by a dialog above it.
struct AccountDialogs : MainViewFixture
{
    PopupManager* pm() const { return view->popupManager(); }
    // Objects released with deleteLater() live until their deferred delete event is handled.
    // Sending those events here makes the deletion happen at a known point, before a test checks
    // that a dialog is really gone.
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    template <class T = Popup> T* popup(const char* name) const { return pm()->find<T>(QString::fromLatin1(name)); }
    // Listed from bottom to top, so the dialog opened last comes last.
    QStringList stackNames() const
    {
        QStringList out;
        for (Popup* p : pm()->popupStack())
            out << pm()->properties(p)->popupName;
        return out;
    }
    // A click on a disabled widget would be dropped silently, so that case is made a failure. The
    // assertions return from this helper only; the calling test carries on after a failed click.
    static void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isEnabled());
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Goes through key events as a user would, unlike fill(), which sets the texts directly.
    // Clearing first lets a test type into a form that has kept its earlier text.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // A running quick game for the local player "me".
    void startGame()
    {
        link.receive("QuickPlayStarted", {"g1", "me", "b", "c", "600000", "false"});
        ASSERT_TRUE(view->hasRunningGames());
    }
    struct RegistrationInput
    {
        QString mail, password, password2, nickname, fullName;
        bool terms;
    };
    void fill(RegisterPopup* form, const RegistrationInput& in)
    {
        form->registerMailInput()->setText(in.mail);
        form->registerPasswordInput()->setText(in.password);
        form->registerPassword2Input()->setText(in.password2);
        // In profile mode the nickname field is disabled and keeps the user's own name, so the
        // nickname given in the input is ignored there and callers can pass an empty one.
        if (form->registerNicknameInput()->isEnabled())
            form->registerNicknameInput()->setText(in.nickname);
        form->registerFullNameInput()->setText(in.fullName);
        form->termsCheckBox()->setChecked(in.terms);
    }
    WarningPopup* warning() const { return popup<WarningPopup>("warningPopup"); }
};

} // namespace

// --- the log-in road and the stacking of the log-in group

TEST_F(AccountDialogs, RegistrationFromTheLoginFormCoversItAndClosingBringsItBack)
{
    logInAsGuest();
    // The cast is also a check: with a running game this call returns a different dialog, and the
    // result would be null.
    auto* login = qobject_cast<LoginPopup*>(view->showLoginScreen());
    ASSERT_NE(login, nullptr);
    finishTweens();
    QTest::mouseClick(login->registerLabel(), Qt::LeftButton);
    auto* reg = popup<RegisterPopup>("registerPopup");
    ASSERT_NE(reg, nullptr);
    finishTweens();
    EXPECT_FALSE(pm()->isShown(login)) << "neither stacks: the login form is covered";
    EXPECT_EQ(stackNames(), (QStringList{"loginPopup", "registerPopup"}));

    QTest::mouseClick(reg->closeButton(), Qt::LeftButton);
    // The form counts as shown as soon as the one above starts to close, before any transition has
    // finished. That is why the running tween can still be observed on the next line.
    EXPECT_TRUE(pm()->isShown(login));
    EXPECT_GT(Tweens::runningCountOf(login), 0) << "it comes back with its show transition";
    finishTweens();
    EXPECT_EQ(stackNames(), QStringList{"loginPopup"});
    EXPECT_TRUE(pm()->isRegistered(reg)) << "closed, not destroyed";
}

TEST_F(AccountDialogs, LoginScreenWithAndWithoutARunningGame)
{
    logInAsGuest("me");
    // Opened first as a probe: it has to survive the running-game branch below and disappear in
    // the branch that opens the log-in form.
    view->showDoYouWanToLogOutScreen();
    finishTweens();
    startGame();
    Popup* running = view->showLoginScreen();
    finishTweens();
    EXPECT_EQ(running, popup("anonymousRunningGamesLoginPopup"));
    EXPECT_EQ(popup("loginPopup"), nullptr) << "never the log-in form while a game runs";
    EXPECT_NE(popup("doYouWanToLogOutPopup"), nullptr) << "other log-in group dialogs are left alone";
    auto* notice = qobject_cast<AnonymousRunningGamesLoginPopup*>(running);
    click(notice->closeButton());
    finishTweens();
    EXPECT_TRUE(notice->isHidden());

    // Ending the games is enough to switch the branch, since the main view then reports no running
    // games. The next call therefore opens the log-in form.
    for (const GamePtr& g : games->getRunningGames())
        g->setState(GameState::ENDED);
    ASSERT_FALSE(view->hasRunningGames());
    Popup* login = view->showLoginScreen();
    finishTweens();
    EXPECT_EQ(login, popup("loginPopup"));
    EXPECT_EQ(pm()->registeredNames(), QStringList{"loginPopup"}) << "every other log-in group dialog goes";
}

TEST_F(AccountDialogs, IncorrectLoginBackAndCloseLeadToTheSameLoginForm)
{
    logInAsGuest();
    // Both passes share one fixture and one log-in form, so the sent commands add up: one after
    // the first pass, two after the second.
    for (bool byCloseButton : {false, true}) {
        SCOPED_TRACE(byCloseButton ? "close button" : "back button");
        auto* login = qobject_cast<LoginPopup*>(view->showLoginScreen());
        finishTweens();
        type(login->loginUsernameInput(), "alice");
        type(login->loginPasswordInput(), "secret1");
        click(login->loginButton());
        EXPECT_EQ(link.sentNamed("LoginUserPass").size(), byCloseButton ? 2 : 1);
        link.receive("LoggedInFailed");
        auto* incorrect = popup<IncorrectLoginPopup>("incorrectLoginPopup");
        ASSERT_NE(incorrect, nullptr);
        finishTweens();
        EXPECT_FALSE(pm()->isShown(login));
        // The two buttons have different static types, and the cast gives the conditional
        // expression a common one.
        click(byCloseButton ? static_cast<QWidget*>(incorrect->closeButton()) : incorrect->backButton());
        finishTweens();
        EXPECT_EQ(popup("loginPopup"), login);
        EXPECT_TRUE(pm()->isShown(login));
        EXPECT_EQ(login->loginUsernameInput()->text(), "alice");
        EXPECT_EQ(login->loginPasswordInput()->text(), "secret1");
        EXPECT_EQ(login->loginPasswordInput()->echoMode(), QLineEdit::Password);
        // The failure notice is no longer registered after either button, unlike the registration
        // form, which stays registered when closed.
        EXPECT_EQ(pm()->registeredNames(), QStringList{"loginPopup"});
    }
}

TEST_F(AccountDialogs, ForgottenPasswordSendsNothingAndStartsTheLoginAnew)
{
    logInAsGuest();
    auto* login = qobject_cast<LoginPopup*>(view->showLoginScreen());
    finishTweens();
    type(login->loginUsernameInput(), "bob");
    // Counts every command and not one by name, so anything sent along this road would show up.
    const int sentBefore = int(link.sent().size());
    QTest::mouseClick(login->forgottenPasswordLabel(), Qt::LeftButton);
    // The name is a lookup key and has to match the registered spelling letter for letter, here
    // and for the confirmation below.
    auto* forgotten = popup<ForgottenPasswordPopup>("forgottenPasswordfPopup");
    ASSERT_NE(forgotten, nullptr);
    finishTweens();
    type(forgotten->registerMailInput(), "bob@example.com");
    click(forgotten->submitButton());
    auto* confirmation = popup<ForgottenPasswordConfirmationPopup>("forgottenPasswordfConfirmationPopup");
    ASSERT_NE(confirmation, nullptr);
    finishTweens();
    EXPECT_EQ(int(link.sent().size()), sentBefore) << "no command leaves the proxy";
    const QStringList texts = visibleTexts(confirmation);
    EXPECT_FALSE(texts.join(' ').contains("sent you", Qt::CaseInsensitive));
    EXPECT_TRUE(texts.join(' ').contains("no e-mail has been sent"));

    // A guarded pointer turns null when the form is deleted. Comparing raw addresses would prove
    // nothing, because the new form may be allocated where the old one was.
    QPointer<LoginPopup> oldLogin(login);
    click(confirmation->loginButton());
    finishTweens();
    flushDeletes();
    EXPECT_FALSE(oldLogin);
    auto* fresh = popup<LoginPopup>("loginPopup");
    ASSERT_NE(fresh, nullptr);
    // The empty field shows that this is a new form, whereas the way back from a failed log-in
    // keeps the typed texts.
    EXPECT_TRUE(fresh->loginUsernameInput()->text().isEmpty());
    EXPECT_EQ(pm()->registeredNames(), QStringList{"loginPopup"});
    EXPECT_EQ(int(link.sent().size()), sentBefore);
}

TEST_F(AccountDialogs, ForgottenPasswordCancelShowsTheFormBelow)
{
    logInAsGuest();
    Popup* login = view->showLoginScreen();
    finishTweens();
    auto* forgotten = view->showForgottenPasswordScreen();
    finishTweens();
    click(forgotten->cancelButton());
    finishTweens();
    EXPECT_TRUE(pm()->isShown(login));
    EXPECT_EQ(pm()->top(), login);
}

TEST_F(AccountDialogs, LinkColourReturnsToTheDialogsOwnColour)
{
    logInAsGuest();
    auto* login = qobject_cast<LoginPopup*>(view->showLoginScreen());
    finishTweens();
    // This local name hides the fixture's fake connection for the rest of the test.
    LinkLabel* link = login->registerLabel();
    const QColor own = link->palette().color(QPalette::WindowText);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(link, &enter);
    // The colour may come from a style sheet, which is applied when the widget is polished, so
    // polishing is forced before the palette is read.
    link->ensurePolished();
    EXPECT_EQ(link->palette().color(QPalette::WindowText), LinkLabel::hoverColor());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    link->ensurePolished();
    EXPECT_EQ(link->palette().color(QPalette::WindowText), own);
}

// --- registration and profile

TEST_F(AccountDialogs, RegistrationChecksInOrder)
{
    logInAsGuest();
    struct Row
    {
        const char* what;
        RegistrationInput in;
        const char* code; // "" when every check passes
    };
    // Six characters are the shortest password accepted: "12345" gives 112, while "123456" gets
    // past the length check and fails on the empty repeat with 113.
    const QString ok = "secret";
    const Row rows[] = {
        {"everything empty", {"", "", "", "", "", false}, "101"},
        {"no at sign", {"alice.example.com", ok, ok, "al", "", true}, "102"},
        {"domain with a capital", {"alice@Example.com", ok, ok, "al", "", true}, "102"},
        {"all capitals", {"ALICE@EXAMPLE.COM", ok, ok, "al", "", true}, "102"},
        {"capital then lower-case local part", {"Alice@example.com", ok, ok, "al", "", true}, ""},
        {"one capital as local part", {"A@example.com", ok, ok, "al", "", true}, "102"},
        {"domain without a dot", {"alice@examplecom", ok, ok, "al", "", true}, ""},
        {"domain of two letters", {"a@bc", ok, ok, "al", "", true}, "102"},
        {"domain of three letters", {"a@bcd", ok, ok, "al", "", true}, ""},
        {"password empty", {"a@b.cd", "", "", "", "", false}, "111"},
        {"password of 5", {"a@b.cd", "12345", "", "", "", false}, "112"},
        {"password of 6, repeat empty", {"a@b.cd", "123456", "", "", "", false}, "113"},
        {"passwords differ", {"a@b.cd", "123456", "123457", "", "", false}, "114"},
        {"nickname empty", {"a@b.cd", ok, ok, "", "", false}, "121"},
        {"terms not ticked", {"a@b.cd", ok, ok, "al", "", false}, "141"},
        {"leading space kept, still contains an address", {" a@b.cd", ok, ok, "al", "", true}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto* form = view->showRegisterScreen();
        finishTweens();
        fill(form, row.in);
        const auto problem = form->checkRegistration();
        EXPECT_EQ(problem ? problem->code : QString(), QString::fromLatin1(row.code));
        // Only failing rows press the button. A passing row would send a request and leave the
        // form waiting with its button disabled, which would break the rows after it.
        if (*row.code) {
            const int before = int(link.sentNamed("UserRegister").size());
            click(form->registerButton());
            ASSERT_NE(warning(), nullptr);
            EXPECT_EQ(warning()->errorId(), row.code);
            // The form's own check and the warning dialog must agree, so the text is compared with
            // the problem returned above instead of a second copy of the wording.
            EXPECT_EQ(warning()->bodyText()->text(), problem->text);
            EXPECT_EQ(int(link.sentNamed("UserRegister").size()), before);
            finishTweens();
            EXPECT_TRUE(pm()->isShown(form)) << "the warning stacks over the form";
            click(warning()->okButton());
            finishTweens();
            EXPECT_EQ(pm()->top(), form);
        }
    }
    EXPECT_EQ(RegisterPopup::TERMS_NOT_AGREED.text, "You mus agree with Vantrel terms.");
}

TEST_F(AccountDialogs, RegistrationSendsTheTextsAsTypedAndHandlesOneReply)
{
    logInAsGuest();
    view->showLoginScreen();
    auto* form = view->showRegisterScreen();
    finishTweens();
    fill(form, {"Al@ice.example", "secret", "secret", "alice", "Alice A", true});
    click(form->registerButton());
    // The command carries mail, password, full name and nickname, an order that differs from
    // RegistrationInput. The capital in the mail arrives unchanged.
    EXPECT_EQ(link.sentNamed("UserRegister"), QStringList{"UserRegister(Al@ice.example,secret,Alice A,alice)"});
    EXPECT_TRUE(form->isWaitingForReply());
    EXPECT_FALSE(form->registerButton()->isEnabled()) << "no second request while one is pending";

    struct Reply
    {
        const char* id;
        const char* description;
        bool closes;
    };
    // Only the id "0" means success. An empty id is handled as a failure just like "7", even with
    // no description to show.
    const Reply replies[] = {{"7", "Nickname <b>taken</b>", false}, {"", "", false}, {"0", "", true}};
    for (const Reply& r : replies) {
        SCOPED_TRACE(r.id);
        // The request sent above is still pending in the first round, so only the two later rounds
        // press the button. That makes the three requests counted at the end.
        if (!form->isWaitingForReply())
            click(form->registerButton());
        link.receive("UserRegistered", {r.id, r.description});
        EXPECT_FALSE(form->isWaitingForReply());
        EXPECT_TRUE(form->registerButton()->isEnabled());
        if (r.closes) {
            EXPECT_NE(pm()->top(), form);
            EXPECT_FALSE(stackNames().contains("registerPopup"));
        } else {
            ASSERT_NE(warning(), nullptr);
            EXPECT_EQ(pm()->top(), warning());
            EXPECT_EQ(warning()->errorId(), r.id);
            EXPECT_EQ(warning()->bodyText()->text(), r.description) << "the server's text, unchanged";
            // Plain text keeps markup in a server message from being interpreted, so the tags
            // appear as characters.
            EXPECT_EQ(warning()->bodyText()->textFormat(), Qt::PlainText);
            finishTweens();
            click(warning()->okButton());
            finishTweens();
            EXPECT_EQ(pm()->top(), form);
            EXPECT_EQ(form->registerMailInput()->text(), "Al@ice.example") << "inputs kept";
        }
        // A stray second reply is not this form's.
        const QStringList stackBefore = stackNames();
        // With no request pending, the reply must neither open a warning nor change the stack.
        // This is tried after failures and after the success that closed the form.
        link.receive("UserRegistered", {"9", "late"});
        EXPECT_EQ(stackNames(), stackBefore);
    }
    EXPECT_EQ(link.sentNamed("UserRegister").size(), 3);
}

TEST_F(AccountDialogs, ALostReplyNeverLocksTheForm)
{
    logInAsGuest();
    auto* form = view->showRegisterScreen();
    finishTweens();
    fill(form, {"a@b.cd", "secret", "secret", "al", "", true});
    click(form->registerButton());
    ASSERT_FALSE(form->registerButton()->isEnabled());
    // The connection drops with a request outstanding, so its reply can never arrive. The form has
    // to release its button on the disconnect itself.
    link.fake->closeByPeer();
    EXPECT_TRUE(form->registerButton()->isEnabled()) << "usable again on \"disconnected\"";

    // The link is brought back so that the second request goes out and disables the button again.
    // This time the connection stays up, and only closing and reopening the form can release it.
    link.fake->acceptConnection();
    click(form->registerButton());
    ASSERT_FALSE(form->registerButton()->isEnabled());
    form->close();
    finishTweens();
    view->showRegisterScreen();
    finishTweens();
    EXPECT_TRUE(form->registerButton()->isEnabled()) << "usable again when opened again";
}

TEST_F(AccountDialogs, ProfileModeAndItsChecks)
{
    link.open();
    // A full user record is needed here because the form is filled from its mail, full name and
    // nickname. The shorter records used in later tests carry only the id, nickname and log-in
    // type.
    link.receive(
        "LoggedIn",
        {controller_test::usersXml({controller_test::userXml(
            {{"id", "me"}, {"nickname", "Nick"}, {"loggedType", "1"}, {"email", "n@ick.org"}, {"fullname", "Nick N"}})})});
    auto* form = view->showEditProfileScreen();
    ASSERT_NE(form, nullptr);
    finishTweens();
    EXPECT_EQ(form->title(), "Edit Profile");
    EXPECT_EQ(form->registerNicknameInput()->text(), "Nick");
    EXPECT_EQ(form->registerMailInput()->text(), "n@ick.org");
    EXPECT_EQ(form->registerFullNameInput()->text(), "Nick N");
    EXPECT_FALSE(form->registerNicknameInput()->isEnabled());
    EXPECT_TRUE(form->termsCheckBox()->isHidden());
    EXPECT_TRUE(form->forgottenPasswordLabel()->isHidden());
    EXPECT_EQ(form->registerButton()->text(), "Edit");
    EXPECT_EQ(form->termsLabel()->text(), "Vantrel Terms");

    struct Row
    {
        const char* what;
        QString mail, password, password2;
        const char* code;
    };
    // Two empty passwords mean that the password stays as it is, and this passes. A repeat without
    // a password is still a mismatch and gives 114, not the length error. The terms are unticked
    // in every row without causing a problem, since profile mode does not check them.
    const Row rows[] = {
        {"mail empty", "", "", "", "101"},
        {"mail invalid", "nick", "", "", "102"},
        {"no password change", "n@ick.org", "", "", ""},
        {"password of 5", "n@ick.org", "12345", "12345", "112"},
        {"repeat empty", "n@ick.org", "123456", "", "113"},
        {"only the repeat", "n@ick.org", "", "123456", "114"},
        {"passwords differ", "n@ick.org", "123456", "654321", "114"},
        {"new password", "n@ick.org", "123456", "123456", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fill(form, {row.mail, row.password, row.password2, "", "Nick N", false});
        const auto problem = form->checkProfile();
        EXPECT_EQ(problem ? problem->code : QString(), QString::fromLatin1(row.code));
    }
    // Disabling a field stops the user but not setText(), so the empty nickname can be forced
    // here. It is restored afterwards because the nickname is part of the command sent below.
    form->registerNicknameInput()->setText(QString());
    EXPECT_EQ(form->checkProfile()->code, "121") << "the nickname is checked though it cannot be changed";
    form->registerNicknameInput()->setText("Nick");

    // Without a new password: sent at once, both passwords empty.
    fill(form, {"n@ick.org", "", "", "", "Nick N", false});
    click(form->registerButton());
    EXPECT_EQ(popup("enterOldPasswordOnEditProfile"), nullptr);
    // A profile edit uses the same command name as a registration but has five values: mail, new
    // password, old password, full name and nickname. The two empty places are the passwords.
    EXPECT_EQ(link.sentNamed("UserRegister"), QStringList{"UserRegister(n@ick.org,,,Nick N,Nick)"});
    // The answer to a profile edit has a name of its own, although the request shares its name
    // with registration.
    link.receive("UserProfileEdited", {"0", ""});
    finishTweens();
    EXPECT_TRUE(form->isHidden()) << "\"0\" closes the form";
}

TEST_F(AccountDialogs, OldPasswordStepStacksAndIsEmptiedAtEachOpening)
{
    link.open();
    link.receive("LoggedIn", {userRecord("me", "Nick", 1)});
    auto* form = view->showEditProfileScreen();
    finishTweens();
    fill(form, {"n@ick.org", "newpass", "newpass", "", "", false});
    click(form->registerButton());
    auto* ask = popup<EnterOldPasswordOnEditProfile>("enterOldPasswordOnEditProfile");
    ASSERT_NE(ask, nullptr);
    finishTweens();
    EXPECT_TRUE(pm()->isShown(form)) << "it stacks over the profile form";
    EXPECT_EQ(ask->passwordInput()->echoMode(), QLineEdit::Password);

    type(ask->passwordInput(), "oldpass");
    click(ask->cancelButton());
    finishTweens();
    EXPECT_TRUE(link.sentNamed("UserRegister").isEmpty()) << "cancel sends nothing";
    EXPECT_EQ(pm()->top(), form);
    // A form that had been covered would come back with a show transition. No running tween means
    // it stayed visible under the question the whole time.
    EXPECT_EQ(Tweens::runningCountOf(form), 0) << "the form stayed as it was";
    EXPECT_EQ(form->registerPasswordInput()->text(), "newpass");

    click(form->registerButton());
    finishTweens();
    // The question dialog is reused between openings, so the text typed before the cancel would
    // still be there if opening did not empty it.
    EXPECT_TRUE(ask->passwordInput()->text().isEmpty()) << "no stale old password";
    type(ask->passwordInput(), "oldpass");
    click(ask->onButton());
    EXPECT_EQ(link.sentNamed("UserRegister"), QStringList{"UserRegister(n@ick.org,newpass,oldpass,,Nick)"});
    link.receive("UserProfileEdited", {"5", "Wrong password"});
    ASSERT_NE(warning(), nullptr);
    EXPECT_EQ(warning()->bodyText()->text(), "Wrong password");
    finishTweens();
    click(warning()->okButton());
    finishTweens();

    // Empty old password: the request goes, the server decides.
    click(form->registerButton());
    finishTweens();
    click(ask->onButton());
    // The old password typed for the previous attempt must not reach this request. After "newpass"
    // come two empty values, the old password and the full name, which was left empty when the
    // form was filled.
    EXPECT_EQ(link.sentNamed("UserRegister").last(), "UserRegister(n@ick.org,newpass,,,Nick)");
}

TEST_F(AccountDialogs, ProfileOpensAgainAfterALoginDestroyedTheDialogAboveIt)
{
    link.open();
    link.receive("LoggedIn", {userRecord("me", "Nick", 1)});
    auto* form = view->showEditProfileScreen();
    finishTweens();
    view->showLoginScreen(); // covers the profile form
    finishTweens();
    ASSERT_FALSE(pm()->isShown(form));
    link.receive("LoggedIn", {userRecord("me", "Nick", 1)}); // the users controller closes the log-in group
    finishTweens();
    EXPECT_EQ(popup("loginPopup"), nullptr);
    EXPECT_TRUE(pm()->isShown(form)) << "the covered top is shown again";
    // Closing keeps the form registered, so the next call has to return the same object and show
    // it again, even though the dialog that once covered it has been destroyed.
    form->close();
    finishTweens();
    EXPECT_EQ(view->showEditProfileScreen(), form);
    finishTweens();
    EXPECT_TRUE(pm()->isShown(form));
}

// --- conflicts, forced log-outs and log-out

TEST_F(AccountDialogs, ConflictDialogHasOnlyItsOwnButtons)
{
    logInAsGuest();
    link.receive("LoggedInConflict", {"c42"});
    auto* conflict = popup<LoginConflictPopup>("loginConflictPopup");
    ASSERT_NE(conflict, nullptr);
    finishTweens();
    EXPECT_TRUE(conflict->closeButton()->isHidden());
    // Neither button closes the dialog, so both can be pressed in turn. Each sends the conflict id
    // received above with its own answer, true for kick and false for leave.
    click(conflict->kickButton());
    click(conflict->leaveButton());
    EXPECT_EQ(link.sentNamed("LoginResolveConflict"),
              (QStringList{"LoginResolveConflict(c42,true)", "LoginResolveConflict(c42,false)"}));
    EXPECT_EQ(popup("loginConflictPopup"), conflict) << "still the same one";
}

TEST_F(AccountDialogs, KickedNoticesRemoveEveryDialogThenOpenTheLogin)
{
    for (const char* reason : {"1", "2"}) {
        SCOPED_TRACE(reason);
        logInAsGuest();
        // An unrelated error dialog is left open so that the final check can show that the
        // notice's button removes dialogs outside the log-in group too.
        view->showErrorScreen("e", 2, "boom");
        finishTweens();
        link.receive("LoggedOut", {reason});
        const char* name = *reason == '1' ? "loginConflictYouWereKickedPopup" : "loginConflictYouKickedYourselfPopup";
        Popup* notice = popup(name);
        ASSERT_NE(notice, nullptr);
        finishTweens();
        EXPECT_TRUE(notice->closeButton()->isHidden());
        // The two notices are different classes, so the button is found by the object name they
        // share.
        click(notice->findChild<QPushButton*>("loginButton"));
        finishTweens();
        flushDeletes();
        EXPECT_EQ(pm()->registeredNames(), QStringList{"loginPopup"});
        // Clears the log-in form left by this pass so that the second reason starts without open
        // dialogs.
        view->hideAllPopups();
        finishTweens();
    }
}

TEST_F(AccountDialogs, LogOutWithAndWithoutARunningGame)
{
    logInAsGuest("me");
    struct Row
    {
        const char* what;
        bool game;
    };
    for (const Row& row : {Row{"no game", false}, Row{"while playing", true}}) {
        SCOPED_TRACE(row.what);
        if (row.game)
            startGame();
        Popup* confirm = row.game ? static_cast<Popup*>(view->showDoYouWanToLogOutWhilePlayingScreen())
                                  : static_cast<Popup*>(view->showDoYouWanToLogOutScreen());
        finishTweens();
        // Taken anew for each row, because the second row starts with the first row's log-out
        // already recorded.
        const int before = int(link.sentNamed("Logout").size());
        click(confirm->findChild<QPushButton*>("noButton"));
        finishTweens();
        EXPECT_EQ(int(link.sentNamed("Logout").size()), before) << "no sends nothing";
        EXPECT_TRUE(confirm->isHidden());
        Popup* again = row.game ? static_cast<Popup*>(view->showDoYouWanToLogOutWhilePlayingScreen())
                                : static_cast<Popup*>(view->showDoYouWanToLogOutScreen());
        // Answering no hides the dialog but does not destroy it, so the same pointer can be used
        // for the yes button.
        EXPECT_EQ(again, confirm) << "reused";
        finishTweens();
        click(confirm->findChild<QPushButton*>("yesButton"));
        EXPECT_EQ(int(link.sentNamed("Logout").size()), before + 1);
        finishTweens();
        EXPECT_TRUE(confirm->isHidden());
    }
}

// --- errors and warnings

TEST_F(AccountDialogs, ErrorCommandLevels)
{
    logInAsGuest();
    LogCapture log;
    struct Row
    {
        const char* level;
        const char* text;
    };
    // A level outside 1 to 4, or one that is not a number, leaves the title empty but the message
    // is still shown.
    const Row rows[] = {
        {"1", "CRITICAL ERROR"}, {"2", "ERROR"}, {"3", "WARNING"}, {"4", "DEBUG"}, {"0", ""}, {"5", ""}, {"x", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        link.receive("Error", {"E1", row.level, "Something <i>failed</i>"});
        auto* error = popup<ErrorPopup>("errorPopup");
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->title(), row.text);
        EXPECT_EQ(error->bodyText()->text(), "Something <i>failed</i>");
        EXPECT_EQ(error->bodyText()->textFormat(), Qt::PlainText);
        EXPECT_EQ(error->errorId(), "E1");
    }
    EXPECT_EQ(pm()->popupStack().size(), 1) << "one error dialog, showing the latest";
    EXPECT_TRUE(log.contains("MainView > onCommandProxyError > event: "));
}

TEST_F(AccountDialogs, ASecondErrorRightAfterClosingTheFirstIsShown)
{
    logInAsGuest();
    link.receive("Error", {"E1", "2", "first"});
    finishTweens();
    auto* error = popup<ErrorPopup>("errorPopup");
    click(error->okButton());
    // No transition is finished between the click and the second error, so the dialog is caught
    // while still hiding. If the old hide were allowed to run to its end, it would take the new
    // message away with it.
    ASSERT_TRUE(pm()->isHiding(error));
    link.receive("Error", {"E2", "2", "second"});
    finishTweens();
    EXPECT_FALSE(error->isHidden());
    EXPECT_TRUE(pm()->isShown(error));
    EXPECT_EQ(error->bodyText()->text(), "second");
}

TEST_F(AccountDialogs, WarningOverTheRegistrationFormKeepsItVisible)
{
    logInAsGuest();
    auto* form = view->showRegisterScreen();
    finishTweens();
    form->registerMailInput()->setText("typed");
    // Opened directly instead of through a failed check, so the result depends on stacking alone.
    // The typed text is compared afterwards to show that the form was neither rebuilt nor emptied.
    auto* w = view->showWarningScreen("102", "Please enter valid email address.");
    finishTweens();
    EXPECT_EQ(w->title(), "Warning!");
    EXPECT_TRUE(pm()->isShown(form));
    EXPECT_TRUE(pm()->isShown(w));
    click(w->okButton());
    finishTweens();
    EXPECT_EQ(pm()->top(), form);
    EXPECT_EQ(form->registerMailInput()->text(), "typed");
}

TEST_F(AccountDialogs, ASuccessfulLoginDestroysTheLoginGroupOnly)
{
    logInAsGuest();
    view->showLoginScreen();
    view->showRegisterScreen();
    // Together with the two forms above, this is the part of the log-in group that has to go. The
    // kicked notice and the error opened next have to stay.
    view->showDoYouWanToLogOutScreen();
    view->showYouWereKickedScreen();
    view->showErrorScreen("e", 2, "x");
    finishTweens();
    link.receive("LoggedIn", {userRecord("u-5", "Ann", 1)});
    // Checked before any transition or deferred deletion is run: destroyed dialogs leave the
    // register at once, whenever the objects themselves are deleted.
    EXPECT_EQ(pm()->registeredNames(), (QStringList{"loginConflictYouWereKickedPopup", "errorPopup"}));
    finishTweens();
    EXPECT_TRUE(pm()->isShown(popup("errorPopup")));
    EXPECT_TRUE(pm()->isShown(popup("loginConflictYouWereKickedPopup"))) << "under the stacking error";
}
