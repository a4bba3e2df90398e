#pragma once

#include "data/IMainView.h"
#include "events/EventDispatcher.h"
#include "skins/Skin.h"
#include "controls/ButtonBar.h"
#include "controls/MainMenuList.h"
#include "panels/AnonymousGamePanel.h"
#include "panels/ChatUsersRightPanel.h"
#include "panels/CustomGamesPanel.h"
#include "panels/GamePlayRightPanel.h"
#include "panels/MainChatRoomPanel.h"
#include "panels/QuickGamePanel.h"
#include "panels/SettingsPanel.h"
#include "panels/StartPanel.h"
#include "popups/PopupManager.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ButtonBar;
class ChatController;
class ChatUsersRightPanel;
class CommandProxy;
class CustomGamesPanel;
class DataModel;
class Game;
class GamePlayPanel;
class GamePlayRightPanel;
class GamesController;
class AnonymousGamePanel;
class DoYouWanToResignPopup;
class DrawProposePopup;
class DrawProposedByCurrentPlayerPopup;
class DrawProposedDoYouAcceptPopup;
class DrawRejectedPopup;
class GameEndedPopup;
class ProducePopup;
struct Coordinates;
class MainChatRoomPanel;
class MainMenuList;
class MainViewSkin;
class QAbstractButton;
class QuickGamePanel;
class SettingsPanel;
class StartPanel;
class UsersController;
class VtPanel;

// The one main view: the owner of every screen. It keeps the registered screens in order (the
// open-screens bar shows those that ask for a tab), shows one screen at a time with a fade and
// puts the screen's side panel beside it, opens the main menu and maps its entries to screens,
// and opens and closes screens in answer to the games controller. Screens never show each
// other; they call these operations through MainView::instance(). The dialogs are the dialog
// manager's; the main view forwards the core's dialog calls to it.
class MainView : public QWidget, public IMainView, public SkinHost
{
    Q_OBJECT
public:
    static constexpr int SCREEN_FADE_MS = 300;

    // Takes the model, the command proxy and the controllers from Globals, which the
    // application object has filled. stage: the dispatcher of the stage events; null makes one.
    explicit MainView(QWidget* parent = nullptr, EventDispatcher* stage = nullptr);
    ~MainView() override;

    // The whole main view of the process (Globals::view() as the ui sees it); null when none.
    static MainView* instance();

    EventDispatcher& stage() override { return *_stage; }

    // --- account dialogs (dialog area): each opens its dialog by name through the manager and
    // returns it (fields set after the show, new or reused)
    // Destroys every log-in group dialog not named in exceptions.
    void hideAllLoginScreens(const QStringList& exceptions = QStringList()) override;
    void showIncorrectLoginScreen() override;
    void showLoginConflictScreen() override;
    void showYouWereKickedScreen() override;
    void showYouKickedYourselfScreen() override;
    // The log-in form, or the running-games notice while a game is starting or running.
    Popup* showLoginScreen();
    class ForgottenPasswordPopup* showForgottenPasswordScreen();
    class ForgottenPasswordConfirmationPopup* showForgottenPasswordConfirmationScreen();
    class RegisterPopup* showRegisterScreen();
    class EditProfilePopup* showEditProfileScreen();
    class EnterOldPasswordOnEditProfile* showEnterOldPasswordOnEditScreen(std::function<void(const QString&)> callback);
    class DoYouWanToLogOutPopup* showDoYouWanToLogOutScreen();
    class DoYouWanToLogOutWhilePlayingPopup* showDoYouWanToLogOutWhilePlayingScreen();
    class ErrorPopup* showErrorScreen(const QString& errorId, int errorLevel, const QString& errorDescription);
    class WarningPopup* showWarningScreen(const QString& errorId, const QString& errorDescription);
    // Whether a game known to the client is starting or running.
    bool hasRunningGames() const;

    // --- dialogs: the dialog manager's operations (dialog area)
    // The end of a dialog; what its "close" runs.
    void closePopup(Popup* popup) { _popups->closePopup(popup); }
    // Destroys every dialog.
    void hideAllPopups() { _popups->hideAllPopups(); }
    // Destroys every dialog of the draw group.
    void hideAllDrawScreens() { _popups->destroyAllpopupsOfGroup(POPUP_GORUP_DRAW); }
    // The dialog manager itself (registry, stack, layer), for the dialogs' hosts and tests.
    PopupManager* popupManager() const { return _popups.get(); }

    // --- dialogs of the custom games (lobby area)
    class DestroyCustomGameConfirmationPopup* showDestroyCustomGameConfirmationScreen(const std::shared_ptr<Game>& gameData);
    class ReqestPasswordToJoinCustomGamePopup*
    showReqestPasswordToJoinCustomGameScreen(const std::shared_ptr<Game>& gameData);
    class ExceedRatingRangeToJoinCustomGamePopup*
    showExceedRatingRangeToJoinCustomGameScreen(const std::shared_ptr<Game>& gameData);
    class DoYouWanToLeaveCustomGamePopup* showDoYouWanToLeaveCustomGameScreen(const std::shared_ptr<Game>& gameData);

    // --- screen operations
    void showStartScreen();
    void showTournamentsScreen();
    void showTutorialScreen();
    void showQuickPlayScreen();
    void showAnonymousScreen();
    void showCustomGamesScreen();
    void showAiGamesScreen();
    void showNewCreateGameScreen();
    void closeCreateNewGameScreen(const std::shared_ptr<Game>& gameData);
    void showMainChatScreen();
    void showSettingsScreen();
    GamePlayPanel* showGamePlayScreen(const std::shared_ptr<Game>& gameData);
    GamePlayPanel* closeGamePlayScreen(const std::shared_ptr<Game>& gameData);
    void showConnectingScreen() {}

    // --- game dialogs (game screen area): promotion, draw, resign, the end of a game
    ProducePopup* showProduceScreen(const std::shared_ptr<Game>& gameData, const Coordinates& from, const Coordinates& to);
    DrawProposePopup* showDoYouWanToProposeDrawScreen(const std::shared_ptr<Game>& gameData);
    DrawProposedByCurrentPlayerPopup* showDrawProposedByCurrentPlayerScreen(const std::shared_ptr<Game>& gameData);
    DoYouWanToResignPopup* showDoYouWanToResignScreen(const std::shared_ptr<Game>& gameData);
    // Opened by the reactions to the games controller.
    DrawProposedDoYouAcceptPopup* showDrawDoYouAcceptScreen(const std::shared_ptr<Game>& gameData);
    DrawRejectedPopup* showDrawRejectedScreen(const std::shared_ptr<Game>& gameData);
    GameEndedPopup* showGameEndedScreen(const std::shared_ptr<Game>& gameData);
    void hideConnectingScreen() {}

    // --- header and chat: the settings screen's Save
    // Save on the settings screen: the settings screen gives way to the custom games list.
    void closeSettingsScreen();

    // The main menu: what a click on the entry at that index does (a disabled cell never
    // reaches here), and what the menu button does.
    void chooseMainMenuEntry(int index);
    void openMainMenu();

    // --- for the skin, the hosts and tests
    const QList<VtPanel*>& panels() const { return _panels; }
    // The registered screens that have a tab, in order: the open-screens bar's data.
    const QList<VtPanel*>& buttonBarDataProvider() const { return _buttonBarDataProvider; }
    VtPanel* currentVisiblePanel() const { return _currentVisiblePanel; }
    // The first registered screen whose game is that game; none for a null game.
    VtPanel* findPanelByGame(const std::shared_ptr<Game>& game) const;
    MainViewSkin* skin() const { return _skin.get(); }
    QWidget* part(const QString& name) const;
    QWidget* mainPanlesContainer() const { return _mainPanlesContainer; }
    QWidget* mainMenu() const { return _mainMenu; }
    StartPanel* startPanel() const { return _startPanel; }
    SettingsPanel* settingsPanel() const { return _settingsPanel; }
    QuickGamePanel* quickGamePanel() const { return _quickGamePanel; }
    AnonymousGamePanel* anonymousGamePanel() const { return _anonymousGamePanel; }
    CustomGamesPanel* customGamesPanel() const { return _customGamesPanel; }
    MainChatRoomPanel* mainChatRoomPanel() const { return _mainChatRoomPanel; }
    GamePlayRightPanel* gamePlayRightPanel() const { return _gamePlayRightPanel; }
    ChatUsersRightPanel* chatUsersRightPanel() const { return _chatUsersRightPanel; }
    ButtonBar* buttonBar() const { return _buttonBar; }
    // The transparent layer above the screens on which dialogs lie (below the preloading display).
    QWidget* popupLayer() const { return _popupLayer; }

Q_SIGNALS:
    void panelsChanged();

protected:
    // Dialog groups, by which dialogs are destroyed together.
    static constexpr int POPUP_GORUP_NONE = PopupManager::POPUP_GORUP_NONE;
    static constexpr int POPUP_GORUP_LOGIN = PopupManager::POPUP_GORUP_LOGIN;
    static constexpr int POPUP_GORUP_DRAW = PopupManager::POPUP_GORUP_DRAW;
    static constexpr int POPUP_GORUP_ERRORS = PopupManager::POPUP_GORUP_ERRORS;
    static constexpr int POPUP_GORUP_WARNINGS = PopupManager::POPUP_GORUP_WARNINGS;

    Popup* displayPopup(const QString& popupName, const PopupManager::Factory& popupClass, bool modal = true,
                        bool center = true, bool stackPopup = false, int group = POPUP_GORUP_NONE, QWidget* parent = nullptr)
    {
        return _popups->displayPopup(popupName, popupClass, modal, center, stackPopup, group, parent);
    }
    void centerPopups() { _popups->centerPopups(); }

    void partAdded(const QString& name, QWidget* part) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    VtPanel* addPanel(VtPanel* panel);
    VtPanel* removePanel(VtPanel* panel);
    VtPanel* showPanel(VtPanel* panel);
    void showPalelHelperPanel(VtPanel* panel);
    void swapPanels(VtPanel* a, VtPanel* b);
    static bool filterTabVisiblePanles(const VtPanel* panel);
    void hideScreensBelow(VtPanel* panel);
    GamePlayPanel* createGamePlayScreen(const std::shared_ptr<Game>& gameData);
    GamePlayPanel* destroyGamePlayScreen(const std::shared_ptr<Game>& gameData);

private:
    void registerListeners();
    // Game dialogs: the reactions to the end of a game and to the draw conversation.
    void registerGameDialogListeners();
    void onGameEndedForDialogs(const std::shared_ptr<Game>& game);
    void onGameDrawProposed(const std::shared_ptr<Game>& game);
    void onGameDrawAccepted(const std::shared_ptr<Game>& game);
    void onGameDrawRejected(const std::shared_ptr<Game>& game);
    // Closes the promotion, resign and draw dialogs that show that game.
    void closeDialogsOfGame(const std::shared_ptr<Game>& game);
    void refilterButtonBar();
    void refreshHeaderToggles();
    void onButtonBarChange(VtPanel* panel);
    // Takes a screen out of the screen area; a screen the main view made goes once it is
    // neither registered nor in the screen area.
    void takeOffContainer(QWidget* screen);
    void releaseIfDone(VtPanel* panel);
    // A screen the main view made itself (forms, waiting rooms, game screens).
    VtPanel* adopt(VtPanel* panel);
    bool isMade(const VtPanel* panel) const;

    void onCommandProxyError(class CommandEvent& event);
    // The queue screens' common step: a queue whose game runs for the current user shows that
    // game and sends no join; otherwise the join goes out and the queue screen shows the record.
    void showQueueScreen(const std::shared_ptr<Game>& record, void (GamesController::*join)(),
                         std::shared_ptr<Game> (GamesController::*queueGame)(), VtPanel* panel);

    void onGameStarted(const std::shared_ptr<Game>& game);
    void onGameCreated(const std::shared_ptr<Game>& game);
    void onGameDestroyed(const std::shared_ptr<Game>& game);
    void onUserJoined(const std::shared_ptr<Game>& game, const std::shared_ptr<class User>& user);
    void onUserLeft(const std::shared_ptr<Game>& game, const std::shared_ptr<class User>& user);
    bool isModelCurrentUser(const std::shared_ptr<class User>& user) const;

    static void logScreen(const QString& operation);

    std::unique_ptr<EventDispatcher> _ownStage;
    EventDispatcher* _stage;

    std::shared_ptr<DataModel> _model;
    std::shared_ptr<CommandProxy> _commandProxy;
    std::shared_ptr<UsersController> _usersController;
    std::shared_ptr<GamesController> _gamesController;
    std::shared_ptr<ChatController> _chatController;
    std::vector<ScopedListener> _listeners;

    QList<VtPanel*> _panels;
    QList<VtPanel*> _buttonBarDataProvider;
    QPointer<VtPanel> _currentVisiblePanel;
    QList<QPointer<VtPanel>> _madePanels;

    // Skin parts.
    QPointer<QWidget> _mainPanlesContainer;
    QPointer<StartPanel> _startPanel;
    QPointer<SettingsPanel> _settingsPanel;
    QPointer<QuickGamePanel> _quickGamePanel;
    QPointer<AnonymousGamePanel> _anonymousGamePanel;
    QPointer<CustomGamesPanel> _customGamesPanel;
    QPointer<MainChatRoomPanel> _mainChatRoomPanel;
    QPointer<GamePlayRightPanel> _gamePlayRightPanel;
    QPointer<ChatUsersRightPanel> _chatUsersRightPanel;
    QPointer<QWidget> _mainMenu;
    QPointer<MainMenuList> _mainMenuList;
    QPointer<QAbstractButton> _mainMenuButton;
    QPointer<ButtonBar> _buttonBar;
    QPointer<QAbstractButton> _settingsButton;
    QPointer<QAbstractButton> _loginButton;

    // Where screens go while they are out of the screen area (never shown).
    QWidget* _offstage = nullptr;
    QWidget* _popupLayer = nullptr;
    std::unique_ptr<PopupManager> _popups;
    bool _watchingNextPress = false;

    std::unique_ptr<MainViewSkin> _skin;
};
