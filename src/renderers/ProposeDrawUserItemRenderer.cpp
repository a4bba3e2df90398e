/*
 * Collects what one seat of a draw proposal shows into a Card and leaves the drawing to
 * GameEndedPopupUserItemRenderer::paintCard. The getters for name, rating and avatar apply the
 * hidden-players flag, so anything shown about a player has to go through them. The flag is read
 * while painting, and changing it does not repaint the list.
 */
#include "renderers/ProposeDrawUserItemRenderer.h"

#include "components/ObservableRowsModel.h"
#include "data/DrawOpinion.h"
#include "data/User.h"
#include "primitives/Bitmaps.h"
#include "primitives/Fill.h"
#include "renderers/GameEndedPopupUserItemRenderer.h"
#include "renderers/GamePlayRightPanelAnonymousUserItemRenderer.h"

std::optional<QBrush> ProposeDrawUserItemRenderer::getOpinionFillColor(int opinion)
{
    switch (opinion) {
    // Accepted and rejected share one fill, so the card tells that a seat has answered but not
    // how. An unlisted value gives no brush.
    case DrawOpinion::UNKNOWN: return Fill::init()->fill(QStringLiteral("$FFD3D3D3"));
    case DrawOpinion::ACCEPTED:
    case DrawOpinion::REJECTED: return Fill::init()->fill(QStringLiteral("$FFCFD530"));
    default: return std::nullopt;
    }
}

ProposeDrawUserItemRenderer::ProposeDrawUserItemRenderer(QObject* parent) : QStyledItemDelegate(parent) {}

QString ProposeDrawUserItemRenderer::getPlayerName(const DrawProposalUserData* row) const
{
    if (!row)
        return QString();
    // This test comes before the player is looked at, so a hidden seat gets its name from the
    // position even when no player is set.
    if (_hiddenPlayers)
        return GamePlayRightPanelAnonymousUserItemRenderer::seatName(row->position());
    return row->player() ? row->player()->nickname() : QString();
}

QString ProposeDrawUserItemRenderer::getPlayerRating(const DrawProposalUserData* row) const
{
    // Hidden players and empty seats give the same placeholder, so the rating text does not tell
    // them apart.
    if (!row || _hiddenPlayers || !row->player())
        return QStringLiteral("- - -");
    return QString::number(row->player()->rating());
}

QPixmap ProposeDrawUserItemRenderer::getAvatar(const DrawProposalUserData* row) const
{
    if (_hiddenPlayers)
        return Bitmaps::init()->avatar_Default;
    return GameEndedPopupUserItemRenderer::avatarOf(row ? row->player().get() : nullptr);
}

QSize ProposeDrawUserItemRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The 26 pixels taken off here match the elevation of -26 set in paint; change the two
    // together.
    return {GameEndedPopupUserItemRenderer::CARD_WIDTH, GameEndedPopupUserItemRenderer::CARD_HEIGHT - 26};
}

void ProposeDrawUserItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    // A model of another class yields no row, and the cell stays unpainted.
    auto* model = qobject_cast<const ObservableRowsModel*>(index.model());
    const auto row = model ? model->rowAs<DrawProposalUserData>(index.row()) : nullptr;
    if (!row)
        return;
    GameEndedPopupUserItemRenderer::Card card;
    card.position = row->position();
    card.avatar = getAvatar(row.get());
    card.name = getPlayerName(row.get());
    card.rating = getPlayerRating(row.get());
    card.elevation = -26; // no place above the card
    card.opinionFill = getOpinionFillColor(row->opinion());
    GameEndedPopupUserItemRenderer::paintCard(painter, option.rect, option.state & QStyle::State_Selected, card);
}
