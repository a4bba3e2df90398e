/*
 * Builds the client's window and takes it from construction to the point where it connects. The
 * constructor sets up the frame clock, the preloading display, the model, the command proxy and
 * the controllers, then attaches the skin, whose main view comes back through partAdded. start()
 * reports the preloading stages, and the preloader's completed signal leads to stageStartUp, which
 * prepares settings, locale and user before connecting. Other code reaches these objects through
 * Globals, which the destructor empties again. With TCC_DEBUG_TOOLS, packets queued from a file
 * can be replayed one by one with a key.
 */
#include "MobileClient.h"

#include "MainView.h"
#include "controllers/ChatController.h"
#include "controllers/GamesController.h"
#include "controllers/UsersController.h"
#include "data/AssetsNames.h"
#include "data/DataModel.h"
#include "data/Globals.h"
#include "data/StartupSettings.h"
#include "data/UserLogInType.h"
#include "data/Version.h"
#include "data/locale/Locale.h"
#include "events/SocketConnectionEvent.h"
#include "game/FrameTicker.h"
#include "game/display/BoardView.h"
#include "handlers/CommandsHandler.h"
#include "net/CommandProxy.h"
#include "preloaders/AssetsListLoader.h"
#include "preloaders/Preloader.h"
#include "preloaders/PreloaderView.h"
#include "skins/ControlSkins.h"
#include "skins/WebClientSkin.h"
#include "ui/DebugExport.h"
#include "ui/FrameClock.h"
#include "utils/log/Log.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QProcessEnvironment>

namespace {
// Class initialisation: the empty current locale exists before anything binds to it.
const bool g_localeReady = (Locale::init(), true);

// Used for the preloader in the constructor and again in stageStartUp, so both work from the same
// parameters.
QVariantMap pageParametersOf(const QStringList& arguments)
{
    return StartupSettings::pageParameters(arguments);
}

#ifdef TCC_DEBUG_TOOLS
// The value of one name=value argument that the start-up settings do not know.
QString extraParameter(const QStringList& arguments, const QString& name)
{
    // Starts at 1 because argument 0 is the program name; the first match wins.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // The "=" belongs to the prefix, so a longer name that merely begins alike does not match.
        // For "debugFile=a.txt" the name has 9 characters and mid(10) gives "a.txt".
        if (a.startsWith(name + u'='))
            return a.mid(name.size() + 1);
    }
    return QString();
}
#endif

#ifdef TCC_DEBUG_TOOLS
// The command name of a packet for the log: the first payload field of a plain packet.
QString packetName(const QString& packet)
{
    // The payload starts at field 6, so a packet needs at least 7 fields. Field 3 is "0" when the
    // payload is plain; otherwise the name cannot be read here.
    const QStringList fields = packet.split(QChar(u'\x01'));
    if (fields.size() < 7)
        return QStringLiteral("(not a packet)");
    if (fields.at(3) != QLatin1String("0"))
        return QStringLiteral("(enciphered)");
    return Log::escapeControlCharacters(fields.at(6));
}
#endif

MobileClient::SaveFileDialog& saveFileDialog()
{
    // Created on the first call and shared by every client of the process; it is empty, meaning
    // the platform's dialog, until one is set.
    static MobileClient::SaveFileDialog dialog;
    return dialog;
}
} // namespace

void MobileClient::setSaveFileDialog(SaveFileDialog dialog)
{
    saveFileDialog() = std::move(dialog);
}

MobileClient::MobileClient(const QStringList& arguments, QWidget* parent) : QWidget(parent), _arguments(arguments)
{
    Q_UNUSED(g_localeReady)
    setObjectName(QStringLiteral("mobileClient"));
    setWindowTitle(TITLE);
    resize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    setAutoFillBackground(false);
    // The looks of the stock controls: their skins attach as the controls are first shown.
    ControlSkins::install();

    // The one frame clock: the preloading display's fade and every board view count on it.
    _frameClock = std::make_shared<FrameTicker>();
    // Installed before the preloading display and the skin are made, as both come to depend on
    // this same clock.
    FrameClock::install(_frameClock);
    BoardView::installFactory(_frameClock);

    // The preloading display comes first and lies over everything.
    _preloaderView = new PreloaderView(_frameClock, this);
    _preloader = new Preloader(_preloaderView, _frameClock, this);
    _preloader->updateStage(&_stage, pageParametersOf(_arguments));
    // The resize above ran while _preloader was still null, so resizeEvent could not pass the size
    // on; the preloader gets its starting size here.
    _preloader->onStageResize(width(), height());
    // Qualified because this class has its own connect(), which hides the one of QObject.
    // Connected before start() can bring the preloader to completion.
    QObject::connect(_preloader, &Preloader::completed, this, [this] { stageStartUp(_preloader->assetsLoader()); });

    // Comes before the skin attaches, so the model and the controllers are in the registry when
    // the main view arrives.
    init();

    _skin = std::make_unique<WebClientSkin>(&_stage);
    _skin->attach(this, this);
    // Child widgets added later lie above earlier ones, so the display is raised back over
    // whatever the skin has added.
    if (_preloaderView)
        _preloaderView->raise();
    // Has to wait until here: the command proxy exists only after init().
    _preloader->setLoginFailureSource(_commandProxy.get());
}

MobileClient::~MobileClient()
{
    if (_keysInstalled)
        qApp->removeEventFilter(this);
    // The main view goes first: it listens to the controllers and the registry points at it.
    delete _mainView;
    delete _preloaderView;
    // The callback captures this, so the subscription ends before the proxy and the rest of the
    // window go away.
    _disconnectedListener.reset();
    Globals::setChatController(nullptr);
    Globals::setGamesController(nullptr);
    Globals::setUsersController(nullptr);
    Globals::setCommandProxy(nullptr);
    // The registry has let go of the controllers by now. They are released before the proxy and
    // the model they were created with.
    _chatController.reset();
    _gamesController.reset();
    _usersController.reset();
    _commandProxy.reset();
    // Another client may have registered its own model meanwhile; that one stays.
    if (Globals::model() == _model)
        Globals::setModel(nullptr);
    FrameClock::uninstall(_frameClock.get());
}

void MobileClient::installFonts()
{
    static bool installed = false;
    if (installed)
        return;
    // Set before loading, so a font that fails is reported once and not tried again by a later
    // call.
    installed = true;
    // addApplicationFont returns -1 on failure. The loop goes on after a warning, and Roboto is
    // still requested below; Qt substitutes another family if it is missing.
    for (const char* file : {":/fonts/Roboto-Regular.ttf", ":/fonts/Roboto-Bold.ttf"})
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            Log::log(QStringLiteral("MobileClient > installFonts > cannot load ") + QString::fromLatin1(file),
                     LogCategory::INFO | LogCategory::WARNING);
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(14);
    QApplication::setFont(font);
}

// The order follows the dependencies: every controller takes the proxy and the model, and the
// games and chat controllers also take the users controller, which must therefore exist first.
void MobileClient::init()
{
    _model = std::make_shared<DataModel>();
    _commandProxy = std::make_shared<CommandProxy>();
    _usersController = CommandsHandler::create<UsersController>(_commandProxy, _model);
    _gamesController = CommandsHandler::create<GamesController>(_commandProxy, _model, _usersController);
    _chatController = CommandsHandler::create<ChatController>(_commandProxy, _model, _usersController);
    Globals::setModel(_model);
    Globals::setCommandProxy(_commandProxy);
    Globals::setUsersController(_usersController);
    Globals::setGamesController(_gamesController);
    Globals::setChatController(_chatController);
    if (_mainView)
        Globals::setView(_mainView);
    _disconnectedListener = _commandProxy->socketConnection().listen(SocketConnectionEvent::DISCONNECTED,
                                                                     [this](Event&) { onSocketDisconnected(); });
}

// Parts with other names are ignored. A "mainView" of another class makes the cast give null, and
// the registry then holds null too.
void MobileClient::partAdded(const QString& name, QWidget* part)
{
    if (name == QLatin1String("mainView")) {
        _mainView = qobject_cast<MainView*>(part);
        Globals::setView(_mainView);
    }
}

void MobileClient::start()
{
    // Nothing to download: the code is here.
    _preloader->onDownloadProgress(1, 1);
    _preloader->onDownloadComplete();
    _preloader->onInitProgress();
    _preloader->onInitComplete();
}

void MobileClient::stageStartUp(const AssetsListLoader* assets)
{
    // Start-up runs once even if completion is reported again; a second run would replace the
    // settings and connect anew.
    if (_onStage)
        return;
    _onStage = true;
    // 1. the debug keys
    qApp->installEventFilter(this);
    // Tells the destructor that there is a filter to remove.
    _keysInstalled = true;
    // 2. the host page's parameters, 3. the settings file fills what they leave unset
    const QVariantMap parameters = pageParametersOf(_arguments);
    auto settings = StartupSettings::create(parameters.isEmpty() ? RawData::absent() : RawData(parameters));
    // Without assets the document stays null, and the host page's parameters alone make up the
    // settings.
    const QDomDocument settingsFile = assets ? assets->content(AssetsNames::STARTUP_SETTINGS) : QDomDocument();
    if (!settingsFile.isNull())
        settings->parseXML(settingsFile.documentElement(), false);
    // 4.
    Globals::setStartupSettings(settings);
    Log::log(QStringLiteral("WebClient > settings > ") + settings->toString(), LogCategory::INFO);
    // 5. the locale texts
    applyLocale(assets, settings->locale().value_or(QString()));
#ifdef TCC_DEBUG_TOOLS
    loadDebugFile();
#endif
    // 6. the current user, before connecting: the automatic login on "connected" needs it
    _usersController->setInitialCurrentUser(settings->loginType() != UserLogInType::ANONYMOUS, settings->loginType(),
                                            settings->key());
    // 7.
    connect();
    // Says that the steps above have run, not that the socket is connected.
    Q_EMIT reachedStage();
}

void MobileClient::applyLocale(const AssetsListLoader* assets, const QString& locale)
{
    if (!assets)
        return;
    QString name = locale;
    // A locale without a file falls back to LOCALE_EN with a warning. An empty name gets no
    // fallback: the method returns and the texts stay empty, as they do when the LOCALE_EN file is
    // missing as well.
    if (!assets->has(name)) {
        if (name.isEmpty() || !assets->has(AssetsNames::LOCALE_EN)) {
            Log::log(QStringLiteral("WebClient > locale > no locale file for \"") + name
                         + QStringLiteral("\"; the texts stay empty"),
                     LogCategory::INFO | LogCategory::WARNING);
            return;
        }
        Log::log(QStringLiteral("WebClient > locale > no locale file for \"") + name + QStringLiteral("\"; using \"")
                     + AssetsNames::LOCALE_EN + QStringLiteral("\""),
                 LogCategory::INFO | LogCategory::WARNING);
        name = AssetsNames::LOCALE_EN;
    }
    const QDomDocument document = assets->content(name);
    // Fills the existing locale object instead of replacing it, so whatever is already bound to it
    // stays bound.
    Locale::current()->setRawData(RawData(document.documentElement()));
}

void MobileClient::connect()
{
    const auto settings = Globals::startupSettings();
    if (!settings)
        return;
    // An absent or empty key leaves the proxy's own key untouched. A given key is set before
    // connecting, so it is in place when the connection opens.
    if (settings->protocolKey() && !settings->protocolKey()->isEmpty())
        _commandProxy->setProtocolKey(*settings->protocolKey());
    _commandProxy->connect(settings->serverURL().value_or(QString()), settings->serverPort());
}

void MobileClient::onSocketDisconnected()
{
    // Only switches automatic login on for a later connection; nothing reconnects from here.
    _usersController->setAutomaticReLogin(true);
}

void MobileClient::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (_preloader)
        _preloader->onStageResize(width(), height());
}

void MobileClient::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (_skin)
        _skin->paint(painter, rect());
}

bool MobileClient::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and sees the events of every object, so it narrows them
    // to key presses on widgets of this window; dialogs are windows of their own. isWidgetType()
    // must be tested before the cast.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        if (onStageKeyDown(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool MobileClient::onStageKeyDown(QKeyEvent* event)
{
    // Only Control is tested, so further modifiers such as Shift do not prevent a match.
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    if (event->key() == Qt::Key_Space) {
        exportDebugFile();
        return true;
    }
    const bool replayKey = event->nativeVirtualKey() == quint32(REPLAY_KEY_CODE) || event->key() == Qt::Key_Less
                           || event->key() == Qt::Key_Greater;
    if (replayKey) {
        replayNextCommand();
        return true;
    }
    return false;
}

QString MobileClient::processCommandProxyCachedData(const QString& data)
{
    return DebugExport::write(data);
}

QString MobileClient::debugFileName()
{
    // Version 2, 0, 15 would give "Qv_debug_2_0_15.txt".
    return QStringLiteral("Qv_debug_%1_%2_%3").arg(Version::Major).arg(Version::Minor).arg(Version::Build)
           + EXPORT_EXTENSION;
}

void MobileClient::exportDebugFile()
{
    Log::log(EXPORT_DEBUG_FILE, LogCategory::DEBUG);
    // The export goes through the redaction of the cache: no password or key reaches the file.
    const QByteArray bytes = processCommandProxyCachedData(_commandProxy->debugExportText()).toUtf8();
    // The text is already fixed at this point, so data received while the dialog is open stays out
    // of the file.
    QString path;
    if (saveFileDialog())
        path = saveFileDialog()(this, debugFileName());
    else
        path = QFileDialog::getSaveFileName(this, QString(), debugFileName());
    if (path.isEmpty())
        return;
    // Owner-only from the start: a new file is created so, an existing one is narrowed first.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(path);
    // Gives up before open() could truncate the file, so its old contents survive when the
    // permissions cannot be narrowed.
    if (file.exists() && !file.setPermissions(ownerOnly)) {
        Log::log(QStringLiteral("WebClient > export > cannot restrict ") + path, LogCategory::INFO | LogCategory::WARNING);
        return;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly)) {
        Log::log(QStringLiteral("WebClient > export > cannot write ") + path, LogCategory::INFO | LogCategory::WARNING);
        return;
    }
    file.write(bytes);
    file.close();
}

void MobileClient::replayNextCommand()
{
#ifdef TCC_DEBUG_TOOLS
    const auto entry = Globals::takeDebugCommand();
    if (!entry) {
        Log::log(NO_MORE_COMMANDS, LogCategory::DEBUG);
        return;
    }
    // The packet itself stays out of the log: it may hold what the redaction would hide.
    const QString name = packetName(*entry);
    // The count is read after the take, so it tells how many packets are left. The name is
    // inserted last, so a "%1" inside it is not taken for a placeholder.
    Log::log(QStringLiteral("WebClient > onStageKeyDown > processData > %1 > %2")
                 .arg(Globals::debugCommandQueue().size())
                 .arg(name),
             LogCategory::INFO | LogCategory::DEBUG | LogCategory::COMMAND);
    // The packet goes to the proxy as it is, even when packetName could not name it.
    _commandProxy->processData(*entry);
#else
    // Without the debug tools the key is still consumed, but there is never anything to replay.
    Log::log(NO_MORE_COMMANDS, LogCategory::DEBUG);
#endif
}

void MobileClient::loadDebugFile()
{
#ifdef TCC_DEBUG_TOOLS
    const QString path = extraParameter(_arguments, QStringLiteral("debugFile"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Log::log(QStringLiteral("WebClient > debugFile > cannot read ") + path, LogCategory::INFO | LogCategory::WARNING);
        return;
    }
    // Errors do not stop the load: each is logged, and the packets that could be read are queued
    // all the same.
    const auto result = DebugExport::read(QString::fromUtf8(file.readAll()));
    for (const QString& error : result.errors)
        Log::log(QStringLiteral("WebClient > debugFile > ") + error, LogCategory::INFO | LogCategory::WARNING);
    // Works on a copy and writes it back, adding to what is already waiting: with 2 queued and 3
    // read the queue holds 5, while the log reports 3.
    QStringList queue = Globals::debugCommandQueue();
    queue << result.packets;
    Globals::setDebugCommandQueue(queue);
    Log::log(QStringLiteral("WebClient > debugFile > %1 packets queued").arg(result.packets.size()), LogCategory::INFO);
#endif
}
