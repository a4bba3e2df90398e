/*
 * Runs the real client inside a test against a scripted server, with a temporary assets folder and
 * frames advanced by hand. SetUp() prepares the surroundings, and startClient() then launches the
 * client, so a test can change useServer or extraArguments in between. The remaining helpers log
 * in, wait for the connection state, move animation forward and inspect the widgets.
 */
#include "ui/ClientHarness.h"

#include "game/FrameTicker.h"
#include "net/CommandProxy.h"
#include "controls/MainMenuList.h"
#include "renderers/MainMenuItemRenderer.h"
#include "ui/Tweens.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTest>

namespace ui_test {

QString projectAssetsFolder()
{
    return QStringLiteral(TCC_SOURCE_DIR "/assets/");
}

// The folder must end with a slash because file names are appended directly. QFile::copy() does
// not overwrite, so an existing file is removed first to restore the project's copy.
void copyProjectAssets(const QString& folder)
{
    QDir source(projectAssetsFolder());
    for (const QString& name : source.entryList(QDir::Files)) {
        QFile::remove(folder + name);
        QFile::copy(source.filePath(name), folder + name);
    }
}

// Lists labels first and then buttons, so the order is not that on screen. Visibility is judged
// relative to root, which need not be shown itself.
QStringList visibleTexts(QWidget* root)
{
    QStringList out;
    if (!root)
        return out;
    for (auto* label : root->findChildren<QLabel*>())
        if (label->isVisibleTo(root) && !label->text().isEmpty())
            out << label->text();
    for (auto* button : root->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(root) && !button->text().isEmpty())
            out << button->text();
    return out;
}

QString userDocument(const QString& id, const QString& nickname, int loginType)
{
    // Escaping keeps quotes, ampersands and angle brackets in the id or nickname from breaking the
    // XML attributes.
    return QStringLiteral("<users><user id=\"%1\" nickname=\"%2\" loggedType=\"%3\"/></users>")
        .arg(id.toHtmlEscaped(), nickname.toHtmlEscaped())
        .arg(loginType);
}

void ClientFixture::SetUp()
{
    // Set before a client exists, so that its frames advance only through tickFrames() and not
    // with real time.
    FrameTicker::setDefaultAutomatic(false);
    MobileClient::installFonts();
    // Clears what an earlier run stored under this settings name, so each test starts without it.
    QSettings(QCoreApplication::organizationName(), QStringLiteral("AnonymousUserId")).clear();
    ASSERT_TRUE(assetsDir.isValid());
    assetsFolder = assetsDir.path() + u'/';
    copyProjectAssets(assetsFolder);
    server = std::make_unique<ScriptedGameServer>();
    // No test ever waits on a real save dialog.
    MobileClient::setSaveFileDialog([](QWidget*, const QString&) { return QString(); });
}

void ClientFixture::TearDown()
{
    // The client goes first, while the server is still there. Global settings are restored last,
    // so the next test does not inherit them.
    client.reset();
    server.reset();
    MobileClient::setSaveFileDialog({});
    Tweens::finishAll();
    FrameTicker::setDefaultAutomatic(true);
}

void ClientFixture::startClient()
{
    QStringList args{QStringLiteral("trichess"), QStringLiteral("assetsFolder=") + assetsFolder,
                     QStringLiteral("serverURL=127.0.0.1")};
    if (useServer) {
        ASSERT_TRUE(server->start());
        args << QStringLiteral("serverPort=%1").arg(server->port());
    } else {
        // A port nobody listens on: bind one, note it, free it.
        ScriptedGameServer probe;
        // Listening on port 0 yields a free port number; once the probe stops, connecting there is
        // refused, which simulates an unreachable server.
        ASSERT_TRUE(probe.start());
        const quint16 port = probe.port();
        probe.stop();
        args << QStringLiteral("serverPort=%1").arg(port);
    }
    // Added last, after the standard arguments, and before the client is built from the list.
    args << extraArguments;
    client = std::make_unique<MobileClient>(args);
    client->show();
    client->start();
    ASSERT_TRUE(spinUntil([this] { return client->startedOnStage(); }));
}

// Needs a client started with useServer set. Replying only after LoginAnonymous keeps the real
// order of the exchange, and on a new connection the reply is part 1. A failed assertion leaves
// only this helper, not the calling test.
void ClientFixture::logInAsGuest(const QString& id, const QString& nickname)
{
    ASSERT_TRUE(server->waitForClient());
    ASSERT_TRUE(server->waitForPacket(QStringLiteral("LoginAnonymous")).has_value());
    server->sendNumbered(QStringLiteral("LoggedIn"), {userDocument(id, nickname)});
}

bool ClientFixture::waitConnected(bool connected, int timeoutMs)
{
    return spinUntil([&] { return client->commandProxy()->socketConnection().connected() == connected; }, timeoutMs);
}

void ClientFixture::finishTweens()
{
    Tweens::finishAll();
}

// Advances the client's clock one tick per frame, so a test decides exactly how many frames pass.
void ClientFixture::tickFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        client->frameClock()->tick();
}

bool ClientFixture::clickMenuEntry(int index)
{
    auto* list = qobject_cast<MainMenuList*>(view()->part(QStringLiteral("mainMenuList")));
    MainMenuItemRenderer* cell = list ? list->cell(index) : nullptr;
    // A missing list, a missing cell or a disabled entry returns false before the menu is opened,
    // leaving the view as it was.
    if (!cell || !cell->isEnabled())
        return false;
    view()->openMainMenu();
    QTest::mouseClick(cell, Qt::LeftButton);
    return true;
}

QImage ClientFixture::grab() const
{
    return client->grab().toImage();
}

} // namespace ui_test
