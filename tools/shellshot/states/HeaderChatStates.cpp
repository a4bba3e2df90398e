// The header's user card, the settings screen and the main chat screen.
#include "ShotContext.h"

#include "chat/ChatRoom.h"
#include "components/AvatarLoader.h"
#include "components/ChatMessagesList.h"
#include "data/DataModel.h"
#include "data/Globals.h"
#include "panels/MainChatRoomPanel.h"
#include "panels/SettingsPanel.h"
#include "preloaders/Preloader.h"
#include "support/LoopbackHttpServer.h"
#include "utils/UserUtils.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QSlider>
#include <QTest>
#include <memory>

namespace {

// A picture for the served avatar: a face on a blue ground.
QByteArray avatarPng()
{
    QImage image(96, 96, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the ground must be filled before anything is painted
    // over it.
    image.fill(QColor(0x2F, 0x6D, 0xB5));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xC1, 0x8D));
    p.drawEllipse(QRectF(24, 14, 48, 52));
    // The shoulders start at y 66 and are 40 high, so they reach y 106 and are cut off by the
    // bottom edge of the 96 pixel picture.
    p.drawRoundedRect(QRectF(14, 66, 68, 40), 18, 18);
    p.setBrush(QColor(0x33, 0x22, 0x11));
    p.drawEllipse(QRectF(37, 34, 6, 6));
    p.drawEllipse(QRectF(53, 34, 6, 6));
    // The painter is ended before the image is read for saving, so that it no longer holds the
    // image as its paint device.
    p.end();
    QByteArray bytes;
    // The buffer writes straight into bytes, which must therefore outlive it, and it has to be
    // open for writing before save can encode the PNG.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

LoopbackHttpServer& pictures()
{
    // Made on the first call and kept until the program ends, so later states share one server and
    // its address, and the picture is drawn once. The path served here must match the one that
    // logInRegistered asks for.
    static std::unique_ptr<LoopbackHttpServer> server;
    if (!server) {
        server = std::make_unique<LoopbackHttpServer>();
        server->start();
        server->serve(QStringLiteral("/avatar/anna.png"), avatarPng());
    }
    return *server;
}

QString userXml(const QString& id, const QString& nickname, int loginType, int rating, const QString& avatar = QString())
{
    // The first arg call fills %1 and %2 together, then each later one fills the lowest number
    // left: %3 the login type, %4 the rating, %5 the avatar. Escaping keeps quotes and angle
    // brackets in a value from ending the attribute. Without an avatar the attribute is present
    // but empty.
    return QStringLiteral(
               "<users><user id=\"%1\" nickname=\"%2\" loggedType=\"%3\" rating=\"%4\" avatarurl=\"%5\"/></users>")
        .arg(id.toHtmlEscaped(), nickname.toHtmlEscaped())
        .arg(loginType)
        .arg(rating)
        .arg(avatar.toHtmlEscaped());
}

// Connected and logged in as a registered player with a served avatar.
bool logInRegistered(ShotContext& c)
{
    // LoggedIn is the answer to the client's LoginAnonymous, so that packet is waited for before
    // anything is sent.
    if (!c.start(true) || !c.server()->waitForClient() || !c.server()->waitForPacket(QStringLiteral("LoginAnonymous")))
        return false;
    // Registered players' pictures come from the loopback picture server.
    UserUtils::setAvatarPaths({pictures().url(QStringLiteral("/avatar/[avatarURL]")), QString()});
    // The user data carries just the bare name anna.png. The path template set above, with
    // [avatarURL] as its placeholder, leads to this full address, and the loader is asked about
    // the picture by it. The template is set before LoggedIn goes out, so it is in place when the
    // user arrives.
    const QString avatar = pictures().url(QStringLiteral("/avatar/anna.png"));
    c.server()->sendNumbered(QStringLiteral("LoggedIn"),
                             {userXml(QStringLiteral("u1"), QStringLiteral("Anna"), 1, 1642, QStringLiteral("anna.png"))});
    if (!c.waitPreloaderEnded())
        return false;
    // The picture is fetched over HTTP after the login, so the state waits until the loader
    // reports it ready. Otherwise the card could be shown without it.
    return c.spinUntil([&] { return AvatarLoader::instance()->state(avatar) == AvatarLoader::State::Ready; });
}

const ShotRegistration logged(QStringLiteral("logged"),
                              QStringLiteral("a registered player: the user card with a served avatar"), [](ShotContext& c) {
                                  if (!logInRegistered(c))
                                      return false;
                                  c.settle();
                                  return true;
                              });

const ShotRegistration cardLogOut(QStringLiteral("cardLogOut"),
                                  QStringLiteral("the user card's log-out button pressed: the log-out dialog"),
                                  [](ShotContext& c) {
                                      if (!logInRegistered(c))
                                          return false;
                                      // Found by object name anywhere below the client window. The
                                      // login has to come first, since the card belongs to a
                                      // logged-in player.
                                      auto* button = c.client()->findChild<QAbstractButton*>(QStringLiteral("logOutButton"));
                                      if (!button)
                                          return false;
                                      QTest::mouseClick(button, Qt::LeftButton);
                                      c.finishTweens();
                                      c.settle();
                                      return true;
                                  });

const ShotRegistration
    settings(QStringLiteral("settings"), QStringLiteral("the settings screen, sounds off, the pointer over the volume row"),
             [](ShotContext& c) {
                 if (!c.start(true) || !c.logInAsGuest() || !c.waitPreloaderEnded())
                     return false;
                 auto* button = c.client()->findChild<QAbstractButton*>(QStringLiteral("settingsButton"));
                 if (!button)
                     return false;
                 QTest::mouseClick(button, Qt::LeftButton);
                 c.finishTweens();
                 SettingsPanel* panel = c.view()->settingsPanel();
                 if (!panel || !panel->isVisible())
                     return false;
                 c.settle();
                 // A QCheckBox reacts over its indicator and label, not over the empty rest of a
                 // wide row. QTest clicks the centre of a widget by default, so the point is
                 // given: 10 pixels in and halfway down.
                 QTest::mouseClick(panel->soundsCheckBox(), Qt::LeftButton, {},
                                   QPoint(10, panel->soundsCheckBox()->height() / 2)); // sounds off: the slider goes to 0
                 // The second group is the volume row. The pointer moves there after the click, so
                 // that it rests over this row and not over the check box.
                 QTest::mouseMove(panel->groups().at(1), QPoint(40, 20));
                 c.settle();
                 // Checks both effects of the click: the setting is off and the slider has
                 // followed it down to 0.
                 return !panel->userSounds() && panel->volumeSlider()->value() == 0;
             });

const ShotRegistration chat(
    QStringLiteral("chat"), QStringLiteral("the main chat: several users, a join notice, markup shown as text"),
    [](ShotContext& c) {
        if (!logInRegistered(c))
            return false;
        ScriptedGameServer* s = c.server();
        // Boris and Cvetana come online before their first messages, so the ids u2 and u3 are
        // known when the chat refers to them. They are given no avatar.
        s->sendNumbered(QStringLiteral("UserLoggedIn"), {userXml(QStringLiteral("u2"), QStringLiteral("Boris"), 1, 1510)});
        s->sendNumbered(QStringLiteral("UserLoggedIn"), {userXml(QStringLiteral("u3"), QStringLiteral("Cvetana"), 0, 1000)});
        // The second field is the sender's id, the third is an id that differs for each message,
        // and the last is the text. Two messages in a row from u2 show one author speaking twice;
        // u1 is the local player, Anna.
        s->sendNumbered(QStringLiteral("ChatMessaged"), {QStringLiteral("0"), QStringLiteral("u2"), QStringLiteral("m1"),
                                                         QStringLiteral("Hello everyone! Anyone up for a quick game?")});
        s->sendNumbered(QStringLiteral("ChatMessaged"), {QStringLiteral("0"), QStringLiteral("u2"), QStringLiteral("m2"),
                                                         QStringLiteral("Fifteen minutes, no rating limits.")});
        s->sendNumbered(QStringLiteral("ChatMessaged"), {QStringLiteral("0"), QStringLiteral("u1"), QStringLiteral("m3"),
                                                         QStringLiteral("Sure, I am in. Green again?")});
        // Holds tags, a quoted attribute, an image reference and bare < and & signs. The list has
        // to show all of them as typed characters, with no bold, no colour and no picture.
        s->sendNumbered(
            QStringLiteral("ChatMessaged"),
            {QStringLiteral("0"), QStringLiteral("u3"), QStringLiteral("m4"),
             QStringLiteral("<b>bold?</b> <span color=\"#FF0000\">red?</span> <img src=\"x.png\"> 3 < 4 & 5 > 2")});
        s->sendNumbered(
            QStringLiteral("ChatMessaged"),
            {QStringLiteral("0"), QStringLiteral("u1"), QStringLiteral("m5"),
             QStringLiteral("A long line to show the wrapping of a message that does not fit on one line of the list, "
                            "so it goes on below the first line and the row grows taller to hold every word of it, "
                            "as long messages do.")});
        const auto room = Globals::model()->chat().mainChatRoom();
        // Seven matches the packets sent above: two log-ins and five chat messages. Waiting for
        // them before the screen is shown means it opens on the complete list.
        if (!c.spinUntil([&] { return room->messages().size() >= 7; }))
            return false;
        c.view()->showMainChatScreen();
        c.finishTweens();
        c.settle();
        return c.view()->mainChatRoomPanel()->isVisible();
    });

} // namespace
