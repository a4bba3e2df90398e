/*
 * Runs the client's main window: it switches between screens, opens dialogs over them and reacts
 * to events of the games controller, the command proxy and its socket. Screens come from the skin
 * through partAdded or are made here and passed through adopt; _panels holds the registered ones
 * in tab order. showPanel fades a screen in on top of the container, and when the fade ends the
 * screens underneath move to the hidden _offstage widget. Screens made here are deleted once they
 * are both unregistered and offstage, while skin screens stay there for reuse. Dialogs lie on a
 * separate layer above the screens and are opened by string keys through the popup manager.
 */
#include "MainView.h"

#include "controllers/ChatController.h"
#include "controllers/GamesController.h"
#include "controllers/UsersController.h"
#include "data/DataModel.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "events/GameEvent.h"
#include "events/GameUserEvent.h"
#include "events/SocketConnectionEvent.h"
#include "net/CommandProxy.h"
#include "panels/AnonymousGamePanel.h"
#include "panels/ChatUsersRightPanel.h"
#include "panels/CreateCustomGamePanel.h"
#include "panels/CustomGamePanel.h"
#include "panels/CustomGamesPanel.h"
#include "panels/GamePlayPanel.h"
#include "panels/GamePlayRightPanel.h"
#include "panels/MainChatRoomPanel.h"
#include "panels/QuickGamePanel.h"
#include "popups/DestroyCustomGameConfirmationPopup.h"
#include "popups/DoYouWanToLeaveCustomGamePopup.h"
#include "popups/ExceedRatingRangeToJoinCustomGamePopup.h"
#include "popups/ReqestPasswordToJoinCustomGamePopup.h"
#include "panels/SettingsPanel.h"
#include "panels/StartPanel.h"
#include "popups/AnonymousRunningGamesLoginPopup.h"
#include "popups/DoYouWanToLogOutPopup.h"
#include "popups/DoYouWanToLogOutWhilePlayingPopup.h"
#include "popups/EditProfilePopup.h"
#include "popups/EnterOldPasswordOnEditProfile.h"
#include "popups/ErrorPopup.h"
#include "popups/ForgottenPasswordConfirmationPopup.h"
#include "popups/ForgottenPasswordPopup.h"
#include "popups/IncorrectLoginPopup.h"
#include "popups/LoginConflictPopup.h"
#include "popups/LoginConflictYouKickedYourselfPopup.h"
#include "popups/LoginConflictYouWereKickedPopup.h"
#include "popups/LoginPopup.h"
#include "popups/RegisterPopup.h"
#include "popups/WarningPopup.h"
#include "net/commands/ErrorResponceCommandBase.h"
#include "net/commands/IncomingCommand.h"
#include "events/CommandEvent.h"
#include "primitives/Bitmaps.h"
#include "primitives/Fill.h"
#include "primitives/Filters.h"
#include "primitives/Strokes.h"
#include "controls/ButtonBar.h"
#include "controls/MainMenuList.h"
#include "skins/DefaultSkins.h"
#include "skins/MainViewSkin.h"
#include "ui/Tweens.h"
#include "utils/Formatters.h"
#include "utils/log/Log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "data/DrawOpinion.h"
#include "popups/DoYouWanToResignPopup.h"
#include "popups/DrawProposePopup.h"
#include "popups/DrawProposedByCurrentPlayerPopup.h"
#include "popups/DrawProposedDoYouAcceptPopup.h"
#include "popups/DrawRejectedPopup.h"
#include "popups/GameEndedPopup.h"
#include "popups/ProducePopup.h"

namespace {
// The palettes exist before the first screen, cell, skin or dialog.
void initSharedResources()
{
    Bitmaps::init();
    Fill::init();
    Strokes::init();
    Filters::init();
    Formatters::init();
    registerDefaultSkins();
}
} // namespace

// The order matters. The palettes come before anything that paints, the globals before the skin is
// attached because partAdded reads _model, and the popup layer after the skin so that raising it
// puts it above the skin's widgets.
MainView::MainView(QWidget* parent, EventDispatcher* stage) : QWidget(parent), _stage(stage)
{
    initSharedResources();
    setObjectName(QStringLiteral("mainView"));
    // Without a stage from the caller the view owns one, so _stage is set in either case.
    if (!_stage) {
        _ownStage = std::make_unique<EventDispatcher>();
        _stage = _ownStage.get();
    }
    _model = Globals::model();
    _commandProxy = Globals::commandProxy();
    _usersController = Globals::usersController();
    _gamesController = Globals::gamesController();
    _chatController = Globals::chatController();
    registerListeners();

    _offstage = new QWidget(this);
    _offstage->setObjectName(QStringLiteral("offstage"));
    _offstage->hide();

    _skin = std::make_unique<MainViewSkin>();
    _skin->attach(this, this);

    _popupLayer = new QWidget(this);
    _popupLayer->setObjectName(QStringLiteral("popupLayer"));
    _popupLayer->setAttribute(Qt::WA_TransparentForMouseEvents); // until a dialog lies on it
    _popupLayer->setGeometry(rect());
    _popupLayer->raise();
    _popups = std::make_unique<PopupManager>(_popupLayer, this);

    showStartScreen();
}

MainView::~MainView()
{
    if (_watchingNextPress)
        qApp->removeEventFilter(this);
    // The handlers capture this, so their handles go while the members they use still exist.
    _listeners.clear();
    _popups.reset(); // the dialogs die with the layer, unmanaged
    // The screens die with the widget tree after these members: they must not call back.
    for (VtPanel* panel : findChildren<VtPanel*>())
        panel->disconnect(this);
    _panels.clear();
}

MainView* MainView::instance()
{
    // Gives null when the global view is unset or is of another class.
    return dynamic_cast<MainView*>(Globals::view());
}

// --- account dialogs

namespace {
// Runs fill before returning and skips it when there is no popup, which is why callers may pass
// lambdas that capture their arguments by reference.
template <class T> T* setUp(T* popup, const std::function<void(T&)>& fill)
{
    if (popup && fill)
        fill(*popup);
    return popup;
}
} // namespace

// Closes the dialogs of the login group except those whose keys are listed. Dialogs opened under
// another group, such as the profile editor, are not affected.
void MainView::hideAllLoginScreens(const QStringList& exceptions)
{
    _popups->destroyAllpopupsOfGroup(POPUP_GORUP_LOGIN, exceptions);
}

bool MainView::hasRunningGames() const
{
    return _gamesController && !_gamesController->getRunningGames().empty();
}

Popup* MainView::showLoginScreen()
{
    // With anonymous games still running, a different dialog takes the place of the login form,
    // and the other login dialogs are left as they are.
    if (hasRunningGames())
        return _popups->display<AnonymousRunningGamesLoginPopup>(QStringLiteral("anonymousRunningGamesLoginPopup"), false,
                                                                 POPUP_GORUP_LOGIN);
    Popup* popup = _popups->display<LoginPopup>(QStringLiteral("loginPopup"), false, POPUP_GORUP_LOGIN);
    // The new dialog belongs to the group being closed, so its own key has to be in the
    // exceptions.
    hideAllLoginScreens({QStringLiteral("loginPopup")});
    return popup;
}

void MainView::showIncorrectLoginScreen()
{
    _popups->display<IncorrectLoginPopup>(QStringLiteral("incorrectLoginPopup"), false, POPUP_GORUP_LOGIN);
}

ForgottenPasswordPopup* MainView::showForgottenPasswordScreen()
{
    return _popups->display<ForgottenPasswordPopup>(QStringLiteral("forgottenPasswordfPopup"), false, POPUP_GORUP_LOGIN);
}

ForgottenPasswordConfirmationPopup* MainView::showForgottenPasswordConfirmationScreen()
{
    return _popups->display<ForgottenPasswordConfirmationPopup>(QStringLiteral("forgottenPasswordfConfirmationPopup"), false,
                                                                POPUP_GORUP_LOGIN);
}

RegisterPopup* MainView::showRegisterScreen()
{
    return _popups->display<RegisterPopup>(QStringLiteral("registerPopup"), false, POPUP_GORUP_LOGIN);
}

EditProfilePopup* MainView::showEditProfileScreen()
{
    // The form receives a null user when there is no users controller, so it has to cope with one.
    return setUp<EditProfilePopup>(
        _popups->display<EditProfilePopup>(QStringLiteral("editProfilePopup"), false, POPUP_GORUP_NONE),
        [this](EditProfilePopup& p) { p.setUserData(_usersController ? _usersController->currentUser() : nullptr); });
}

EnterOldPasswordOnEditProfile* MainView::showEnterOldPasswordOnEditScreen(std::function<void(const QString&)> callback)
{
    return setUp<EnterOldPasswordOnEditProfile>(_popups->display<EnterOldPasswordOnEditProfile>(
                                                    QStringLiteral("enterOldPasswordOnEditProfile"), true, POPUP_GORUP_NONE),
                                                [&callback](EnterOldPasswordOnEditProfile& p) {
                                                    // Moving is fine because setUp calls this lambda at
                                                    // most once. The callback belongs to the dialog
                                                    // afterwards.
                                                    p.setCallback(std::move(callback));
                                                    p.clearPassword(); // an old password is never kept for the next change
                                                });
}

void MainView::showLoginConflictScreen()
{
    _popups->display<LoginConflictPopup>(QStringLiteral("loginConflictPopup"), false, POPUP_GORUP_LOGIN);
}

void MainView::showYouWereKickedScreen()
{
    // This notice is outside the login group, so showLoginScreen does not close it when it clears
    // the other login dialogs.
    _popups->display<LoginConflictYouWereKickedPopup>(QStringLiteral("loginConflictYouWereKickedPopup"), false,
                                                      POPUP_GORUP_NONE);
}

void MainView::showYouKickedYourselfScreen()
{
    _popups->display<LoginConflictYouKickedYourselfPopup>(QStringLiteral("loginConflictYouKickedYourselfPopup"), false,
                                                          POPUP_GORUP_NONE);
}

DoYouWanToLogOutPopup* MainView::showDoYouWanToLogOutScreen()
{
    return _popups->display<DoYouWanToLogOutPopup>(QStringLiteral("doYouWanToLogOutPopup"), false, POPUP_GORUP_LOGIN);
}

DoYouWanToLogOutWhilePlayingPopup* MainView::showDoYouWanToLogOutWhilePlayingScreen()
{
    return _popups->display<DoYouWanToLogOutWhilePlayingPopup>(QStringLiteral("doYouWanToLogOutWhilePlayingPopup"), false,
                                                               POPUP_GORUP_LOGIN);
}

ErrorPopup* MainView::showErrorScreen(const QString& errorId, int errorLevel, const QString& errorDescription)
{
    // The error group keeps this dialog apart from the login and draw groups, so closing either of
    // those leaves an error on view.
    return setUp<ErrorPopup>(_popups->display<ErrorPopup>(QStringLiteral("errorPopup"), true, POPUP_GORUP_ERRORS),
                             [&](ErrorPopup& p) {
                                 p.setErrorId(errorId);
                                 p.setErrorLevel(errorLevel);
                                 p.setErrorDescription(errorDescription);
                             });
}

WarningPopup* MainView::showWarningScreen(const QString& errorId, const QString& errorDescription)
{
    return setUp<WarningPopup>(_popups->display<WarningPopup>(QStringLiteral("warningPopup"), true, POPUP_GORUP_ERRORS),
                               [&](WarningPopup& p) {
                                   p.setErrorId(errorId);
                                   p.setErrorDescription(errorDescription);
                               });
}

void MainView::onCommandProxyError(CommandEvent& event)
{
    Log::log(QStringLiteral("MainView > onCommandProxyError > event: ") + event.toString(),
             LogCategory::INFO | LogCategory::COMMAND | LogCategory::EVENT_HANDLER);
    // The cast yields null for a command of another class; such an event is logged but opens no
    // dialog.
    auto command = std::dynamic_pointer_cast<ErrorCommand>(event.command);
    if (!command)
        return;
    showErrorScreen(command->errorId(), command->errorLevel(), command->errorDescription());
}

// --- listeners

void MainView::registerListeners()
{
    // Both sources are optional. Without a proxy the connection and error handlers are left out;
    // without a games controller the method returns early and the game dialog handlers are not
    // registered either.
    if (_commandProxy) {
        _listeners.push_back(_commandProxy->listen(IncomingCommand::ERROR, [this](Event& e) {
            if (auto* command = dynamic_cast<CommandEvent*>(&e))
                onCommandProxyError(*command);
        }));
        auto& socket = _commandProxy->socketConnection();
        _listeners.push_back(socket.listen(SocketConnectionEvent::CONNECTING, [this](Event&) { showConnectingScreen(); }));
        _listeners.push_back(socket.listen(SocketConnectionEvent::CONNECTED, [this](Event&) { hideConnectingScreen(); }));
    }
    if (!_gamesController)
        return;
    // Yields null for an event that is not a GameEvent as well as for one without a game.
    auto gameOf = [](Event& e) -> std::shared_ptr<Game> {
        auto* ge = dynamic_cast<GameEvent*>(&e);
        return ge ? ge->game() : nullptr;
    };
    // The wrapper drops events without a game, so the handlers registered through it may
    // dereference the game without a check.
    auto onGame = [this, gameOf](const QString& type, void (MainView::*handler)(const std::shared_ptr<Game>&)) {
        _listeners.push_back(_gamesController->listen(type, [this, gameOf, handler](Event& e) {
            if (auto game = gameOf(e))
                (this->*handler)(game);
        }));
    };
    onGame(GameEvent::GAME_STARTED, &MainView::onGameStarted);
    onGame(GameEvent::GAME_CREATED, &MainView::onGameCreated);
    onGame(GameEvent::GAME_DESTROYED, &MainView::onGameDestroyed);
    // Here the game is checked but the user is not. The handlers rely on isModelCurrentUser, which
    // turns a null user down.
    auto onUser = [this](const QString& type, void (MainView::*handler)(const std::shared_ptr<Game>&, const UserPtr&)) {
        _listeners.push_back(_gamesController->listen(type, [this, handler](Event& e) {
            auto* ue = dynamic_cast<GameUserEvent*>(&e);
            if (ue && ue->game())
                (this->*handler)(ue->game(), ue->user());
        }));
    };
    onUser(GameUserEvent::USER_JOINED, &MainView::onUserJoined);
    onUser(GameUserEvent::USER_LEFT, &MainView::onUserLeft);
    registerGameDialogListeners();
}

// --- skin parts

QWidget* MainView::part(const QString& name) const
{
    return _skin ? _skin->part(name) : nullptr;
}

// Stores each skin part under its name and wires it up. A part of an unexpected class makes the
// cast yield null; addPanel ignores that and the member stays null, which is why the screen
// methods test their panel first. Names without a branch here are ignored.
void MainView::partAdded(const QString& name, QWidget* part)
{
    if (name == QLatin1String("mainPanlesContainer")) {
        _mainPanlesContainer = part;
        part->installEventFilter(this); // screens cover the screen area
    } else if (name == QLatin1String("startPanel")) {
        addPanel(_startPanel = qobject_cast<StartPanel*>(part));
    } else if (name == QLatin1String("settingsPanel")) {
        addPanel(_settingsPanel = qobject_cast<SettingsPanel*>(part));
    } else if (name == QLatin1String("quickGamePanel")) {
        addPanel(_quickGamePanel = qobject_cast<QuickGamePanel*>(part));
    } else if (name == QLatin1String("anonymousGamePanel")) {
        addPanel(_anonymousGamePanel = qobject_cast<AnonymousGamePanel*>(part));
    } else if (name == QLatin1String("customGamesPanel")) {
        addPanel(_customGamesPanel = qobject_cast<CustomGamesPanel*>(part));
    } else if (name == QLatin1String("mainChatRoomPanel")) {
        _mainChatRoomPanel = qobject_cast<MainChatRoomPanel*>(part);
        addPanel(_mainChatRoomPanel);
        // The room is handed over here too, so the panel has its data before showMainChatScreen is
        // first called.
        if (_mainChatRoomPanel && _model)
            _mainChatRoomPanel->setChatRoomData(_model->chat().mainChatRoom());
    } else if (name == QLatin1String("customGamePanel")) {
        // Registered without a member of its own; afterwards it can be reached through _panels,
        // for example by findPanelByGame.
        addPanel(qobject_cast<VtPanel*>(part));
    } else if (name == QLatin1String("gamePlayRightPanel")) {
        _gamePlayRightPanel = qobject_cast<GamePlayRightPanel*>(part);
    } else if (name == QLatin1String("chatUsersRightPanel")) {
        _chatUsersRightPanel = qobject_cast<ChatUsersRightPanel*>(part);
        if (_chatUsersRightPanel && _model)
            _chatUsersRightPanel->setChatRoomData(_model->chat().mainChatRoom());
    } else if (name == QLatin1String("mainMenu")) {
        _mainMenu = part;
    } else if (name == QLatin1String("mainMenuList")) {
        _mainMenuList = qobject_cast<MainMenuList*>(part);
        if (_mainMenuList)
            connect(_mainMenuList, &MainMenuList::entryClicked, this, &MainView::chooseMainMenuEntry);
    } else if (name == QLatin1String("mainMenuButton")) {
        _mainMenuButton = qobject_cast<QAbstractButton*>(part);
        if (_mainMenuButton)
            connect(_mainMenuButton, &QAbstractButton::clicked, this, &MainView::openMainMenu);
    } else if (name == QLatin1String("buttonBar")) {
        _buttonBar = qobject_cast<ButtonBar*>(part);
        if (_buttonBar) {
            connect(_buttonBar, &ButtonBar::userSelected, this, &MainView::onButtonBarChange);
            // The bar may arrive after some screens were registered, so it catches up with the
            // list built so far.
            _buttonBar->setPanels(_buttonBarDataProvider);
        }
    } else if (name == QLatin1String("settingsButton")) {
        _settingsButton = qobject_cast<QAbstractButton*>(part);
        if (_settingsButton)
            connect(_settingsButton, &QAbstractButton::clicked, this, &MainView::showSettingsScreen);
    } else if (name == QLatin1String("loginButton")) {
        _loginButton = qobject_cast<QAbstractButton*>(part);
        if (_loginButton)
            connect(_loginButton, &QAbstractButton::clicked, this, &MainView::showLoginScreen);
    }
}

void MainView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layer and the popup manager are created late in the constructor, hence the null checks.
    // The layer is resized before the dialogs are centred, so that they are placed against the new
    // size.
    if (_popupLayer)
        _popupLayer->setGeometry(rect());
    if (_popups)
        centerPopups();
}

void MainView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (_skin)
        _skin->paint(painter, rect());
}

bool MainView::eventFilter(QObject* watched, QEvent* event)
{
    // This filter serves two installations: on the screen container, where it stretches the
    // children to the full area, and on the application, where it waits for one mouse press. A
    // child is fitted both when it is added and when the container changes size.
    if (watched == _mainPanlesContainer && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        const QRect area = _mainPanlesContainer->rect();
        for (QObject* child : _mainPanlesContainer->children())
            if (auto* w = qobject_cast<QWidget*>(child))
                w->setGeometry(area);
    }
    if (_watchingNextPress && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // The first press after the menu opened decides: inside the menu or its button, the
        // menu stays; anywhere else it closes. Either way the watch ends here.
        _watchingNextPress = false;
        qApp->removeEventFilter(this);
        // The watch flag is already false, so the menu button becomes unchecked even if the menu
        // stays open. A click on the button itself then runs openMainMenu, which checks it again
        // and starts a new watch.
        refreshHeaderToggles();
        auto* pressed = static_cast<QWidget*>(watched);
        // Presses usually land on a child widget, so ancestors are tested as well as the menu and
        // the button themselves.
        const bool inside = (_mainMenu && (_mainMenu == pressed || _mainMenu->isAncestorOf(pressed)))
                            || (_mainMenuButton && (_mainMenuButton == pressed || _mainMenuButton->isAncestorOf(pressed)));
        if (!inside && _mainMenu) {
            _mainMenu->setVisible(false);
            refreshHeaderToggles();
        }
    }
    // The press is not swallowed: whatever was pressed outside the menu still receives it after
    // the menu has closed.
    return QWidget::eventFilter(watched, event);
}

// --- the main menu

void MainView::openMainMenu()
{
    if (!_mainMenu)
        return;
    _mainMenu->raise();
    _mainMenu->setVisible(true);
    // The flag pairs one installation with one removal, even if the menu is opened again while it
    // is being watched.
    if (!_watchingNextPress) {
        _watchingNextPress = true;
        qApp->installEventFilter(this);
    }
    refreshHeaderToggles();
}

// The numbers are positions in the menu list, so a change in the order of its entries has to be
// made here as well. An unknown index does nothing.
void MainView::chooseMainMenuEntry(int index)
{
    switch (index) {
    case 0: showTournamentsScreen(); break;
    case 1: showCustomGamesScreen(); break;
    case 2: showAiGamesScreen(); break;
    case 3: showAnonymousScreen(); break;
    case 4: showQuickPlayScreen(); break;
    case 5: showTutorialScreen(); break;
    case 6: showMainChatScreen(); break;
    default: break;
    }
}

// --- screen operations

void MainView::logScreen(const QString& operation)
{
    Log::log(QStringLiteral("WebClient > ") + operation, LogCategory::INFO | LogCategory::DISPLAY);
}

void MainView::showStartScreen()
{
    logScreen(QStringLiteral("showStartScreen"));
}

void MainView::showTournamentsScreen()
{
    logScreen(QStringLiteral("showTournamentsScreen"));
}

void MainView::showTutorialScreen()
{
    logScreen(QStringLiteral("showTutorialScreen"));
}

// --- dialogs of the custom games (lobby area)

DestroyCustomGameConfirmationPopup* MainView::showDestroyCustomGameConfirmationScreen(const std::shared_ptr<Game>& gameData)
{
    logScreen(QStringLiteral("showDestroyCustomGameConfirmationScreen"));
    auto* popup = _popups->display<DestroyCustomGameConfirmationPopup>(QStringLiteral("destroyCustomGameConfirmationPopup"),
                                                                       false, POPUP_GORUP_NONE);
    // The dialog is told which game it asks about each time it is opened, so an answer cannot
    // apply to the game of an earlier question.
    if (popup)
        popup->setGameData(gameData);
    return popup;
}

ReqestPasswordToJoinCustomGamePopup*
MainView::showReqestPasswordToJoinCustomGameScreen(const std::shared_ptr<Game>& gameData)
{
    auto* popup = _popups->display<ReqestPasswordToJoinCustomGamePopup>(
        QStringLiteral("reqestPasswordToJoinCustomGamePopup"), true, POPUP_GORUP_NONE);
    if (popup)
        popup->prepare(gameData);
    return popup;
}

ExceedRatingRangeToJoinCustomGamePopup*
MainView::showExceedRatingRangeToJoinCustomGameScreen(const std::shared_ptr<Game>& gameData)
{
    auto* popup = _popups->display<ExceedRatingRangeToJoinCustomGamePopup>(
        QStringLiteral("exceedRatingRangeToJoinCustomGamePopup"), true, POPUP_GORUP_NONE);
    if (popup)
        popup->prepare(gameData, _usersController ? UserPtr(_usersController->currentUser()) : UserPtr());
    return popup;
}

DoYouWanToLeaveCustomGamePopup* MainView::showDoYouWanToLeaveCustomGameScreen(const std::shared_ptr<Game>& gameData)
{
    auto* popup = _popups->display<DoYouWanToLeaveCustomGamePopup>(QStringLiteral("doYouWanToLeaveCustomGamePopup"), true,
                                                                   POPUP_GORUP_NONE);
    if (popup)
        popup->gameData = gameData;
    return popup;
}

// A queue's game that runs for the current user: choosing its queue again shows that game.
static GamePtr runningQueueGame(const GamePtr& game, const std::shared_ptr<UsersController>& users)
{
    // Null tells showQueueScreen to join the queue. That happens with no record, a game that is
    // not running, no current user, or a running game in which this user has no seat.
    if (!game || !game->isRunning() || !users || !users->currentUser())
        return nullptr;
    return game->hasPlayer(users->currentUser()) ? game : nullptr;
}

void MainView::showQuickPlayScreen()
{
    logScreen(QStringLiteral("showQuickPlayScreen"));
    // The record in the model is looked at before joining. The member pointers are what differs
    // between the quick and the anonymous queue; the steps are shared in showQueueScreen.
    showQueueScreen(_model ? _model->games().quickGame() : nullptr, &GamesController::joinQuickGame,
                    &GamesController::getQuickGame, _quickGamePanel);
}

void MainView::showAnonymousScreen()
{
    logScreen(QStringLiteral("showAnonymousScreen"));
    showQueueScreen(_model ? _model->games().anonymousGame() : nullptr, &GamesController::joinAnonymousGame,
                    &GamesController::getAnonymousGame, _anonymousGamePanel);
}

// Shows the user's running game from this queue if there is one. Otherwise it joins the queue and
// opens the waiting panel. Returning on a running game keeps the user from being queued a second
// time while still playing.
void MainView::showQueueScreen(const GamePtr& record, void (GamesController::*join)(),
                               GamePtr (GamesController::*queueGame)(), VtPanel* panel)
{
    if (GamePtr running = runningQueueGame(record, _usersController)) {
        showGamePlayScreen(running);
        return;
    }
    // Joining does not depend on the panel: without one the user is still queued, just with
    // nothing new on screen.
    if (_gamesController)
        ((*_gamesController).*join)();
    if (!panel)
        return;
    panel->setHelperPanel(_mainMenu);
    // Asked for after joining, so the panel gets the queue's game as the join left it.
    if (_gamesController)
        panel->setGameData(((*_gamesController).*queueGame)());
    showPanel(panel);
}

void MainView::showCustomGamesScreen()
{
    logScreen(QStringLiteral("showCustomGameScreen"));
    if (!_customGamesPanel)
        return;
    _customGamesPanel->setHelperPanel(_mainMenu);
    showPanel(_customGamesPanel);
}

void MainView::showAiGamesScreen()
{
    logScreen(QStringLiteral("showAiGamesScreen"));
    if (!_gamesController)
        return;
    // Each call makes a new form. It is parked offstage by adopt and gets registered when
    // showPanel first sees it.
    auto* form = static_cast<CreateCustomGamePanel*>(adopt(new CreateCustomGamePanel));
    auto game = _gamesController->getNewCustomGames();
    // Set before the form receives the game, so the form starts out with computer players switched
    // on.
    if (game)
        game->setUseAIPlayers(true);
    form->setGameData(game);
    form->setHelperPanel(_mainMenu);
    showPanel(form);
}

void MainView::showNewCreateGameScreen()
{
    logScreen(QStringLiteral("showCreateGameScreen"));
    if (!_gamesController)
        return;
    auto* form = static_cast<CreateCustomGamePanel*>(adopt(new CreateCustomGamePanel));
    form->setHelperPanel(_mainMenu);
    form->setGameData(_gamesController->getNewCustomGames());
    showPanel(form);
}

void MainView::closeCreateNewGameScreen(const std::shared_ptr<Game>& gameData)
{
    // Only the game is given up here. The form's registration ends in onGameDestroyed, when the
    // controller reports the game as destroyed.
    if (_gamesController && gameData)
        _gamesController->removeCustomGame(gameData);
    showCustomGamesScreen();
}

void MainView::showMainChatScreen()
{
    logScreen(QStringLiteral("showMainChatScreen"));
    if (!_mainChatRoomPanel)
        return;
    // The chat screen brings the user list as its helper, where the lobby, queue and settings
    // screens bring the main menu.
    _mainChatRoomPanel->setHelperPanel(_chatUsersRightPanel);
    if (_chatUsersRightPanel && _model)
        _chatUsersRightPanel->setChatRoomData(_model->chat().mainChatRoom());
    showPanel(_mainChatRoomPanel);
}

void MainView::showSettingsScreen()
{
    logScreen(QStringLiteral("showSettingsScreen"));
    if (!_settingsPanel)
        return;
    _settingsPanel->setHelperPanel(_mainMenu);
    showPanel(_settingsPanel);
}

// --- header and chat

void MainView::closeSettingsScreen()
{
    // Hidden at once instead of at the end of the next screen's fade. The panel stays registered,
    // so showSettingsScreen can show the same one again.
    if (_settingsPanel)
        _settingsPanel->setVisible(false);
    showCustomGamesScreen();
}

GamePlayPanel* MainView::showGamePlayScreen(const std::shared_ptr<Game>& gameData)
{
    if (!gameData)
        return nullptr;
    // Only game screens are considered. findPanelByGame could return the waiting room or form of
    // the same game, and the board would then not open.
    GamePlayPanel* screen = nullptr;
    for (VtPanel* p : _panels) {
        auto* candidate = qobject_cast<GamePlayPanel*>(p);
        if (candidate && candidate->gameData() == gameData) {
            screen = candidate;
            break;
        }
    }
    if (!screen)
        screen = createGamePlayScreen(gameData);
    // All game screens share one right panel, so it has to be pointed at the game each time one of
    // them comes to the front.
    if (_gamePlayRightPanel)
        _gamePlayRightPanel->setGameData(gameData);
    screen->setHelperPanel(_gamePlayRightPanel);
    showPanel(screen);
    return screen;
}

GamePlayPanel* MainView::closeGamePlayScreen(const std::shared_ptr<Game>& gameData)
{
    return destroyGamePlayScreen(gameData);
}

// The new screen is adopted but not yet registered; showPanel does that. A caller that shows it no
// further leaves it parked offstage.
GamePlayPanel* MainView::createGamePlayScreen(const std::shared_ptr<Game>& gameData)
{
    auto* screen = static_cast<GamePlayPanel*>(adopt(new GamePlayPanel));
    screen->setGameData(gameData);
    return screen;
}

GamePlayPanel* MainView::destroyGamePlayScreen(const std::shared_ptr<Game>& gameData)
{
    auto* screen = qobject_cast<GamePlayPanel*>(findPanelByGame(gameData));
    if (!screen)
        return nullptr;
    removePanel(screen);
    // The screen may already be scheduled for deletion, so the caller may use the pointer only
    // until control returns to the event loop.
    return screen;
}

// --- the registry of screens

VtPanel* MainView::findPanelByGame(const std::shared_ptr<Game>& game) const
{
    if (!game)
        return nullptr;
    // The first match in tab order wins. Screens are matched by the identity of the game object,
    // so another object describing the same game is not found.
    for (VtPanel* p : _panels)
        if (p->hasGameData() && p->gameData() == game)
            return p;
    return nullptr;
}

bool MainView::filterTabVisiblePanles(const VtPanel* panel)
{
    return panel && panel->showInTabBar();
}

void MainView::refilterButtonBar()
{
    // Rebuilds the tab list from the registry, keeping its order, and gives the bar its selection
    // again along with the new list. The signal goes out even when there is no bar.
    _buttonBarDataProvider.clear();
    for (VtPanel* p : _panels)
        if (filterTabVisiblePanles(p))
            _buttonBarDataProvider << p;
    if (_buttonBar) {
        _buttonBar->setPanels(_buttonBarDataProvider);
        _buttonBar->setSelectedPanel(_currentVisiblePanel);
    }
    Q_EMIT panelsChanged();
}

// Registers a screen and hides it; a second call for the same screen adds no second entry but
// hides it again. Null is passed through, so callers can hand in the result of a cast directly.
VtPanel* MainView::addPanel(VtPanel* panel)
{
    if (!panel)
        return nullptr;
    if (!_panels.contains(panel)) {
        _panels << panel;
        // removePanel leaves this connection in place. A skin screen that is removed and later
        // shown again would otherwise refilter the bar twice for one change.
        connect(panel, &VtPanel::showInTabBarChanged, this, &MainView::refilterButtonBar, Qt::UniqueConnection);
        // By the time this runs the panel is partly destroyed, so the pointer serves only as a
        // value to look up and is not dereferenced.
        connect(panel, &QObject::destroyed, this, [this, panel] {
            // Only reached if something else deleted a registered screen.
            if (_panels.removeAll(panel) > 0)
                refilterButtonBar();
        });
    }
    panel->setVisible(false);
    refilterButtonBar();
    return panel;
}

VtPanel* MainView::removePanel(VtPanel* panel)
{
    if (!panel)
        return nullptr;
    // The screen has to be out of the registry and offstage before releaseIfDone, which refuses to
    // delete it otherwise. Screens made by the skin go through the same steps but survive
    // offstage.
    _panels.removeAll(panel);
    takeOffContainer(panel);
    // The current screen may not outlive its registration here: nothing shows it any more.
    if (_currentVisiblePanel == panel)
        _currentVisiblePanel = nullptr;
    refilterButtonBar();
    refreshHeaderToggles();
    releaseIfDone(panel);
    return panel;
}

void MainView::swapPanels(VtPanel* a, VtPanel* b)
{
    if (!a || !b)
        return;
    // Unregistered screens are appended first so that both have an index to swap.
    if (!_panels.contains(a))
        _panels << a;
    if (!_panels.contains(b))
        _panels << b;
    // Lets a replacement inherit the tab position of the screen it replaces. Example: in A, room,
    // B, game the swap of room and game gives A, game, B, room; once the room is removed, A, game,
    // B is left.
    const auto i = _panels.indexOf(a), j = _panels.indexOf(b);
    _panels.swapItemsAt(i, j);
    refilterButtonBar();
}

VtPanel* MainView::showPanel(VtPanel* panel)
{
    if (!panel)
        return nullptr;
    // For the screen already in front there is no second fade; only its helper is raised again and
    // the header brought up to date.
    if (panel != _currentVisiblePanel) {
        // Set before addPanel, because that refilters the button bar and selects whatever is
        // current at that moment.
        _currentVisiblePanel = panel;
        if (!_panels.contains(panel))
            addPanel(panel);
        // Without a container from the skin the screen is shown inside the parent it already has.
        QWidget* area = _mainPanlesContainer ? _mainPanlesContainer.data() : panel->parentWidget();
        if (area && panel->parentWidget() != area)
            panel->setParent(area);
        if (area)
            panel->setGeometry(area->rect());
        // In Qt this also moves the screen to the end of the parent's child list, the order by
        // which hideScreensBelow decides what lies underneath.
        panel->raise();
        if (_buttonBar)
            _buttonBar->setSelectedPanel(panel);
        // The screen can be deleted while its fade is still running; the guarded pointer then
        // reads null and the callback does nothing.
        QPointer<VtPanel> guard(panel);
        Tweens::fadeIn(panel, SCREEN_FADE_MS, [this, guard] {
            if (guard)
                hideScreensBelow(guard);
        });
    }
    showPalelHelperPanel(panel);
    refreshHeaderToggles();
    return panel;
}

// Derives both checked states from the view's own state, overriding what a click has toggled. It
// has to be called after each change to the menu, the watch flag or the current screen.
void MainView::refreshHeaderToggles()
{
    // The two toggle buttons show what they stand for: the open menu, the settings screen.
    if (_mainMenuButton)
        _mainMenuButton->setChecked(_mainMenu && _mainMenu->isVisible() && _watchingNextPress);
    if (_settingsButton)
        _settingsButton->setChecked(_settingsPanel && _currentVisiblePanel == _settingsPanel);
}

void MainView::showPalelHelperPanel(VtPanel* panel)
{
    // A screen without a helper leaves the previous helper as it is; nothing is hidden here.
    QWidget* helper = panel ? panel->helperPanel() : nullptr;
    if (!helper)
        return;
    helper->raise();
    helper->setVisible(true);
}

void MainView::hideScreensBelow(VtPanel* panel)
{
    QWidget* area = panel ? panel->parentWidget() : nullptr;
    // A screen taken off while it was fading in now has _offstage as its parent. Going on would
    // treat the other parked screens as lying below it.
    if (!area || area == _offstage)
        return;
    // A snapshot, because moving a widget offstage changes the parent's child list during the
    // walk.
    QList<QWidget*> stack;
    for (QObject* child : area->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            stack << w;
    // Only earlier children are hidden, so a newer screen opened during the fade stays. Example:
    // with lobby, settings, game in the list, the end of the settings fade (n = 1) takes off the
    // lobby alone, the end of the game fade (n = 2) both others. A panel not found gives -1 and
    // the loop does not run.
    const auto n = stack.indexOf(panel);
    for (qsizetype i = 0; i < n; ++i) {
        QWidget* bottom = stack.at(i);
        bottom->setVisible(false);
        takeOffContainer(bottom);
        // A screen unregistered earlier may have been waiting for this. Plain widgets, such as a
        // helper lying in the container, are just parked.
        if (auto* screen = qobject_cast<VtPanel*>(bottom))
            releaseIfDone(screen);
    }
}

void MainView::takeOffContainer(QWidget* screen)
{
    if (screen->parentWidget() && screen->parentWidget() != _offstage) {
        // A tween still running would go on changing a screen that is no longer on view, so it is
        // stopped before the screen is hidden and moved.
        Tweens::stopAll(screen);
        screen->setVisible(false);
        screen->setParent(_offstage);
    }
}

VtPanel* MainView::adopt(VtPanel* panel)
{
    // Marks the screen as made here, which allows releaseIfDone to delete it later. The offstage
    // parent owns it in the meantime, so a screen that is never shown still dies with the view.
    _madePanels << panel;
    panel->setParent(_offstage);
    return panel;
}

bool MainView::isMade(const VtPanel* panel) const
{
    for (const auto& p : _madePanels)
        if (p == panel)
            return true;
    return false;
}

void MainView::releaseIfDone(VtPanel* panel)
{
    // All three conditions must hold: made here, no longer registered, and offstage. Both
    // removePanel and hideScreensBelow call this, so whichever meets the last condition triggers
    // the deletion.
    if (!isMade(panel) || _panels.contains(panel) || panel->parentWidget() != _offstage)
        return;
    // Entries whose screens were deleted elsewhere are cleared out on the same pass.
    _madePanels.removeIf([panel](const QPointer<VtPanel>& p) { return p.isNull() || p == panel; });
    // Deletion waits for the event loop because callers still use the pointer: removePanel returns
    // it, and onGameDestroyed reads the screen's game afterwards.
    panel->deleteLater();
}

void MainView::onButtonBarChange(VtPanel* panel)
{
    if (!panel)
        return;
    // A game tab takes the longer way so that the shared right panel switches to that game too;
    // showPanel alone would leave it on the previous one.
    if (auto* game = qobject_cast<GamePlayPanel*>(panel))
        showGamePlayScreen(game->gameData());
    else
        showPanel(panel);
}

// --- reactions to the games controller

bool MainView::isModelCurrentUser(const UserPtr& user) const
{
    // Compares object identity, not names or ids. A null user or a missing model gives false.
    return user && _model && user.get() == _model->users().curretnUser().get();
}

// Opens the board for a game in which the current user has a seat and retires the waiting room or
// form that stood for it. Games of other players are ignored.
void MainView::onGameStarted(const std::shared_ptr<Game>& game)
{
    const auto me = _usersController ? _usersController->currentUser() : nullptr;
    if (!me || !game->hasPlayer(me))
        return;
    // Looked up before the game screen is made, since afterwards two screens hold this game and
    // the lookup could return either.
    VtPanel* found = findPanelByGame(game);
    if (found && found == _startPanel)
        return;
    QPointer<VtPanel> s(found);
    VtPanel* p = showGamePlayScreen(game);
    // When the screen found was already the game screen, both pointers are equal and nothing is
    // replaced. Otherwise the board takes over the tab position before the old screen goes.
    if (s && s != p) {
        swapPanels(s, p);
        removePanel(s);
    }
}

// Turns the creation form into a waiting room once the current user's own game exists. With no
// screen for the game yet, the room simply opens as a new tab.
void MainView::onGameCreated(const std::shared_ptr<Game>& game)
{
    if (!isModelCurrentUser(game->creator()))
        return;
    QPointer<VtPanel> s(findPanelByGame(game));
    // Every game list raises this again: a waiting room or game screen already open stays.
    if (s && !qobject_cast<CreateCustomGamePanel*>(s.data()))
        return;
    auto* room = static_cast<CustomGamePanel*>(adopt(new CustomGamePanel));
    room->setGameData(game);
    showPanel(room);
    // The swap comes first: after the removal the form's tab position would be lost.
    if (s) {
        swapPanels(s, room);
        removePanel(s);
    }
}

void MainView::onUserJoined(const std::shared_ptr<Game>& game, const UserPtr& user)
{
    // A game that already has a screen, such as the room its creator got from onGameCreated, does
    // not get a second one.
    if (!isModelCurrentUser(user) || findPanelByGame(game))
        return;
    auto* room = static_cast<CustomGamePanel*>(adopt(new CustomGamePanel));
    room->setGameData(game);
    showPanel(room);
}

// Other players leaving is ignored here; the room closes only when the current user is the one who
// left.
void MainView::onUserLeft(const std::shared_ptr<Game>& game, const UserPtr& user)
{
    if (!isModelCurrentUser(user))
        return;
    VtPanel* s = findPanelByGame(game);
    if (!s)
        return;
    // The lobby comes up first and becomes the current screen, so removing the old one does not
    // leave the view without a current screen when a lobby panel exists.
    if (s == _currentVisiblePanel)
        showCustomGamesScreen();
    removePanel(s);
}

// Unlike onUserLeft this does not ask who the user is: whichever screen shows the game goes.
void MainView::onGameDestroyed(const std::shared_ptr<Game>& game)
{
    VtPanel* s = findPanelByGame(game);
    if (!s)
        return;
    if (s == _currentVisiblePanel)
        showCustomGamesScreen();
    removePanel(s);
    // The pointer is still valid because deletion is deferred. A skin screen outlives the removal,
    // and clearing its game keeps later lookups from matching the destroyed one once it is
    // registered again.
    if (s->gameData())
        s->setGameData(nullptr);
}

// --- game dialogs (game screen area): promotion, draw, resign, the end of a game

ProducePopup* MainView::showProduceScreen(const std::shared_ptr<Game>& gameData, const Coordinates& from,
                                          const Coordinates& to)
{
    auto* popup = _popups->display<ProducePopup>(QStringLiteral("producePopup"), false, POPUP_GORUP_NONE);
    if (popup) {
        // A piece chosen for an earlier promotion must not count for this one, so the choice is
        // cleared before the new game and fields are set.
        popup->clearChoice();
        popup->setGameData(gameData);
        popup->setFrom(from);
        popup->setTo(to);
    }
    return popup;
}

DrawProposePopup* MainView::showDoYouWanToProposeDrawScreen(const std::shared_ptr<Game>& gameData)
{
    auto* popup = _popups->display<DrawProposePopup>(QStringLiteral("drawProposePopup"), false, POPUP_GORUP_DRAW);
    if (popup)
        popup->setGameData(gameData);
    return popup;
}

DrawProposedByCurrentPlayerPopup* MainView::showDrawProposedByCurrentPlayerScreen(const std::shared_ptr<Game>& gameData)
{
    auto* popup = _popups->display<DrawProposedByCurrentPlayerPopup>(QStringLiteral("drawProposedByCurrentPlayerPopup"),
                                                                     false, POPUP_GORUP_DRAW);
    if (popup)
        popup->setGameData(gameData);
    return popup;
}

DoYouWanToResignPopup* MainView::showDoYouWanToResignScreen(const std::shared_ptr<Game>& gameData)
{
    // Opened outside the draw group, so this question does not depend on how the draw dialogs are
    // closed; closeDialogsOfGame closes it by its key when the game ends.
    auto* popup = _popups->display<DoYouWanToResignPopup>(QStringLiteral("doYouWanToResignPopup"), true, POPUP_GORUP_NONE);
    if (popup)
        popup->setGameData(gameData);
    return popup;
}

DrawProposedDoYouAcceptPopup* MainView::showDrawDoYouAcceptScreen(const std::shared_ptr<Game>& gameData)
{
    auto* popup = _popups->display<DrawProposedDoYouAcceptPopup>(QStringLiteral("drawProposedDoYouAcceptPopup"), false,
                                                                 POPUP_GORUP_DRAW);
    if (popup)
        popup->setGameData(gameData);
    return popup;
}

DrawRejectedPopup* MainView::showDrawRejectedScreen(const std::shared_ptr<Game>& gameData)
{
    auto* popup = _popups->display<DrawRejectedPopup>(QStringLiteral("drawRejectedPopup"), false, POPUP_GORUP_DRAW);
    if (popup)
        popup->setGameData(gameData);
    return popup;
}

GameEndedPopup* MainView::showGameEndedScreen(const std::shared_ptr<Game>& gameData)
{
    auto* popup = _popups->display<GameEndedPopup>(QStringLiteral("gameEndedPopup"), true, POPUP_GORUP_NONE);
    // Results are queued: one that ends while another waits for its OK comes after it.
    if (popup)
        popup->enqueue(gameData);
    return popup;
}

void MainView::registerGameDialogListeners()
{
    if (!_gamesController)
        return;
    // Like onGame in registerListeners, this passes on only events that carry a game, so the four
    // handlers below can use it unchecked.
    auto on = [this](const QString& type, void (MainView::*handler)(const std::shared_ptr<Game>&)) {
        _listeners.push_back(_gamesController->listen(type, [this, handler](Event& e) {
            auto* ge = dynamic_cast<GameEvent*>(&e);
            if (ge && ge->game())
                (this->*handler)(ge->game());
        }));
    };
    on(GameEvent::GAME_ENDED, &MainView::onGameEndedForDialogs);
    on(GameEvent::GAME_DRAW_PROPOSED, &MainView::onGameDrawProposed);
    on(GameEvent::GAME_DRAW_ACCEPTED, &MainView::onGameDrawAccepted);
    on(GameEvent::GAME_DRAW_REJECTED, &MainView::onGameDrawRejected);
}

void MainView::closeDialogsOfGame(const std::shared_ptr<Game>& game)
{
    // These keys must be identical to those used by the show methods above, and a new dialog tied
    // to one game has to be added here. The result dialog is absent, so results still waiting for
    // an answer survive the end of another game.
    static const QStringList names{QStringLiteral("producePopup"),
                                   QStringLiteral("doYouWanToResignPopup"),
                                   QStringLiteral("drawProposePopup"),
                                   QStringLiteral("drawProposedByCurrentPlayerPopup"),
                                   QStringLiteral("drawProposedDoYouAcceptPopup"),
                                   QStringLiteral("drawRejectedPopup")};
    for (const QString& name : names) {
        auto* popup = _popups->find<GamePopup>(name);
        // A dialog that belongs to another game stays open, and one that is not on the stack at
        // present is left alone.
        if (popup && popup->gameData() == game && _popups->popupStack().contains(popup))
            _popups->closePopup(popup);
    }
}

void MainView::onGameEndedForDialogs(const std::shared_ptr<Game>& game)
{
    // The open questions about the game go first, so the result does not share the layer with a
    // promotion or draw dialog that no longer applies.
    closeDialogsOfGame(game);
    showGameEndedScreen(game);
}

void MainView::onGameDrawProposed(const std::shared_ptr<Game>& game)
{
    const auto& proposal = game->drawProposal();
    const auto me = _usersController ? _usersController->currentUser() : nullptr;
    if (!proposal)
        return;
    // The proposer sees the waiting notice, everyone else the question. Without a known current
    // user the question is shown as well.
    if (!me || proposal->initiator().get() != me.get())
        showDrawDoYouAcceptScreen(game);
    else
        showDrawProposedByCurrentPlayerScreen(game);
}

void MainView::onGameDrawAccepted(const std::shared_ptr<Game>& game)
{
    const auto& proposal = game->drawProposal();
    if (!proposal)
        return;
    const auto me = _usersController ? _usersController->currentUser() : nullptr;
    // The proposer is skipped, having got the waiting notice when the draw was proposed. Another
    // player who has accepted is switched to that notice until the remaining answers are in.
    if (me && proposal->initiator().get() != me.get()) {
        // A seat without a row counts as not having accepted.
        const auto mine = proposal->getProposalData(me);
        if (mine && mine->opinion() == DrawOpinion::ACCEPTED)
            showDrawProposedByCurrentPlayerScreen(game);
    }
    // Checked last, so that the notice opened just above is closed as well when this acceptance
    // completes the agreement.
    if (proposal->overallOpinion() == DrawOpinion::ACCEPTED)
        hideAllDrawScreens();
}

void MainView::onGameDrawRejected(const std::shared_ptr<Game>& game)
{
    // Shown without asking who rejected, so the player who turned the draw down gets it too.
    showDrawRejectedScreen(game);
}
