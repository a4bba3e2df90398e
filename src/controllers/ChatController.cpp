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

ChatController::ChatController(std::shared_ptr<CommandProxy> commandProxy, std::shared_ptr<DataModel> model,
                               std::shared_ptr<UsersController> usersController)
    : CommandsHandler(std::move(commandProxy)), _model(std::move(model)), _usersController(std::move(usersController)),
      _roomIndex(_model ? std::make_unique<IdIndex<ChatRoom>>(_model->chat().chatRooms()) : nullptr)
{
}

ChatController::~ChatController() = default;

void ChatController::init(std::shared_ptr<CommandProxy> commandProxy)
{
    CommandsHandler::init(std::move(commandProxy));
    addCommandListener(IncomingCommand::CHAT_CREATED, [this](CommandEvent& e) { onChatCreated(e); });
    addCommandListener(IncomingCommand::CHAT_DESTROYED, [this](CommandEvent& e) { onChatDestroyed(e); });
    addCommandListener(IncomingCommand::CHAT_INVITED, [this](CommandEvent& e) { onChatInvited(e); });
    addCommandListener(IncomingCommand::CHAT_JOINED, [this](CommandEvent& e) { onChatJoined(e); });
    addCommandListener(IncomingCommand::CHAT_LEFT, [this](CommandEvent& e) { onChatLeft(e); });
    addCommandListener(IncomingCommand::CHAT_MESSAGED, [this](CommandEvent& e) { onChatMessaged(e); });
    addCommandListener(IncomingCommand::CHAT_GAME_CREATED, [this](CommandEvent& e) { onChatGameCreated(e); });
    addCommandListener(IncomingCommand::CHAT_RESTORED, [this](CommandEvent& e) { onChatRestored(e); });

    if (_model) {
        auto room = std::make_shared<ChatRoom>(MAIN_CHAT_ROOM_ID, MAIN_CHAT_ROOM_NAME, QString(), QString(),
                                               ChatRoomSettings(true, true));
        _model->chat().setMainChatRoom(room);
        if (!_model->chat().chatRooms().contains(room))
            _model->chat().chatRooms().append(room);
        if (_usersController && _usersController->currentUser())
            room->addUser(_usersController->currentUser());
    }

    addCommandListener(IncomingCommand::USER_LOGGED_IN, [this](CommandEvent& e) { onUserLoggedIn(e); });
    addCommandListener(IncomingCommand::USER_LOGGED_OUT, [this](CommandEvent& e) { onUserLoggedOut(e); });
    addCommandListener(IncomingCommand::LOGGED_IN, [this](CommandEvent& e) { onLoggedIn(e); });
    addCommandListener(IncomingCommand::USER_LIST_ONLINE, [this](CommandEvent& e) { onUserListOnline(e); });
}

const ChatRoomPtr& ChatController::mainChatRoom() const
{
    static const ChatRoomPtr none;
    return _model ? _model->chat().mainChatRoom() : none;
}

void ChatController::addMessage(const ChatRoomPtr& chatRoom, const QString& text)
{
    if (!chatRoom) {
        Log::log(LOG_PREFIX + QStringLiteral("addMessage > no room given; nothing sent"), WARNING_LOG);
        return;
    }
    if (_commandProxy)
        _commandProxy->send(Command(OutgoingCommand::CHAT_MESSAGE, QVariantList{chatRoom->id(), text}));
}

ChatRoomPtr ChatController::getChatRoom(const QString& id)
{
    if (!_model)
        return std::make_shared<ChatRoom>(id);
    if (ChatRoomPtr room = _roomIndex->find(id))
        return room;
    auto& rooms = _model->chat().chatRooms();
    auto room = std::make_shared<ChatRoom>(id);
    if (rooms.size() >= MAX_ROOMS) {
        if (!_roomCapLogged) {
            _roomCapLogged = true;
            Log::log(LOG_PREFIX + QStringLiteral("getChatRoom > %1 rooms are known; further new rooms are not stored "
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
    if (!data.id.isEmpty() && data.id != room.id())
        room.setId(data.id);
    if (!data.chatName.isEmpty())
        room.setName(data.chatName);
    if (!data.password.isEmpty())
        room.setPassword(data.password);
    if (!data.topic.isEmpty())
        room.setTopic(data.topic);
}

void ChatController::logEvent(const QString& handler, const CommandEvent& event)
{
    Log::log(LOG_PREFIX + handler + QStringLiteral(" > event: ") + event.toString(), HANDLER_LOG);
}

// --- room commands ----------------------------------------------------------------------------
// The room records carry the room's password, so their log lines name the room only.

void ChatController::onChatCreated(CommandEvent& event)
{
    applyRoomRecord(QStringLiteral("onChatCreated"), event);
}

void ChatController::onChatInvited(CommandEvent& event)
{
    applyRoomRecord(QStringLiteral("onChatInvited"), event);
}

void ChatController::applyRoomRecord(const QString& handler, const CommandEvent& event)
{
    auto command = commandAs<ChatCreatedCommand>(event, LOG_PREFIX + handler);
    if (!command || !command->chatData())
        return;
    const ChatCommandData& data = *command->chatData();
    Log::log(LOG_PREFIX + handler + QStringLiteral(" > room: ") + data.id, HANDLER_LOG);
    setChatData(*getChatRoom(data.id), data);
}

void ChatController::onChatGameCreated(CommandEvent& event)
{
    const QString handler = QStringLiteral("onChatGameCreated");
    auto command = commandAs<ChatGameCreatedCommand>(event, LOG_PREFIX + handler);
    if (!command || !command->chatData())
        return;
    const ChatCommandData& data = *command->chatData();
    const QString gameId = command->gameId();
    Log::log(LOG_PREFIX + handler + QStringLiteral(" > room: ") + data.id + QStringLiteral(", game: ") + gameId,
             HANDLER_LOG);
    const ChatRoomPtr room = getChatRoom(data.id);
    setChatData(*room, data);
    if (_gameChatRoomLink) {
        _gameChatRoomLink(gameId, room);
        return;
    }
    if (gameId.isEmpty()) {
        Log::log(LOG_PREFIX + handler + QStringLiteral(" > no game id; the room goes to no game"), WARNING_LOG);
        return;
    }
    if (const auto games = Globals::gamesController())
        games->getGame(gameId)->setChatRoom(room);
    else
        Log::log(LOG_PREFIX + handler + QStringLiteral(" > no games controller to give the room to game ") + gameId,
                 WARNING_LOG);
}

void ChatController::onChatDestroyed(CommandEvent& event)
{
    const QString handler = QStringLiteral("onChatDestroyed");
    logEvent(handler, event);
    auto command = commandAs<ChatDestroyedCommand>(event, LOG_PREFIX + handler);
    if (!command || !_model)
        return;
    _model->chat().chatRooms().removeOne(getChatRoom(command->chatID()));
}

void ChatController::onChatJoined(CommandEvent& event)
{
    const QString handler = QStringLiteral("onChatJoined");
    logEvent(handler, event);
    auto command = commandAs<ChatJoinedCommand>(event, LOG_PREFIX + handler);
    if (!command || !_usersController)
        return;
    getChatRoom(command->chatID())->addUser(_usersController->getUser(command->userId()));
}

void ChatController::onChatLeft(CommandEvent& event)
{
    const QString handler = QStringLiteral("onChatLeft");
    logEvent(handler, event);
    auto command = commandAs<ChatLeftCommand>(event, LOG_PREFIX + handler);
    if (!command || !_usersController)
        return;
    getChatRoom(command->chatID())->removeUser(_usersController->getUser(command->userId()));
}

void ChatController::onChatMessaged(CommandEvent& event)
{
    const QString handler = QStringLiteral("onChatMessaged");
    logEvent(handler, event);
    auto command = commandAs<ChatMessagedCommand>(event, LOG_PREFIX + handler);
    if (!command || !command->chatMessageData() || !_usersController)
        return;
    const ChatMessageCommandData& data = *command->chatMessageData();
    // Plain text: the message is never read as markup.
    getChatRoom(data.chatID)->addMessage(data.messageText, _usersController->getUser(data.senderID), data.messageID,
                                         false);
}

void ChatController::onChatRestored(CommandEvent& event)
{
    logEvent(QStringLiteral("onChatRestored"), event);
}

// --- user commands, after the users controller has applied them ---------------------------------

void ChatController::onUserLoggedIn(CommandEvent& event)
{
    addToMainChatRoom(QStringLiteral("onUserLoggedIn"), event);
}

void ChatController::onUserLoggedOut(CommandEvent& event)
{
    const QString handler = QStringLiteral("onUserLoggedOut");
    logEvent(handler, event);
    auto command = commandAs<UserLoggedOutCommand>(event, LOG_PREFIX + handler);
    if (!command || !_usersController || !mainChatRoom())
        return;
    mainChatRoom()->removeUser(_usersController->getUser(command->userId()));
}

void ChatController::onLoggedIn(CommandEvent& event)
{
    addToMainChatRoom(QStringLiteral("onLoggedIn"), event);
}

void ChatController::addToMainChatRoom(const QString& handler, const CommandEvent& event)
{
    logEvent(handler, event);
    auto command = commandAs<LoggedInCommand>(event, LOG_PREFIX + handler);
    if (!command || !command->userData() || !_usersController || !mainChatRoom())
        return;
    mainChatRoom()->addUser(_usersController->getUser(command->userData()->id));
}

void ChatController::onUserListOnline(CommandEvent& event)
{
    logEvent(QStringLiteral("onUserListOnline"), event);
    if (!_model || !mainChatRoom())
        return;
    std::vector<UserPtr> online;
    for (const UserPtr& user : _model->users().allUsers())
        if (user && user->online())
            online.push_back(user);
    mainChatRoom()->refreshUsersList(online);
}
