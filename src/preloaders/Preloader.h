#pragma once

#include "events/EventDispatcher.h"
#include "preloaders/AssetsListLoader.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class AssetsListLoader;
class FrameTicker;
class IPreloaderView;
class StartupSettings;

// The preloading display's logic, apart from its picture. It counts two completion stages, the
// application's initialisation and the assets list with its files, in either order; when both
// are done it reports completion and waits, showing "Connecting to server", until the users
// controller raises "userLoggedIn", "userLoggedInConflict" or "goOffline" on the stage (or the
// first log-in fails); then it fades out by 0.05 a frame and removes itself.
class Preloader : public QObject
{
    Q_OBJECT
public:
    enum class Phase { Downloading, Loading, Waiting, Fading, Ended };
    static inline const QString CONNECTING_TEXT = QStringLiteral("Connecting to server");
    static constexpr double FADE_STEP = 0.05;

    // Makes the assets loader for the folder and file of the start-up parameters.
    using LoaderFactory = std::function<AssetsListLoader*(const QString& folder, const QString& file, QObject* parent)>;

    Preloader(IPreloaderView* view, std::shared_ptr<FrameTicker> frameClock, QObject* parent = nullptr);
    ~Preloader() override;

    // Put on the stage: keeps the stage and reads the page parameters for the assets location.
    void updateStage(EventDispatcher* stage, const QVariantMap& pageParameters);
    // The stage changed size.
    void onStageResize(int width, int height);
    void setLoaderFactory(LoaderFactory factory) { _loaderFactory = std::move(factory); }
    // The command source whose "LoggedInFailed" also ends the wait (the incorrect log-in dialog
    // must not stay covered).
    void setLoginFailureSource(const EventDispatcher* commands);

    // The toolkit's preloader events.
    void onDownloadProgress(qint64 loaded, qint64 total);
    void onDownloadComplete();
    void onInitProgress();
    void onInitComplete();

    // The frame that a fraction of progress stops on: max(1, floor((N - 1) x f)), N - 1 for NaN.
    static int progressFrame(int totalFrames, double fraction);
    void updateProgress(double fraction = 1.0);

    Phase phase() const { return _phase; }
    int completeStagesLeft() const { return _completeStagesLeft; }
    AssetsListLoader* assetsLoader() const { return _assetsLoader; }
    const StartupSettings* pageSettings() const { return _pageSettings.get(); }

Q_SIGNALS:
    // Both stages are done: the application may reach the stage.
    void completed();
    // Everything of the display is gone.
    void ended();

private:
    void loadAssets();
    void complete();
    void startWaitingForLogIn();
    void onStageUserLogInEvent();
    void hide();
    void onThisEnterFrame();
    void destroy();
    void stopFollowingLoader();

    IPreloaderView* _preloaderView;
    std::shared_ptr<FrameTicker> _frameClock;
    EventDispatcher* _stage = nullptr;
    std::shared_ptr<StartupSettings> _pageSettings;
    QPointer<AssetsListLoader> _assetsLoader;
    std::vector<QMetaObject::Connection> _loaderConnections;
    LoaderFactory _loaderFactory;
    const EventDispatcher* _loginFailureSource = nullptr;
    int _completeStagesLeft = 2;
    bool _waitForInitialLogIn = true;
    Phase _phase = Phase::Downloading;
    std::vector<ScopedListener> _stageListeners;
    std::uint64_t _frameListener = 0;
};
