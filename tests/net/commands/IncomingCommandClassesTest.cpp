/*
 * Ties the incoming wire names to the classes that the factory builds for them, using one table of
 * classes and a second list of names that stay plain. The first test requires the two lists to
 * split the names between them and builds each entry with little or no data. The second compares
 * commands built with and without surplus parameters. The last sends a broken packet through
 * Protocol and checks that the next one still arrives and that the log does not reveal a password.
 */
#include "net/commands/ChatCreatedCommand.h"
#include "net/commands/ChatDestroyedCommand.h"
#include "net/commands/ChatJoinedCommand.h"
#include "net/commands/ChatLeftCommand.h"
#include "net/commands/ChatMessagedCommand.h"
#include "net/commands/CommandFactory.h"
#include "net/commands/ErrorResponceCommandBase.h"
#include "net/commands/GameDrawProposedCommand.h"
#include "net/commands/GameDrawRespondedCommand.h"
#include "net/commands/GameEndedCommand.h"
#include "net/commands/GameEnpassantMovedCommand.h"
#include "net/commands/GameKingCastledCommand.h"
#include "net/commands/GamePieceMovedCommand.h"
#include "net/commands/GameTimeRemainingCommand.h"
#include "net/commands/GamesRestoredCommand.h"
#include "net/commands/IncomingCommand.h"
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
#include "net/Protocol.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <QSet>
#include <typeindex>

namespace {
// One line of the class table. std::type_index makes the type a value that can be stored and
// compared, but it has no default constructor, so a row must be filled when it is created.
struct ClassRow
{
    QString constant; // the class's own name constant
    std::type_index type;
    bool needsRecord; // refuses to build without its XML record
};

// The type comes from the template argument and the name from the function argument; nothing here
// checks that they belong together, so a mismatched pair only shows when the factory builds the
// name.
template <class T> ClassRow row(const QString& constant, bool needsRecord = false)
{
    return {constant, std::type_index(typeid(T)), needsRecord};
}

// The list is built on the first call, from inside a test. At namespace scope it could copy name
// constants before the source files that define them had been initialised.
const QList<ClassRow>& classRows()
{
    static const QList<ClassRow> rows{
        row<LoggedInConflictCommand>(LoggedInConflictCommand::LOGGED_IN_CONFLICT),
        row<LoggedInFailedCommand>(LoggedInFailedCommand::LOGGED_IN_FAILED),
        row<LoggedInCommand>(LoggedInCommand::LOGGED_IN, true),
        row<LoggedOutCommand>(LoggedOutCommand::LOGGED_OUT),
        row<UserRegisteredCommand>(UserRegisteredCommand::USER_REGISTERED),
        row<UserProfileEditedCommand>(UserProfileEditedCommand::USER_PROFILE_EDITED),
        row<UserLoggedInCommand>(UserLoggedInCommand::USER_LOGGED_IN, true),
        row<UserLoggedOutCommand>(UserLoggedOutCommand::USER_LOGGED_OUT),
        row<UserListOnlineCommand>(UserListOnlineCommand::USER_LIST_ONLINE),
        row<UserListOfflineCommand>(UserListOfflineCommand::USER_LIST_OFFLINE),
        row<ChatCreatedCommand>(ChatCreatedCommand::CHAT_CREATED),
        row<ChatGameCreatedCommand>(ChatGameCreatedCommand::CHAT_GAME_CREATED),
        row<ChatDestroyedCommand>(ChatDestroyedCommand::CHAT_DESTROYED),
        row<ChatJoinedCommand>(ChatJoinedCommand::CHAT_JOINED),
        row<ChatInvitedCommand>(ChatInvitedCommand::CHAT_INVITED),
        row<ChatLeftCommand>(ChatLeftCommand::CHAT_LEFT),
        row<ChatMessagedCommand>(ChatMessagedCommand::CHAT_MESSAGED),
        row<QuickPlayQueuePlayersCommand>(QuickPlayQueuePlayersCommand::QUICK_PLAY_QUEUE_PLAYERS),
        row<QuickPlayStartedCommand>(QuickPlayStartedCommand::QUICK_PLAY_STARTED),
        row<AnonymousPlayQueuePlayersCommand>(AnonymousPlayQueuePlayersCommand::ANONYMOUS_PLAY_QUEUE_PLAYERS),
        row<AnonymousPlayStartedCommand>(AnonymousPlayStartedCommand::ANONYMOUS_PLAY_STARTED),
        row<NewGameCreatedCommand>(NewGameCreatedCommand::NEW_GAME_CREATED),
        row<NewGameJoinedCommand>(NewGameJoinedCommand::NEW_GAME_JOINED),
        row<NewGameLeftCommand>(NewGameLeftCommand::NEW_GAME_LEFT),
        row<NewGameStartedCommand>(NewGameStartedCommand::NEW_GAME_STARTED),
        row<NewGameDestroyedCommand>(NewGameDestroyedCommand::NEW_GAME_DESTROYED),
        row<NewGameListCommand>(NewGameListCommand::NEW_GAME_LIST),
        row<GamePieceMovedCommand>(GamePieceMovedCommand::GAME_PIECE_MOVED),
        row<GamePieceProducedCommand>(GamePieceProducedCommand::GAME_PIECE_PRODUCED),
        row<GameEnpassantMovedCommand>(GameEnpassantMovedCommand::GAME_ENPASSANT_MOVED),
        row<GameKingCastledCommand>(GameKingCastledCommand::GAME_KING_CASTLED),
        row<GameEndedCommand>(GameEndedCommand::GAME_ENDED),
        row<GameDrawProposedCommand>(GameDrawProposedCommand::GAME_DRAW_PROPOSED),
        row<GameDrawRespondedCommand>(GameDrawRespondedCommand::GAME_DRAW_RESPONDED),
        row<GameTimeRemainingCommand>(GameTimeRemainingCommand::GAME_TIME_REMAINING),
        row<GamesRestoredCommand>(GamesRestoredCommand::GAMES_RESTORED),
        row<ErrorCommand>(ErrorCommand::ERROR),
    };
    return rows;
}

// The counterpart of the class table: these 11 names and the 37 rows add up to the 48 incoming
// names. A name that gains a class must move from here into the table, and the counts in the first
// test must follow.
const QStringList PLAIN_NAMES{"QuickPlayQueueJoined",
                              "QuickPlayQueueLeft",
                              "AnonymousPlayQueueJoined",
                              "AnonymousPlayQueueLeft",
                              "ChatRestored",
                              "ChatTournamentCreated",
                              "InfoGameStarted",
                              "InfoGameEnded",
                              "Ping",
                              "Pong",
                              "badCommand"};
} // namespace

TEST(IncomingCommandClasses, EveryNameWithAClassBuildsItAndTheOthersStayPlain)
{
    // Fixed on purpose, so that a row cannot be added or lost without notice.
    ASSERT_EQ(classRows().size(), 37);
    QSet<QString> covered;
    for (const ClassRow& r : classRows()) {
        // Converted because the failure messages are streamed as std::string.
        const std::string label = r.constant.toStdString();
        EXPECT_TRUE(IncomingCommand::names().contains(r.constant)) << label; // the constant is the wire name
        covered.insert(r.constant);

        // Built with no parameters at all, with an empty list, and with one empty text.
        for (const Command::Params& params :
             {Command::Params(), Command::Params(QVariantList{}), Command::Params(QVariantList{QString()})}) {
            // The two login rows need a user record in their XML, so all three forms of missing
            // data must throw. The rest must build and fall back to defaults.
            if (r.needsRecord) {
                EXPECT_THROW(CommandFactory::getCommand(r.constant, params), CommandBuildError) << label;
                continue;
            }
            // The flags are passed as the opposite of their defaults, false for sequent and true
            // for the other, so a class that drops them is caught.
            CommandPtr built = CommandFactory::getCommand(r.constant, params, false, true);
            ASSERT_NE(built, nullptr) << label;
            // The exact dynamic type is compared, so a base class or a derived class registered
            // under the name would fail.
            EXPECT_EQ(std::type_index(typeid(*built)), r.type) << label;
            EXPECT_EQ(built->name, r.constant);
            EXPECT_FALSE(built->sequent) << label; // the packet's flags are kept
            EXPECT_TRUE(built->encypted) << label;
        }
    }
    // Together with the row count above, this shows that no two rows share a name.
    EXPECT_EQ(covered.size(), 37);
    // On two booleans, EXPECT_NE means that exactly one is true. "Ping" gives false and true and
    // passes; a name found in both lists or in neither fails.
    for (const QString& name : IncomingCommand::names())
        EXPECT_NE(covered.contains(name), PLAIN_NAMES.contains(name)) << name.toStdString();
    for (const QString& name : PLAIN_NAMES) {
        // "<r" is not well-formed XML, yet the command must be built and must return the text
        // unchanged, since a plain Command does not parse its parameters.
        CommandPtr plain = CommandFactory::getCommand(name, QVariantList{"<r", "7"});
        EXPECT_EQ(typeid(*plain), typeid(Command)) << name.toStdString();
        EXPECT_EQ(plain->paramText(0), "<r");
    }
}

TEST(IncomingCommandClasses, ExtraAndTrailingEmptyPositionsChangeNothing)
{
    // Each class gets the parameters it names, then the same with an empty text and junk after.
    struct Row
    {
        QString name;
        QStringList texts;
    };
    // A row lists the texts its class reads, without surplus. Empty texts in the middle, such as
    // the password of NewGameCreated, must keep their place, or the creator after it would be read
    // from the wrong position.
    const QList<Row> rows{
        {"LoggedIn", {"<r><user id=\"1\" rating=\"5\"/></r>"}},
        {"LoggedOut", {"2"}},
        {"Error", {"7", "3", "text"}},
        {"QuickPlayStarted", {"g", "w", "b", "n", "600000", "1"}},
        {"NewGameCreated", {"g", "3", "name", "600000", "800", "1200", "", "c"}},
        {"GamePieceMoved", {"g", "1", "P", "2", "1", "3", "2", "2", "3", "14"}},
        {"GamePieceProduced", {"g", "1", "P", "2", "1", "3", "2", "0", "3", "Q", "15"}},
        {"GameEnded", {"g", "w", "b", "n", "w", "n", "b", "12", "0", "-12", "0"}},
        {"ChatCreated", {"7", "Room", "", "topic", "<r><user id=\"u\"/></r>"}},
        {"ChatMessaged", {"0", "u", "m", "hello"}},
    };
    for (const Row& r : rows) {
        const CommandPtr plain = CommandFactory::getCommand(r.name, QVariantList(r.texts.begin(), r.texts.end()));
        QStringList longer = r.texts;
        // The additions land behind the last named position. GameEnded uses 0 to 10, so the empty
        // text falls on 11, "junk" on 12 and the final empty text on 13. A reader that counted
        // from the end of the list would pick up one of them.
        longer << ""
               << "junk"
               << "";
        const CommandPtr extended = CommandFactory::getCommand(r.name, QVariantList(longer.begin(), longer.end()));
        // The typed readers agree; compare through the text form of every reader that exists.
        EXPECT_EQ(typeid(*plain), typeid(*extended));
        // GamePieceProduced has no branch of its own, so it has to match this one through
        // inheritance or end in the failure branch below. Its number is read from position 10 and
        // that of a plain move from 9, and both must ignore what follows.
        if (auto a = std::dynamic_pointer_cast<GamePieceMovedCommand>(plain)) {
            auto b = std::dynamic_pointer_cast<GamePieceMovedCommand>(extended);
            EXPECT_EQ(a->moveSequence(), b->moveSequence()) << r.name.toStdString();
            EXPECT_EQ(a->pieceMoveData()->to, b->pieceMoveData()->to);
        } else if (auto a = std::dynamic_pointer_cast<ErrorCommand>(plain)) {
            auto b = std::dynamic_pointer_cast<ErrorCommand>(extended);
            EXPECT_EQ(a->errorDescription(), b->errorDescription());
            EXPECT_EQ(a->errorLevel(), b->errorLevel());
        } else if (auto a = std::dynamic_pointer_cast<GameEndedCommand>(plain)) {
            EXPECT_EQ(a->gameEndType(), std::dynamic_pointer_cast<GameEndedCommand>(extended)->gameEndType());
        } else if (auto a = std::dynamic_pointer_cast<NewGameCreatedCommand>(plain)) {
            // The creator is the last named position, right before the surplus texts, and so the
            // most exposed to a shift.
            EXPECT_EQ(a->gameData()->creatorId,
                      std::dynamic_pointer_cast<NewGameCreatedCommand>(extended)->gameData()->creatorId);
        } else if (auto a = std::dynamic_pointer_cast<ChatMessagedCommand>(plain)) {
            EXPECT_EQ(a->chatMessageData()->messageText,
                      std::dynamic_pointer_cast<ChatMessagedCommand>(extended)->chatMessageData()->messageText);
        } else if (auto a = std::dynamic_pointer_cast<ChatCreatedCommand>(plain)) {
            // The users come from the XML at position 4, so this also shows that the surplus texts
            // do not disturb parsing.
            EXPECT_EQ(a->users(), std::dynamic_pointer_cast<ChatCreatedCommand>(extended)->users());
        } else if (auto a = std::dynamic_pointer_cast<QuickPlayStartedCommand>(plain)) {
            EXPECT_EQ(a->isDurationPerMove(),
                      std::dynamic_pointer_cast<QuickPlayStartedCommand>(extended)->isDurationPerMove());
        } else if (auto a = std::dynamic_pointer_cast<LoggedOutCommand>(plain)) {
            EXPECT_EQ(a->reasonID(), std::dynamic_pointer_cast<LoggedOutCommand>(extended)->reasonID());
        } else if (auto a = std::dynamic_pointer_cast<LoggedInCommand>(plain)) {
            EXPECT_EQ(a->userData()->rating, std::dynamic_pointer_cast<LoggedInCommand>(extended)->userData()->rating);
        } else {
            // Makes the test fail for a row that no branch handles, so a new row needs a
            // comparison as well.
            ADD_FAILURE() << "no comparison for " << r.name.toStdString();
        }
    }
}

TEST(IncomingCommandClasses, APacketWithBadXmlYieldsNoCommandAndALogLineWithoutItsSecrets)
{
    // Must exist before unwrap is called, because the checks at the end read the lines logged
    // during those calls.
    LogCapture log;
    Protocol protocol;
    // Builds one packet: five header fields, the part number, then the payload with the command
    // name first.
    const auto packet = [](const QString& part, const QStringList& payload) {
        // The literal is split after each \x01 because a hexadecimal escape takes as many hex
        // digits as follow it; written together, "\x01" and "1.0" would be read as the escape
        // \x011.
        QString text = QStringLiteral("1.0\x01"
                                      "1.0\x01"
                                      "1\x01"
                                      "0\x01"
                                      "0\x01")
                       + part + QChar(0x0001);
        // A separator follows each text, the last one included, so the packet ends with one.
        for (const QString& p : payload)
            text += p + QChar(0x0001);
        return text;
    };
    // Part 1 cannot be built; part 2 behind it still comes out.
    EXPECT_TRUE(protocol.unwrap(packet("2", {"NewGameStarted", "g"})).isEmpty());
    // Part 2 was sent first and gave nothing, as it has to wait for part 1. Now part 1 arrives
    // with an unclosed game element: its command fails, but the order still moves on and releases
    // the waiting part.
    const auto out = protocol.unwrap(packet("1", {"NewGameList", "<r><game id=\"1\" password=\"hunter2\"></r>"}));
    // One entry, not two: the failed command leaves no null pointer in the result for callers to
    // trip over.
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0]->name, "NewGameStarted");
    // The line names the command, the part number and the step that failed, which is enough to
    // find the packet without printing its contents.
    EXPECT_TRUE(log.contains("Protocol > unwrap > Command NewGameList could not be built, part 1: "
                             "NewGameListCommand > parseUsersData > XML is not well-formed"));
    // The password was inside the XML that failed to parse, so it must stay out of the log on the
    // error path too.
    EXPECT_FALSE(log.contains("hunter2"));
}
