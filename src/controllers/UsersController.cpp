/*
 * Runs the login life cycle of the local player and keeps the shared user list in step with the
 * server. Requests go out through the command proxy, while replies arrive at the handlers that
 * init() registers and end as changed user records, screens of the main view or events. The local
 * player is one object shared by this controller, the current-user slot of the model and the user
 * list, so a change made through one is seen through all. setInitialCurrentUser() has to run
 * before the socket connects, because the automatic login and the login reply both stop without a
 * local player.
 */
#include "controllers/UsersController.h"

#include "data/AIUser.h"
#include "data/Globals.h"
#include "data/IMainView.h"
#include "data/UserLogInType.h"
#include "data/UsersData.h"
#include "events/ErrorResponseEvent.h"
#include "events/SocketConnectionEvent.h"
#include "net/commands/ErrorResponceCommandBase.h"
#include "net/commands/IncomingCommand.h"
#include "net/commands/LoggedInCommand.h"
#include "net/commands/LoggedInConflictCommand.h"
#include "net/commands/LoggedOutCommand.h"
#include "net/commands/OutgoingCommand.h"
#include "net/commands/UserListOnlineCommand.h"
#include "net/commands/UserLoggedOutCommand.h"
#include "net/commands/data/UserCommandData.h"
#include "utils/UserUtils.h"
#include "utils/log/Log.h"

#include <QCoreApplication>
#include <algorithm>
#include <QSettings>

namespace {
constexpr std::uint32_t WARNING_LOG = LogCategory::INFO | LogCategory::WARNING | LogCategory::COMMAND_HANDLER;

const QString LOG_PREFIX = QStringLiteral("UserCommandsHandler > ");

// QSettings cannot be copied, so this works only because the returned temporary is built directly
// in the caller's variable. Each caller gets its own short-lived store object.
QSettings anonymousStore()
{
    return QSettings(QCoreApplication::organizationName(), UsersController::ANONYMOUS_USER_ID_STORE);
}
} // namespace

// The later initialisers read the member _model, since the parameter has been moved from by then.
// They also rely on the declaration order in the class: _model, then _usersData, then _userIndex.
// Without a model both _usersData and _userIndex stay null, which the methods below test for.
UsersController::UsersController(std::shared_ptr<CommandProxy> commandProxy, std::shared_ptr<DataModel> model)
    : CommandsHandler(std::move(commandProxy), LOG_PREFIX), _model(std::move(model)),
      _usersData(_model ? &_model->users() : nullptr),
      _userIndex(_usersData ? std::make_unique<IdIndex<User>>(_usersData->allUsers()) : nullptr)
{
}

UsersController::~UsersController() = default;

void UsersController::init(std::shared_ptr<CommandProxy> commandProxy)
{
    CommandsHandler::init(std::move(commandProxy));
    using I = IncomingCommand;
    using U = UsersController;
    handle(I::LOGGED_IN, QStringLiteral("onLogged"), &U::onLogged);
    handle(I::LOGGED_IN_CONFLICT, QStringLiteral("onLoggedInConflict"), &U::onLoggedInConflict);
    handle(I::LOGGED_IN_FAILED, QStringLiteral("onLoggedInFailed"), &U::onLoggedInFailed);
    handle(I::LOGGED_OUT, QStringLiteral("onLoggedOut"), &U::onLoggedOut);
    handle(I::USER_LOGGED_IN, QStringLiteral("onUserLoggedIn"), &U::onUserLoggedIn);
    handle(I::USER_LOGGED_OUT, QStringLiteral("onUserLoggedOut"), &U::onUserLoggedOut);
    handle(I::USER_LIST_ONLINE, QStringLiteral("onUserListOnline"), &U::onUserListOnline);
    handle(I::USER_LIST_OFFLINE, QStringLiteral("onUserListOffline"), &U::onUserListOffline);
    // Registration and profile replies share one handler, because both carry just an error id and
    // a description to pass on.
    handle(I::USER_REGISTERED, QStringLiteral("onUserRegistered"), &U::raiseErrorResponse);
    handle(I::USER_PROFILE_EDITED, QStringLiteral("onUserProfileEdited"), &U::raiseErrorResponse);
    handleSocketEvent(SocketConnectionEvent::AUTO_RECONNECT, &U::onAutoReconnect);
    // Comes last, so the reply handlers are in place before a "connected" event can send the first
    // login.
    setAutomaticReLogin(true);
}

// --- login state ------------------------------------------------------------------------------

void UsersController::setAutomaticReLogin(bool value)
{
    // An unchanged value returns early, so repeated calls with true keep the one listener instead
    // of subscribing again.
    if (_automaticReLogin == value)
        return;
    _automaticReLogin = value;
    if (!value) {
        _connectedListener.reset();
        return;
    }
    _connectedListener = listenToSocket(SocketConnectionEvent::CONNECTED, &UsersController::automaticLogin);
}

void UsersController::setInitialCurrentUser(bool isAuthenticated, int loginType, std::optional<QString> identifierKey)
{
    auto user = std::make_shared<CurrentUser>(QString());
    user->setIsAuthenticated(isAuthenticated);
    user->setLoginType(loginType);
    user->setIdentifierKey(std::move(identifierKey));
    _currentUser = user;
    if (!_usersData)
        return;
    _usersData->setCurretnUser(user);
    // Slot 0 belongs to the local player. A second call replaces the record there rather than
    // adding another local player, and the users behind it keep their positions.
    auto& all = _usersData->allUsers();
    if (all.empty())
        all.append(user);
    else
        all.replace(0, user);
}

// Picks the login from what the local player record holds at this moment. A guest type goes to the
// anonymous login whatever else is kept; otherwise a non-empty password wins over the key. For
// example, a record of type REGISTERED whose password has been forgotten logs in with its
// identifier key.
void UsersController::automaticLogin()
{
    if (!_currentUser) {
        Log::log(LOG_PREFIX + QStringLiteral("automaticLogin > there is no local player yet; no login sent"), WARNING_LOG);
        return;
    }
    if (_currentUser->loginType() != UserLogInType::ANONYMOUS) {
        const std::optional<QString>& pass = _currentUser->pass();
        if (pass && !pass->isEmpty())
            logInUserPass(_currentUser->username().value_or(QString()), *pass);
        else
            logInKey(_currentUser->loginType(), _currentUser->identifierKey());
    } else {
        logInAnonymous();
    }
}

void UsersController::logInUserPass(const QString& user, const QString& pass)
{
    // The credentials are stored before sending and without waiting for the reply, so a connection
    // lost in between leads to the same login on the next "connected". The type becomes REGISTERED
    // even if the record held another one.
    if (_currentUser) {
        _currentUser->setLoginType(UserLogInType::REGISTERED);
        _currentUser->setUsername(user);
        _currentUser->setPass(pass);
    }
    if (_commandProxy)
        _commandProxy->send(Command(OutgoingCommand::LOGIN_USER_PASS, QVariantList{user, pass}));
}

void UsersController::logInKey(int loginType, const std::optional<QString>& identifierKey)
{
    if (_currentUser) {
        _currentUser->setLoginType(loginType);
        _currentUser->setIdentifierKey(identifierKey);
    }
    // An absent key still takes its place as a null value, so the parameter list has two entries
    // in either case.
    if (_commandProxy)
        _commandProxy->send(Command(OutgoingCommand::LOGIN_TOKEN,
                                    QVariantList{loginType, identifierKey ? QVariant(*identifierKey) : QVariant()}));
}

void UsersController::logInAnonymous()
{
    // The id is read from the store on every call and is not put into the local player here; the
    // record takes its id from the server's reply in onLogged().
    const QString id = readAnonymousUserId();
    if (_currentUser)
        _currentUser->setLoginType(UserLogInType::ANONYMOUS);
    if (_commandProxy)
        _commandProxy->send(Command(OutgoingCommand::LOGIN_ANONYMOUS, QVariantList{id}));
}

void UsersController::logOut()
{
    // The local state changes at once, before the server answers. The login type is left alone
    // here; it turns anonymous when onLoggedOut() handles the reply.
    if (_currentUser) {
        _currentUser->setIsLogged(false);
        forgetCredentials();
    }
    if (_commandProxy)
        _commandProxy->send(Command(OutgoingCommand::LOGOUT, QVariantList{}));
}

// Expects a local player: both callers test _currentUser first. The login type and identifier key
// survive this call.
void UsersController::forgetCredentials()
{
    _currentUser->setUsername(std::nullopt);
    _currentUser->setPass(std::nullopt);
}

void UsersController::registerUser(const QString& email, const QString& password, const QString& fullName,
                                   const QString& userName)
{
    if (_commandProxy)
        _commandProxy->send(Command(OutgoingCommand::USER_REGISTER, QVariantList{email, password, fullName, userName}));
}

void UsersController::editProfile(const QString& email, const QString& newPassword, const QString& oldPassword,
                                  const QString& fullName, const QString& userName)
{
    // The new password goes before the old one. Both are plain strings, so a swapped order would
    // compile without notice.
    if (_commandProxy)
        _commandProxy->send(
            Command(OutgoingCommand::USER_REGISTER, QVariantList{email, newPassword, oldPassword, fullName, userName}));
}

void UsersController::kickConflictedUser()
{
    resolveConflict(true);
}

void UsersController::leaveConflictedUser()
{
    resolveConflict(false);
}

// The decision is sent before the login, so the server receives the answer to the conflict ahead
// of the new attempt. Without a stored conflict id a null takes its place. The login repeats
// whichever kind the local player record selects.
void UsersController::resolveConflict(bool disconnectOther)
{
    if (_commandProxy)
        _commandProxy->send(
            Command(OutgoingCommand::LOGIN_RESOLVE_CONFLICT,
                    QVariantList{_locinConflictID ? QVariant(*_locinConflictID) : QVariant(), disconnectOther}));
    automaticLogin();
}

// --- users ------------------------------------------------------------------------------------

UserPtr UsersController::hasUser(const QString& id) const
{
    return _userIndex ? _userIndex->find(id) : nullptr;
}

UserPtr UsersController::getUser(const QString& id)
{
    if (UserPtr known = hasUser(id))
        return known;
    // Without a model the new user is handed out but kept nowhere, so two calls with the same
    // unknown id give two separate objects.
    auto user = std::make_shared<User>(id);
    if (!_usersData)
        return user;
    // The count covers the whole list, including the local player and computer players. With 49999
    // entries one more is stored; with 50000 the caller gets a working but unlisted user, and a
    // later call for that id makes another one.
    if (_usersData->allUsers().size() >= MAX_USERS) {
        if (!_userCapLogged) {
            _userCapLogged = true;
            Log::log(LOG_PREFIX
                         + QStringLiteral("getUser > %1 users are known; further new users are not stored "
                                          "(logged once)")
                               .arg(MAX_USERS),
                     WARNING_LOG);
        }
        return user;
    }
    _usersData->allUsers().append(user);
    return user;
}

UserPtr UsersController::getAIPlayer(int position)
{
    const QString id = AI_ID_PREFIX + QString::number(position);
    UserPtr user = hasUser(id);
    if (isLocalPlayer(user)) {
        // The server gave the local player a computer player's id: the computer plays as a
        // user of its own, and the local player's record stays as its login made it.
        Log::log(LOG_PREFIX + QStringLiteral("getAIPlayer > the local player holds the id ") + id
                     + QStringLiteral("; the computer player is kept apart"),
                 WARNING_LOG);
        // This user is left out of allUsers, since the list already has a record with that id and
        // look-ups by id must keep leading to the local player. Each call in this case makes a new
        // object, so compare such players by id and not by pointer.
        auto apart = std::make_shared<AIUser>(id);
        apart->setNickname(QStringLiteral("AI"));
        apart->setRating(0);
        return apart;
    }
    // Position 2, for example, gives the id "AI_2". The first call stores the user and later calls
    // find the same object. MAX_USERS is not consulted here, so a computer player is listed even
    // when the list is full.
    if (!user) {
        user = std::make_shared<AIUser>(id);
        if (_usersData)
            _usersData->allUsers().append(user);
    }
    user->setNickname(QStringLiteral("AI"));
    user->setRating(0);
    return user;
}

void UsersController::setUserData(User& user, const UserCommandData& data) const
{
    // Look-ups go through an index keyed by id, so a changed id must invalidate it or the user
    // would still be found under the old one. This matters at login, when the local player moves
    // from the empty id to the server's. Users obtained through getUser() with the same id skip
    // this step.
    if (user.id() != data.id) {
        user.setId(data.id);
        if (_userIndex)
            _userIndex->invalidate();
    }
    user.setNickname(data.nickname);
    user.setLoginType(data.loginType);
    user.setAvatarURL(UserUtils::getAvatarPath(data.loginType, data.avatarURL));
    // A rating of 250000 from the server is stored as 100000, and one of -250000 as -100000.
    user.setRating(std::clamp(data.rating, MIN_RATING, MAX_RATING));
    user.setGender(data.gender);
    user.setEmail(data.email);
    user.setFullName(data.fullName);
    user.setUserType(data.userType);
}

// --- the local store --------------------------------------------------------------------------

QString UsersController::readAnonymousUserId()
{
    QSettings store = anonymousStore();
    if (store.status() != QSettings::NoError)
        Log::log(QStringLiteral("UsersController > readAnonymousUserId > the local store cannot be read; no id"),
                 WARNING_LOG);
    return store.value(ANONYMOUS_USER_ID_FIELD).toString();
}

void UsersController::writeAnonymousUserId(const QString& id)
{
    QSettings store = anonymousStore();
    store.setValue(ANONYMOUS_USER_ID_FIELD, id);
    // QSettings may hold a written value in memory for a while. sync() forces it to the store, so
    // the status read next reflects this write.
    store.sync();
    if (store.status() != QSettings::NoError)
        Log::log(QStringLiteral("UsersController > writeAnonymousUserId > the local store cannot be written; the id "
                                "is not kept for the next start"),
                 WARNING_LOG);
}

// --- stage ------------------------------------------------------------------------------------

void UsersController::raiseOnStage(const QString& type, const QString& handler) const
{
    IMainView* view = Globals::view();
    if (!view) {
        Log::log(LOG_PREFIX + handler + QStringLiteral(" > no main view; \"") + type + QStringLiteral("\" not raised"),
                 WARNING_LOG);
        return;
    }
    view->stage().dispatchEvent(Event(type));
}

// --- command handlers -------------------------------------------------------------------------

void UsersController::onLogged(const LoggedInCommand& command, const QString& handler)
{
    if (!_currentUser) {
        Log::log(LOG_PREFIX + handler + QStringLiteral(" > there is no local player to log in; ignored"), WARNING_LOG);
        return;
    }
    const auto& data = command.userData();
    if (!data)
        return;
    setUserData(*_currentUser, *data);
    // Read after setUserData(), which has overwritten the login type with the server's. The reply
    // therefore decides whether this is a guest, not the kind of login that was requested. A
    // guest's logged flag stays false.
    const bool anonymous = _currentUser->loginType() == UserLogInType::ANONYMOUS;
    _currentUser->setIsLogged(!anonymous);
    // The id written is the one the server has just assigned, so the next anonymous login presents
    // it again.
    if (anonymous)
        writeAnonymousUserId(_currentUser->id());
    if (IMainView* view = Globals::view())
        view->hideAllLoginScreens();
    raiseOnStage(IMainView::USER_LOGGED_IN, handler);
}

void UsersController::onLoggedInConflict(const LoggedInConflictCommand& command, const QString& handler)
{
    // Stored before the screen appears, so the id is ready when the player's choice reaches
    // resolveConflict().
    _locinConflictID = command.conflictID();
    if (IMainView* view = Globals::view())
        view->showLoginConflictScreen();
    raiseOnStage(IMainView::USER_LOGGED_IN_CONFLICT, handler);
}

void UsersController::onLoggedInFailed(const Command&, const QString& handler)
{
    if (IMainView* view = Globals::view())
        view->showIncorrectLoginScreen();
    else
        Log::log(LOG_PREFIX + handler + QStringLiteral(" > no main view to show the refused login"), WARNING_LOG);
}

void UsersController::onLoggedOut(const LoggedOutCommand& command)
{
    // Repeats what logOut() does, because the server can also end a session that the player did
    // not ask to leave.
    if (_currentUser) {
        _currentUser->setIsLogged(false);
        forgetCredentials();
    }
    IMainView* view = Globals::view();
    switch (command.reasonID()) {
    case 1:
        if (view)
            view->showYouWereKickedScreen();
        break;
    case 2:
        if (view)
            view->showYouKickedYourselfScreen();
        break;
    default: break;
    }
    // Runs for every reason, so the client carries on as a guest. It also sets the login type to
    // anonymous, and a later reconnect then stays with the guest login.
    logInAnonymous();
}

void UsersController::onUserLoggedIn(const LoggedInCommand& command)
{
    const auto& data = command.userData();
    if (!data)
        return;
    const UserPtr user = getUser(data->id);
    // The local player's record is the login's, never another user's announcement.
    if (!isLocalPlayer(user))
        setUserData(*user, *data);
    // Applies to the local player too; only the data copy above is withheld from that record.
    user->setOnline(true);
}

void UsersController::onUserLoggedOut(const UserLoggedOutCommand& command)
{
    // An id not seen before gets a record with default data here, marked offline.
    getUser(command.userId())->setOnline(false);
}

void UsersController::onUserListOnline(const UserListOnlineCommand& command)
{
    if (!_usersData)
        return;
    // The server's list is taken as complete: everyone is set offline first, then the listed users
    // are set online. If A and B are known and the list names B and C, A ends offline while B and
    // C end online, with C added by getUser().
    for (const UserPtr& user : _usersData->allUsers())
        if (user)
            user->setOnline(false);
    for (const auto& data : command.usersData()) {
        if (!data)
            continue;
        const UserPtr user = getUser(data->id);
        if (!isLocalPlayer(user))
            setUserData(*user, *data);
        user->setOnline(true);
    }
}

void UsersController::onUserListOffline(const UserListOnlineCommand& command, const QString& handler)
{
    // Adds to what is known without resetting anyone first, so users missing from this list keep
    // their current flag. An entry for the local player is skipped whole, online flag included.
    for (const auto& data : command.usersData()) {
        if (!data)
            continue;
        const UserPtr user = getUser(data->id);
        if (isLocalPlayer(user)) {
            Log::log(LOG_PREFIX + handler + QStringLiteral(" > the list names the local player; its record is kept"),
                     WARNING_LOG);
            continue;
        }
        setUserData(*user, *data);
        user->setOnline(false);
    }
}

bool UsersController::isLocalPlayer(const UserPtr& user) const
{
    // Compares objects, not ids. A separate user that happens to carry the local player's id, such
    // as the computer player kept apart in getAIPlayer(), does not count as the local player.
    return user && _currentUser && user.get() == static_cast<const User*>(_currentUser.get());
}

void UsersController::raiseErrorResponse(const ErrorResponceCommandBase& command)
{
    dispatchEvent(ErrorResponseEvent(ErrorResponseEvent::ERROR_RESPONSE, command.errorId(), command.errorDescription()));
}

void UsersController::onAutoReconnect()
{
    // Tests for equality, so the event is raised at the fifth attempt and not again at the sixth
    // or later ones of the same run.
    if (_commandProxy && _commandProxy->socketConnection().autoReconnectAttempts() == GO_OFFLINE_ATTEMPT)
        raiseOnStage(IMainView::GO_OFFLINE, QStringLiteral("onAutoReconnect"));
}
