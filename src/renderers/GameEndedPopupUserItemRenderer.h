#pragma once

#include "data/GameEndUserData.h"

#include <QBrush>
#include <QPen>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <optional>

class User;

// The card of one seat in the game-ended dialog: the place as a Roman number over a content
// group raised by the place (the winner highest), the seat's fill, the framed avatar, the
// name, the rating and the rating change. The draw card shares its drawing.
class GameEndedPopupUserItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int CARD_WIDTH = 124;
    static constexpr int CARD_HEIGHT = 176;

    static QString getFinalPositioningRomanNumber(const QString& finalPositioning);
    static int getGorupElevation(const QString& finalPositioning);
    static QString addSign(int value);
    static QString getPlayerName(const GameEndUserData* data);
    static QString getPlayerRating(const GameEndUserData* data);
    // The picture of a user: the address's picture, the computer's picture, else the default;
    // nothing without a user.
    static QPixmap avatarOf(const User* user);
    static QPixmap getAvatar(const GameEndUserData* data);
    static std::optional<QBrush> getPlayerFillColor(int position);
    static QPen getAvatarStroke(int playerIndex);

    // Everything a card shows.
    struct Card
    {
        int position = 0;
        QPixmap avatar;
        QString name;
        QString rating;
        QString place;
        int elevation = 0;
        QString ratingChange;
        std::optional<QBrush> opinionFill;
    };
    static void paintCard(QPainter* painter, const QRect& rect, bool selected, const Card& card);

    explicit GameEndedPopupUserItemRenderer(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
