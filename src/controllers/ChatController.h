#pragma once

#include "chat/ChatRoom.h"
#include "data/DataModel.h"
#include "handlers/CommandsHandler.h"
#include "utils/IdIndex.h"

#include <QString>
#include <functional>
#include <memory>

class ChatCommandData;
class ChatCreatedCommand;
class ChatDestroyedCommand;
class ChatGameCreatedCommand;
class ChatJoinedCommand;
class ChatLeftCommand;
class ChatMessagedCommand;
class LoggedInCommand;
class UserLoggedOutCommand;
class UsersController;

// Mirrors the server's chat rooms in the model's chat holder: makes the main room ("0",
// "Main Chat", with join and leave notices), applies the server's chat commands to the rooms,
// keeps the main room's members in step with the logins, log-outs and online lists that the
// users controller has just applied, and sends the local player's messages.
//
// It is built after the users controller (and the games controller), so its listeners of the
// shared user commands run after theirs. Build it with
// CommandsHandler::create<ChatController>(proxy, model, usersController).
class ChatController : public CommandsHandler
{
public:
    static inline const QString MAIN_CHAT_ROOM_ID = QStringLiteral("0");
    static inline const QString MAIN_CHAT_ROOM_NAME = QStringLiteral("Main Chat");
    // No real server comes near this many rooms; past it a new id gets a room that is not
    // stored (logged once).
    static constexpr int MAX_ROOMS = 1000;

    // Hands the room of a game to that game ("ChatGameCreated"). Without one, the registry's
    // games controller finds or makes the game by its id and the room becomes the game's; a
    // link set here (tests) takes its place.
    using GameChatRoomLink = std::function<void(const QString& gameId, const ChatRoomPtr& room)>;

    ChatController(std::shared_ptr<CommandProxy> commandProxy, std::shared_ptr<DataModel> model,
                   std::shared_ptr<UsersController> usersController);
    ~ChatController() override;

    // Sends "ChatMessage" with the room's id and the text. The room gains the message only when
    // the server sends it back as "ChatMessaged".
    void addMessage(const ChatRoomPtr& chatRoom, const QString& text);

    // The known room with that id; an unknown id makes a room with defaults, appended to the
    // chat holder's rooms. Never null.
    ChatRoomPtr getChatRoom(const QString& id);

    const ChatRoomPtr& mainChatRoom() const;

    void setGameChatRoomLink(GameChatRoomLink link) { _gameChatRoomLink = std::move(link); }

protected:
    void init(std::shared_ptr<CommandProxy> commandProxy) override;

private:
    // Copies the room's id, name, password and topic, each only when the record's is non-empty.
    static void setChatData(ChatRoom& room, const ChatCommandData& data);
    // "ChatCreated" and "ChatInvited": the room record goes into the room of its id.
    void applyRoomRecord(const ChatCreatedCommand& command, const QString& handler);
    // "LoggedIn" and "UserLoggedIn": the user of the record joins the main room.
    void addToMainChatRoom(const LoggedInCommand& command);

    void onChatDestroyed(const ChatDestroyedCommand& command);
    void onChatJoined(const ChatJoinedCommand& command);
    void onChatLeft(const ChatLeftCommand& command);
    void onChatMessaged(const ChatMessagedCommand& command);
    void onChatGameCreated(const ChatGameCreatedCommand& command, const QString& handler);
    void onChatRestored();
    void onUserLoggedOut(const UserLoggedOutCommand& command);
    void onUserListOnline();

    std::shared_ptr<DataModel> _model;
    std::shared_ptr<UsersController> _usersController;
    GameChatRoomLink _gameChatRoomLink;
    std::unique_ptr<IdIndex<ChatRoom>> _roomIndex;
    bool _roomCapLogged = false;
};
