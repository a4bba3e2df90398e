/*
 * Gives each command name the client sends one shared string constant and gathers the constants in
 * a list. Many have a counterpart in IncomingCommand that reports the result, such as
 * GamePieceMove and GamePieceMoved, and the two differ by only a letter or two, so taking a
 * constant from the wrong class still compiles but puts a different name on the wire. A new
 * command needs both a constant and an entry in names(), and nothing checks that the two agree.
 */
#pragma once

#include <QString>
#include <QStringList>

// Wire names of the commands the client sends. Every command goes out numbered except
// "Ping" and "Pong".
class OutgoingCommand
{
public:
    static inline const QString LOGIN = QStringLiteral("Login");
    // Each way to log in has its own name, so the kind of login is told by the command and not by
    // a parameter.
    static inline const QString LOGIN_USER_PASS = QStringLiteral("LoginUserPass");
    static inline const QString LOGIN_TOKEN = QStringLiteral("LoginToken");
    static inline const QString LOGIN_ANONYMOUS = QStringLiteral("LoginAnonymous");
    // Follows an incoming LoggedInConflict, whose conflictID is sent back to the server.
    static inline const QString LOGIN_RESOLVE_CONFLICT = QStringLiteral("LoginResolveConflict");
    static inline const QString LOGOUT = QStringLiteral("Logout");
    static inline const QString USER_REGISTER = QStringLiteral("UserRegister");
    static inline const QString USER_PROFILE_EDIT = QStringLiteral("UserProfileEdit");
    static inline const QString USER_GET_LIST = QStringLiteral("UserGetList");
    static inline const QString CHAT_CREATE = QStringLiteral("ChatCreate");
    static inline const QString CHAT_DESTROY = QStringLiteral("ChatDestroy");
    static inline const QString CHAT_JOIN = QStringLiteral("ChatJoin");
    static inline const QString CHAT_LEAVE = QStringLiteral("ChatLeave");
    static inline const QString CHAT_MESSAGE = QStringLiteral("ChatMessage");
    static inline const QString QUICK_PLAY_QUEUE_JOIN = QStringLiteral("QuickPlayQueueJoin");
    static inline const QString QUICK_PLAY_QUEUE_LEAVE = QStringLiteral("QuickPlayQueueLeave");
    static inline const QString ANONYMOUS_PLAY_QUEUE_JOIN = QStringLiteral("AnonymousPlayQueueJoin");
    static inline const QString ANONYMOUS_PLAY_QUEUE_LEAVE = QStringLiteral("AnonymousPlayQueueLeave");
    static inline const QString NEW_GAME_CREATE = QStringLiteral("NewGameCreate");
    static inline const QString NEW_GAME_JOIN = QStringLiteral("NewGameJoin");
    static inline const QString NEW_GAME_LEAVE = QStringLiteral("NewGameLeave");
    static inline const QString NEW_GAME_START = QStringLiteral("NewGameStart");
    // Only the string "NewGameDestroy" reaches the server. The constant's own spelling matters
    // just inside the program, where names() uses it too.
    static inline const QString NEW_GAME_DESTORY = QStringLiteral("NewGameDestroy");
    // Differs from the incoming NewGameList by the "Get" in the middle.
    static inline const QString NEW_GAME_GET_LIST = QStringLiteral("NewGameGetList");
    // Has no counterpart called "GameLeft" among the incoming names, and GameTimeout below has
    // none either.
    static inline const QString GAME_LEAVE = QStringLiteral("GameLeave");
    static inline const QString GAME_PIECE_MOVE = QStringLiteral("GamePieceMove");
    // A promotion goes out under this name and not as a GamePieceMove, matching the separate
    // incoming GamePieceProduced.
    static inline const QString GAME_PIECE_PRODUCE = QStringLiteral("GamePieceProduce");
    static inline const QString GAME_ENPASSANT_MOVE = QStringLiteral("GameEnpassantMove");
    static inline const QString GAME_KING_CASTLE = QStringLiteral("GameKingCastle");
    static inline const QString GAME_END = QStringLiteral("GameEnd");
    static inline const QString GAMES_RESTORE = QStringLiteral("GamesRestore");
    static inline const QString GAME_DRAW_PROPOSE = QStringLiteral("GameDrawPropose");
    // Breaks the usual pattern: the incoming counterpart is GameDrawResponded, so one name cannot
    // be derived from the other by adding an ending.
    static inline const QString GAME_DRAW_RESPONSE = QStringLiteral("GameDrawResponse");
    static inline const QString GAME_TIMEOUT = QStringLiteral("GameTimeout");
    // Ping and Pong have the same strings as in IncomingCommand. Being sent without a number, they
    // must not be counted when numbered commands are tracked.
    static inline const QString PING = QStringLiteral("Ping");
    static inline const QString PONG = QStringLiteral("Pong");
    // Also the same string as the incoming constant, so code that handles both directions cannot
    // tell them apart by name.
    static inline const QString BAD_COMMAND = QStringLiteral("badCommand");

    // Every wire name of this direction, in table order (37 names).
    static const QStringList& names()
    {
        // Filled on the first call and then shared; callers get a reference to this one list,
        // which lives until the program ends. The entries follow the order of the declarations.
        static const QStringList list{
            LOGIN,
            LOGIN_USER_PASS,
            LOGIN_TOKEN,
            LOGIN_ANONYMOUS,
            LOGIN_RESOLVE_CONFLICT,
            LOGOUT,
            USER_REGISTER,
            USER_PROFILE_EDIT,
            USER_GET_LIST,
            CHAT_CREATE,
            CHAT_DESTROY,
            CHAT_JOIN,
            CHAT_LEAVE,
            CHAT_MESSAGE,
            QUICK_PLAY_QUEUE_JOIN,
            QUICK_PLAY_QUEUE_LEAVE,
            ANONYMOUS_PLAY_QUEUE_JOIN,
            ANONYMOUS_PLAY_QUEUE_LEAVE,
            NEW_GAME_CREATE,
            NEW_GAME_JOIN,
            NEW_GAME_LEAVE,
            NEW_GAME_START,
            NEW_GAME_DESTORY,
            NEW_GAME_GET_LIST,
            GAME_LEAVE,
            GAME_PIECE_MOVE,
            GAME_PIECE_PRODUCE,
            GAME_ENPASSANT_MOVE,
            GAME_KING_CASTLE,
            GAME_END,
            GAMES_RESTORE,
            GAME_DRAW_PROPOSE,
            GAME_DRAW_RESPONSE,
            GAME_TIMEOUT,
            PING,
            PONG,
            BAD_COMMAND,
        };
        return list;
    }
};
