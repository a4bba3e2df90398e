#pragma once

#include "panels/VtPanel.h"
#include "skins/Skin.h"

#include "renderers/GamePlayRightPanelUserItemRenderer.h"
#include "renderers/InGameTabBarRenderer.h"

#include <QAbstractButton>
#include <QListView>
#include <QPointer>
#include <QStackedWidget>
#include <functional>
#include <memory>
#include <optional>

class Board;
class GamePlayersModel;
class GamePlayRightPanelUserItemRenderer;
class InGameTabBarRenderer;
class MainChatRoomPanel;
class MovesHistoryModel;
class MovesRenderer;
class QAbstractButton;
class QListView;
class QStackedWidget;

// The one side panel beside every game screen: the three players' cards with the player to
// move selected, the moves history, the game's chat, and the resign and draw buttons. The main
// view hands it the game of the game screen it shows; the panel follows that game's actions
// (before the game's own lowest-priority reaction), its seats and clocks, its chat room and a
// replaced board.
class GamePlayRightPanel : public VtPanel, public SkinHost
{
    Q_OBJECT
public:
    // Where the history list stands at its end (the scroll bar cuts it down to its maximum).
    static constexpr int SCROLL_END = 2147483647;

    explicit GamePlayRightPanel(QWidget* parent = nullptr);
    ~GamePlayRightPanel() override;

    // The card kinds: normal games, and games whose players are hidden.
    using RendererFactory = std::function<GamePlayRightPanelUserItemRenderer*(QObject* parent)>;
    static const RendererFactory USER_RENDERER_FACTORY;
    static const RendererFactory ANONYMOUS_USER_RENDERER_FACTORY;

    GamePlayersModel* playersDataProvider() const { return _players; }
    MovesHistoryModel* historyProvider() const { return _history; }

    // Skin parts (any may be missing).
    QListView* historyList() const { return _historyList; }
    QListView* userList() const { return _userList; }
    MainChatRoomPanel* chatRoomPanel() const { return _chatRoomPanel; }
    QAbstractButton* resignButton() const { return _resignButton; }
    QAbstractButton* drawButton() const { return _drawButton; }
    InGameTabBarRenderer* movesTab() const { return _movesTab; }
    InGameTabBarRenderer* chatTab() const { return _chatTab; }
    QStackedWidget* pages() const { return _pages; }
    Skin* skin() const { return _skin.get(); }

    // The card kind in use for the shown game.
    GamePlayRightPanelUserItemRenderer* userRenderer() const { return _userRenderer; }
    bool anonymousCards() const { return _anonymous; }

    // Sets the history list's vertical position; SCROLL_END (or -1) is its end. Nothing happens
    // while the list has no vertical scroll bar.
    void scrollHistoryTo(int value);
    // The scroll restore waiting for the next update; for tests and the benchmark.
    bool restorePending() const { return _restorePending; }
    void runPendingRestore();

    // Shows the moves page (0) or the chat page (1).
    void selectPage(int page);

protected:
    void bindGameData(const std::shared_ptr<Game>& game) override;
    void partAdded(const QString& name, QWidget* part) override;

private:
    void onGamePieceAction();
    void markPlayerToMove();
    void updateHistory();
    void updatePlayerPieces();
    void updateUserListRenderer();
    void updateChat();
    void updatePlayers();
    void updatePlayerTime(int seat);

    GamePlayersModel* _players;
    MovesHistoryModel* _history;
    QPointer<QListView> _historyList;
    QPointer<QListView> _userList;
    QPointer<MainChatRoomPanel> _chatRoomPanel;
    QPointer<QAbstractButton> _resignButton;
    QPointer<QAbstractButton> _drawButton;
    QPointer<InGameTabBarRenderer> _movesTab;
    QPointer<InGameTabBarRenderer> _chatTab;
    QPointer<QStackedWidget> _pages;
    QPointer<GamePlayRightPanelUserItemRenderer> _userRenderer;
    MovesRenderer* _movesRenderer = nullptr;
    bool _anonymous = false;
    bool _restorePending = false;
    std::optional<int> _restoreTo;
    // The board whose pieces the player rows list; held while they list them.
    std::shared_ptr<Board> _piecesBoard;
    std::unique_ptr<Skin> _skin;
};
