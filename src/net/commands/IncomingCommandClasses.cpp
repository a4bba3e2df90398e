/*
 * Fills the factory's table that leads from a wire name to a function building the matching
 * command object. The caller passes the table by reference and 37 rows are added, each holding its
 * own instantiation of build(), so picking a row also picks the C++ type. When such a function
 * runs, the name, the raw parameters and two flags go on to Command::create(), and the chosen
 * class then reads its values from the parameters by position. The table has to be filled before
 * names are looked up in it, or a command would not get its own class.
 */
#include "net/commands/CommandFactory.h"
#include "net/commands/IncomingCommand.h"

#include "net/commands/ChatCreatedCommand.h"
#include "net/commands/ChatDestroyedCommand.h"
#include "net/commands/ChatJoinedCommand.h"
#include "net/commands/ChatLeftCommand.h"
#include "net/commands/ChatMessagedCommand.h"
#include "net/commands/ErrorResponceCommandBase.h"
#include "net/commands/GameDrawProposedCommand.h"
#include "net/commands/GameDrawRespondedCommand.h"
#include "net/commands/GameEndedCommand.h"
#include "net/commands/GameEnpassantMovedCommand.h"
#include "net/commands/GameKingCastledCommand.h"
#include "net/commands/GamePieceMovedCommand.h"
#include "net/commands/GameTimeRemainingCommand.h"
#include "net/commands/GamesRestoredCommand.h"
#include "net/commands/LoggedInCommand.h"
#include "net/commands/LoggedInConflictCommand.h"
#include "net/commands/LoggedInFailedCommand.h"
#include "net/commands/LoggedOutCommand.h"
#include "net/commands/NewGameCreatedCommand.h"
#include "net/commands/NewGameDestroyedCommand.h"
#include "net/commands/NewGameJoinedCommand.h"
#include "net/commands/NewGameLeftCommand.h"
#include "net/commands/NewGameListCommand.h"
#include "net/commands/NewGameStartedCommand.h"
#include "net/commands/QuickPlayQueuePlayersCommand.h"
#include "net/commands/QuickPlayStartedCommand.h"
#include "net/commands/UserListOnlineCommand.h"
#include "net/commands/UserLoggedOutCommand.h"

// The incoming command classes, one row each: the wire name and the class that the factory
// builds for it. A name without a row arrives as a plain Command.
//
// Every class is default-constructible and converts its parameters in its setParams()
// override; Command::create<T>() (used here) runs that override, a plain constructor would not.

namespace {
// Yields one function per class, all with the same signature, which is what lets unrelated command
// classes share one hash as CommandFactory::Builder values. A change to these parameters must be
// matched in Builder.
template <class T> CommandPtr build(QString name, Command::Params params, bool sequent, bool encypted)
{
    // The name and the parameters arrive by value and are moved on, so they must not be read after
    // this call. Nothing is caught here: an exception that leaves create() reaches whoever called
    // the builder.
    return Command::create<T>(std::move(name), std::move(params), sequent, encypted);
}
} // namespace

// QHash::insert replaces the value of an existing key, so if two rows used the same name, the
// later one would win silently. Apart from that the order of the rows does not matter. The table
// is not cleared first, so entries under other names survive.
void registerIncomingCommandClasses(QHash<QString, CommandFactory::Builder>& table)
{
    // users and errors
    table.insert(IncomingCommand::LOGGED_IN_CONFLICT, build<LoggedInConflictCommand>);
    table.insert(IncomingCommand::LOGGED_IN_FAILED, build<LoggedInFailedCommand>);
    // LoggedInCommand throws CommandBuildError from setParams() when the XML holds no user
    // element, so no object with an empty user record comes out of this row.
    table.insert(IncomingCommand::LOGGED_IN, build<LoggedInCommand>);
    table.insert(IncomingCommand::LOGGED_OUT, build<LoggedOutCommand>);
    table.insert(IncomingCommand::USER_REGISTERED, build<UserRegisteredCommand>);
    table.insert(IncomingCommand::USER_PROFILE_EDITED, build<UserProfileEditedCommand>);
    // The class adds only its own name constant to LoggedInCommand. It still needs a row, because
    // the lookup goes by name and knows nothing of base classes.
    table.insert(IncomingCommand::USER_LOGGED_IN, build<UserLoggedInCommand>);
    table.insert(IncomingCommand::USER_LOGGED_OUT, build<UserLoggedOutCommand>);
    table.insert(IncomingCommand::USER_LIST_ONLINE, build<UserListOnlineCommand>);
    table.insert(IncomingCommand::USER_LIST_OFFLINE, build<UserListOfflineCommand>);
    table.insert(IncomingCommand::ERROR, build<ErrorCommand>);

    // chat
    table.insert(IncomingCommand::CHAT_CREATED, build<ChatCreatedCommand>);
    table.insert(IncomingCommand::CHAT_GAME_CREATED, build<ChatGameCreatedCommand>);
    table.insert(IncomingCommand::CHAT_DESTROYED, build<ChatDestroyedCommand>);
    table.insert(IncomingCommand::CHAT_JOINED, build<ChatJoinedCommand>);
    table.insert(IncomingCommand::CHAT_INVITED, build<ChatInvitedCommand>);
    table.insert(IncomingCommand::CHAT_LEFT, build<ChatLeftCommand>);
    table.insert(IncomingCommand::CHAT_MESSAGED, build<ChatMessagedCommand>);

    // game lobby and start
    table.insert(IncomingCommand::QUICK_PLAY_QUEUE_PLAYERS, build<QuickPlayQueuePlayersCommand>);
    table.insert(IncomingCommand::QUICK_PLAY_STARTED, build<QuickPlayStartedCommand>);
    // Shares its accessors with QuickPlayQueuePlayersCommand by inheritance; the separate type
    // lets a listener tell the two queues apart.
    table.insert(IncomingCommand::ANONYMOUS_PLAY_QUEUE_PLAYERS, build<AnonymousPlayQueuePlayersCommand>);
    table.insert(IncomingCommand::ANONYMOUS_PLAY_STARTED, build<AnonymousPlayStartedCommand>);
    table.insert(IncomingCommand::NEW_GAME_CREATED, build<NewGameCreatedCommand>);
    // The classes for joined, left, started and destroyed override no conversion and only read
    // text on demand. Their rows are needed all the same, since a plain Command has no gameId() of
    // this kind to offer.
    table.insert(IncomingCommand::NEW_GAME_JOINED, build<NewGameJoinedCommand>);
    table.insert(IncomingCommand::NEW_GAME_LEFT, build<NewGameLeftCommand>);
    table.insert(IncomingCommand::NEW_GAME_STARTED, build<NewGameStartedCommand>);
    table.insert(IncomingCommand::NEW_GAME_DESTROYED, build<NewGameDestroyedCommand>);
    table.insert(IncomingCommand::NEW_GAME_LIST, build<NewGameListCommand>);

    // game play and restore
    table.insert(IncomingCommand::GAME_PIECE_MOVED, build<GamePieceMovedCommand>);
    // Must not be built as GamePieceMovedCommand: that class takes position 9 as the move number,
    // but here position 9 is the letter of the produced piece and the move number follows at 10.
    table.insert(IncomingCommand::GAME_PIECE_PRODUCED, build<GamePieceProducedCommand>);
    table.insert(IncomingCommand::GAME_ENPASSANT_MOVED, build<GameEnpassantMovedCommand>);
    table.insert(IncomingCommand::GAME_KING_CASTLED, build<GameKingCastledCommand>);
    table.insert(IncomingCommand::GAME_ENDED, build<GameEndedCommand>);
    table.insert(IncomingCommand::GAME_DRAW_PROPOSED, build<GameDrawProposedCommand>);
    table.insert(IncomingCommand::GAME_DRAW_RESPONDED, build<GameDrawRespondedCommand>);
    table.insert(IncomingCommand::GAME_TIME_REMAINING, build<GameTimeRemainingCommand>);
    // One command carries all games in a single XML parameter, so listeners receive a list and not
    // one command per game.
    table.insert(IncomingCommand::GAMES_RESTORED, build<GamesRestoredCommand>);
}
