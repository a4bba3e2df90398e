// The shell's states: before and after the first connection.
#include "ShotContext.h"

#include "net/CommandProxy.h"
#include "preloaders/Preloader.h"

#include <QAbstractButton>
#include <QTest>

namespace {
// With false no server takes part, so there is no login to wait for. The state is reached once the
// preloading display has ended by itself.
const ShotRegistration offline(QStringLiteral("offline"), QStringLiteral("no server: the offline header and the menu"),
                               [](ShotContext& c) { return c.start(false) && c.waitPreloaderEnded(); });

const ShotRegistration connecting(QStringLiteral("connecting"),
                                  QStringLiteral("the preloading display waiting for the login"), [](ShotContext& c) {
                                      // The login request is received but left unanswered. That
                                      // keeps the preloading display in its waiting phase, so this
                                      // state must not call waitPreloaderEnded as the others do.
                                      if (!c.start(true) || !c.server()->waitForPacket(QStringLiteral("LoginAnonymous")))
                                          return false;
                                      c.tickFrames(12); // the waiting loop turns
                                      // Fails if the display has moved on from waiting during the
                                      // ticks above.
                                      return c.client()->preloader()->phase() == Preloader::Phase::Waiting;
                                  });

// Here && keeps the order and stops at the first step that fails: start, log in, then wait for the
// display to go.
const ShotRegistration guest(QStringLiteral("guest"), QStringLiteral("connected as a guest: the log-in button"),
                             [](ShotContext& c) { return c.start(true) && c.logInAsGuest() && c.waitPreloaderEnded(); });

const ShotRegistration menu(QStringLiteral("menu"), QStringLiteral("a guest who opened the main menu"), [](ShotContext& c) {
    if (!c.start(true) || !c.logInAsGuest() || !c.waitPreloaderEnded())
        return false;
    auto* button = c.client()->findChild<QAbstractButton*>(QStringLiteral("mainMenuButton"));
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    // The menu is checked directly after the click, with no wait between, so the click itself has
    // to show it.
    return c.view()->mainMenu()->isVisible();
});
} // namespace

namespace {
const ShotRegistration tabs(QStringLiteral("tabs"),
                            QStringLiteral("offline, two forms of games against the computer open: the bar of open screens"),
                            [](ShotContext& c) {
                                if (!c.start(false) || !c.waitPreloaderEnded())
                                    return false;
                                // Called twice on purpose: each call opens a form of its own, and
                                // the bar of open screens needs two entries to show. Games against
                                // the computer can be opened offline, so no login is done.
                                c.view()->showAiGamesScreen();
                                c.view()->showAiGamesScreen();
                                c.finishTweens();
                                // Exactly two entries are expected, one for each call. A second
                                // call that reused the first form would fail here.
                                return c.view()->buttonBarDataProvider().size() == 2;
                            });
} // namespace
