/*
 * Drives the avatar loader against an HTTP server running in the test process and compares what it
 * hands out with the built-in default pictures. A test first registers a body under a path, then
 * asks the loader for that address, which answers at once with the default and settles later while
 * events run. The outcome is read from three sides: the loader's state, its signals and the
 * server's request count. The last test goes through the shared loader instance instead of the
 * fixture's own one, so it has to take that instance down itself.
 */
#include "components/AvatarLoader.h"
#include <QCoreApplication>
#include <QPointer>

#include "data/User.h"
#include "primitives/Bitmaps.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Encodes a one-colour picture in memory. PNG is lossless, so the decoded pixels can be compared
// exactly with the colour given here. The buffer writes straight into the byte array, which is
// declared first and therefore outlives it.
QByteArray png(int width, int height, QRgb rgb)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(rgb);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Compares by content, not by identity: two separately made pixmaps with equal size and pixels
// count as the same. A served picture must therefore differ from the default in size or colour, or
// a test could not tell them apart.
bool samePicture(const QPixmap& a, const QPixmap& b)
{
    return a.size() == b.size() && a.toImage() == b.toImage();
}

struct AvatarLoaderTest : ::testing::Test
{
    // Declared before the loader, so it is destroyed after it: a download still open at the end of
    // a test loses its client before its server.
    LoopbackHttpServer http;
    AvatarLoader loader;

    void SetUp() override
    {
        // The default pictures must exist before a test compares against them. A server that does
        // not start ends the test here, instead of letting it fail later as a refused download.
        Bitmaps::init();
        ASSERT_TRUE(http.start());
    }
    // Asks for the picture and waits until the loader has settled on it.
    AvatarLoader::State settle(const QString& url)
    {
        // This call starts the download if there is none yet; reading the state does not. The wait
        // gives up after 5000 ms and then returns Loading, so a stuck download shows up as a
        // failed comparison and not as a hanging test.
        loader.picture(url);
        spinUntil([&] { return loader.state(url) != AvatarLoader::State::Loading; }, 5000);
        return loader.state(url);
    }
};

TEST_F(AvatarLoaderTest, ServedPictureReplacesTheDefaultOnceItHasArrived)
{
    http.serve("/me.png", png(40, 30, qRgb(200, 10, 10)));
    const QString url = http.url("/me.png");
    // Connected before the first request so that no signal can be missed. The count of 1 below
    // also covers the second request made inside settle(), which joins the running download and
    // must not announce the picture twice.
    QSignalSpy ready(&loader, &AvatarLoader::pictureReady);

    EXPECT_TRUE(samePicture(loader.picture(url), Bitmaps::instance()->avatar_Default)) << "while loading";
    // No events have run since the request, so the answer cannot have arrived yet and the state is
    // certain to be Loading.
    EXPECT_EQ(loader.state(url), AvatarLoader::State::Loading);
    ASSERT_EQ(settle(url), AvatarLoader::State::Ready);

    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(0).toString(), url);
    const QPixmap picture = loader.picture(url);
    EXPECT_EQ(picture.size(), QSize(40, 30));
    EXPECT_EQ(picture.toImage().pixel(5, 5), qRgb(200, 10, 10));
}

TEST_F(AvatarLoaderTest, OneDownloadPerAddressWhileLoadingAndAfterwards)
{
    http.serve("/a.png", png(8, 8, qRgb(1, 2, 3)));
    const QString url = http.url("/a.png");
    // Both calls come before any events run, so the second meets an address that is still loading.
    // The call after settle() meets a finished one. Four requests in all, counting the one in
    // settle(), must cost one download.
    loader.picture(url);
    loader.picture(url);
    ASSERT_EQ(settle(url), AvatarLoader::State::Ready);
    loader.picture(url);
    EXPECT_EQ(http.requestCount("/a.png"), 1);
}

// Every refusal: the default picture stays, pictureFailed is raised, a log line says why.
struct Refusal
{
    const char* name;
    // Runs after the limits are back at their defaults, so a row sets just the limit it is about.
    std::function<void(LoopbackHttpServer&, AvatarLoader&)> prepare;
    // A function and not a string, because the server's address is known only once it runs, while
    // the refused schemes need fixed addresses.
    std::function<QString(LoopbackHttpServer&)> url;
    const char* logFragment;
};

TEST_F(AvatarLoaderTest, RefusalsKeepTheDefaultPicture)
{
    const std::vector<Refusal> cases = {
        {"file address", [](LoopbackHttpServer&, AvatarLoader&) {},
         [](LoopbackHttpServer&) { return QStringLiteral("file:///etc/hostname"); }, "only http and https"},
        {"ftp address", [](LoopbackHttpServer&, AvatarLoader&) {},
         [](LoopbackHttpServer&) { return QStringLiteral("ftp://127.0.0.1/a.png"); }, "only http and https"},
        {"no host", [](LoopbackHttpServer&, AvatarLoader&) {},
         [](LoopbackHttpServer&) { return QStringLiteral("http:///a.png"); }, "only http and https"},
        {"announced body over the cap",
         [](LoopbackHttpServer& h, AvatarLoader& l) {
             // The server announces 5000 bytes against a cap of 2000, so the length alone is
             // enough to refuse the body.
             AvatarLoader::Limits limits;
             limits.maxBytes = 2000;
             l.setLimits(limits);
             h.serve("/big.png", QByteArray(5000, 'x'));
         },
         [](LoopbackHttpServer& h) { return h.url("/big.png"); }, "larger than 2000 bytes"},
        {"streamed body over the cap",
         [](LoopbackHttpServer& h, AvatarLoader& l) {
             AvatarLoader::Limits limits;
             limits.maxBytes = 2000;
             l.setLimits(limits);
             LoopbackHttpServer::Options options;
             // Without an announced length the loader can notice the excess only by counting what
             // arrives. The log line is the same as for an announced body.
             options.announceLength = false;
             h.serve("/stream.png", QByteArray(300000, 'x'), options);
         },
         [](LoopbackHttpServer& h) { return h.url("/stream.png"); }, "larger than 2000 bytes"},
        {"time-out",
         [](LoopbackHttpServer& h, AvatarLoader& l) {
             AvatarLoader::Limits limits;
             // Far below the 5000 ms that settle() waits, so the loader's own time-out ends the
             // wait and the state is Failed, not Loading.
             limits.timeoutMs = 30;
             l.setLimits(limits);
             h.hang("/slow.png");
         },
         [](LoopbackHttpServer& h) { return h.url("/slow.png"); }, "no picture within 30 ms"},
        {"too large to decode",
         [](LoopbackHttpServer& h, AvatarLoader& l) {
             AvatarLoader::Limits limits;
             limits.allocationLimitMb = 1; // the picture needs 4 MB decoded, its file is small
             l.setLimits(limits);
             h.serve("/huge.png", png(1000, 1000, qRgb(0, 0, 0)));
         },
         [](LoopbackHttpServer& h) { return h.url("/huge.png"); }, "does not decode"},
        {"wider than the largest side",
         [](LoopbackHttpServer& h, AvatarLoader&) { h.serve("/wide.png", png(4000, 2, qRgb(0, 0, 0))); },
         [](LoopbackHttpServer& h) { return h.url("/wide.png"); }, "measures 4000 x 2"},
        {"not a picture",
         [](LoopbackHttpServer& h, AvatarLoader&) { h.serve("/text.png", QByteArray("<html>hello</html>")); },
         [](LoopbackHttpServer& h) { return h.url("/text.png"); }, "does not decode"},
        {"server error",
         [](LoopbackHttpServer& h, AvatarLoader&) {
             LoopbackHttpServer::Options options;
             // The body is a valid picture, so the status alone must cause the refusal.
             options.status = 500;
             h.serve("/broken.png", png(4, 4, qRgb(0, 0, 0)), options);
         },
         [](LoopbackHttpServer& h) { return h.url("/broken.png"); }, "no picture from"},
        {"not found", [](LoopbackHttpServer&, AvatarLoader&) {}, [](LoopbackHttpServer& h) { return h.url("/missing.png"); },
         "no picture from"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one loader. Without this reset the 2000-byte cap of an earlier row would
        // still hold and a later row could fail for the wrong reason. The defaults go in before
        // prepare(), which may override them.
        loader.clear();
        loader.setLimits(AvatarLoader::Limits());
        c.prepare(http, loader);
        // The capture and the spies live for one row, so the counts of 1 and 0 and the log text
        // belong to this address alone. They are in place before settle() starts the request.
        LogCapture log;
        QSignalSpy failed(&loader, &AvatarLoader::pictureFailed);
        QSignalSpy ready(&loader, &AvatarLoader::pictureReady);
        const QString url = c.url(http);

        EXPECT_EQ(settle(url), AvatarLoader::State::Failed);
        // Asks once more for an address that has failed: the answer is still the default, and the
        // count below shows that this call raised no second signal.
        EXPECT_TRUE(samePicture(loader.picture(url), Bitmaps::instance()->avatar_Default));
        EXPECT_EQ(failed.count(), 1);
        EXPECT_EQ(ready.count(), 0);
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.logFragment))) << log.lines.join('\n').toStdString();
    }
}

TEST_F(AvatarLoaderTest, AFailedAddressIsNotAskedForAgain)
{
    http.serve("/t.png", QByteArray("nope"));
    const QString url = http.url("/t.png");
    ASSERT_EQ(settle(url), AvatarLoader::State::Failed);
    loader.picture(url);
    // Gives a wrongly started second request time to reach the server. Counting straight after the
    // call would pass even if one had been sent.
    spinFor(20);
    EXPECT_EQ(http.requestCount("/t.png"), 1);
}

TEST_F(AvatarLoaderTest, TheCacheDropsTheOldestAddressFirst)
{
    AvatarLoader::Limits limits;
    // With room for two, loading 1, 2 and 3 in turn drops 1. Each address settles before the next
    // is asked for, so the order of age is certain.
    limits.cacheSize = 2;
    loader.setLimits(limits);
    for (const char* path : {"/1.png", "/2.png", "/3.png"})
        http.serve(path, png(4, 4, qRgb(9, 9, 9)));
    for (const char* path : {"/1.png", "/2.png", "/3.png"})
        ASSERT_EQ(settle(http.url(path)), AvatarLoader::State::Ready) << path;

    // The three states are read before address 1 is loaded again, because that load needs a place
    // in the full cache too. Its second request proves that the picture was really dropped.
    EXPECT_EQ(loader.state(http.url("/1.png")), AvatarLoader::State::None);
    EXPECT_EQ(loader.state(http.url("/2.png")), AvatarLoader::State::Ready);
    EXPECT_EQ(loader.state(http.url("/3.png")), AvatarLoader::State::Ready);
    ASSERT_EQ(settle(http.url("/1.png")), AvatarLoader::State::Ready);
    EXPECT_EQ(http.requestCount("/1.png"), 2);
}

// A missing user gives the unknown picture; a user without a loaded picture gives the default,
// whatever the reason. The last row starts a real download and is judged at once, without waiting
// for its end.
TEST(AvatarRuleTest, UserToPicture)
{
    Bitmaps::init();
    const Bitmaps* b = Bitmaps::instance();
    struct Row
    {
        const char* name;
        std::shared_ptr<User> user;
        const QPixmap* expected;
    };
    const std::vector<Row> rows = {
        {"no user", nullptr, &b->avatar_Unknown},
        {"empty address", std::make_shared<User>(QStringLiteral("u1"), QStringLiteral("A"), 0, QString()),
         &b->avatar_Default},
        {"absent address", std::make_shared<User>(QStringLiteral("u2"), QStringLiteral("B"), 0, std::nullopt),
         &b->avatar_Default},
        {"address refused",
         std::make_shared<User>(QStringLiteral("u3"), QStringLiteral("C"), 0, QStringLiteral("file:///x.png")),
         &b->avatar_Default},
        {"address not loaded yet",
         std::make_shared<User>(QStringLiteral("u4"), QStringLiteral("D"), 0, QStringLiteral("http://127.0.0.1:1/x.png")),
         &b->avatar_Default},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(samePicture(AvatarLoader::avatarOf(r.user.get()), *r.expected));
    }
    // The pending download is aborted; let its reply and the network stack wind down before the
    // process ends, so nothing of it is left for the leak check.
    // The loader (made again on next use) goes while events still run.
    delete AvatarLoader::instance();
    // Up to 20 rounds of at most 10 ms each. Deferred deletions are sent explicitly because
    // processEvents() outside a running event loop may leave them pending, and a deletion can post
    // further events for the next round.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
