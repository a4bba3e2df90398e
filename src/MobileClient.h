#pragma once

#include "events/EventDispatcher.h"
#include "MainView.h"
#include "preloaders/PreloaderView.h"
#include "skins/Skin.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class AssetsListLoader;
class ChatController;
class CommandProxy;
class DataModel;
class FrameTicker;
class GamesController;
class MainView;
class Preloader;
class PreloaderView;
class QKeyEvent;
class UsersController;
class WebClientSkin;

// The application object: the window. It builds the model, the command proxy and the three
// controllers and owns them for the life of the process, fills the registry, takes the main view
// from its skin, and once the preloading display is done reads the settings and the locale,
// makes the initial current user and connects. It also handles the two debug keys.
class MobileClient : public QWidget, public SkinHost
{
    Q_OBJECT
public:
    static inline const QString TITLE = QStringLiteral("WebClient");
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 768;
    static constexpr unsigned BACKGROUND = 0x343434;
    // The debug export's lines.
    static inline const QString EXPORT_PREFIX = QStringLiteral("Globals.debugCommandQueue.push('");
    static inline const QString EXPORT_SUFFIX = QStringLiteral("');");
    static inline const QString EXPORT_EXTENSION = QStringLiteral(".txt");
    static inline const QString NO_MORE_COMMANDS = QStringLiteral("No more commands!");
    static inline const QString EXPORT_DEBUG_FILE = QStringLiteral("Export debug file");
    // The replay key: the key code 226 of the platform this protocol comes from; on X11 the same
    // physical key (the one left of Z on ISO keyboards) comes as "<" (or ">" with shift).
    static constexpr int REPLAY_KEY_CODE = 226;

    // Asks where to save the export (a suggested file name); an empty answer cancels.
    using SaveFileDialog = std::function<QString(QWidget* parent, const QString& suggestedName)>;

    // arguments: the command line (name=value pairs after the program name).
    explicit MobileClient(const QStringList& arguments, QWidget* parent = nullptr);
    ~MobileClient() override;

    // Loads Roboto Regular and Bold from the resources and makes it the application font; call
    // before the first widget.
    static void installFonts();

    // Runs the preloading protocol: there is nothing to download, so the download completes at
    // once; the assets load; the initialisation done in the constructor completes. The stage
    // start-up follows when the preloading display reports completion.
    void start();

    // The debug export's text of a received-data cache.
    static QString processCommandProxyCachedData(const QString& data);
    // The export's default file name.
    static QString debugFileName();

    // Replaces the platform's save dialog for every client of the process (tests); an empty
    // function restores it.
    static void setSaveFileDialog(SaveFileDialog dialog);

    MainView* mainView() const { return _mainView; }
    Preloader* preloader() const { return _preloader; }
    PreloaderView* preloaderView() const { return _preloaderView; }
    const std::shared_ptr<FrameTicker>& frameClock() const { return _frameClock; }
    const std::shared_ptr<DataModel>& model() const { return _model; }
    const std::shared_ptr<CommandProxy>& commandProxy() const { return _commandProxy; }
    const std::shared_ptr<UsersController>& usersController() const { return _usersController; }
    const std::shared_ptr<GamesController>& gamesController() const { return _gamesController; }
    const std::shared_ptr<ChatController>& chatController() const { return _chatController; }
    EventDispatcher& stage() { return _stage; }
    bool startedOnStage() const { return _onStage; }

Q_SIGNALS:
    // The stage start-up has run (settings, locale, current user, connect).
    void reachedStage();

protected:
    void init();
    void connect();
    void onSocketDisconnected();
    // Runs the stage start-up with the loaded assets.
    void stageStartUp(const AssetsListLoader* assets);
    // Returns whether the key was one of the two debug keys.
    bool onStageKeyDown(QKeyEvent* event);

    void partAdded(const QString& name, QWidget* part) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void exportDebugFile();
    void replayNextCommand();
    void applyLocale(const AssetsListLoader* assets, const QString& locale);
    void loadDebugFile();

    QStringList _arguments;
    std::shared_ptr<FrameTicker> _frameClock;
    EventDispatcher _stage;
    std::shared_ptr<DataModel> _model;
    std::shared_ptr<CommandProxy> _commandProxy;
    std::shared_ptr<UsersController> _usersController;
    std::shared_ptr<GamesController> _gamesController;
    std::shared_ptr<ChatController> _chatController;
    ScopedListener _disconnectedListener;
    std::unique_ptr<WebClientSkin> _skin;
    QPointer<MainView> _mainView;
    Preloader* _preloader = nullptr;
    QPointer<PreloaderView> _preloaderView;
    bool _keysInstalled = false;
    bool _onStage = false;
};
