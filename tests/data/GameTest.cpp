/*
 * Exercises a game's seats, draw proposals and clocks through its public calls and compares return
 * values and raised events with written-out expectations. The seat and clock fixtures attach
 * listeners that turn events into strings, so one list comparison checks which events came, in
 * what order and with what figures. Seats are numbered 0, 1 and 2 for white, black and green, and
 * -1 stands for no seat. The clock fixture swaps the time source for its own counter, so elapsed
 * time is exact and no test has to wait. Setup calls raise events too, which is why tests clear
 * the log just before the step they check.
 */
#include "support/GameTestUtil.h"

#include "data/DrawOpinion.h"
#include "data/GameState.h"
#include "events/GameUserEvent.h"
#include "events/GameUserTimeEvent.h"
#include "events/PropertyChangeEvent.h"

#include <gtest/gtest.h>

namespace {

UserPtr user(const char* id, const char* nick)
{
    return std::make_shared<User>(id, nick);
}

class GameSeatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both types share one handler and one list, so the log also shows the order between
        // departures and arrivals.
        for (const QString& type : {GameUserEvent::USER_JOINED, GameUserEvent::USER_LEFT})
            game->on<GameUserEvent>(type, [this](GameUserEvent& e) {
                // The seats and the count as they stand when the event is raised.
                log << e.type() + ":" + e.user()->nickname() + ":" + QString::number(game->numPlayers());
                EXPECT_EQ(e.game(), game);
            });
    }
    // GoogleTest builds a new fixture object for each test, so the seats start empty every time.
    std::shared_ptr<Game> game = std::make_shared<Game>("g", "name", nullptr, 1);
    UserPtr a = user("a", "Ann"), b = user("b", "Bob"), c = user("c", "Cid"), d = user("d", "Dan");
    QStringList log;
};

TEST(GameDefaultsTest, NewGameHasDefaultsAndNoClocks)
{
    auto creator = user("x", "X");
    Game game("id7", "My game", creator, 3);
    EXPECT_EQ(game.id(), "id7");
    EXPECT_EQ(game.name(), "My game");
    EXPECT_EQ(game.creator(), creator);
    EXPECT_EQ(game.gameType(), 3);
    EXPECT_EQ(game.state(), GameState::CREATED);
    EXPECT_EQ(game.minRating(), 800);
    EXPECT_EQ(game.maxRating(), 1200);
    EXPECT_EQ(game.numPlayers(), 0);
    EXPECT_FALSE(game.whiteTimeLeft().isValid());
    // -1 marks a clock that was never set, the counterpart of the invalid whiteTimeLeft above. It
    // has to differ from 0, which is a clock that has run out.
    EXPECT_EQ(game.timeLeftMs(0), -1);
    EXPECT_FALSE(game.isRunning());
    EXPECT_EQ(game.board(), nullptr);
    EXPECT_EQ(game.boardView(), nullptr);
    // Empty seats have empty nicknames.
    EXPECT_EQ(game.whiteNickname(), "");
    EXPECT_EQ(game.blackNickname(), "");
    EXPECT_EQ(game.greenNickname(), "");
}

TEST(GameDefaultsTest, RunningStatesAndObservableFields)
{
    Game game;
    QStringList changed;
    game.on<PropertyChangeEvent>(PropertyChangeEvent::PROPERTY_CHANGE,
                                 [&](PropertyChangeEvent& e) { changed << e.property(); });
    // The game counts as running from STARTING on, before RUNNING is reached, and no longer does
    // so when PAUSED.
    const std::vector<std::pair<int, bool>> states{{GameState::CREATED, false},
                                                   {GameState::STARTING, true},
                                                   {GameState::RUNNING, true},
                                                   {GameState::ENDED, false},
                                                   {GameState::PAUSED, false}};
    for (auto [state, running] : states) {
        game.setState(state);
        EXPECT_EQ(game.isRunning(), running) << state;
    }
    game.setMinRating(900);
    game.setMaxRating(1500);
    // Two setters feed one observable property: listeners hear "ratings" for either bound, and the
    // list holds the minimum first.
    EXPECT_EQ(game.ratings(), (QList<int>{900, 1500}));
    game.setPassword("secret");
    EXPECT_TRUE(changed.contains("state"));
    EXPECT_TRUE(changed.contains("ratings"));
    EXPECT_TRUE(changed.contains("password"));
}

TEST(GameDefaultsTest, PasswordChangeCarriesNoValue)
{
    Game game;
    // The start value is valid on purpose. If the listener never ran, seen would stay valid and
    // the check below would fail, so the test proves both that the event came and that it carried
    // nothing.
    QVariant seen = QStringLiteral("unset");
    game.onPropertyChange("password", [&](PropertyChangeEvent& e) { seen = e.newValue(); });
    game.setPassword("secret");
    EXPECT_FALSE(seen.isValid());
    EXPECT_EQ(game.password(), "secret");
}

TEST_F(GameSeatsTest, AddPlayerFillsSeatsInOrder)
{
    EXPECT_EQ(game->addPlayer(a), 0);
    EXPECT_EQ(game->addPlayer(b), 1);
    EXPECT_EQ(game->addPlayer(c), 2);
    // A fourth user finds no free seat and gets -1, and the count stays at 3.
    EXPECT_EQ(game->addPlayer(d), -1);
    EXPECT_EQ(game->numPlayers(), 3);
    log.clear();
    EXPECT_EQ(game->addPlayer(b), 1); // already seated: nothing raised
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(game->whiteNickname(), "Ann");
    EXPECT_EQ(game->blackNickname(), "Bob");
    EXPECT_EQ(game->greenNickname(), "Cid");
    EXPECT_EQ(game->getPlayerColor(c), 2);
    EXPECT_EQ(game->getPlayerColor(d), -1);
    EXPECT_EQ(game->getPlayer(3), nullptr);
    EXPECT_EQ(game->getPlayer(-1), nullptr);
    EXPECT_TRUE(game->hasPlayer(a));
    EXPECT_FALSE(game->hasPlayer(d));
}

TEST_F(GameSeatsTest, ReplacingASeatRaisesLeftThenJoined)
{
    game->addPlayer(a);
    game->addPlayer(b);
    log.clear();
    // Dan is already seated when his join event goes out, so the count reads 2 in both entries
    // even though the seat changes hands between them.
    EXPECT_EQ(game->addPlayerAt(d, 1), 1);
    // "userLeft" still sees the old occupant counted.
    EXPECT_EQ(log, (QStringList{"userLeft:Bob:2", "userJoined:Dan:2"}));
    EXPECT_EQ(game->blackPlayer(), d);
    // 3 and -1 lie one step outside the valid seats 0 to 2. Both are refused, and the count below
    // shows that nobody was moved.
    EXPECT_EQ(game->addPlayerAt(c, 3), -1);
    EXPECT_EQ(game->addPlayerAt(c, -1), -1);
    EXPECT_EQ(game->numPlayers(), 2);
}

TEST_F(GameSeatsTest, WritingTheSameUserRaisesBothEvents)
{
    game->setGreenPlayer(c);
    log.clear();
    // The seat setter does not compare the new user with the old one. addPlayer differs: it
    // returns the seat of a user already present and raises nothing.
    game->setGreenPlayer(c);
    EXPECT_EQ(log, (QStringList{"userLeft:Cid:1", "userJoined:Cid:1"}));
}

TEST_F(GameSeatsTest, RemovePlayer)
{
    game->addPlayer(a);
    game->addPlayer(b);
    log.clear();
    EXPECT_EQ(game->removePlayer(c), -1);
    // Green's seat is empty at this point, so a plain comparison of null with the seats would
    // match it. Null must still give -1 and raise no event.
    EXPECT_EQ(game->removePlayer(nullptr), -1);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(game->removePlayer(a), 0);
    // The event goes out before the seat is emptied, so it reports 2 while the count read
    // afterwards is 1.
    EXPECT_EQ(log, (QStringList{"userLeft:Ann:2"}));
    EXPECT_EQ(game->numPlayers(), 1);
    EXPECT_EQ(game->whiteNickname(), "");
    EXPECT_EQ(game->addPlayer(c), 0); // the first empty seat again
}

// --- draw proposals ---------------------------------------------------------------------------

class GameDrawTest : public GameSeatsTest
{
protected:
    // Does not call the base SetUp, so no seat listener is attached and the log stays empty in the
    // draw tests.
    void SetUp() override
    {
        game->addPlayer(a);
        game->addPlayer(b);
        game->addPlayer(c);
    }
    // Reads the rows in seat order. It dereferences the current proposal, so call it only after
    // proposeDraw.
    std::vector<int> opinions() const
    {
        std::vector<int> out;
        for (const auto& row : game->drawProposal()->userOpinions())
            out.push_back(row->opinion());
        return out;
    }
};

TEST_F(GameDrawTest, ProposalRowsFollowTheSeats)
{
    game->proposeDraw(1);
    const auto& p = game->drawProposal();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->initiator(), b);
    ASSERT_EQ(p->userOpinions().size(), 3);
    EXPECT_EQ(p->userOpinions()[0]->player(), a);
    EXPECT_EQ(p->userOpinions()[2]->player(), c);
    using O = DrawOpinion;
    // Proposing counts as the proposer's own acceptance, so seat 1 starts as ACCEPTED while the
    // other two are still open.
    EXPECT_EQ(opinions(), (std::vector<int>{O::UNKNOWN, O::ACCEPTED, O::UNKNOWN}));
    EXPECT_EQ(p->overallOpinion(), O::UNKNOWN);
}

TEST_F(GameDrawTest, AnswersAndTheOverallOpinion)
{
    using O = DrawOpinion;
    struct Case
    {
        const char* name;
        std::vector<std::pair<bool, int>> answers; // accept?, seat
        std::vector<int> rows;
        int overall;
    };
    // One rejection settles the overall opinion even against two acceptances, and acceptance needs
    // all three rows. Anything else stays UNKNOWN, as in the last case, where seats 5 and -1 do
    // not exist.
    const std::vector<Case> cases{
        {"all accept", {{true, 0}, {true, 2}}, {O::ACCEPTED, O::ACCEPTED, O::ACCEPTED}, O::ACCEPTED},
        {"one rejects", {{true, 0}, {false, 2}}, {O::ACCEPTED, O::ACCEPTED, O::REJECTED}, O::REJECTED},
        {"empty seat and bad seats change nothing",
         {{true, 5}, {false, -1}},
         {O::UNKNOWN, O::ACCEPTED, O::UNKNOWN},
         O::UNKNOWN},
    };
    for (const auto& c : cases) {
        // A new proposal replaces the previous one and its answers, so the cases can share one
        // game without affecting each other.
        game->proposeDraw(1);
        for (auto [accept, seat] : c.answers)
            accept ? game->acceptDraw(seat) : game->rejectDraw(seat);
        EXPECT_EQ(opinions(), c.rows) << c.name;
        EXPECT_EQ(game->drawProposal()->overallOpinion(), c.overall) << c.name;
    }
}

TEST_F(GameDrawTest, AnswersWithoutProposalOrPlayerDoNothing)
{
    game->acceptDraw(0);
    game->rejectDraw(1);
    EXPECT_EQ(game->drawProposal(), nullptr);
    // Cid leaves before the proposal is made, so the rejection for seat 2 has no player behind it
    // and must not turn the overall opinion to REJECTED.
    game->removePlayer(c);
    game->proposeDraw(0);
    game->rejectDraw(2); // Green's seat is empty now
    EXPECT_EQ(game->drawProposal()->overallOpinion(), DrawOpinion::UNKNOWN);
}

// --- clocks -----------------------------------------------------------------------------------

class GameClockTest : public GameTestBase
{
protected:
    void SetUp() override
    {
        // The base has to be set up first, because the steps below rely on what it provides.
        GameTestBase::SetUp();
        // The lambda reads the member at call time, so adding to now moves the game's time
        // forward.
        game->setClock([this] { return now; });
        // 15 * 60 * 1000 gives the 900000 ms that the clock tests start from.
        game->setDuration(15 * 60 * 1000);
        game->addPlayer(me);
        game->on<GameUserTimeEvent>(GameUserTimeEvent::USER_TIME_ENDED, [this](GameUserTimeEvent& e) {
            timeEnded << e.user()->nickname() + ":" + QString::number(e.time());
        });
    }
    std::vector<std::int64_t> clocks() const { return {game->timeLeftMs(0), game->timeLeftMs(1), game->timeLeftMs(2)}; }

    std::int64_t now = 5000;
    std::shared_ptr<Game> game = std::make_shared<Game>("g", "", nullptr, 3);
    QStringList timeEnded;
};

TEST_F(GameClockTest, StartSetsTheClocksAndAnnouncesTheGame)
{
    int started = 0;
    game->on<GameEvent>(GameEvent::GAME_STARTED, [&](GameEvent& e) {
        ++started;
        EXPECT_EQ(e.game(), game);
        // The clocks are already running when the listeners hear of the start.
        EXPECT_TRUE(game->clockRunning());
    });
    game->start();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(clocks(), (std::vector<std::int64_t>{900000, 900000, 900000}));
    // The remaining time is stored as a moment counted from the epoch: 900000 ms left is 15
    // minutes past it.
    EXPECT_EQ(game->whiteTimeLeft().toMSecsSinceEpoch(), 900000);
}

TEST_F(GameClockTest, TimeIsChargedToThePlayerToMove)
{
    game->initializeBoard(0);
    game->start();
    now += 1000;
    game->accountTime();
    EXPECT_EQ(clocks(), (std::vector<std::int64_t>{899000, 900000, 900000}));
    // Elapsed time goes to whoever is to move when accountTime runs. White's 1000 ms are therefore
    // settled before the move passes on, and only the next 250 ms come off green's clock: 900000 -
    // 250 = 899750.
    game->board()->setPlayerToMove(2);
    now += 250;
    game->accountTime();
    EXPECT_EQ(clocks(), (std::vector<std::int64_t>{899000, 900000, 899750}));
}

TEST_F(GameClockTest, EveryAccountingNotifiesEvenWithoutChange)
{
    game->start();
    int notified = 0;
    // Attached after start, so that notifications from setting the clocks are not counted. Time
    // stands still here, yet both accountings notify.
    game->onPropertyChange("whiteTimeLeft", [&](PropertyChangeEvent&) { ++notified; });
    game->accountTime();
    game->accountTime();
    EXPECT_EQ(notified, 2);
}

TEST_F(GameClockTest, ResumeDoesNotChargeThePause)
{
    game->start();
    now += 400;
    // Pausing settles the time used so far: 900000 - 400 = 899600, with no accountTime call before
    // it.
    game->pause();
    now += 60000;
    game->accountTime(); // nothing is charged while paused
    EXPECT_EQ(game->timeLeftMs(0), 899600);
    game->resume();
    // Resuming takes a new reference time, so only these 100 ms are charged and the 60000 ms of
    // the pause are not.
    now += 100;
    game->accountTime();
    EXPECT_EQ(game->timeLeftMs(0), 899500);
    EXPECT_EQ(game->timeLeftMs(1), 900000);
}

TEST_F(GameClockTest, PauseResumeAndEndBeforeStartDoNothing)
{
    game->pause();
    game->resume();
    game->end();
    // Before the start even setting a time directly has no effect, so the three clocks keep their
    // -1.
    game->setPlayerTime(1, 1000);
    EXPECT_FALSE(game->clockRunning());
    EXPECT_EQ(clocks(), (std::vector<std::int64_t>{-1, -1, -1}));
}

TEST_F(GameClockTest, SetPlayerTime)
{
    game->start();
    // A negative time is raised to 0, and seat 3 below is ignored.
    game->setPlayerTime(1, -5);
    game->setPlayerTime(2, 1234);
    game->setPlayerTime(3, 10);
    EXPECT_EQ(clocks(), (std::vector<std::int64_t>{900000, 0, 1234}));
}

TEST_F(GameClockTest, ClocksStopAtZeroAndOnlyWhiteOfflineRaises)
{
    struct Case
    {
        bool offline;
        int toMove;
        int raised;
    };
    // Only white running out in an offline game raises the event. The clock itself stops at 0 in
    // the four cases.
    const std::vector<Case> cases{{true, 0, 1}, {true, 1, 0}, {true, 2, 0}, {false, 0, 0}};
    for (const auto& c : cases) {
        timeEnded.clear();
        game->setOfflineGame(c.offline);
        game->initializeBoard(0);
        game->board()->setPlayerToMove(c.toMove);
        // The same game is started again for each case after end, which gives it full clocks
        // before one is shortened.
        game->start();
        game->setPlayerTime(c.toMove, 300);
        // 300 ms are left and 1000 pass, so the clock would fall to -700 but is held at 0.
        now += 1000;
        game->accountTime();
        EXPECT_EQ(game->timeLeftMs(c.toMove), 0);
        game->end(); // the last accounting of the end finds 0 again: raised once only
        EXPECT_EQ(timeEnded.size(), c.raised) << c.offline << " " << c.toMove;
        if (c.raised) {
            EXPECT_EQ(timeEnded.first(), "Me:0");
        }
    }
}

} // namespace
