/*
 * Applies the server's chat commands to the rooms of the shared model and sends the local player's
 * messages out. Room commands reach their room through getChatRoom, which makes an unknown one on
 * demand, so a join or a message may name a room before its record has arrived. Login, log-out and
 * online-list commands touch only the main room, which init puts into the model before it
 * subscribes to them. Users are looked up by id in the users controller, so its own listeners have
 * to run first. Without a model the rooms are detached objects and the main room is null.
 */
#include "controllers/ChatController.h"

#include "controllers/GamesController.h"
#include "controllers/UsersController.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "net/commands/ChatCreatedCommand.h"
#include "net/commands/ChatDestroyedCommand.h"
#include "net/commands/ChatJoinedCommand.h"
#include "net/commands/ChatLeftCommand.h"
#include "net/commands/ChatMessagedCommand.h"
#include "net/commands/IncomingCommand.h"
#include "net/commands/LoggedInCommand.h"
#include "net/commands/OutgoingCommand.h"
#include "net/commands/UserLoggedOutCommand.h"
#include "net/commands/data/ChatCommandData.h"
#include "net/commands/data/ChatMessageCommandData.h"
#include "utils/log/Log.h"

#include <vector>

namespace {
constexpr std::uint32_t HANDLER_LOG = LogCategory::INFO | LogCategory::COMMAND | LogCategory::EVENT_HANDLER;
constexpr std::uint32_t WARNING_LOG = LogCategory::INFO | LogCategory::WARNING | LogCategory::COMMAND_HANDLER;

const QString LOG_PREFIX = QStringLiteral("ChatController > ");
} // namespace

// The index is built over the room list inside the model, so it exists only when there is a model.
// The initializers test the member _model because the parameter has already been moved from.
ChatController::ChatController(std::shared_ptr<CommandProxy> commandProxy, std::shared_ptr<DataModel> model,
                               std::shared_ptr<UsersController> usersController)
    : CommandsHandler(std::move(commandProxy), LOG_PREFIX), _model(std::move(model)),
      _usersController(std::move(usersController)),
      _roomIndex(_model ? std::make_unique<IdIndex<ChatRoom>>(_model->chat().chatRooms()) : nullptr)
{
}

ChatController::~ChatController() = default;

void ChatController::init(std::shared_ptr<CommandProxy> commandProxy)
{
    CommandsHandler::init(std::move(commandProxy));
    using I = IncomingCommand;
    using C = ChatController;
    // The room records carry the room's password: their handlers write a line of their own that
    // names the room only.
    handleSilently(I::CHAT_CREATED, QStringLiteral("onChatCreated"), &C::applyRoomRecord);
    handle(I::CHAT_DESTROYED, QStringLiteral("onChatDestroyed"), &C::onChatDestroyed);
    handleSilently(I::CHAT_INVITED, QStringLiteral("onChatInvited"), &C::applyRoomRecord);
    handle(I::CHAT_JOINED, QStringLiteral("onChatJoined"), &C::onChatJoined);
    handle(I::CHAT_LEFT, QStringLiteral("onChatLeft"), &C::onChatLeft);
    handle(I::CHAT_MESSAGED, QStringLiteral("onChatMessaged"), &C::onChatMessaged);
    handleSilently(I::CHAT_GAME_CREATED, QStringLiteral("onChatGameCreated"), &C::onChatGameCreated);
    handle(I::CHAT_RESTORED, QStringLiteral("onChatRestored"), &C::onChatRestored);

    // The main room goes in before the user commands are subscribed below, so their handlers find
    // it from the first command on.
    if (_model) {
        auto room = std::make_shared<ChatRoom>(MAIN_CHAT_ROOM_ID, MAIN_CHAT_ROOM_NAME, QString(), QString(),
                                               ChatRoomSettings(true, true));
        _model->chat().setMainChatRoom(room);
        if (!_model->chat().chatRooms().contains(room))
            _model->chat().chatRooms().append(room);
        // A user who is known already is added here, because the login handlers act only on
        // commands that arrive later.
        if (_usersController && _usersController->currentUser())
            room->addUser(_usersController->currentUser());
    }

    handle(I::USER_LOGGED_IN, QStringLiteral("onUserLoggedIn"), &C::addToMainChatRoom);
    handle(I::USER_LOGGED_OUT, QStringLiteral("onUserLoggedOut"), &C::onUserLoggedOut);
    handle(I::LOGGED_IN, QStringLiteral("onLoggedIn"), &C::addToMainChatRoom);
    handle(I::USER_LIST_ONLINE, QStringLiteral("onUserListOnline"), &C::onUserListOnline);
}

const ChatRoomPtr& ChatController::mainChatRoom() const
{
    // The method returns a reference, so the null answer needs an object that outlives the call.
    static const ChatRoomPtr none;
    return _model ? _model->chat().mainChatRoom() : none;
}

void ChatController::addMessage(const ChatRoomPtr& chatRoom, const QString& text)
{
    if (!chatRoom) {
        Log::log(LOG_PREFIX + QStringLiteral("addMessage > no room given; nothing sent"), WARNING_LOG);
        return;
    }
    // Without a proxy the message is dropped without a log line. The room is not changed here in
    // either case.
    if (_commandProxy)
        _commandProxy->send(Command(OutgoingCommand::CHAT_MESSAGE, QVariantList{chatRoom->id(), text}));
}

ChatRoomPtr ChatController::getChatRoom(const QString& id)
{
    // This test has to come before the lookup: without a model there is no index to ask. The room
    // made here is stored nowhere, so each such call gives a new one.
    if (!_model)
        return std::make_shared<ChatRoom>(id);
    if (ChatRoomPtr room = _roomIndex->find(id))
        return room;
    auto& rooms = _model->chat().chatRooms();
    auto room = std::make_shared<ChatRoom>(id);
    // The cap is tested after the lookup, so known rooms are still found when the list is full.
    // With 1000 rooms stored, a new id gets a fresh object on each call, and what one command
    // writes into it is not there for the next.
    if (rooms.size() >= MAX_ROOMS) {
        if (!_roomCapLogged) {
            _roomCapLogged = true;
            Log::log(LOG_PREFIX
                         + QStringLiteral("getChatRoom > %1 rooms are known; further new rooms are not stored "
                                          "(logged once)")
                               .arg(MAX_ROOMS),
                     WARNING_LOG);
        }
        return room;
    }
    rooms.append(room);
    return room;
}

void ChatController::setChatData(ChatRoom& room, const ChatCommandData& data)
{
    // An empty field means that the record says nothing about it: one with only a topic leaves the
    // name and password as they were. Callers here pass the room found under the record's own id,
    // so the id normally matches already.
    if (!data.id.isEmpty() && data.id != room.id())
        room.setId(data.id);
    if (!data.chatName.isEmpty())
        room.setName(data.chatName);
    if (!data.password.isEmpty())
        room.setPassword(data.password);
    if (!data.topic.isEmpty())
        room.setTopic(data.topic);
}

// --- room commands ----------------------------------------------------------------------------

void ChatController::applyRoomRecord(const ChatCreatedCommand& command, const QString& handler)
{
    if (!command.chatData())
        return;
    const ChatCommandData& data = *command.chatData();
    Log::log(LOG_PREFIX + handler + QStringLiteral(" > room: ") + data.id, HANDLER_LOG);
    setChatData(*getChatRoom(data.id), data);
}

void ChatController::onChatGameCreated(const ChatGameCreatedCommand& command, const QString& handler)
{
    if (!command.chatData())
        return;
    const ChatCommandData& data = *command.chatData();
    const QString gameId = command.gameId();
    Log::log(LOG_PREFIX + handler + QStringLiteral(" > room: ") + data.id + QStringLiteral(", game: ") + gameId,
             HANDLER_LOG);
    // The room is found and filled before it is handed on, so the game receives it with its name
    // and topic set.
    const ChatRoomPtr room = getChatRoom(data.id);
    setChatData(*room, data);
    // A link set from outside takes over completely: it is called even with an empty game id, and
    // the checks below do not apply.
    if (_gameChatRoomLink) {
        _gameChatRoomLink(gameId, room);
        return;
    }
    // Stops here because getGame would otherwise make a game with an empty id just to hold the
    // room.
    if (gameId.isEmpty()) {
        Log::log(LOG_PREFIX + handler + QStringLiteral(" > no game id; the room goes to no game"), WARNING_LOG);
        return;
    }
    // getGame makes the game if it is not known yet, so the room may arrive before the game
    // starts. A queue game started later under that id takes the room over in
    // GamesController::takeOverEarlyRecords.
    if (const auto games = Globals::gamesController())
        games->getGame(gameId)->setChatRoom(room);
    else
        Log::log(LOG_PREFIX + handler + QStringLiteral(" > no games controller to give the room to game ") + gameId,
                 WARNING_LOG);
}

void ChatController::onChatDestroyed(const ChatDestroyedCommand& command)
{
    if (!_model)
        return;
    // An unknown id is first given a room by getChatRoom and that room is removed again at once,
    // so the list ends up unchanged.
    _model->chat().chatRooms().removeOne(getChatRoom(command.chatID()));
}

void ChatController::onChatJoined(const ChatJoinedCommand& command)
{
    if (!_usersController)
        return;
    getChatRoom(command.chatID())->addUser(_usersController->getUser(command.userId()));
}

void ChatController::onChatLeft(const ChatLeftCommand& command)
{
    if (!_usersController)
        return;
    getChatRoom(command.chatID())->removeUser(_usersController->getUser(command.userId()));
}

void ChatController::onChatMessaged(const ChatMessagedCommand& command)
{
    if (!command.chatMessageData() || !_usersController)
        return;
    const ChatMessageCommandData& data = *command.chatMessageData();
    // Plain text: the message is never read as markup.
    getChatRoom(data.chatID)->addMessage(data.messageText, _usersController->getUser(data.senderID), data.messageID, false);
}

void ChatController::onChatRestored()
{
    // Nothing to apply: the line written on arrival is all.
}

// --- user commands, after the users controller has applied them ---------------------------------

void ChatController::onUserLoggedOut(const UserLoggedOutCommand& command)
{
    if (!_usersController || !mainChatRoom())
        return;
    mainChatRoom()->removeUser(_usersController->getUser(command.userId()));
}

void ChatController::addToMainChatRoom(const LoggedInCommand& command)
{
    if (!command.userData() || !_usersController || !mainChatRoom())
        return;
    // Only the id is taken from the record. The user object comes from the users controller, so
    // the room shares it with the rest of the client instead of holding a copy.
    mainChatRoom()->addUser(_usersController->getUser(command.userData()->id));
}

void ChatController::onUserListOnline()
{
    if (!_model || !mainChatRoom())
        return;
    // The command brings no list to this handler: the members are read from the model, which the
    // users controller has updated by then. Null entries and offline users are left out, and the
    // main room receives the whole list in one call.
    std::vector<UserPtr> online;
    for (const UserPtr& user : _model->users().allUsers())
        if (user && user->online())
            online.push_back(user);
    mainChatRoom()->refreshUsersList(online);
}
