#pragma once

#include "data/GamePlayUserData.h"

#include <QPen>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <array>

// The card of one seat in the game side panel's players list: the player's picture, name and
// rating, the seat's remaining time and how many pieces of each kind the seat still has. The
// list's selected card (the player to move) shows the yellow-green gradient and its time in
// black. Cards take no pointer input; the look changes only through the list's selection.
class GamePlayRightPanelUserItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int CARD_HEIGHT = 84;
    static constexpr int AVATAR_SIDE = 52;

    // Counts by kind, in the card's order: pawns, bishops, knights, rooks, queens, kings.
    using Counts = std::array<int, 6>;
    static Counts countPieces(const GamePlayUserData::PieceList& pieces);
    // The long type names in the card's order.
    static const std::array<std::string, 6>& countedTypes();

    // The remaining time as the card shows it ("m:ss", "h:mm:ss" from an hour on); "- - -" before
    // the clocks start.
    static QString timeText(const QDateTime& time);

    static QPen getAvatarStroke(int playerIndex);
    static QPixmap getTakesHudPlayerPieces(int playerIndex);

    explicit GamePlayRightPanelUserItemRenderer(QObject* parent = nullptr);

    // What differs between the two card kinds.
    virtual QPixmap getAvatar(const GamePlayUserData* row) const;
    virtual QString getPlayerName(const GamePlayUserData* row, int index) const;
    virtual QString getPlayerRating(const GamePlayUserData* row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The rectangle of the time text inside a card's rectangle (repainted alone on a clock tick).
    static QRect timeRect(const QRect& card);
};
