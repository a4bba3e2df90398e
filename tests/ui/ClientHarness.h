#pragma once
// The real client against the scripted loopback server, for interface tests:
//
//     struct MyTest : ClientFixture {};
//     TEST_F(MyTest, GuestSeesTheLoginButton)
//     {
//         startClient();                 // window, preloading display, stage start-up, connect
//         logInAsGuest();                // the server answers the automatic login
//         finishTweens();                // every running transition jumps to its end
//         tickFrames(30);                // the frame clock, by hand
//         auto* button = find<QAbstractButton>("loginButton");
//     }
//
// The frame clock of the client runs only when a test ticks it; transitions are finished by
// hand; nothing sleeps for a transition. The assets are the project's own files, copied to a
// temporary folder (a test may change them before startClient()).

#include "MainView.h"
#include "MobileClient.h"
#include "support/EventLoopWait.h"
#include "support/ScriptedGameServer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace ui_test {

// The folder of the project's assets.
QString projectAssetsFolder();
// Copies the project's assets into folder (ending in "/").
void copyProjectAssets(const QString& folder);

// Widgets of a class (and an object name, when given) under root, in tree order.
template <class T> QList<T*> findAll(QWidget* root, const QString& name = QString())
{
    QList<T*> out;
    if (!root)
        return out;
    for (T* w : root->findChildren<T*>(name))
        out << w;
    return out;
}

// Every visible widget's text (QLabel, QAbstractButton) under root.
QStringList visibleTexts(QWidget* root);

class ClientFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Extra name=value arguments for the client (before startClient()).
    QStringList extraArguments;
    // Whether the client talks to the scripted server (else to a closed loopback port).
    bool useServer = true;

    // Builds the client, shows it, runs the preloading protocol and waits for the stage
    // start-up (settings, locale, current user, connect).
    void startClient();
    // Waits for the client's automatic login and answers it as a guest ("LoggedIn").
    void logInAsGuest(const QString& id = QStringLiteral("guest1"), const QString& nickname = QStringLiteral("Guest 1"));
    // Waits until the socket reports connected (or not).
    bool waitConnected(bool connected = true, int timeoutMs = 5000);

    void finishTweens();
    void tickFrames(int frames);
    // Clicks the main-menu cell of that entry (0 tournaments ... 6 chat), as the player would;
    // false when the cell is disabled (the click then does nothing).
    bool clickMenuEntry(int index);

    template <class T> T* find(const QString& name) const { return client ? client->findChild<T*>(name) : nullptr; }
    MainView* view() const { return client ? client->mainView() : nullptr; }

    // A picture of the window (for tests that look at pixels).
    QImage grab() const;

    QTemporaryDir assetsDir;
    QString assetsFolder; // with a trailing "/"
    std::unique_ptr<ScriptedGameServer> server;
    std::unique_ptr<MobileClient> client;
};

// One <users> document with one guest user, as the server sends it with "LoggedIn".
QString userDocument(const QString& id, const QString& nickname, int loginType = 0);

} // namespace ui_test
