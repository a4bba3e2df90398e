/*
 * Checks the card that shows a user's picture, nickname and rating together with its edit and
 * log-out buttons. The first group of tests changes a User object and watches the card follow it,
 * with the displays and buttons read directly. A separate test covers the arithmetic that fits a
 * picture into its frame. The last fixture adds a main view with its model and popups, because
 * what the log-out button opens depends on the games held there.
 */
#include "components/UserProfileView.h"

#include "components/AvatarLoader.h"
#include "controls/HeaderButton.h"
#include "data/CurrentUser.h"
#include "data/GameState.h"
#include "data/User.h"
#include "data/UserLogInType.h"
#include "primitives/Bitmaps.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "ui/MainViewHarness.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The card's image is a variant that holds either a pixmap or an address as a string, so the type
// is checked first. Equal cache keys mean the very same shared pixmap; an identical-looking copy
// of the pixels would not pass.
bool isPicture(const QVariant& image, const QPixmap& expected)
{
    return image.typeId() == QMetaType::QPixmap && image.value<QPixmap>().cacheKey() == expected.cacheKey();
}

struct UserProfileViewTest : ::testing::Test
{
    void SetUp() override { Bitmaps::init(); }
    // The loader is shared by the whole process. Clearing it keeps addresses requested by one test
    // from being already known in the next.
    void TearDown() override { AvatarLoader::instance()->clear(); }
    // The id also ends up in the nickname, so id 7 gives Nick 7, and the rating starts at 1234.
    // Tests rely on both values. Without an address the avatar is a null string, which the card
    // treats as no address.
    static std::shared_ptr<User> user(const QString& id, int loginType = UserLogInType::REGISTERED,
                                      QString avatar = QString())
    {
        return std::make_shared<User>(id, QStringLiteral("Nick ") + id, loginType, avatar, 1234);
    }
};

TEST_F(UserProfileViewTest, AvatarRule)
{
    const Bitmaps* b = Bitmaps::instance();
    UserProfileView card;
    EXPECT_TRUE(isPicture(card.image(), b->avatar_Unknown)) << "no user";
    card.setUserData(user(QStringLiteral("1")));
    EXPECT_TRUE(isPicture(card.image(), b->avatar_Default)) << "no address";
    // An address replaces the default at once (the loader draws the default until it arrives).
    card.userData()->setAvatarURL(QStringLiteral("http://127.0.0.1:9/a.png"));
    // Here the variant holds the address itself. The card does not wait for the download or check
    // whether it succeeds.
    EXPECT_EQ(card.image().toString(), QStringLiteral("http://127.0.0.1:9/a.png"));
    card.userData()->setAvatarURL(QString());
    EXPECT_TRUE(isPicture(card.image(), b->avatar_Default)) << "address taken away";
    // An absent address and an empty one are different values in the User but lead to the same
    // picture.
    card.userData()->setAvatarURL(std::nullopt);
    EXPECT_TRUE(isPicture(card.image(), b->avatar_Default)) << "address absent";
    card.setUserData(nullptr);
    EXPECT_TRUE(isPicture(card.image(), b->avatar_Unknown)) << "user taken away";
}

TEST_F(UserProfileViewTest, FollowsNicknameRatingAndAvatarOnly)
{
    UserProfileView card;
    auto u = user(QStringLiteral("7"));
    card.setUserData(u);
    EXPECT_EQ(card.userNameDisplay()->text(), QStringLiteral("Nick 7"));
    EXPECT_EQ(card.ratingDisplay()->text(), QStringLiteral("1234"));
    EXPECT_EQ(card.userNameDisplay()->textFormat(), Qt::PlainText);

    // The angle brackets must reach the label unchanged and be shown as typed, which the plain
    // text format checked above ensures.
    u->setNickname(QStringLiteral("<b>Renamed</b>"));
    u->setRating(1871);
    EXPECT_EQ(card.userName(), QStringLiteral("<b>Renamed</b>"));
    EXPECT_EQ(card.userNameDisplay()->text(), QStringLiteral("<b>Renamed</b>"));
    EXPECT_EQ(card.ratingDisplay()->text(), QStringLiteral("1871"));

    // Other properties do not touch the card: a mark left on a display stays.
    card.userNameDisplay()->setText(QStringLiteral("mark"));
    u->setEmail(QStringLiteral("x@example.org"));
    u->setFullName(QStringLiteral("Full Name"));
    u->setOnline(false);
    EXPECT_EQ(card.userNameDisplay()->text(), QStringLiteral("mark"));
    // A new rating rewrites the nickname as well: a followed property refreshes the whole card,
    // not just its own display. This also proves that the mark would have been lost had one of the
    // changes above been followed.
    u->setRating(1000);
    EXPECT_EQ(card.userNameDisplay()->text(), QStringLiteral("<b>Renamed</b>"));
}

TEST_F(UserProfileViewTest, SameUserAgainDoesNothingAndAReplacedUserIsNoLongerFollowed)
{
    UserProfileView card;
    auto first = user(QStringLiteral("1"));
    auto second = user(QStringLiteral("2"));
    card.setUserData(first);
    // Connected after the first user is set, so the count of 1 at the end stands for the switch to
    // the second user. Neither setting the first user again nor renaming it after the switch may
    // add to it.
    QSignalSpy names(&card, &UserProfileView::userNameChanged);
    card.userNameDisplay()->setText(QStringLiteral("mark"));
    card.setUserData(first);
    EXPECT_EQ(card.userNameDisplay()->text(), QStringLiteral("mark")) << "the same user again updates nothing";

    card.setUserData(second);
    EXPECT_EQ(card.userName(), QStringLiteral("Nick 2"));
    // The first user is still alive in this test and still sends its changes, so the card must
    // have let go of it for its texts to stay.
    first->setNickname(QStringLiteral("Old one renamed"));
    first->setRating(2999);
    EXPECT_EQ(card.userName(), QStringLiteral("Nick 2"));
    EXPECT_EQ(card.rating(), QStringLiteral("1234"));
    EXPECT_EQ(names.count(), 1);
}

TEST_F(UserProfileViewTest, EditButtonForRegisteredUsersOnlyAlsoWhenMadeLate)
{
    struct Row
    {
        const char* name;
        int loginType;
        bool visible;
    };
    for (const Row& r : {Row{"registered", UserLogInType::REGISTERED, true}, Row{"guest", UserLogInType::ANONYMOUS, false},
                         Row{"social network", UserLogInType::FACEBOOK, false}}) {
        SCOPED_TRACE(r.name);
        // Owns both cards made for this row. It has to be shown before visibility is read, since
        // isVisible() is false for a child of a hidden window whatever the card decided.
        QWidget window;
        auto* card = new UserProfileView(&window);
        card->setUserData(user(QStringLiteral("1"), r.loginType));
        window.show();
        EXPECT_EQ(card->editButton()->isVisible(), r.visible);

        // A card without parts, given the button after the user.
        auto* bare = new UserProfileView(&window, false);
        // The user comes first and the button later, so the visibility rule must be applied again
        // when the button is handed over.
        bare->setUserData(user(QStringLiteral("2"), r.loginType));
        auto* late = new HeaderButton(bare);
        // Shown explicitly beforehand: if it is invisible at the end, the card has hidden it. The
        // card itself needs its own show() because it was added to a window already on screen.
        late->show();
        bare->setEditButton(late);
        bare->show();
        EXPECT_EQ(late->isVisible(), r.visible);
    }
    // The login type changing later is seen on the next update.
    UserProfileView card;
    card.show();
    auto u = user(QStringLiteral("3"), UserLogInType::ANONYMOUS);
    card.setUserData(u);
    EXPECT_FALSE(card.editButton()->isVisible());
    // This alone does not refresh the card. The nickname set next is a followed property, and the
    // update it causes reads the new login type.
    u->setLoginType(UserLogInType::REGISTERED);
    u->setNickname(QStringLiteral("Now registered"));
    EXPECT_TRUE(card.editButton()->isVisible());
}

TEST(AvatarDisplayTest, FittedRect)
{
    struct Row
    {
        const char* name;
        QSize picture;
        QRect expected;
    };
    const QSize box(48, 48);
    // A picture larger than the box on some side shrinks in proportion and is centred. For 96 x 40
    // the factor is 48 / 96, giving 48 x 20 with a top of (48 - 20) / 2 = 14. For 30 x 96 the
    // width is 15 and the left edge 16.5, cut to 16. A smaller picture keeps its size and is only
    // centred.
    const std::vector<Row> rows = {
        {"same size", {48, 48}, {0, 0, 48, 48}},
        {"larger in both", {96, 96}, {0, 0, 48, 48}},
        {"wider only: scaled", {96, 40}, {0, 14, 48, 20}},
        {"taller only: scaled", {30, 96}, {16, 0, 15, 48}},
        {"smaller in both: own size, not enlarged", {20, 10}, {14, 19, 20, 10}},
        {"no picture", {0, 0}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(AvatarDisplay::fittedRect(r.picture, box), r.expected);
    }
}

// The log-out button against the real games controller: the running games decide the dialog.
struct UserProfileLogOutTest : ui_test::MainViewFixture
{};

TEST_F(UserProfileLogOutTest, RunningGameDecidesTheDialog)
{
    struct Row
    {
        const char* name;
        int state; // -1: no game at all
        const char* dialog;
    };
    // Starting and running count as playing and lead to the other dialog; a created or ended game
    // is treated like no game.
    const std::vector<Row> rows = {
        {"no game", -1, "doYouWanToLogOutPopup"},
        {"created", GameState::CREATED, "doYouWanToLogOutPopup"},
        {"starting", GameState::STARTING, "doYouWanToLogOutWhilePlayingPopup"},
        {"running", GameState::RUNNING, "doYouWanToLogOutWhilePlayingPopup"},
        {"ended", GameState::ENDED, "doYouWanToLogOutPopup"},
    };
    logInAsGuest();
    UserProfileView card;
    card.setUserData(me());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Leaves the row with no game or exactly one, so its state alone decides.
        model->games().allGames().clear();
        if (r.state >= 0) {
            auto game = std::make_shared<Game>();
            game->setState(r.state);
            model->games().allGames().append(game);
        }
        QTest::mouseClick(card.logOutButton(), Qt::LeftButton);
        finishTweens();
        // The dialog that must stay closed. Checking just the expected one would miss a click that
        // opens both.
        const QString other = QString::fromLatin1(r.dialog) == QLatin1String("doYouWanToLogOutPopup")
                                  ? QStringLiteral("doYouWanToLogOutWhilePlayingPopup")
                                  : QStringLiteral("doYouWanToLogOutPopup");
        PopupManager* popups = view->popupManager();
        Popup* shown = popups->find(QString::fromLatin1(r.dialog));
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(popups->isShown(shown));
        Popup* notShown = popups->find(other);
        // A popup that cannot be found counts as not shown, which covers a dialog that has not
        // come up in an earlier row.
        EXPECT_TRUE(!notShown || !popups->isShown(notShown));
        // Closes the dialog before the next row; otherwise it would still be open there and could
        // pass for the result of the next click or break the check that the other one is closed.
        view->hideAllPopups();
        finishTweens();
    }
    model->games().allGames().clear();
    // The same card changes from the guest to a registered user, for whom the edit button is
    // available. It must be shown first, as the visibility check would fail on a hidden card.
    card.setUserData(std::make_shared<User>(QStringLiteral("r1"), QStringLiteral("Reg"), UserLogInType::REGISTERED));
    card.show();
    ASSERT_TRUE(card.editButton()->isVisible());
    QTest::mouseClick(card.editButton(), Qt::LeftButton);
    finishTweens();
    Popup* profile = view->popupManager()->find(QStringLiteral("editProfilePopup"));
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(view->popupManager()->isShown(profile));
}

} // namespace
