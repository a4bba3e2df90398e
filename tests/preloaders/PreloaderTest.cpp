// The preloading display's logic with a recording picture, and the assets-list loader on real
// files in a temporary folder.
#include "data/IMainView.h"
#include "events/CommandEvent.h"
#include "game/FrameTicker.h"
#include "net/commands/IncomingCommand.h"
#include "preloaders/AssetsListLoader.h"
#include "preloaders/IPreloaderView.h"
#include "preloaders/Preloader.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Draws nothing: the Preloader writes through the interface and the tests read the plain fields
// afterwards. The object must outlive the Preloader that holds its address.
struct FakeView : IPreloaderView
{
    int frames = 60;
    int frame = 0;
    // Each gotoAndStop() call in order, so a test can see frames shown in passing, where frame
    // keeps just the last one.
    QList<int> stops;
    bool loop = false;
    QString shown;
    double alpha = 1;
    bool removed = false;
    QRect laidOut;

    int totalFrames() const override { return frames; }
    void gotoAndStop(int f) override
    {
        frame = f;
        stops << f;
    }
    int currentFrame() const override { return frame; }
    void playLoop() override { loop = true; }
    void stopLoop() override { loop = false; }
    bool loopPlaying() const override { return loop; }
    void setText(const QString& t) override { shown = t; }
    QString text() const override { return shown; }
    double opacity() const override { return alpha; }
    void setOpacity(double v) override { alpha = v; }
    void layout(int x, int y, int w, int h) override { laidOut = QRect(x, y, w, h); }
    void remove() override { removed = true; }
};

// WriteOnly truncates, so writing a path again replaces its text. A failed ASSERT leaves this
// helper alone, and the calling test runs on. The file is closed when f goes out of scope.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The last queue has load="false" and names a file that no test writes, so an attempt to fetch it
// would show up as a failure.
const QByteArray LIST = R"(<?xml version="1.0"?>
<assets>
  <!-- a comment -->
  <queue name="localeQueue" load="true">
    <xml name="en" url="en.xml"/>
    <xml name="bg" url="bg.xml"/>
  </queue>
  <queue name="mainQueue" load="true">
    <xml name="startupSettings" url="startupSettings.xml"/>
  </queue>
  <queue name="later" load="false">
    <xml name="notNow" url="missing.xml"/>
  </queue>
</assets>)";

// Members are destroyed in reverse order, so preloader, declared last, goes before the stage,
// clock and view it was given. The tests advance the clock with tick(), which counts fades in
// frames and not in real time.
struct PreloaderTest : ::testing::Test
{
    QTemporaryDir dir;
    QString folder;
    FakeView view;
    std::shared_ptr<FrameTicker> clock = std::make_shared<FrameTicker>(false);
    EventDispatcher stage;
    std::unique_ptr<Preloader> preloader;

    // A test loop also calls this by hand to start over. The files are then overwritten, and the
    // same clock and stage are used again.
    void SetUp() override
    {
        folder = dir.path() + "/assets/";
        QDir().mkpath(folder);
        writeFile(folder + "assets.xml", LIST);
        writeFile(folder + "en.xml", "<locale code=\"en\"/>");
        writeFile(folder + "bg.xml", "<locale code=\"bg\"/>");
        writeFile(folder + "startupSettings.xml", "<data><serverPort>7</serverPort></data>");
        preloader = std::make_unique<Preloader>(&view, clock);
        preloader->updateStage(&stage, {{"assetsFolder", folder}});
    }
    void raiseOnStage(const QString& type)
    {
        Event e(type);
        stage.dispatchEvent(e);
    }
    // Download done, assets loading; waits until the loader has finished (or failed).
    void loadAssetsToTheEnd()
    {
        preloader->onDownloadComplete();
        ASSERT_NE(preloader->assetsLoader(), nullptr);
        ASSERT_TRUE(spinUntil([&] { return preloader->assetsLoader()->isComplete(); }));
    }
};
} // namespace

// With 60 frames, 0.01 gives floor(0.59) = 0, raised to 1, and 0.999 gives floor(58.94) = 58.
// Fractions outside 0 to 1 stop at the limits: 2.0 gives 59 and not 118, -1.0 gives 1.
TEST(PreloaderFrames, ProgressFrameTable)
{
    // N, fraction -> frame: max(1, floor((N - 1) x f)), N - 1 for a fraction that is no number
    const struct
    {
        int n;
        double f;
        int frame;
    } table[] = {
        {60, 0.0, 1},           {60, 0.01, 1}, {60, 0.5, 29}, {60, 0.999, 58}, {60, 1.0, 59},
        {60, std::nan(""), 59}, {60, 2.0, 59}, {60, -1.0, 1}, {2, 1.0, 1},     {10, 0.34, 3},
    };
    for (const auto& row : table)
        EXPECT_EQ(Preloader::progressFrame(row.n, row.f), row.frame) << row.n << " " << row.f;
}

TEST_F(PreloaderTest, InitialisationBeforeTheAssets)
{
    QSignalSpy completed(preloader.get(), &Preloader::completed);
    preloader->onDownloadProgress(50, 100);
    EXPECT_EQ(view.frame, 29);
    preloader->onDownloadComplete();
    preloader->onInitProgress();
    preloader->onInitComplete();
    // Two stages have to finish, the initialisation and the assets. The event loop has not run
    // since the download completed, so the assets are still open.
    EXPECT_EQ(completed.count(), 0);
    EXPECT_EQ(preloader->completeStagesLeft(), 1);
    // Cleared so that the first entry checked below comes from the assets and not from the
    // download or the initialisation.
    view.stops.clear();
    ASSERT_TRUE(spinUntil([&] { return completed.count() == 1; }));
    // The assets' own progress showed afterwards, then the wait's last frame.
    ASSERT_GE(view.stops.size(), 2);
    EXPECT_LT(view.stops.first(), 59);
    EXPECT_EQ(view.frame, 60);
    EXPECT_EQ(preloader->phase(), Preloader::Phase::Waiting);
    EXPECT_EQ(view.shown, "Connecting to server");
    EXPECT_TRUE(view.loop);
}

TEST_F(PreloaderTest, AssetsBeforeTheInitialisation)
{
    QSignalSpy completed(preloader.get(), &Preloader::completed);
    loadAssetsToTheEnd();
    EXPECT_EQ(completed.count(), 0);
    EXPECT_EQ(preloader->completeStagesLeft(), 1);
    // The last open stage closes here, so completed fires inside this call and no event loop is
    // needed.
    preloader->onInitComplete();
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(preloader->phase(), Preloader::Phase::Waiting);
}

TEST_F(PreloaderTest, AFileThatFailsCountsTheAssetsOnce)
{
    // Replaces the list from SetUp() before loading begins. en.xml stands between a file that does
    // not exist and one that is not well-formed, so finding it loaded shows that the loader went
    // past the first error.
    writeFile(folder + "assets.xml", R"(<assets><queue name="q" load="true">
        <xml name="gone" url="gone.xml"/><xml name="en" url="en.xml"/><xml name="bad" url="bad.xml"/>
        </queue></assets>)");
    writeFile(folder + "bad.xml", "<not closed");
    QSignalSpy completed(preloader.get(), &Preloader::completed);
    LogCapture log;
    loadAssetsToTheEnd(); // the loader goes on to its end after the errors
    // Two files failed and the loader also reached its end, yet one stage is used up. Counting
    // each error would have completed the preloader before the initialisation.
    EXPECT_EQ(preloader->completeStagesLeft(), 1);
    EXPECT_EQ(completed.count(), 0);
    preloader->onInitComplete();
    EXPECT_EQ(completed.count(), 1);
    EXPECT_TRUE(log.contains("gone.xml"));
    // What was read is there; the missing files are empty documents, with a log line.
    EXPECT_TRUE(preloader->assetsLoader()->has("en"));
    // Asking for the content is what writes the log line checked next, so this order has to stay.
    EXPECT_TRUE(preloader->assetsLoader()->content("gone").isNull());
    EXPECT_TRUE(log.contains("nothing loaded under \"gone\""));
}

TEST_F(PreloaderTest, AListThatCannotBeReadCountsAsTheAssets)
{
    QFile::remove(folder + "assets.xml");
    QSignalSpy completed(preloader.get(), &Preloader::completed);
    preloader->onDownloadComplete();
    // Nothing is waited for: without a list the assets stage is closed within
    // onDownloadComplete(), so the preloader can still complete.
    EXPECT_EQ(preloader->completeStagesLeft(), 1);
    preloader->onInitComplete();
    EXPECT_EQ(completed.count(), 1);
}

TEST_F(PreloaderTest, TheWaitEndsOnEachOfTheThreeStageEventsAndTheFailedLogin)
{
    for (const QString& type : {IMainView::USER_LOGGED_IN, IMainView::USER_LOGGED_IN_CONFLICT, IMainView::GO_OFFLINE,
                                IncomingCommand::LOGGED_IN_FAILED}) {
        SCOPED_TRACE(type.toStdString());
        // The old Preloader holds the address of view, so it has to go before view is overwritten.
        preloader.reset();
        view = FakeView();
        SetUp();
        EventDispatcher commands;
        preloader->setLoginFailureSource(&commands);
        QSignalSpy ended(preloader.get(), &Preloader::ended);
        loadAssetsToTheEnd();
        preloader->onInitComplete();
        Event e(type);
        if (type == IncomingCommand::LOGGED_IN_FAILED)
            commands.dispatchEvent(e);
        else
            stage.dispatchEvent(e);
        EXPECT_EQ(preloader->phase(), Preloader::Phase::Fading);
        EXPECT_FALSE(view.loop);
        clock->tick();
        EXPECT_NEAR(view.alpha, 0.95, 1e-9);
        // Each tick takes 0.05 from the opacity. These 18 make 19 in all and leave about 0.05; the
        // twentieth ends the fade.
        for (int i = 0; i < 18; ++i)
            clock->tick();
        EXPECT_EQ(preloader->phase(), Preloader::Phase::Fading); // 19 frames in
        clock->tick();
        EXPECT_EQ(preloader->phase(), Preloader::Phase::Ended); // 20 frames: two thirds of a second
        EXPECT_TRUE(view.removed);
        EXPECT_EQ(ended.count(), 1);
    }
}

TEST_F(PreloaderTest, EventsDuringTheFadeAndAfterTheEndChangeNothing)
{
    QSignalSpy ended(preloader.get(), &Preloader::ended);
    loadAssetsToTheEnd();
    preloader->onInitComplete();
    raiseOnStage(IMainView::USER_LOGGED_IN);
    clock->tick();
    // A second ending event must not restart the fade: two ticks still give 1 - 2 x 0.05 = 0.9.
    raiseOnStage(IMainView::GO_OFFLINE);
    clock->tick();
    EXPECT_NEAR(view.alpha, 0.9, 1e-9);
    // Eighteen more ticks finish the fade; the surplus shows that ended is not raised twice.
    for (int i = 0; i < 30; ++i)
        clock->tick();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(stage.listenerCount(IMainView::USER_LOGGED_IN), 0u);
    raiseOnStage(IMainView::USER_LOGGED_IN);
    raiseOnStage(IMainView::GO_OFFLINE);
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(PreloaderTest, LaysTheViewOutAtTheStageCentre)
{
    preloader->onStageResize(1281, 767);
    // 1281 and 767 are halved in whole numbers to 640 and 383, while the size is passed on
    // undivided.
    EXPECT_EQ(view.laidOut, QRect(640, 383, 1281, 767));
}

TEST(AssetsListLoader, ReadsTheListAndItsFilesFromTheAssetsFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/a/";
    QDir().mkpath(folder);
    writeFile(folder + "assets.xml", LIST);
    writeFile(folder + "en.xml", "<locale code=\"en\"/>");
    writeFile(folder + "bg.xml", "<locale code=\"bg\"/>");
    writeFile(folder + "startupSettings.xml", "<data/>");
    AssetsListLoader loader(folder, "assets.xml");
    QSignalSpy failed(&loader, &AssetsListLoader::failed);
    ASSERT_TRUE(loader.start());
    EXPECT_LT(loader.progress(), 1.0);
    ASSERT_TRUE(spinUntil([&] { return loader.isComplete(); }));
    EXPECT_DOUBLE_EQ(loader.progress(), 1.0);
    EXPECT_EQ(failed.count(), 0); // the queue without load="true" is not fetched
    // A queue that is not fetched is still listed by name, though has() stays false for its file.
    EXPECT_EQ(loader.queueNames(), (QStringList{"localeQueue", "mainQueue", "later"}));
    EXPECT_EQ(loader.loaderNames("localeQueue"), (QStringList{"en", "bg"}));
    EXPECT_EQ(loader.urlOf("startupSettings"), folder + "startupSettings.xml");
    EXPECT_EQ(loader.content("bg").documentElement().attribute("code"), "bg");
    EXPECT_FALSE(loader.has("notNow"));
}

TEST(AssetsListLoader, TheShippedListNamesTheShippedFiles)
{
    // Reads the source tree's own assets folder, whose path is joined to the literal at compile
    // time, so a listed file that is absent fails this test.
    AssetsListLoader loader(QStringLiteral(TCC_SOURCE_DIR "/assets/"), "assets.xml");
    ASSERT_TRUE(loader.start());
    ASSERT_TRUE(spinUntil([&] { return loader.isComplete(); }));
    EXPECT_EQ(loader.loaderNames("localeQueue"), (QStringList{"en", "bg"}));
    EXPECT_EQ(loader.loaderNames("mainQueue"), QStringList{"startupSettings"});
    for (const char* name : {"en", "bg", "startupSettings"})
        EXPECT_FALSE(loader.content(name).isNull()) << name;
}
