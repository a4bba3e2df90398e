/*
 * Gives each command name from the server one shared string constant and gathers the constants in
 * a list. The constants also serve as hash keys: registerIncomingCommandClasses() pairs 37 of them
 * with a command class, and the other 11 have no row there. A new command therefore needs a
 * constant here, an entry in names() and, if it has a class of its own, a row in that table; the
 * compiler does not notice when one of these is left out. The strings are the protocol itself, so
 * a changed string no longer matches what the server sends, while renaming a constant has no
 * effect on the wire.
 */
#pragma once

#include <QString>
#include <QStringList>

// Wire names of the commands the server sends. Listeners register on the command proxy under
// these names; a name nobody listens to is raised as "badCommand".
class IncomingCommand
{
public:
    // An inline static member is one object shared by every source file that includes this header,
    // so it needs no separate definition. QStringLiteral lays the characters out at compile time,
    // so creating the string copies nothing to the heap.
    static inline const QString LOGGED_IN_CONFLICT = QStringLiteral("LoggedInConflict");
    static inline const QString LOGGED_IN_FAILED = QStringLiteral("LoggedInFailed");
    static inline const QString LOGGED_IN = QStringLiteral("LoggedIn");
    static inline const QString LOGGED_OUT = QStringLiteral("LoggedOut");
    static inline const QString USER_REGISTERED = QStringLiteral("UserRegistered");
    static inline const QString USER_PROFILE_EDITED = QStringLiteral("UserProfileEdited");
    // Ends in "LoggedIn", but names are compared whole and with their case, so this one and
    // LOGGED_IN are separate keys with separate listeners.
    static inline const QString USER_LOGGED_IN = QStringLiteral("UserLoggedIn");
    static inline const QString USER_LOGGED_OUT = QStringLiteral("UserLoggedOut");
    static inline const QString USER_LIST_ONLINE = QStringLiteral("UserListOnline");
    static inline const QString USER_LIST_OFFLINE = QStringLiteral("UserListOffline");
    static inline const QString CHAT_CREATED = QStringLiteral("ChatCreated");
    static inline const QString CHAT_GAME_CREATED = QStringLiteral("ChatGameCreated");
    // Has no row in the class table, unlike ChatCreated and ChatGameCreated, so a listener gets a
    // plain Command and must read the raw parameters itself. The same holds for ChatRestored
    // below.
    static inline const QString CHAT_TOURNAMENT_CREATED = QStringLiteral("ChatTournamentCreated");
    static inline const QString CHAT_DESTROYED = QStringLiteral("ChatDestroyed");
    static inline const QString CHAT_JOINED = QStringLiteral("ChatJoined");
    static inline const QString CHAT_INVITED = QStringLiteral("ChatInvited");
    static inline const QString CHAT_RESTORED = QStringLiteral("ChatRestored");
    static inline const QString CHAT_LEFT = QStringLiteral("ChatLeft");
    static inline const QString CHAT_MESSAGED = QStringLiteral("ChatMessaged");
    // For both play queues the joined and left names have no class; the players and started names
    // do.
    static inline const QString QUICK_PLAY_QUEUE_JOINED = QStringLiteral("QuickPlayQueueJoined");
    static inline const QString QUICK_PLAY_QUEUE_LEFT = QStringLiteral("QuickPlayQueueLeft");
    static inline const QString QUICK_PLAY_QUEUE_PLAYERS = QStringLiteral("QuickPlayQueuePlayers");
    static inline const QString QUICK_PLAY_STARTED = QStringLiteral("QuickPlayStarted");
    static inline const QString ANONYMOUS_PLAY_QUEUE_JOINED = QStringLiteral("AnonymousPlayQueueJoined");
    static inline const QString ANONYMOUS_PLAY_QUEUE_LEFT = QStringLiteral("AnonymousPlayQueueLeft");
    static inline const QString ANONYMOUS_PLAY_QUEUE_PLAYERS = QStringLiteral("AnonymousPlayQueuePlayers");
    static inline const QString ANONYMOUS_PLAY_STARTED = QStringLiteral("AnonymousPlayStarted");
    static inline const QString NEW_GAME_CREATED = QStringLiteral("NewGameCreated");
    static inline const QString NEW_GAME_JOINED = QStringLiteral("NewGameJoined");
    static inline const QString NEW_GAME_LEFT = QStringLiteral("NewGameLeft");
    static inline const QString NEW_GAME_STARTED = QStringLiteral("NewGameStarted");
    static inline const QString NEW_GAME_DESTROYED = QStringLiteral("NewGameDestroyed");
    static inline const QString NEW_GAME_LIST = QStringLiteral("NewGameList");
    static inline const QString GAME_PIECE_MOVED = QStringLiteral("GamePieceMoved");
    // Its class derives from the one for GamePieceMoved, but inheritance plays no part in the
    // lookup by name: a listener that wants both kinds of move must register under both names.
    static inline const QString GAME_PIECE_PRODUCED = QStringLiteral("GamePieceProduced");
    static inline const QString GAME_ENPASSANT_MOVED = QStringLiteral("GameEnpassantMoved");
    static inline const QString GAME_KING_CASTLED = QStringLiteral("GameKingCastled");
    static inline const QString GAME_ENDED = QStringLiteral("GameEnded");
    static inline const QString GAME_DRAW_PROPOSED = QStringLiteral("GameDrawProposed");
    static inline const QString GAME_DRAW_RESPONDED = QStringLiteral("GameDrawResponded");
    static inline const QString GAME_TIME_REMAINING = QStringLiteral("GameTimeRemaining");
    static inline const QString GAMES_RESTORED = QStringLiteral("GamesRestored");
    // This name and InfoGameEnded have no class row, so their parameters stay unconverted.
    static inline const QString INFO_GAME_STARTED = QStringLiteral("InfoGameStarted");
    static inline const QString INFO_GAME_ENDED = QStringLiteral("InfoGameEnded");
    // Pong and Ping exist with the same strings in OutgoingCommand, since either side can send
    // them. The name alone does not tell the direction.
    static inline const QString PONG = QStringLiteral("Pong");
    static inline const QString PING = QStringLiteral("Ping");
    // The lower-case first letter is part of the name; "BadCommand" would be a different key.
    static inline const QString BAD_COMMAND = QStringLiteral("badCommand");
    // A macro called ERROR, as the Windows headers define, would break this declaration if it were
    // in effect when this header is read.
    static inline const QString ERROR = QStringLiteral("Error");

    // Every wire name of this direction, in table order (48 names).
    static const QStringList& names()
    {
        // Built once, on the first call, and shared by later calls; C++ makes this initialization
        // thread-safe. The entries follow the order of the declarations above, which makes a
        // forgotten name easy to spot.
        static const QStringList list{
            LOGGED_IN_CONFLICT,
            LOGGED_IN_FAILED,
            LOGGED_IN,
            LOGGED_OUT,
            USER_REGISTERED,
            USER_PROFILE_EDITED,
            USER_LOGGED_IN,
            USER_LOGGED_OUT,
            USER_LIST_ONLINE,
            USER_LIST_OFFLINE,
            CHAT_CREATED,
            CHAT_GAME_CREATED,
            CHAT_TOURNAMENT_CREATED,
            CHAT_DESTROYED,
            CHAT_JOINED,
            CHAT_INVITED,
            CHAT_RESTORED,
            CHAT_LEFT,
            CHAT_MESSAGED,
            QUICK_PLAY_QUEUE_JOINED,
            QUICK_PLAY_QUEUE_LEFT,
            QUICK_PLAY_QUEUE_PLAYERS,
            QUICK_PLAY_STARTED,
            ANONYMOUS_PLAY_QUEUE_JOINED,
            ANONYMOUS_PLAY_QUEUE_LEFT,
            ANONYMOUS_PLAY_QUEUE_PLAYERS,
            ANONYMOUS_PLAY_STARTED,
            NEW_GAME_CREATED,
            NEW_GAME_JOINED,
            NEW_GAME_LEFT,
            NEW_GAME_STARTED,
            NEW_GAME_DESTROYED,
            NEW_GAME_LIST,
            GAME_PIECE_MOVED,
            GAME_PIECE_PRODUCED,
            GAME_ENPASSANT_MOVED,
            GAME_KING_CASTLED,
            GAME_ENDED,
            GAME_DRAW_PROPOSED,
            GAME_DRAW_RESPONDED,
            GAME_TIME_REMAINING,
            GAMES_RESTORED,
            INFO_GAME_STARTED,
            INFO_GAME_ENDED,
            PONG,
            PING,
            BAD_COMMAND,
            ERROR,
        };
        return list;
    }
};
