/*
 * Drives the preloading picture through its phases, from download and asset loading to the wait
 * for log-in, the fade and the end. Initialisation and assets each call complete, which counts
 * down from two without telling them apart, so each may report only once. updateStage has to come
 * before the download completes, since the assets location is read then. The stage and the login
 * failure source are read when the wait begins and must be set by that time.
 */
#include "preloaders/Preloader.h"

#include "data/IMainView.h"
#include "data/StartupSettings.h"
#include "game/FrameTicker.h"
#include "net/commands/IncomingCommand.h"
#include "preloaders/AssetsListLoader.h"
#include "preloaders/IPreloaderView.h"
#include "utils/log/Log.h"

#include <cmath>

Preloader::Preloader(IPreloaderView* view, std::shared_ptr<FrameTicker> frameClock, QObject* parent)
    : QObject(parent), _preloaderView(view), _frameClock(std::move(frameClock))
{
    _loaderFactory = [](const QString& folder, const QString& file, QObject* owner) {
        return new AssetsListLoader(folder, file, owner);
    };
}

// destroy zeroes the listener id, so this matters only when the object goes away in the middle of
// the fade.
Preloader::~Preloader()
{
    if (_frameListener && _frameClock)
        _frameClock->removeFrameListener(_frameListener);
}

void Preloader::updateStage(EventDispatcher* stage, const QVariantMap& pageParameters)
{
    _stage = stage;
    _pageSettings = StartupSettings::create(pageParameters.isEmpty() ? RawData::absent() : RawData(pageParameters));
}

void Preloader::onStageResize(int width, int height)
{
    if (_preloaderView)
        _preloaderView->layout(width / 2, height / 2, width, height);
}

void Preloader::setLoginFailureSource(const EventDispatcher* commands)
{
    _loginFailureSource = commands;
}

// Frame N is kept for the wait, so progress ends at N - 1: with 101 frames, 0 gives 1, 0.5 gives
// 50 and 1 gives 100. NaN is handled first because clamping would let it through to the integer
// conversion.
int Preloader::progressFrame(int totalFrames, double fraction)
{
    if (std::isnan(fraction))
        return std::max(1, totalFrames - 1);
    const double f = std::clamp(fraction, 0.0, 1.0);
    return std::max(1, int(std::floor((totalFrames - 1) * f)));
}

// The phase test keeps late progress from pulling the picture out of its waiting loop or fade.
void Preloader::updateProgress(double fraction)
{
    if (_preloaderView && (_phase == Phase::Downloading || _phase == Phase::Loading))
        _preloaderView->gotoAndStop(progressFrame(_preloaderView->totalFrames(), fraction));
}

// An unknown total (zero or less) becomes NaN, which shows frame N - 1; 30 of 120 gives 0.25.
void Preloader::onDownloadProgress(qint64 loaded, qint64 total)
{
    updateProgress(total > 0 ? std::min(1.0, double(loaded) / double(total)) : std::nan(""));
}

void Preloader::onDownloadComplete()
{
    loadAssets();
}

void Preloader::onInitProgress()
{
    updateProgress(1);
}

void Preloader::onInitComplete()
{
    updateProgress(1);
    complete();
}

void Preloader::loadAssets()
{
    if (_phase == Phase::Downloading)
        _phase = Phase::Loading;
    const QString folder = _pageSettings ? _pageSettings->assetsFolder() : QString();
    const QString file = _pageSettings ? _pageSettings->assetsFile() : QStringLiteral("assets.xml");
    _assetsLoader = _loaderFactory(folder, file, this);
    // Assets that cannot start still count as a finished stage, so the application is not held
    // back.
    if (!_assetsLoader || !_assetsLoader->start()) {
        stopFollowingLoader();
        complete();
        return;
    }
    // Connecting after start loses nothing, because the loader reads its first file on a later
    // turn of the event loop.
    AssetsListLoader* loader = _assetsLoader;
    _loaderConnections.push_back(
        connect(loader, &AssetsListLoader::progressed, this, [this](double f) { updateProgress(f); }));
    _loaderConnections.push_back(connect(loader, &AssetsListLoader::completed, this, [this, loader] {
        updateProgress(loader->progress());
        stopFollowingLoader();
        complete();
    }));
    // The loader goes on with the remaining files after an error; without the disconnect its
    // completed signal would use up a second stage.
    _loaderConnections.push_back(connect(loader, &AssetsListLoader::failed, this, [this, loader](const QString&) {
        // The first error counts as the assets' completion, once.
        updateProgress(loader->progress());
        stopFollowingLoader();
        complete();
    }));
}

void Preloader::stopFollowingLoader()
{
    for (const auto& c : _loaderConnections)
        disconnect(c);
    _loaderConnections.clear();
}

void Preloader::complete()
{
    if (_completeStagesLeft <= 0)
        return;
    --_completeStagesLeft;
    if (_completeStagesLeft > 0)
        return;
    // The wait is set up before the signal, so a log-in started by a receiver of completed finds
    // the listeners in place.
    if (_waitForInitialLogIn)
        startWaitingForLogIn();
    Q_EMIT completed();
}

void Preloader::startWaitingForLogIn()
{
    _phase = Phase::Waiting;
    if (_stage)
        for (const QString& type : {IMainView::USER_LOGGED_IN, IMainView::USER_LOGGED_IN_CONFLICT, IMainView::GO_OFFLINE})
            _stageListeners.push_back(_stage->listen(type, [this](Event&) { onStageUserLogInEvent(); }));
    if (_loginFailureSource)
        _stageListeners.push_back(
            _loginFailureSource->listen(IncomingCommand::LOGGED_IN_FAILED, [this](Event&) { onStageUserLogInEvent(); }));
    if (_preloaderView) {
        _preloaderView->gotoAndStop(_preloaderView->totalFrames());
        _preloaderView->playLoop();
        _preloaderView->setText(CONNECTING_TEXT);
    }
}

// Several of these events may arrive; the first moves the phase to Fading and the rest are
// ignored.
void Preloader::onStageUserLogInEvent()
{
    if (_phase != Phase::Waiting)
        return;
    if (_preloaderView)
        _preloaderView->stopLoop();
    hide();
}

void Preloader::hide()
{
    _phase = Phase::Fading;
    // Without a clock there are no frames to fade over, so the display goes at once.
    if (!_frameClock) {
        destroy();
        return;
    }
    _frameListener = _frameClock->addFrameListener([this] { onThisEnterFrame(); });
}

void Preloader::onThisEnterFrame()
{
    if (!_preloaderView) {
        destroy();
        return;
    }
    _preloaderView->setOpacity(_preloaderView->opacity() - FADE_STEP);
    // Repeated subtraction of 0.05 may leave a tiny remainder instead of zero; the tolerance lets
    // a fade from 1 end after 20 frames.
    if (_preloaderView->opacity() <= 1e-9)
        destroy();
}

void Preloader::destroy()
{
    if (_phase == Phase::Ended)
        return;
    // Set first, so a call made during the clean-up returns at once and ended is raised only once.
    _phase = Phase::Ended;
    if (_frameListener && _frameClock)
        _frameClock->removeFrameListener(_frameListener);
    _frameListener = 0;
    _stageListeners.clear();
    stopFollowingLoader();
    // The view is taken off the stage but not deleted here; clearing the pointer makes later
    // resize calls do nothing.
    if (_preloaderView)
        _preloaderView->remove();
    _preloaderView = nullptr;
    _stage = nullptr;
    _pageSettings.reset();
    _loginFailureSource = nullptr;
    Q_EMIT ended();
}
