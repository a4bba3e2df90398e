// The lobby's states: the quick queue, the custom games list, the creation form, the waiting
// room and the two join dialogs.
#include "ShotContext.h"

#include "components/CustomGamesGridData.h"
#include "controllers/GamesController.h"
#include "data/DataModel.h"
#include "data/Game.h"
#include "data/GamesData.h"
#include "data/Globals.h"
#include "panels/CreateCustomGamePanel.h"
#include "panels/CustomGamePanel.h"
#include "panels/CustomGamesPanel.h"
#include "panels/AnonymousGamePanel.h"
#include "panels/QuickGamePanel.h"
#include "popups/PopupManager.h"
#include "popups/ReqestPasswordToJoinCustomGamePopup.h"
#include "preloaders/Preloader.h"
#include "ui/TickTimer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Logged in as "Me", rated 1000, with two other players online; the preloading display gone.
bool lobbyReady(ShotContext& c)
{
    // The login is done by hand and not through logInAsGuest, because the states below depend on
    // the local player's id, me, and on the rating of 1000: the queues list that id, and the
    // rating decides which games can be joined.
    if (!c.start(true))
        return false;
    ScriptedGameServer* s = c.server();
    if (!s->waitForClient() || !s->waitForPacket(QStringLiteral("LoginAnonymous")))
        return false;
    s->sendNumbered(QStringLiteral("LoggedIn"),
                    {QStringLiteral("<users><user id=\"me\" nickname=\"Me\" loggedType=\"0\" rating=\"1000\"/></users>")});
    // These ids are used again below: u1, b1 and g1 create the listed games, and b1 and g1 take
    // seats.
    s->sendNumbered(QStringLiteral("UserListOnline"),
                    {QStringLiteral("<users><user id=\"b1\" nickname=\"Bertha\" loggedType=\"0\" rating=\"1130\"/>"
                                    "<user id=\"g1\" nickname=\"Gustav\" loggedType=\"0\" rating=\"1275\"/>"
                                    "<user id=\"u1\" nickname=\"Olga\" loggedType=\"0\" rating=\"1420\"/></users>")});
    return c.waitPreloaderEnded();
}

// Goes through the custom games the model holds at the moment and gives null if none has this id,
// which lets callers use it to poll for a game that has yet to arrive.
GamePtr findGame(const QString& id)
{
    for (const GamePtr& g : Globals::model()->games().customGames())
        if (g->id() == id)
            return g;
    return nullptr;
}

bool listGames(ShotContext& c)
{
    struct Row
    {
        const char* id;
        const char* name;
        const char* duration;
        const char* lo;
        const char* hi;
        const char* password;
        const char* creator;
    };
    // The rows cover the cases the list must show. A player rated 1000 fits c1 (1000 to 1000), c2
    // (800 to 1200) and c4 (900 to 1300), but not c3 (1800 to 2400). c2 and c4 have a password,
    // and the name of c4 is too long for its column.
    const Row rows[] = {
        {"c1", "Friday blitz", "300000", "1000", "1000", "", "u1"},
        {"c2", "Club night", "900000", "800", "1200", "secret", "b1"},
        {"c3", "Masters only", "3600000", "1800", "2400", "", "g1"},
        {"c4", "A very long game name that does not fit its column at all", "5400000", "900", "1300", "x", "u1"},
    };
    for (const Row& r : rows)
        c.server()->sendNumbered(QStringLiteral("NewGameCreated"),
                                 {r.id, "3", r.name, r.duration, r.lo, r.hi, r.password, r.creator});
    // b1 created c2, so with g1 joining it has two players, which is the count waited for below.
    c.server()->sendNumbered(QStringLiteral("NewGameJoined"), {"c2", "g1"});
    // The order of the two tests matters. c4 is sent after c2, so once c4 is found c2 is in the
    // list too and can be dereferenced. Until then && stops before the second lookup.
    if (!c.spinUntil([] { return findGame(QStringLiteral("c4")) && findGame(QStringLiteral("c2"))->numPlayers() == 2; }))
        return false;
    c.view()->showCustomGamesScreen();
    c.finishTweens();
    c.settle();
    return true;
}

bool clickJoinOn(ShotContext& c, const QString& id)
{
    auto* lobby = c.view()->customGamesPanel();
    // The selection comes first because the join button acts on the selected game. Clicking the
    // button leaves the choice of dialog to the panel: c2 leads to the password question, c3 to
    // the range message.
    lobby->selectGame(findGame(id));
    if (!lobby->joinButton()->isVisible())
        return false;
    QTest::mouseClick(lobby->joinButton(), Qt::LeftButton);
    c.finishTweens();
    c.settle();
    return true;
}

const ShotRegistration
    quickQueue(QStringLiteral("quick-queue"), QStringLiteral("the quick queue with two seats taken, counting"),
               [](ShotContext& c) {
                   if (!lobbyReady(c))
                       return false;
                   // The entry number picks the queue: 4 opens the quick queue here, 3 the
                   // anonymous one in the next state. The panel is opened before the server
                   // confirms the place in the queue.
                   c.view()->chooseMainMenuEntry(4);
                   c.server()->sendNumbered(QStringLiteral("QuickPlayQueueJoined"));
                   c.server()->sendNumbered(QStringLiteral("QuickPlayQueuePlayers"), {"", "me", "b1", ""});
                   auto* queue = c.view()->quickGamePanel();
                   // gameData can still be null while the messages are on their way, so it is
                   // tested before the count. The two ids filled in, me and b1, make the count 2.
                   if (!c.spinUntil([queue] { return queue->gameData() && queue->gameData()->numPlayers() == 2; }))
                       return false;
                   // A fixed wait, since the condition is false on each call: events are handled
                   // until the limit of 50 is used up, and the result is ignored.
                   c.spinUntil([] { return false; }, 50);
                   if (!queue->waitingTimer())
                       return false;
                   // The timer is ticked by hand, so the waiting time in the picture comes from 83
                   // ticks and not from waiting that long.
                   for (int i = 0; i < 83; ++i)
                       queue->waitingTimer()->tick();
                   c.finishTweens();
                   c.settle();
                   return true;
               });

const ShotRegistration
    anonymousQueue(QStringLiteral("anonymous-queue"), QStringLiteral("the anonymous queue with two seats taken"),
                   [](ShotContext& c) {
                       if (!lobbyReady(c))
                           return false;
                       c.view()->chooseMainMenuEntry(3);
                       c.server()->sendNumbered(QStringLiteral("AnonymousPlayQueueJoined"));
                       c.server()->sendNumbered(QStringLiteral("AnonymousPlayQueuePlayers"), {"", "me", "b1", ""});
                       auto* queue = c.view()->anonymousGamePanel();
                       // As in the quick queue, the game may not exist yet on the first polls, and
                       // two players are expected from me and b1.
                       if (!c.spinUntil([queue] { return queue->gameData() && queue->gameData()->numPlayers() == 2; }))
                           return false;
                       if (!queue->waitingTimer())
                           return false;
                       // Seven ticks by hand put some waiting time on the display without spending
                       // it.
                       for (int i = 0; i < 7; ++i)
                           queue->waitingTimer()->tick();
                       c.finishTweens();
                       c.settle();
                       return true;
                   });

const ShotRegistration lobby(QStringLiteral("lobby"),
                             QStringLiteral("custom games with and without password and range, one selected"),
                             [](ShotContext& c) {
                                 if (!lobbyReady(c) || !listGames(c))
                                     return false;
                                 // c2 is the row with both a password and a range that includes
                                 // 1000, and its selection is what brings up the join button
                                 // checked below.
                                 c.view()->customGamesPanel()->selectGame(findGame(QStringLiteral("c2")));
                                 c.settle();
                                 return c.view()->customGamesPanel()->joinButton()->isVisible();
                             });

const ShotRegistration
    createForm(QStringLiteral("create-form"), QStringLiteral("the creation form of a new custom game"), [](ShotContext& c) {
        if (!lobbyReady(c))
            return false;
        c.view()->showNewCreateGameScreen();
        c.finishTweens();
        c.settle();
        // qobject_cast gives null for a missing panel as well as for one of another type, so this
        // one test covers both.
        return qobject_cast<CreateCustomGamePanel*>(c.view()->currentVisiblePanel()) != nullptr;
    });

const ShotRegistration
    waitingRoom(QStringLiteral("waiting-room"),
                QStringLiteral("the creator's waiting room, three seats taken, counting down"), [](ShotContext& c) {
                    if (!lobbyReady(c))
                        return false;
                    c.view()->showNewCreateGameScreen();
                    auto* form = qobject_cast<CreateCustomGamePanel*>(c.view()->currentVisiblePanel());
                    if (!form)
                        return false;
                    // The form's game is kept, because the same object is checked for three
                    // players further down. The server's w1 therefore has to reach this very game
                    // and not a second one.
                    const GamePtr game = form->gameData();
                    game->setPassword(QStringLiteral("letmein"));
                    QTest::mouseClick(form->createGameButton(), Qt::LeftButton);
                    // The reply must not go out before the client has asked for the game, so the
                    // request from the click is waited for first.
                    if (!c.server()->waitForPacket(QStringLiteral("NewGameCreate")))
                        return false;
                    // The answer repeats the game's own name and names me as its creator, while
                    // the password comes back as asterisks and not as the text set above.
                    c.server()->sendNumbered(QStringLiteral("NewGameCreated"),
                                             {"w1", "3", game->name(), "900000", "800", "1200", "******", "me"});
                    c.server()->sendNumbered(QStringLiteral("NewGameJoined"), {"w1", "b1"});
                    c.server()->sendNumbered(QStringLiteral("NewGameJoined"), {"w1", "g1"});
                    // The creator me, then b1 and g1, make three players, and with the seats full
                    // the automatic start begins to count.
                    if (!c.spinUntil([game] { return game->numPlayers() == 3; }))
                        return false;
                    // The visible panel is asked for again, as the form has by now given way to
                    // the waiting room. Another kind of panel gives null.
                    auto* room = qobject_cast<CustomGamePanel*>(c.view()->currentVisiblePanel());
                    if (!room || !room->autoStartTimer())
                        return false;
                    room->autoStartTimer()->stop(); // held at "3 seconds" for the picture
                    // The timer was stopped first so that ticks of its own do not mix with the two
                    // given by hand, however long the wait for the players took. The last stop
                    // freezes the count before the screen settles.
                    room->autoStartTimer()->start();
                    room->autoStartTimer()->tick();
                    room->autoStartTimer()->tick();
                    room->autoStartTimer()->stop();
                    c.finishTweens();
                    c.settle();
                    return true;
                });

const ShotRegistration joinPassword(QStringLiteral("join-password"), QStringLiteral("the password asked for a locked game"),
                                    [](ShotContext& c) {
                                        // c2 is the game to join here: it has a password, and 1000
                                        // lies within its range, so the password is what is asked
                                        // for.
                                        if (!lobbyReady(c) || !listGames(c) || !clickJoinOn(c, QStringLiteral("c2")))
                                            return false;
                                        auto* popup = c.view()->popupManager()->find<ReqestPasswordToJoinCustomGamePopup>(
                                            QStringLiteral("reqestPasswordToJoinCustomGamePopup"));
                                        if (!popup)
                                            return false;
                                        // The keys go to the input as real key events, and no
                                        // Enter follows, so nothing is submitted and the dialog
                                        // stays open with three characters in it.
                                        QTest::keyClicks(popup->passwordInput(), QStringLiteral("abc"));
                                        c.settle();
                                        return true;
                                    });

const ShotRegistration
    outOfRange(QStringLiteral("out-of-range"), QStringLiteral("the range message for a game above the player's rating"),
               [](ShotContext& c) {
                   // c3 asks for 1800 to 2400 and has no password, so for a player rated 1000 the
                   // range is what stands in the way.
                   if (!lobbyReady(c) || !listGames(c) || !clickJoinOn(c, QStringLiteral("c3")))
                       return false;
                   return c.view()->popupManager()->find(QStringLiteral("exceedRatingRangeToJoinCustomGamePopup"))
                          != nullptr;
               });

} // namespace
