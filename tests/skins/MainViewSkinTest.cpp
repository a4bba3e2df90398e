// The main view skin's header: its state from the connection and the log-in, and the element
// the header slot shows in each state.
#include "ui/MainViewHarness.h"

#include "data/CurrentUser.h"
#include "popups/PopupManager.h"
#include "skins/MainViewSkin.h"

#include <QAbstractButton>
#include <QPointer>

using namespace ui_test;

namespace {
struct HeaderSkin : MainViewFixture
{
    MainViewSkin* skin() const { return view->skin(); }
    // Reduces the slot to an object name, with an empty string for an empty slot, so a row can
    // compare it with a literal.
    QString slot() const
    {
        QWidget* w = skin()->headerSlotElement();
        return w ? w->objectName() : QString();
    }
    CurrentUser& current() const { return *model->users().curretnUser(); }
};
} // namespace

// The rows share one view, so each row also tests the change from the row before it: the link
// opens for the first, stays open for the second, closes for the third and stays closed for the
// fourth.
TEST_F(HeaderSkin, StateAndSlotByConnectionAndLogin)
{
    // connected, isLogged -> state, slot element
    struct Row
    {
        bool connected;
        bool logged;
        const char* state;
        const char* slot;
    };
    const Row table[] = {
        {true, false, "normal", "loginButton"},
        {true, true, "logged", "userProfileView"},
        {false, false, "offline", "offlineNotice"},
        {false, true, "offline", "offlineNotice"},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(std::string(r.connected ? "connected" : "not connected") + (r.logged ? ", logged" : ", guest"));
        if (r.connected && !link.proxy->socketConnection().connected())
            link.open();
        if (!r.connected && link.proxy->socketConnection().connected())
            link.fake->closeByPeer();
        // Set after the connection, so the third row logs out while the header is already offline
        // and the fourth logs in there.
        current().setIsLogged(r.logged);
        EXPECT_EQ(skin()->isUserLogged(), r.logged);
        EXPECT_EQ(skin()->currentState(), r.state);
        EXPECT_EQ(slot(), r.slot);
    }
}

TEST_F(HeaderSkin, BeforeAnyConnectionTheHeaderIsOfflineAndNothingElseIsMade)
{
    EXPECT_EQ(skin()->currentState(), "offline");
    // A null result means the element was never made; a hidden one would still be found.
    EXPECT_EQ(view->findChild<QWidget*>("loginButton"), nullptr);
    EXPECT_EQ(view->findChild<QWidget*>("userProfileView"), nullptr);
}

TEST_F(HeaderSkin, LosingAndRegainingTheConnectionWhileLoggedIn)
{
    link.open();
    current().setIsLogged(true);
    // QPointer turns null if the card is deleted, so the last comparison fails instead of
    // comparing a dangling address.
    QPointer<QWidget> card = skin()->headerSlotElement();
    ASSERT_EQ(slot(), "userProfileView");
    link.fake->closeByPeer();
    EXPECT_EQ(slot(), "offlineNotice");
    EXPECT_FALSE(card->isVisible());
    // The user stayed logged in during the break, so the state returns to logged without passing a
    // new log-in.
    link.fake->acceptConnection();
    EXPECT_EQ(skin()->currentState(), "logged");
    EXPECT_EQ(skin()->headerSlotElement(), card.data()); // made once, kept
}

TEST_F(HeaderSkin, LoggingOutWhileConnectedBringsBackTheLoginButton)
{
    link.open();
    QPointer<QWidget> button = skin()->headerSlotElement();
    current().setIsLogged(true);
    // The slot swaps twice and must come back to the first button, not to a new one.
    current().setIsLogged(false);
    EXPECT_EQ(skin()->currentState(), "normal");
    EXPECT_EQ(skin()->headerSlotElement(), button.data());
    EXPECT_TRUE(button->isVisible());
}

TEST_F(HeaderSkin, AGuestLoginKeepsTheLoginButton)
{
    logInAsGuest();
    // The header goes by this flag, which a guest log-in leaves false.
    EXPECT_FALSE(current().isLogged());
    EXPECT_EQ(slot(), "loginButton");
}

TEST_F(HeaderSkin, TheLoginButtonOpensTheLoginDialog)
{
    link.open();
    auto* button = qobject_cast<QAbstractButton*>(skin()->headerSlotElement());
    ASSERT_NE(button, nullptr);
    button->click();
    Popup* login = view->popupManager()->find(QStringLiteral("loginPopup"));
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(view->popupManager()->isShown(login));
}
