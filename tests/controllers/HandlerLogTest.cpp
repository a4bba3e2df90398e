// The handled-command log lines of the three controllers, word for word: which handler writes
// the "event:" line, which stays silent, and what a handler logs when the event carries a
// command of another class.
#include "controllers/ChatController.h"
#include "controllers/GamesControllerFixtures.h"
#include "net/commands/IncomingCommand.h"
#include "support/LogCapture.h"

#include <climits>
#include <gtest/gtest.h>

using namespace games_test;

namespace {

// linesOf keeps a log message if it starts with one of these, which sets the controllers' lines
// apart from those of the transport and other code. A new controller's lines stay out of the
// comparison until its prefix is added here.
const QStringList CONTROLLER_PREFIXES{QStringLiteral("UserCommandsHandler > "), QStringLiteral("GamesController > "),
                                      QStringLiteral("ChatController > ")};

// The three controllers as the application builds them, over the fake transport, with the
// local player logged in and a quick game running in which the local player is White.
struct HandlerLog : GamesFake
{
    // The fixture shares this controller with Globals, so both references have to be given up for
    // it to go away.
    std::shared_ptr<ChatController> chat;
    // The text of the last event of each command name, as the controllers saw it.
    QHash<QString, QString> eventText;
    // One entry for each command name that has a listener. The callbacks write to eventText
    // through this fixture; members are destroyed in reverse order, so declaring the list after
    // eventText makes it go first.
    std::vector<ScopedListener> recorders;

    void SetUp() override
    {
        // The base set-up comes first, because the lines below use the link, model, users and
        // proxy that belong to it.
        GamesFake::SetUp();
        // The chat controller must exist before the loop below, which looks for command names that
        // have listeners. Commands that only this controller handles would otherwise get no
        // recorder, and their text could not be replaced by %E.
        chat = CommandsHandler::create<ChatController>(link.proxy, model, users);
        Globals::setChatController(chat);
        // Names without a listener are skipped. INT_MIN is the lowest priority an int can give,
        // and the cast to CommandEvent relies on these names being dispatched with that event
        // class.
        for (const QString& name : IncomingCommand::names())
            if (proxy->hasEventListener(name))
                recorders.push_back(proxy->listen(
                    name, [this](Event& e) { eventText[e.type()] = static_cast<CommandEvent&>(e).toString(); }, INT_MIN));
        // This game is the base for the rows about moves, castling, clock, draw and end: they all
        // name q1 and expect the seats me, b1 and g1 in that order.
        startQuick("q1", "me", "b1", "g1");
    }
    void TearDown() override
    {
        // The global reference is cleared before the base tear-down, so that no later test finds a
        // chat controller built on this test's link and model.
        Globals::setChatController(nullptr);
        GamesFake::TearDown();
    }

    // The controllers' lines of one delivery, with the event's text written as %E.
    QStringList linesOf(const LogCapture& log, const QString& name) const
    {
        // Filters the capture down to the controllers' messages and puts %E where the event's text
        // stood. The expected rows can then be written without the event's exact wording, while
        // the prefix, handler name and order of lines are still compared literally.
        QStringList out;
        // Each message is taken by value, since the replacement below changes it and the capture
        // is const.
        for (QString message : log.messages()) {
            bool ours = false;
            for (const QString& prefix : CONTROLLER_PREFIXES)
                ours = ours || message.startsWith(prefix);
            if (!ours)
                continue;
            // The check matters for a name that was never recorded: the lookup would give an empty
            // text, and replacing an empty text would insert %E at every position of the message.
            if (eventText.contains(name))
                message.replace(eventText[name], QStringLiteral("%E"));
            out << message;
        }
        // The order of the log is kept, so a row with lines from two controllers also fixes which
        // of them runs first.
        return out;
    }
};

} // namespace

// Each command in turn, from the logins through a game's play to its end and the log-out.
TEST_F(HandlerLog, EachHandlerWritesItsLineOrStaysSilent)
{
    // The start and target fields are worked out by the helpers and not written down, so the move
    // is one the running game accepts. Seat 0 is the local player here.
    const Coordinates pawn = pawnField(0);
    const Coordinates step = firstTargetAtStart(pawn);
    // The game id, the seat and the piece letter come first, then the coordinates of both fields,
    // then a last number. The fields expand to several parameters each, so they are streamed in
    // after the fixed ones.
    QStringList moved{"q1", "0", "P"};
    moved << fieldParams(pawn) << fieldParams(step) << "5";
    // The same layout for seat 1, with a promotion letter before the last number. The letter K is
    // chosen to be refused, so this row covers a handler that writes its event line and then a
    // reason for stopping.
    QStringList produced{"q1", "1", "P"};
    produced << fieldParams(pawnField(1)) << fieldParams(firstTargetAtStart(pawnField(1))) << "K"
             << "6";
    // The rows share one fixture and run from top to bottom, so their order matters. ChatJoined
    // needs the room r-1 from ChatCreated, NewGameStarted needs the game c2 from NewGameList, and
    // the moves need q1 still running, so GameEnded comes after them. LoggedOut stands last
    // because it drops the games.
    const struct
    {
        QString name;
        QStringList params;
        // The expected lines in order. An empty list means that the controllers must stay silent,
        // as for the two queue player lists and GamesRestored. A command handled by two
        // controllers, such as UserLoggedIn, lists both lines, the user handler's first.
        QStringList lines;
    } rows[] = {
        {"UserLoggedIn",
         {userRecord("u5", "Five")},
         {"UserCommandsHandler > onUserLoggedIn > event: %E", "ChatController > onUserLoggedIn > event: %E"}},
        {"UserLoggedOut",
         {"u5"},
         {"UserCommandsHandler > onUserLoggedOut > event: %E", "ChatController > onUserLoggedOut > event: %E"}},
        {"UserListOnline",
         {usersXml({userXml({{"id", "u6"}})})},
         {"UserCommandsHandler > onUserListOnline > event: %E", "ChatController > onUserListOnline > event: %E"}},
        {"UserListOffline", {usersXml({userXml({{"id", "u7"}})})}, {"UserCommandsHandler > onUserListOffline > event: %E"}},
        {"UserRegistered", {"0", "ok"}, {"UserCommandsHandler > onUserRegistered > event: %E"}},
        {"UserProfileEdited", {"3", "taken"}, {"UserCommandsHandler > onUserProfileEdited > event: %E"}},
        {"LoggedInConflict", {"c-1"}, {"UserCommandsHandler > onLoggedInConflict > event: %E"}},
        {"LoggedInFailed", {"1"}, {"UserCommandsHandler > onLoggedInFailed > event: %E"}},
        {"LoggedIn",
         {userRecord("me", "player")},
         {"UserCommandsHandler > onLogged > event: %E", "ChatController > onLoggedIn > event: %E"}},
        // The room records hold the room's password: their lines name the room only.
        {"ChatCreated", {"r-1", "Lobby", "pw", "Openings", usersXml({})}, {"ChatController > onChatCreated > room: r-1"}},
        {"ChatInvited",
         {"r-2", "Private", "pw", "", "inviter", usersXml({})},
         {"ChatController > onChatInvited > room: r-2"}},
        {"ChatGameCreated",
         {"r-3", "Game", "pw", "", usersXml({}), "q1"},
         {"ChatController > onChatGameCreated > room: r-3, game: q1"}},
        {"ChatJoined", {"r-1", "u5"}, {"ChatController > onChatJoined > event: %E"}},
        {"ChatLeft", {"r-1", "u5"}, {"ChatController > onChatLeft > event: %E"}},
        {"ChatMessaged", {"r-1", "u5", "m-1", "hello"}, {"ChatController > onChatMessaged > event: %E"}},
        {"ChatRestored", {}, {"ChatController > onChatRestored > event: %E"}},
        {"ChatDestroyed", {"r-2", "closed"}, {"ChatController > onChatDestroyed > event: %E"}},
        {"QuickPlayQueueJoined", {}, {"GamesController > onQuickPlayQueueJoined > event: %E"}},
        {"QuickPlayQueueLeft", {}, {"GamesController > onQuickPlayQueueLeft > event: %E"}},
        {"QuickPlayQueuePlayers", {"", "me", "b1", "g1"}, {}},
        {"AnonymousPlayQueueJoined", {}, {"GamesController > onAnonymousPlayQueueJoined > event: %E"}},
        {"AnonymousPlayQueueLeft", {}, {"GamesController > onAnonymousPlayQueueLeft > event: %E"}},
        {"AnonymousPlayQueuePlayers", {"", "me", "b1", "g1"}, {}},
        {"AnonymousPlayStarted",
         {"a1", "me", "b1", "g1", "600000", "false"},
         {"GamesController > onAnonymousPlayStarted > event: %E"}},
        {"QuickPlayStarted",
         {"q1", "me", "b1", "g1", "600000", "false"},
         {"GamesController > onQuickPlayStarted > event: %E"}},
        {"NewGameCreated",
         {"c1", "3", "Evening", "0", "0", "0", "", "u5"},
         {"GamesController > onNewGameCreated > event: %E"}},
        {"NewGameJoined", {"c1", "me"}, {"GamesController > onNewGameJoined > event: %E"}},
        {"NewGameLeft", {"c1", "me"}, {"GamesController > onNewGameLeft > event: %E"}},
        {"NewGameList", {"<games><game id=\"c2\" type=\"3\"/></games>"}, {"GamesController > onNewGameList > event: %E"}},
        {"NewGameStarted", {"c2"}, {"GamesController > onNewGameStarted > event: %E"}},
        {"NewGameDestroyed", {"c1"}, {"GamesController > onNewGameDestroyed > event: %E"}},
        {"GamePieceMoved", moved, {"GamesController > onGamePieceMoved > event: %E"}},
        {"GamePieceProduced",
         produced,
         {"GamesController > onGamePieceProduced > event: %E",
          "GamesController > onGamePieceProduced > promotion letter \"K\" refused, ignored"}},
        {"GameKingCastled",
         {"q1", "m", "0", "true"},
         {"GamesController > onGameKingCastled > event: %E",
          "GamesController > onGameKingCastled > castling of seat 0 is blocked, ignored"}},
        {"GameEnpassantMoved",
         {"q1", "m", "0", "1", "2", "0", "1", "1", "2", "1", "1"},
         {"GamesController > onGameEnPassantMoved > event: %E",
          "GamesController > onGameEnPassantMoved > en passant is not played on the local board; board left unchanged"}},
        {"GameTimeRemaining", {"q1", "1", "4321"}, {"GamesController > onGameTimeRemaining > event: %E"}},
        {"GameDrawProposed", {"q1", "1"}, {"GamesController > onGameDrawProposed > event: %E"}},
        {"GameDrawResponded", {"q1", "2", "false"}, {"GamesController > onGameDrawResponded > event: %E"}},
        {"GameEnded",
         {"q1", "me", "b1", "g1", "g1", "me", "b1", "12", "-3", "-9", "0"},
         {"GamesController > onGameEnded > event: %E"}},
        {"GamesRestored", {"<games><game id=\"s4\" type=\"1\" whiteId=\"u1\"/></games>"}, {}},
        {"LoggedOut", {"0"}, {"UserCommandsHandler > onLoggedOut > event: %E"}},
    };
    for (const auto& row : rows) {
        // A new capture for each row keeps the lines of earlier deliveries out of the comparison.
        LogCapture log;
        // The delivery also runs the recorder for this name, so eventText holds this event's text
        // by the time linesOf reads it.
        receive(row.name, row.params);
        // Both lists are joined into one text, so a failure shows all lines side by side. A silent
        // handler gives an empty text, which equals the joined empty list.
        EXPECT_EQ(linesOf(log, row.name).join(u'\n').toStdString(), row.lines.join(u'\n').toStdString())
            << row.name.toStdString();
    }
}

// An event whose command is of another class than its name promises: the handlers that read
// the command log that and stop; those that read nothing go on as usual.
TEST_F(HandlerLog, ACommandOfAnotherClassIsLoggedOnceAndIgnored)
{
    // Puts together the refusal line of one handler. With the place "ChatController > onChatLeft"
    // and the name ChatLeft it gives "ChatController > onChatLeft > the event carries no ChatLeft
    // command; ignored". The place must come without a closing separator, because the helper adds
    // its own.
    auto carriesNo = [](const QString& where, const QString& name) {
        return where + QStringLiteral(" > the event carries no ") + name + QStringLiteral(" command; ignored");
    };
    // The same texts as in CONTROLLER_PREFIXES. They have to stay equal, since linesOf drops a
    // line with any other beginning and the rows below would then miss it.
    const QString U = QStringLiteral("UserCommandsHandler > "), G = QStringLiteral("GamesController > "),
                  C = QStringLiteral("ChatController > ");
    // Three patterns recur. Most handlers write the event line and then the refusal. Those that
    // need nothing from the command, such as onLoggedInFailed or onChatRestored, write the event
    // line alone. Those that write no event line, such as onChatCreated or onGamesRestored, write
    // the refusal alone. UserListOnline mixes two of them: the user handler refuses, while the
    // chat handler carries on.
    const struct
    {
        QString name;
        // The expected lines in log order. Where two controllers listen, the first one's refusal
        // does not stop the event: the second still gets it and writes its own lines.
        QStringList lines;
    } rows[] = {
        {"LoggedInConflict",
         {U + "onLoggedInConflict > event: %E", carriesNo(U + "onLoggedInConflict", "LoggedInConflict")}},
        {"LoggedInFailed", {U + "onLoggedInFailed > event: %E"}},
        {"LoggedIn",
         {U + "onLogged > event: %E", carriesNo(U + "onLogged", "LoggedIn"), C + "onLoggedIn > event: %E",
          carriesNo(C + "onLoggedIn", "LoggedIn")}},
        {"UserRegistered", {U + "onUserRegistered > event: %E", carriesNo(U + "onUserRegistered", "UserRegistered")}},
        {"UserProfileEdited",
         {U + "onUserProfileEdited > event: %E", carriesNo(U + "onUserProfileEdited", "UserProfileEdited")}},
        {"UserLoggedIn",
         {U + "onUserLoggedIn > event: %E", carriesNo(U + "onUserLoggedIn", "UserLoggedIn"),
          C + "onUserLoggedIn > event: %E", carriesNo(C + "onUserLoggedIn", "UserLoggedIn")}},
        {"UserLoggedOut",
         {U + "onUserLoggedOut > event: %E", carriesNo(U + "onUserLoggedOut", "UserLoggedOut"),
          C + "onUserLoggedOut > event: %E", carriesNo(C + "onUserLoggedOut", "UserLoggedOut")}},
        {"UserListOnline",
         {U + "onUserListOnline > event: %E", carriesNo(U + "onUserListOnline", "UserListOnline"),
          C + "onUserListOnline > event: %E"}},
        {"UserListOffline", {U + "onUserListOffline > event: %E", carriesNo(U + "onUserListOffline", "UserListOffline")}},
        {"ChatCreated", {carriesNo(C + "onChatCreated", "ChatCreated")}},
        {"ChatGameCreated", {carriesNo(C + "onChatGameCreated", "ChatGameCreated")}},
        {"ChatDestroyed", {C + "onChatDestroyed > event: %E", carriesNo(C + "onChatDestroyed", "ChatDestroyed")}},
        {"ChatJoined", {C + "onChatJoined > event: %E", carriesNo(C + "onChatJoined", "ChatJoined")}},
        {"ChatInvited", {carriesNo(C + "onChatInvited", "ChatInvited")}},
        {"ChatRestored", {C + "onChatRestored > event: %E"}},
        {"ChatLeft", {C + "onChatLeft > event: %E", carriesNo(C + "onChatLeft", "ChatLeft")}},
        {"ChatMessaged", {C + "onChatMessaged > event: %E", carriesNo(C + "onChatMessaged", "ChatMessaged")}},
        {"QuickPlayQueueJoined", {G + "onQuickPlayQueueJoined > event: %E"}},
        {"QuickPlayQueueLeft", {G + "onQuickPlayQueueLeft > event: %E"}},
        {"QuickPlayQueuePlayers", {carriesNo(G + "onQuickPlayQueuePlayers", "QuickPlayQueuePlayers")}},
        {"QuickPlayStarted",
         {G + "onQuickPlayStarted > event: %E", carriesNo(G + "onQuickPlayStarted", "QuickPlayStarted")}},
        {"AnonymousPlayQueueJoined", {G + "onAnonymousPlayQueueJoined > event: %E"}},
        {"AnonymousPlayQueueLeft", {G + "onAnonymousPlayQueueLeft > event: %E"}},
        {"AnonymousPlayQueuePlayers", {carriesNo(G + "onAnonymousPlayQueuePlayers", "AnonymousPlayQueuePlayers")}},
        {"AnonymousPlayStarted",
         {G + "onAnonymousPlayStarted > event: %E", carriesNo(G + "onAnonymousPlayStarted", "AnonymousPlayStarted")}},
        {"NewGameCreated", {G + "onNewGameCreated > event: %E", carriesNo(G + "onNewGameCreated", "NewGameCreated")}},
        {"NewGameJoined", {G + "onNewGameJoined > event: %E", carriesNo(G + "onNewGameJoined", "NewGameJoined")}},
        {"NewGameLeft", {G + "onNewGameLeft > event: %E", carriesNo(G + "onNewGameLeft", "NewGameLeft")}},
        {"NewGameStarted", {G + "onNewGameStarted > event: %E", carriesNo(G + "onNewGameStarted", "NewGameStarted")}},
        {"NewGameDestroyed",
         {G + "onNewGameDestroyed > event: %E", carriesNo(G + "onNewGameDestroyed", "NewGameDestroyed")}},
        {"NewGameList", {G + "onNewGameList > event: %E", carriesNo(G + "onNewGameList", "NewGameList")}},
        {"GamePieceMoved", {G + "onGamePieceMoved > event: %E", carriesNo(G + "onGamePieceMoved", "GamePieceMoved")}},
        {"GamePieceProduced",
         {G + "onGamePieceProduced > event: %E", carriesNo(G + "onGamePieceProduced", "GamePieceProduced")}},
        {"GameEnpassantMoved",
         {G + "onGameEnPassantMoved > event: %E",
          G + "onGameEnPassantMoved > en passant is not played on the local board; board left unchanged"}},
        {"GameKingCastled", {G + "onGameKingCastled > event: %E", carriesNo(G + "onGameKingCastled", "GameKingCastled")}},
        {"GameEnded", {G + "onGameEnded > event: %E", carriesNo(G + "onGameEnded", "GameEnded")}},
        {"GameDrawProposed",
         {G + "onGameDrawProposed > event: %E", carriesNo(G + "onGameDrawProposed", "GameDrawProposed")}},
        {"GameDrawResponded",
         {G + "onGameDrawResponded > event: %E", carriesNo(G + "onGameDrawResponded", "GameDrawResponded")}},
        {"GameTimeRemaining",
         {G + "onGameTimeRemaining > event: %E", carriesNo(G + "onGameTimeRemaining", "GameTimeRemaining")}},
        {"GamesRestored", {carriesNo(G + "onGamesRestored", "GamesRestored")}},
        // Last: the games' log-out handler reads nothing and drops every game.
        {"LoggedOut", {U + "onLoggedOut > event: %E", carriesNo(U + "onLoggedOut", "LoggedOut")}},
    };
    for (const auto& row : rows) {
        // A name without a listener would log nothing and show up as a confusing difference in the
        // lines. The assertion stops there and names the command instead.
        ASSERT_TRUE(proxy->hasEventListener(row.name)) << row.name.toStdString();
        LogCapture log;
        // The command is a plain Command that bears the right name and has no parameters, so its
        // class is the one thing that gives it away. The event is built by hand and handed to the
        // proxy directly, because receive takes just a name and parameters and leaves no way to
        // choose the class.
        CommandEvent event(row.name, std::make_shared<Command>(row.name, QVariantList{}));
        // The text is stored before the dispatch, straight from the event that is about to go out,
        // so the %E replacement here does not depend on a recorder.
        eventText[row.name] = event.toString();
        // The event is a local object and the log is read on the next line, so the handlers have
        // to run within this call.
        proxy->dispatchEvent(event);
        // An extra line fails the comparison as much as a missing one, so this also shows that a
        // handler stops after its refusal and logs nothing further.
        EXPECT_EQ(linesOf(log, row.name).join(u'\n').toStdString(), row.lines.join(u'\n').toStdString())
            << row.name.toStdString();
    }
}
