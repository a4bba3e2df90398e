/*
 * Draws the result card of one seat when a game has ended. The static helpers turn a row's data
 * into display values, paint collects them in a Card, and paintCard draws that Card without
 * knowing the model, so other code can fill a Card and get the same look. Place and elevation both
 * follow from the final positioning, while the fill and the avatar's frame follow from the seat's
 * position.
 */
#include "renderers/GameEndedPopupUserItemRenderer.h"

#include "components/AvatarLoader.h"
#include "components/ObservableRowsModel.h"
#include "data/AIUser.h"
#include "data/FinalPositioning.h"
#include "primitives/Bitmaps.h"
#include "primitives/Fill.h"
#include "primitives/Strokes.h"

#include <QLinearGradient>
#include <QPainter>

// A positioning other than these three gives an empty string, so the card shows no place.
QString GameEndedPopupUserItemRenderer::getFinalPositioningRomanNumber(const QString& finalPositioning)
{
    if (finalPositioning == FinalPositioning::WINNER)
        return QStringLiteral("I");
    if (finalPositioning == FinalPositioning::DRAW)
        return QStringLiteral("II");
    if (finalPositioning == FinalPositioning::LOSER)
        return QStringLiteral("III");
    return QString();
}

// The offset in pixels by which paintCard moves the group down, so a smaller number means a higher
// group. An unknown positioning gives 0, which is higher than the winner's 5.
int GameEndedPopupUserItemRenderer::getGorupElevation(const QString& finalPositioning)
{
    if (finalPositioning == FinalPositioning::WINNER)
        return 5;
    if (finalPositioning == FinalPositioning::DRAW)
        return 15;
    if (finalPositioning == FinalPositioning::LOSER)
        return 25;
    return 0;
}

// 7 gives "+ 7" and -12 gives "- 12". Zero gives an empty string, which makes paintCard leave the
// line out. paintCard also picks the colour by the leading "+", so the sign has to stay first.
QString GameEndedPopupUserItemRenderer::addSign(int value)
{
    if (value > 0)
        return QStringLiteral("+ ") + QString::number(value);
    // Widened before negating, because the lowest int has no positive counterpart in 32 bits.
    if (value < 0)
        return QStringLiteral("- ") + QString::number(-static_cast<qint64>(value));
    return QString();
}

// "AI" stands for a seat without data or without a player; a player that is present shows its own
// nickname.
QString GameEndedPopupUserItemRenderer::getPlayerName(const GameEndUserData* data)
{
    return data && data->player() ? data->player()->nickname() : QStringLiteral("AI");
}

// A rating of 0 counts as no rating and shows the same dashes as a seat without a player.
QString GameEndedPopupUserItemRenderer::getPlayerRating(const GameEndUserData* data)
{
    if (!data || !data->player() || data->player()->rating() == 0)
        return QStringLiteral("- - -");
    return QString::number(data->player()->rating());
}

// The address is tried first, so a computer player that has one shows that picture rather than
// avatar_AI.
QPixmap GameEndedPopupUserItemRenderer::avatarOf(const User* user)
{
    if (!user)
        return {};
    const QString url = user->avatarURL().value_or(QString());
    if (!url.isEmpty())
        return AvatarLoader::instance()->picture(url);
    if (dynamic_cast<const AIUser*>(user))
        return Bitmaps::init()->avatar_AI;
    return Bitmaps::init()->avatar_Default;
}

QPixmap GameEndedPopupUserItemRenderer::getAvatar(const GameEndUserData* data)
{
    return avatarOf(data ? data->player().get() : nullptr);
}

// No value for a position outside 0 to 2, so the caller can tell "no seat colour" from a real
// brush.
std::optional<QBrush> GameEndedPopupUserItemRenderer::getPlayerFillColor(int position)
{
    switch (position) {
    case 0: return Fill::init()->fill(QStringLiteral("$FFD3D3D3"));
    case 1: return Fill::init()->fill(QStringLiteral("$FF898989"));
    case 2: return Fill::init()->fill(QStringLiteral("$FFCFD530"));
    default: return std::nullopt;
    }
}

// An index outside the list gives a pen that draws nothing, so the avatar then has no frame.
QPen GameEndedPopupUserItemRenderer::getAvatarStroke(int playerIndex)
{
    const auto& borders = Strokes::init()->playerRendererAvatarBorders;
    return playerIndex >= 0 && playerIndex < borders.size() ? borders[playerIndex] : QPen(Qt::NoPen);
}

GameEndedPopupUserItemRenderer::GameEndedPopupUserItemRenderer(QObject* parent) : QStyledItemDelegate(parent) {}

QSize GameEndedPopupUserItemRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {CARD_WIDTH, CARD_HEIGHT};
}

// Lays the card out from the top down, each part placed relative to the one before. The foot of
// the group stays put while its top moves: in a rect of height 176 at y 0 the group starts at 37
// for the winner (2 + 30 + 5) and at 57 for the loser, and both end at 172. The painter is handed
// back as it came.
void GameEndedPopupUserItemRenderer::paintCard(QPainter* painter, const QRect& rect, bool selected, const Card& card)
{
    const QRect r = rect.adjusted(4, 2, -4, -2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The place above the raised content group.
    const QFont base = painter->font();
    QFont font = base;
    font.setPixelSize(22);
    font.setBold(true);
    font.setFamily(QStringLiteral("DejaVu Serif"));
    painter->setFont(font);
    painter->setPen(QColor(0xE4, 0xE4, 0xE4));
    // The 28 px box ends 4 px above the group, whatever the elevation.
    painter->drawText(QRect(r.left(), r.top() + card.elevation - 2, r.width(), 28), Qt::AlignCenter, card.place);

    const int groupTop = r.top() + 30 + card.elevation;
    const QRect group(r.left(), groupTop, r.width(), r.bottom() - groupTop);
    QLinearGradient gradient(group.topLeft(), group.bottomLeft());
    gradient.setColorAt(0, selected ? QColor(0xF3F4D5) : QColor(0xFA, 0xFA, 0xFA));
    gradient.setColorAt(1, selected ? QColor(0xCED437) : QColor(0xDE, 0xDE, 0xDE));
    painter->setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
    painter->setBrush(gradient);
    // The half-pixel inset puts the one-pixel frame on pixel centres, which keeps it sharp under
    // antialiasing.
    painter->drawRoundedRect(QRectF(group).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    // The seat's fill: a band at the top of the group.
    if (card.position >= 0 && card.position <= 2) {
        if (auto seatFill = getPlayerFillColor(card.position)) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(*seatFill);
            // The band takes the group's first 11 px; the avatar starts at 16, which leaves room
            // for its frame.
            painter->drawRoundedRect(QRectF(group.left() + 1, group.top() + 1, group.width() - 2, 10), 4, 4);
        }
    }
    // The avatar in the seat's frame.
    const QRect avatarRect(group.center().x() - 24, group.top() + 16, 48, 48);
    // Without a picture the frame is still drawn around an empty square.
    if (!card.avatar.isNull())
        painter->drawPixmap(avatarRect, card.avatar);
    painter->setPen(getAvatarStroke(card.position));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(avatarRect).adjusted(-1, -1, 1, 1), 3, 3);

    // Name, then the divider lines around the rating.
    font = base;
    font.setBold(true);
    font.setPixelSize(13);
    painter->setFont(font);
    painter->setPen(QColor(0x20, 0x20, 0x20));
    const QRect nameRect(group.left() + 4, avatarRect.bottom() + 4, group.width() - 8, 20);
    // The name is measured with the painter's current font, so the font has to be set before this
    // call.
    painter->drawText(nameRect, Qt::AlignCenter,
                      painter->fontMetrics().elidedText(card.name, Qt::ElideRight, nameRect.width()));
    const QPen line = selected ? QPen(QColor(0x8D, 0x97, 0x06), 1) : QPen(QColor(0xB8, 0xB8, 0xB8), 1);
    painter->setPen(line);
    painter->drawLine(QPoint(group.left() + 8, nameRect.bottom() + 2), QPoint(group.right() - 8, nameRect.bottom() + 2));
    font.setBold(false);
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(QColor(0x40, 0x40, 0x40));
    const QRect ratingRect(group.left() + 4, nameRect.bottom() + 4, group.width() - 8, 18);
    painter->drawText(ratingRect, Qt::AlignCenter, card.rating);
    painter->setPen(line);
    painter->drawLine(QPoint(group.left() + 8, ratingRect.bottom() + 2), QPoint(group.right() - 8, ratingRect.bottom() + 2));
    if (!card.ratingChange.isEmpty()) {
        font.setBold(true);
        painter->setFont(font);
        // Green for a gain, red for a loss; a zero change never gets here, as its text is empty.
        painter->setPen(card.ratingChange.startsWith(QLatin1Char('+')) ? QColor(0x5A, 0x7A, 0x00)
                                                                       : QColor(0xA0, 0x20, 0x20));
        painter->drawText(QRect(group.left() + 4, ratingRect.bottom() + 4, group.width() - 8, 18), Qt::AlignCenter,
                          card.ratingChange);
    }
    // The opinion of a draw card: a band at the foot.
    if (card.opinionFill) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(*card.opinionFill);
        painter->drawRoundedRect(QRectF(group.left() + 6, group.bottom() - 16, group.width() - 12, 10), 4, 4);
    }
    painter->restore();
}

// Paints nothing when the model is of another type or gives no row.
void GameEndedPopupUserItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    auto* model = qobject_cast<const ObservableRowsModel*>(index.model());
    const auto row = model ? model->rowAs<GameEndUserData>(index.row()) : nullptr;
    if (!row)
        return;
    Card card;
    card.position = row->position();
    card.avatar = getAvatar(row.get());
    card.name = getPlayerName(row.get());
    card.rating = getPlayerRating(row.get());
    card.place = getFinalPositioningRomanNumber(row->finalPositioning());
    card.elevation = getGorupElevation(row->finalPositioning());
    card.ratingChange = addSign(row->scoreDiff());
    paintCard(painter, option.rect, option.state & QStyle::State_Selected, card);
}
