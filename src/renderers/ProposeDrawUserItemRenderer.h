#pragma once

#include "data/DrawProposalUserData.h"

#include <QBrush>
#include <QStyledItemDelegate>

#include <optional>

// The card of one seat in the draw waiting dialog: drawn like the end-of-game card, with the
// player's name and rating and a fill for the seat's answer instead of the place. While the
// game hides its players, the card shows the seat's made-up name, no rating and the default
// picture.
class ProposeDrawUserItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static std::optional<QBrush> getOpinionFillColor(int opinion);

    explicit ProposeDrawUserItemRenderer(QObject* parent = nullptr);

    void setHiddenPlayers(bool value) { _hiddenPlayers = value; }
    bool hiddenPlayers() const { return _hiddenPlayers; }

    QString getPlayerName(const DrawProposalUserData* row) const;
    QString getPlayerRating(const DrawProposalUserData* row) const;
    QPixmap getAvatar(const DrawProposalUserData* row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool _hiddenPlayers = false;
};
