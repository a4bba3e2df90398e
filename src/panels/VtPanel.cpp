/*
 * Holds what screens have in common: title, tab bar flag, default look, and the one game or chat
 * room a panel may be bound to. The kind chosen at construction decides which of the two data
 * setters takes effect; the other logs and returns. As only one can get through, both share the
 * _bindings list.
 */
#include "panels/VtPanel.h"

#include "chat/ChatRoom.h"
#include "data/Game.h"
#include "utils/log/Log.h"

#include <QPalette>

VtPanel::VtPanel(Binds binds, QWidget* parent) : QWidget(parent), _binds(binds)
{
    setMinimumHeight(MINIMUM_HEIGHT);
    // Content is clipped to the panel (child widgets always are); default text black at 14 px.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
}

VtPanel::~VtPanel() = default;

void VtPanel::setShowInTabBar(bool value)
{
    if (_showInTabBar == value)
        return;
    _showInTabBar = value;
    Q_EMIT showInTabBarChanged();
}

void VtPanel::setTitle(const QString& value)
{
    if (_title == value)
        return;
    _title = value;
    Q_EMIT titleChanged();
}

void VtPanel::setGameData(std::shared_ptr<Game> game)
{
    if (_binds != Binds::GameData) {
        Log::log(QStringLiteral("VtPanel > setGameData > ") + objectName() + QStringLiteral(" shows no game; ignored"),
                 LogCategory::INFO | LogCategory::WARNING);
        return;
    }
    if (game.get() == _gameData.get())
        return;
    // Must come before the bind call: the subclass adds its new subscriptions to this same list
    // through keep(), and clearing later would drop them too.
    _bindings.clear();
    // The local pointer keeps the old game alive until the signal's direct handlers have run.
    auto old = std::exchange(_gameData, std::move(game));
    bindGameData(_gameData);
    Q_EMIT gameDataChanged(old, _gameData);
}

void VtPanel::setChatRoomData(std::shared_ptr<ChatRoom> room)
{
    if (_binds != Binds::ChatRoomData) {
        Log::log(QStringLiteral("VtPanel > setChatRoomData > ") + objectName()
                     + QStringLiteral(" shows no chat room; ignored"),
                 LogCategory::INFO | LogCategory::WARNING);
        return;
    }
    if (room.get() == _chatRoomData.get())
        return;
    // Same order as in setGameData, for the same reason.
    _bindings.clear();
    auto old = std::exchange(_chatRoomData, std::move(room));
    bindChatRoomData(_chatRoomData);
    Q_EMIT chatRoomDataChanged(old, _chatRoomData);
}
