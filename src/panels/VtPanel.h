#pragma once

#include "events/EventDispatcher.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class Game;
class ChatRoom;

// The base of every screen and side panel. A screen may show a game (`gameData`) or a chat room
// (`chatRoomData`); the main view finds screens by their game. Each property's setter ignores
// the value it already holds, drops the subscriptions made for the old value, lets the subclass
// subscribe to the new one (bindGameData / bindChatRoomData), and then notifies.
class VtPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MINIMUM_HEIGHT = 340;

    enum class Binds { Nothing, GameData, ChatRoomData };

    explicit VtPanel(Binds binds = Binds::Nothing, QWidget* parent = nullptr);
    ~VtPanel() override;

    bool showInTabBar() const { return _showInTabBar; }
    void setShowInTabBar(bool value);

    const QString& title() const { return _title; }
    void setTitle(const QString& value);

    // The side panel the main view shows beside this screen; none by default.
    QWidget* helperPanel() const { return _helperPanel; }
    void setHelperPanel(QWidget* panel) { _helperPanel = panel; }

    // Whether the screen has the property at all (screens without it are passed over when the
    // main view looks a screen up by its game).
    bool hasGameData() const { return _binds == Binds::GameData; }
    bool hasChatRoomData() const { return _binds == Binds::ChatRoomData; }

    const std::shared_ptr<Game>& gameData() const { return _gameData; }
    void setGameData(std::shared_ptr<Game> game);

    const std::shared_ptr<ChatRoom>& chatRoomData() const { return _chatRoomData; }
    void setChatRoomData(std::shared_ptr<ChatRoom> room);

Q_SIGNALS:
    void showInTabBarChanged();
    void titleChanged();
    void gameDataChanged(const std::shared_ptr<Game>& oldGame, const std::shared_ptr<Game>& newGame);
    void chatRoomDataChanged(const std::shared_ptr<ChatRoom>& oldRoom, const std::shared_ptr<ChatRoom>& newRoom);

protected:
    // Subclasses subscribe to the new value here (keep each handle with keep()); none is a
    // valid value. The default does nothing.
    virtual void bindGameData(const std::shared_ptr<Game>& game) { Q_UNUSED(game) }
    virtual void bindChatRoomData(const std::shared_ptr<ChatRoom>& room) { Q_UNUSED(room) }
    // Held until the bound value changes or the panel goes.
    void keep(ScopedListener listener) { _bindings.push_back(std::move(listener)); }

private:
    Binds _binds;
    bool _showInTabBar = false;
    QString _title;
    QPointer<QWidget> _helperPanel;
    std::shared_ptr<Game> _gameData;
    std::shared_ptr<ChatRoom> _chatRoomData;
    std::vector<ScopedListener> _bindings;
};
