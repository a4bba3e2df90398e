#pragma once

#include "data/CurrentUser.h"
#include "data/DataModel.h"
#include "data/User.h"
#include "handlers/CommandsHandler.h"
#include "utils/IdIndex.h"

#include <QString>
#include <memory>
#include <optional>

class ErrorResponceCommandBase;
class LoggedInCommand;
class LoggedInConflictCommand;
class LoggedOutCommand;
class UserCommandData;
class UserListOnlineCommand;
class UserLoggedOutCommand;
class UsersData;

// Owns the local player and the list of known users.
//
// It logs in by itself on every "connected" of the socket (kept name and password, else the
// login key, else an anonymous guest whose id is kept in the local store "AnonymousUserId"),
// turns the server's login replies into changes of the local player and into dialogs of the
// main view, keeps every known user's online flag in step with the server's lists, and raises
// the replies to registration and profile editing as "errorResponse" events on itself.
//
// It is the first of the three controllers: for the commands that several of them handle, its
// listeners run first, so the others see the ids and online flags it has just set.
//
// Build it with CommandsHandler::create<UsersController>(proxy, model).
class UsersController : public CommandsHandler
{
public:
    // The local store of the anonymous guest's id, and its one field.
    static inline const QString ANONYMOUS_USER_ID_STORE = QStringLiteral("AnonymousUserId");
    static inline const QString ANONYMOUS_USER_ID_FIELD = QStringLiteral("id");
    // The reconnect attempt in a row at which the client tells the view it is offline.
    static constexpr int GO_OFFLINE_ATTEMPT = 5;
    static inline const QString AI_ID_PREFIX = QStringLiteral("AI_");
    // No real server comes near this many users; past it a new id gets a user that is not
    // stored (logged once).
    static constexpr int MAX_USERS = 50000;
    // Ratings read from the server are held to this range.
    static constexpr int MIN_RATING = -100000;
    static constexpr int MAX_RATING = 100000;

    UsersController(std::shared_ptr<CommandProxy> commandProxy, std::shared_ptr<DataModel> model);
    ~UsersController() override;

    // The local player; null until setInitialCurrentUser().
    const CurrentUserPtr& currentUser() const { return _currentUser; }

    // Whether every "connected" of the socket runs the automatic login. Set true by
    // construction and by the application on every "disconnected".
    bool automaticReLogin() const { return _automaticReLogin; }
    void setAutomaticReLogin(bool value);

    // Makes a fresh local player (id "") with these fields and puts it in the model: as the
    // users holder's current user and in slot 0 of allUsers. Called once before connecting.
    void setInitialCurrentUser(bool isAuthenticated, int loginType, std::optional<QString> identifierKey);

    // "LoginUserPass": the name and password are kept in memory for the next automatic login.
    void logInUserPass(const QString& user, const QString& pass);
    // "LoginToken" with the login type and the key (an absent key goes out as "null").
    void logInKey(int loginType, const std::optional<QString>& identifierKey);
    // "LoginAnonymous" with the id from the local store, or "".
    void logInAnonymous();
    // "Logout"; the server answers with "LoggedOut". Forgets the kept name and password.
    void logOut();
    // "UserRegister" (e-mail, password, full name, user name); the answer comes as "errorResponse".
    void registerUser(const QString& email, const QString& password, const QString& fullName, const QString& userName);
    // "UserRegister" with five parameters (the server's form of a profile edit); the answer
    // comes as "errorResponse". Pass "" for both passwords when the password is not changed.
    void editProfile(const QString& email, const QString& newPassword, const QString& oldPassword, const QString& fullName,
                     const QString& userName);
    // "LoginResolveConflict" with the last conflict id and true (the other login is
    // disconnected) or false, then the automatic login at once.
    void kickConflictedUser();
    void leaveConflictedUser();

    // The known user with that id; an unknown id makes a user with defaults, appended to
    // allUsers (past MAX_USERS it is not stored). Never null.
    UserPtr getUser(const QString& id);
    // The known user with that id, or null; creates nothing.
    UserPtr hasUser(const QString& id) const;
    // The computer player of that seat (id "AI_" + seat), made on first use; its nickname is
    // set to "AI" and its rating to 0 on every call.
    UserPtr getAIPlayer(int position);

    // The local store of the anonymous id: "" when the store or the field is missing.
    static QString readAnonymousUserId();
    static void writeAnonymousUserId(const QString& id);

protected:
    void init(std::shared_ptr<CommandProxy> commandProxy) override;

private:
    void automaticLogin();
    void resolveConflict(bool disconnectOther);
    void forgetCredentials();
    void setUserData(User& user, const UserCommandData& data) const;
    bool isLocalPlayer(const UserPtr& user) const;
    // Raises a plain event on the main view's stage (logs when there is no view).
    void raiseOnStage(const QString& type, const QString& handler) const;
    // The server's answer to a registration or a profile edit, raised as "errorResponse".
    void raiseErrorResponse(const ErrorResponceCommandBase& command);

    void onLogged(const LoggedInCommand& command, const QString& handler);
    void onLoggedInConflict(const LoggedInConflictCommand& command, const QString& handler);
    void onLoggedInFailed(const Command& command, const QString& handler);
    void onLoggedOut(const LoggedOutCommand& command);
    void onUserLoggedIn(const LoggedInCommand& command);
    void onUserLoggedOut(const UserLoggedOutCommand& command);
    void onUserListOnline(const UserListOnlineCommand& command);
    void onUserListOffline(const UserListOnlineCommand& command, const QString& handler);
    void onAutoReconnect();

    std::shared_ptr<DataModel> _model;
    UsersData* _usersData = nullptr; // owned by _model
    CurrentUserPtr _currentUser;
    std::optional<QString> _locinConflictID;
    // Starts false so that the assignment of true in init() adds the "connected" handler once.
    bool _automaticReLogin = false;
    ScopedListener _connectedListener;
    std::unique_ptr<IdIndex<User>> _userIndex;
    bool _userCapLogged = false;
};
