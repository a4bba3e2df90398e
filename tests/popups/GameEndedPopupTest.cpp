// The outcome texts of the game-ended dialog, its cards' values and the queue of results.
#include "ui/MainViewHarness.h"

#include "data/GameEndType.h"
#include "data/User.h"
#include "popups/DoYouWanToResignPopup.h"
#include "popups/GameEndedPopup.h"
#include "popups/PopupManager.h"
#include "renderers/GameEndedPopupUserItemRenderer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <climits>

namespace {
using R = GameEndedPopupUserItemRenderer;

// Shared pointers keep all four users alive for a whole test, so the raw pointers handed out as
// readers stay valid. The stranger takes no part in any result and stands for somebody who only
// looks on.
struct Players
{
    UserPtr white = std::make_shared<User>("w", "Wendy");
    UserPtr black = std::make_shared<User>("b", "Boris");
    UserPtr green = std::make_shared<User>("g", "Gale");
    UserPtr stranger = std::make_shared<User>("s", "Stan");
};

// first, second, third are White, Black, Green in this order.
GameEndData result(const Players& p, int type)
{
    // Each player goes in twice, once by colour and once by place. That makes Wendy the winner and
    // Gale the last, and Gale is also the player whom the timeout, disconnect and left-the-game
    // rows name as the cause.
    return GameEndData(p.white, p.black, p.green, type, p.white, p.black, p.green, 10, 0, -10);
}

// Opens a paragraph only; the rows append the closing tag by hand. The span constant is closed by
// E, while name() brings its own closing tag.
const QString P = QStringLiteral("<p textAlign=\"center\">");
const QString S = QStringLiteral("<span>");
const QString E = QStringLiteral("</span>");
// Inserts the text as given, without escaping, so a test that expects escaped markup has to pass
// the escaped form.
QString name(const QString& n)
{
    return QStringLiteral("<span color=\"#A8B409\" fontWeight=\"bold\">") + n + E;
}
} // namespace

// Every row reads one end type through one user's eyes and compares both texts whole, so any
// change of wording, tag or line break shows up. A normal end read by the stranger has no verdict:
// the markup stops after one paragraph, while the plain text still ends in its line break.
TEST(GameEndedText, SentenceCauseAndVerdictForEveryEndTypeInBothForms)
{
    Players p;
    const struct
    {
        // A plain int, so that the last row can hold 17, a value for which both texts are expected
        // to be empty.
        int type;
        const char* reader; // w, b, g, s: which user reads it
        QString markup;
        QString plain;
    } rows[] = {
        {GameEndType::NORMAL, "w",
         P + S + "Game " + E + name("G") + S + " ended." + E + "</p>" + P + S + "You are the winner!" + E + "</p>",
         "Game \"G\" has ended\nYou are the winner!"},
        {GameEndType::NORMAL, "b",
         P + S + "Game " + E + name("G") + S + " ended." + E + "</p>" + P + S + "You are second." + E + "</p>",
         "Game \"G\" has ended\nYou are second."},
        {GameEndType::NORMAL, "g",
         P + S + "Game " + E + name("G") + S + " ended." + E + "</p>" + P + S + "You lost!" + E + "</p>",
         "Game \"G\" has ended\nYou lost!"},
        {GameEndType::NORMAL, "s", P + S + "Game " + E + name("G") + S + " ended." + E + "</p>", "Game \"G\" has ended\n"},
        {GameEndType::DRAW, "w", P + S + "Game " + E + name("G") + S + " ended in draw." + E + "</p>",
         "Game \"G\" ended in draw.\n"},
        {GameEndType::STALEMATE, "g", P + S + "Game " + E + name("G") + S + " ended in stalemate." + E + "</p>",
         "Game \"G\" ended in stalemate.\n"},
        {GameEndType::TIMEOUT, "g",
         P + S + "Game " + E + name("G") + S + " ended beacuse " + E + S + "your time run out." + E + "</p>" + P + S
             + "You lost!" + E + "</p>",
         "Game \"G\" ended beacuse your time run out.\nYou lost!"},
        {GameEndType::TIMEOUT, "w",
         P + S + "Game " + E + name("G") + S + " ended beacuse " + E + name("Gale") + S + " time run out." + E + "</p>" + P
             + S + "You win!" + E + "</p>",
         "Game \"G\" ended beacuse Gale time run out.\nYou win!"},
        {GameEndType::DISCONNECT, "g",
         P + S + "Game " + E + name("G") + S + " ended beacuse " + E + S + "you were disconnected." + E + "</p>" + P + S
             + "You lost!" + E + "</p>",
         "Game \"G\" ended beacuse your were disconnected.\nYou lost!"},
        {GameEndType::DISCONNECT, "b",
         P + S + "Game " + E + name("G") + S + " ended beacuse " + E + name("Gale") + S + " was disconnected." + E + "</p>"
             + P + S + "You win!" + E + "</p>",
         "Game \"G\" ended beacuse Gale were disconnected.\nYou win!"},
        {GameEndType::USER_LEFT, "g",
         P + S + "Game " + E + name("G") + S + " ended beacuse " + E + S + "you left the game." + E + "</p>" + P + S
             + "You lost!" + E + "</p>",
         "Game \"G\" ended beacuse your left the game.\nYou lost!"},
        {GameEndType::USER_LEFT, "s",
         P + S + "Game " + E + name("G") + S + " ended beacuse " + E + name("Gale") + S + " left the game." + E + "</p>" + P
             + S + "You win!" + E + "</p>",
         "Game \"G\" ended beacuse Gale left the game.\nYou win!"},
        {17, "w", QString(), QString()},
    };
    // On failure each check prints the type and the reader's letter, since the line number alone
    // does not tell which row went wrong.
    for (const auto& row : rows) {
        const GameEndData data = result(p, row.type);
        const char r = row.reader[0];
        // Any letter other than w, b or g falls through to the stranger, so a mistyped letter in a
        // row would silently test the onlooker.
        const User* reader = r == 'w'   ? p.white.get()
                             : r == 'b' ? p.black.get()
                             : r == 'g' ? p.green.get()
                                        : p.stranger.get();
        EXPECT_EQ(GameEndedPopup::getTextFlow(&data, "G", reader), row.markup) << row.type << " " << row.reader;
        EXPECT_EQ(GameEndedPopup::getText(&data, "G", reader), row.plain) << row.type << " " << row.reader;
    }
    // With no end data there is nothing to tell, and the markup comes back empty instead of the
    // null pointer being read.
    EXPECT_EQ(GameEndedPopup::getTextFlow(nullptr, "G", p.white.get()), QString());
}

// Covers both places where outside text enters the markup: the title of the game and the name of
// the player who caused the end. White reads it, because Green reading her own departure would get
// "you" in place of her name.
TEST(GameEndedText, NamesInTheMarkupAreEscaped)
{
    Players p;
    // Must come before the end data is built, which takes the pointer that p.green holds at that
    // moment.
    p.green = std::make_shared<User>("g", "<b>Gale</b>");
    const GameEndData data(p.white, p.black, p.green, GameEndType::USER_LEFT, p.white, p.black, p.green, 0, 0, 0);
    const QString markup = GameEndedPopup::getTextFlow(&data, "a<p>&b", p.white.get());
    EXPECT_TRUE(markup.contains(name("a&lt;p&gt;&amp;b"))) << markup.toStdString();
    EXPECT_TRUE(markup.contains(name("&lt;b&gt;Gale&lt;/b&gt;"))) << markup.toStdString();
    // The dialog's own markup marks bold with a span attribute, so a literal bold tag here could
    // only come from the player's name.
    EXPECT_FALSE(markup.contains("<b>"));
}

// Three small lookups tested on their whole range and just beyond it. The place words are matched
// with their case, so "Winner" gets the same empty numeral and zero elevation as an unknown word.
TEST(GameEndedCards, PlacesElevationsSignsAndFills)
{
    const struct
    {
        QString positioning;
        QString roman;
        // Grows by ten for each place, 5, 15 and 25, and is 0 for a word that is no place.
        int elevation;
    } places[] = {{"winner", "I", 5}, {"draw", "II", 15}, {"loser", "III", 25}, {"", "", 0}, {"Winner", "", 0}};
    for (const auto& row : places) {
        EXPECT_EQ(R::getFinalPositioningRomanNumber(row.positioning), row.roman) << row.positioning.toStdString();
        EXPECT_EQ(R::getGorupElevation(row.positioning), row.elevation) << row.positioning.toStdString();
    }
    // The sign is set apart by a space and zero gives no text at all. INT_MIN is the hard row: its
    // magnitude, 2147483648, does not fit in an int, so the text cannot be made by simply negating
    // the value.
    const struct
    {
        int value;
        QString text;
    } signs[] = {{7, "+ 7"}, {0, ""}, {-12, "- 12"}, {1, "+ 1"}, {INT_MIN, "- 2147483648"}, {INT_MAX, "+ 2147483647"}};
    for (const auto& row : signs)
        EXPECT_EQ(R::addSign(row.value), row.text) << row.value;

    const struct
    {
        int position;
        // Alpha comes first in a QRgb, so the leading FF makes each fill opaque. Positions outside
        // 0 to 2 have no fill.
        std::optional<QRgb> fill;
    } fills[] = {{0, 0xFFD3D3D3}, {1, 0xFF898989}, {2, 0xFFCFD530}, {3, std::nullopt}, {-1, std::nullopt}};
    for (const auto& row : fills) {
        const auto brush = R::getPlayerFillColor(row.position);
        // Asserted rather than expected: once both sides agree on having a value, the expected
        // colour can be dereferenced below.
        ASSERT_EQ(brush.has_value(), row.fill.has_value()) << row.position;
        if (brush) {
            EXPECT_EQ(brush->color().rgba(), *row.fill) << row.position;
        }
    }
}

// A card without a user is shown as a computer player. A rating of 0 counts as no rating and gives
// the same dashes as a missing user.
TEST(GameEndedCards, MissingPlayerAndZeroRating)
{
    GameEndUserData none;
    EXPECT_EQ(R::getPlayerName(&none), "AI");
    EXPECT_EQ(R::getPlayerRating(&none), "- - -");
    EXPECT_TRUE(R::getAvatar(&none).isNull());
    auto user = std::make_shared<User>("u", "Una");
    user->setRating(0);
    GameEndUserData zero(user);
    EXPECT_EQ(R::getPlayerRating(&zero), "- - -");
    // The card data was built before this change and still shows 1234, so it reads the shared user
    // and keeps no copy of the rating.
    user->setRating(1234);
    EXPECT_EQ(R::getPlayerRating(&zero), "1234");
    EXPECT_EQ(R::getPlayerName(&zero), "Una");
}

namespace {
// Runs on the real main view, so leaving a game passes through the controller, the view and the
// dialog just as in the client.
struct ResultQueue : ui_test::MainViewFixture
{
    // Creates a game with computer players and returns once its opening animations are over. The
    // flag is set before the game is handed to the controller.
    GamePtr computerGame()
    {
        auto game = games->getNewCustomGames();
        game->setUseAIPlayers(true);
        games->createCustomGame(game);
        finishTweens();
        return game;
    }
};
} // namespace

// Two games end one after the other while a single dialog instance serves both results. The order
// matters: the second result has to arrive before the first is confirmed, or nothing would ever
// wait in the queue.
TEST_F(ResultQueue, ASecondResultWaitsForTheFirstsOkAndEachScreenClosesOnItsOwn)
{
    logInAsGuest();
    const GamePtr first = computerGame();
    const GamePtr second = computerGame();
    ASSERT_TRUE(view->findPanelByGame(first) && view->findPanelByGame(second));
    games->leaveGame(first);
    finishTweens();
    auto* popup = view->popupManager()->find<GameEndedPopup>(QStringLiteral("gameEndedPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameData(), first);
    games->leaveGame(second);
    finishTweens();
    EXPECT_EQ(popup->gameData(), first); // the first result stays until it is confirmed
    // The second result is held in the queue and not shown, so the dialog still speaks of the
    // first game.
    ASSERT_EQ(popup->pending().size(), 1u);

    // Confirming closes the first game's panel only, then the same dialog takes the waiting result
    // and stays up.
    QTest::mouseClick(popup->okButton(), Qt::LeftButton);
    finishTweens();
    EXPECT_EQ(view->findPanelByGame(first), nullptr);
    EXPECT_NE(view->findPanelByGame(second), nullptr);
    EXPECT_EQ(popup->gameData(), second);
    EXPECT_TRUE(view->popupManager()->isShown(popup));

    // Nothing is waiting any more, so this click closes the dialog as well and the view falls back
    // to the list of custom games.
    QTest::mouseClick(popup->okButton(), Qt::LeftButton);
    finishTweens();
    EXPECT_EQ(view->findPanelByGame(second), nullptr);
    EXPECT_FALSE(view->popupManager()->isShown(popup));
    EXPECT_EQ(view->currentVisiblePanel(), view->customGamesPanel());
}

// A dialog belongs to its game. The resign question of the first game must outlive the end of the
// second, and go when the first itself ends.
TEST_F(ResultQueue, TheEndOfOneGameClosesItsDialogsAndLeavesAnotherGamesOpen)
{
    logInAsGuest();
    const GamePtr first = computerGame();
    const GamePtr second = computerGame();
    auto* resign = view->showDoYouWanToResignScreen(first);
    finishTweens();
    games->leaveGame(second);
    finishTweens();
    EXPECT_TRUE(view->popupManager()->popupStack().contains(resign)); // another game's dialog stays
    auto* ended = view->popupManager()->find<GameEndedPopup>(QStringLiteral("gameEndedPopup"));
    // Confirms the second game's result, so that the second half starts with no result on display.
    QTest::mouseClick(ended->okButton(), Qt::LeftButton);
    finishTweens();

    // Asked for again so that the question is open at the moment its own game ends.
    view->showDoYouWanToResignScreen(first);
    finishTweens();
    games->leaveGame(first);
    finishTweens();
    // The old pointer is only compared as an address here and not dereferenced, so it does not
    // matter whether the dialog still exists.
    EXPECT_FALSE(view->popupManager()->popupStack().contains(resign));
    // Its yes now does nothing: the game is over.
    ended = view->popupManager()->find<GameEndedPopup>(QStringLiteral("gameEndedPopup"));
    // Taken after the game has ended and compared again after the click, to show that a late yes
    // leaves the recorded end as it was.
    const auto endData = first->gameEndData();
    // The dialog may have been destroyed or merely closed, and a closed one can still be found by
    // name. The click is tried only in the second case.
    if (auto* again = view->popupManager()->find<DoYouWanToResignPopup>(QStringLiteral("doYouWanToResignPopup")))
        QTest::mouseClick(again->yesButton(), Qt::LeftButton);
    EXPECT_EQ(first->gameEndData(), endData);
}
