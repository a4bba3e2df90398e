#pragma once

#include "panels/VtPanel.h"

#include <memory>
#include <vector>

class CustomGamesGridData;
class Skin;
class QPushButton;
class QTableView;

// The lobby of custom games: the grid of the games open for joining, the create button (the
// creation form) and the join button (range check, then password, then the join request).
class CustomGamesPanel : public VtPanel
{
    Q_OBJECT
public:
    explicit CustomGamesPanel(QWidget* parent = nullptr);
    ~CustomGamesPanel() override;

    QTableView* grid() const { return _grid; }
    CustomGamesGridData* gridData() const { return _gridData; }
    QPushButton* joinButton() const { return _joinButton; }
    QPushButton* createGameButton() const { return _createGameButton; }

    std::shared_ptr<Game> selectedGame() const;
    void selectGame(const std::shared_ptr<Game>& game);

    // Whether a player with that rating may join a game with those bounds (equal bounds: anyone).
    static bool ratingFits(int rating, int minRating, int maxRating);

    void updateJoinButtonVisibility();
    void onJoinButtonClick();

protected:
    void onCreationComplete();
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    QTableView* _grid = nullptr;
    std::unique_ptr<Skin> _gridSkin;
    CustomGamesGridData* _gridData = nullptr;
    QPushButton* _joinButton = nullptr;
    QPushButton* _createGameButton = nullptr;
    std::vector<ScopedListener> _listeners;
};
