// The log-in roads of the real client against the scripted loopback server, driven through the
// header's button and the dialogs' own controls.
#include "ui/ClientHarness.h"

#include "MainView.h"
#include "controllers/UsersController.h"
#include "data/UserLogInType.h"
#include "popups/IncorrectLoginPopup.h"
#include "popups/LoginConflictPopup.h"
#include "popups/LoginPopup.h"
#include "popups/PopupManager.h"
#include "preloaders/Preloader.h"
#include "skins/MainViewSkin.h"
#include "ui/Tweens.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ui_test;

namespace {

// Each test starts as a guest, types into the log-in dialog, waits for the packet at the scripted
// server and then plays the server's answer. Replies cross a real socket, so tests spin until a
// state is reached instead of checking at once.
struct LoginRoads : ClientFixture
{
    PopupManager* pm() const { return view()->popupManager(); }

    // A started client, logged in as a guest, the start-up display gone.
    void startAsGuest()
    {
        // The assertion below may return early, which is why this helper returns void. It leaves
        // only the helper, not the test that called it.
        startClient();
        logInAsGuest();
        // Waits for the start-up display to begin fading; the frames and finished tweens after it
        // bring the fade to its end.
        ASSERT_TRUE(spinUntil([this] { return client->preloader()->phase() == Preloader::Phase::Fading; }));
        tickFrames(25);
        finishTweens();
    }
    // The header's log-in button opens the log-in form; name and password are typed into it.
    LoginPopup* openLoginAndType(const QString& name, const QString& password)
    {
        auto* header = qobject_cast<QAbstractButton*>(view()->part(QStringLiteral("loginButton")));
        // Expectations with an explicit null return are used here because a fatal assertion cannot
        // appear in a function that returns a value. Callers check the pointer before going on.
        EXPECT_NE(header, nullptr);
        if (!header)
            return nullptr;
        QTest::mouseClick(header, Qt::LeftButton);
        finishTweens();
        auto* login = pm()->find<LoginPopup>(QStringLiteral("loginPopup"));
        EXPECT_NE(login, nullptr);
        if (!login)
            return nullptr;
        EXPECT_TRUE(pm()->isShown(login));
        QTest::keyClicks(login->loginUsernameInput(), name);
        QTest::keyClicks(login->loginPasswordInput(), password);
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        // Returns right after the click, before any answer, so the caller decides what the server
        // replies.
        return login;
    }
};

} // namespace

TEST_F(LoginRoads, RegisteredUserLogsInThroughTheLoginDialog)
{
    startAsGuest();
    auto* skin = view()->skin();
    EXPECT_EQ(skin->currentState(), "normal");
    // A guarded pointer, because this dialog is deleted during the test and the pointer turning
    // null is the proof.
    QPointer<LoginPopup> login = openLoginAndType("ann", "s3cret");
    ASSERT_TRUE(login);
    const auto packet = server->waitForPacket(QStringLiteral("LoginUserPass"));
    ASSERT_TRUE(packet.has_value());
    EXPECT_EQ(packet->params, (QStringList{"ann", "s3cret"}));

    server->sendNumbered(QStringLiteral("LoggedIn"), {userDocument("u-5", "Ann", UserLogInType::REGISTERED)});
    ASSERT_TRUE(spinUntil([this] { return view()->skin()->currentState() == QLatin1String("logged"); }));
    EXPECT_TRUE(client->usersController()->currentUser()->isLogged());
    // The dialog leaves the registry at once, while the widget itself lives on until its hide
    // transition ends.
    EXPECT_FALSE(pm()->isRegistered(login)) << "a successful log-in closes the log-in group";
    finishTweens();
    // Deferred deletes are not run by finishing the tweens, so they are delivered by hand before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(login);
    EXPECT_TRUE(pm()->registeredNames().isEmpty());
}

// The refusal covers the log-in dialog rather than destroying it, so going back finds the same
// instance with the name still typed in.
TEST_F(LoginRoads, RefusedLoginEndsWithTheSameLoginDialogHoldingTheTypedName)
{
    startAsGuest();
    LoginPopup* login = openLoginAndType("ann", "wrong");
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("LoginUserPass")).has_value());
    server->sendNumbered(QStringLiteral("LoggedInFailed"));
    ASSERT_TRUE(spinUntil([this] { return pm()->find(QStringLiteral("incorrectLoginPopup")) != nullptr; }));
    auto* incorrect = pm()->find<IncorrectLoginPopup>(QStringLiteral("incorrectLoginPopup"));
    finishTweens();
    EXPECT_FALSE(pm()->isShown(login));
    QTest::mouseClick(incorrect->backButton(), Qt::LeftButton);
    finishTweens();
    // Compares the instance itself: a newly made dialog of the same name would have lost the text.
    EXPECT_EQ(pm()->find(QStringLiteral("loginPopup")), login);
    EXPECT_TRUE(pm()->isShown(login));
    EXPECT_EQ(login->loginUsernameInput()->text(), "ann");
    // The refusal dialog is destroyed on the way back, not just hidden, so the log-in form is the
    // only name left.
    EXPECT_EQ(pm()->registeredNames(), QStringList{"loginPopup"});
}

// After the kick the client logs in again on its own; the test types nothing a second time.
TEST_F(LoginRoads, ConflictIsResolvedByKickAndTheClientLogsIn)
{
    startAsGuest();
    ASSERT_NE(openLoginAndType("ann", "pw"), nullptr);
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("LoginUserPass")).has_value());
    server->sendNumbered(QStringLiteral("LoggedInConflict"), {"c-9"});
    ASSERT_TRUE(spinUntil([this] { return pm()->find(QStringLiteral("loginConflictPopup")) != nullptr; }));
    auto* conflict = pm()->find<LoginConflictPopup>(QStringLiteral("loginConflictPopup"));
    finishTweens();
    EXPECT_TRUE(pm()->isShown(conflict));
    QTest::mouseClick(conflict->kickButton(), Qt::LeftButton);
    const auto resolve = server->waitForPacket(QStringLiteral("LoginResolveConflict"));
    ASSERT_TRUE(resolve.has_value());
    // The conflict id from the server is sent back unchanged, with "true" standing for the kick.
    EXPECT_EQ(resolve->params, (QStringList{"c-9", "true"}));
    // One LoginUserPass has already arrived from the typed attempt, so the repeat is the second of
    // that name. It must carry the same name and password.
    const auto relogin = server->waitForPacket(QStringLiteral("LoginUserPass"), 5000, 2);
    ASSERT_TRUE(relogin.has_value());
    EXPECT_EQ(relogin->params, (QStringList{"ann", "pw"}));

    server->sendNumbered(QStringLiteral("LoggedIn"), {userDocument("u-5", "Ann", UserLogInType::REGISTERED)});
    ASSERT_TRUE(spinUntil([this] { return view()->skin()->currentState() == QLatin1String("logged"); }));
    EXPECT_TRUE(pm()->registeredNames().isEmpty()) << "the conflict dialog went with the log-in group";
}
