/*
 * Paints a player's card beside the running game: avatar, name, rating, time left and a count of
 * each kind of piece. The model row's number doubles as the seat, which picks the frame and the
 * colour of the piece figures. paint gets picture, name and rating through virtual lookups, so a
 * subclass can change what is shown and keep the drawing. The order of countedTypes ties the
 * counts to their cells in the strip.
 */
#include "renderers/GamePlayRightPanelUserItemRenderer.h"

#include "components/AvatarLoader.h"
#include "components/GamePlayersModel.h"
#include "data/AIUser.h"
#include "data/PieceType.h"
#include "game/Piece.h"
#include "primitives/Bitmaps.h"
#include "primitives/Strokes.h"
#include "renderers/PiecePicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor NORMAL_TOP(0x5C, 0x5C, 0x5C);
const QColor NORMAL_BOTTOM(0x3A, 0x3A, 0x3A);
// Given as one RGB number, these colours are opaque, as QColor ignores the alpha byte here.
const QColor SELECTED_FIRST(0xF3F4D5);
const QColor SELECTED_SECOND(0xCED437);
} // namespace

// The position in this list is the index into Counts and the cell number in paint, so a change of
// order moves figure and count together. The array is built on the first call and shared
// afterwards.
const std::array<std::string, 6>& GamePlayRightPanelUserItemRenderer::countedTypes()
{
    static const std::array<std::string, 6> types{PieceType::PAWN, PieceType::BISHOP, PieceType::KNIGHT,
                                                  PieceType::ROOK, PieceType::QUEEN,  PieceType::KING};
    return types;
}

// Null entries are skipped and a type outside the list is not counted. Two pawns and a king give
// 2, 0, 0, 0, 0, 1.
GamePlayRightPanelUserItemRenderer::Counts
GamePlayRightPanelUserItemRenderer::countPieces(const GamePlayUserData::PieceList& pieces)
{
    Counts counts{};
    const auto& types = countedTypes();
    for (const Piece* piece : pieces) {
        if (!piece)
            continue;
        for (std::size_t k = 0; k < types.size(); ++k)
            if (piece->type() == types[k])
                ++counts[k];
    }
    return counts;
}

// Reads the time as a span since the epoch, not as a time of day, so the time zone plays no part.
// Parts of a second are dropped: 3,725,999 ms is 3725 s and gives "1:02:05", and 65,000 ms gives
// "1:05". A time before the epoch shows as "0:00", an invalid one as dashes.
QString GamePlayRightPanelUserItemRenderer::timeText(const QDateTime& time)
{
    if (!time.isValid())
        return QStringLiteral("- - -");
    const qint64 total = std::max<qint64>(0, time.toMSecsSinceEpoch()) / 1000;
    const qint64 h = total / 3600, m = (total / 60) % 60, s = total % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

// An index outside the list gives a pen that draws nothing.
QPen GamePlayRightPanelUserItemRenderer::getAvatarStroke(int playerIndex)
{
    const auto& borders = Strokes::init()->playerRendererAvatarBorders;
    return playerIndex >= 0 && playerIndex < borders.size() ? borders[playerIndex] : QPen(Qt::NoPen);
}

// A null pixmap for an index outside the list.
QPixmap GamePlayRightPanelUserItemRenderer::getTakesHudPlayerPieces(int playerIndex)
{
    const auto& pieces = Bitmaps::init()->takesHudPieces;
    return playerIndex >= 0 && playerIndex < pieces.size() ? pieces[playerIndex] : QPixmap();
}

GamePlayRightPanelUserItemRenderer::GamePlayRightPanelUserItemRenderer(QObject* parent) : QStyledItemDelegate(parent) {}

// Tries the user's own picture first, then the computer's, then the default. A null pixmap for an
// empty seat makes paint skip the picture.
QPixmap GamePlayRightPanelUserItemRenderer::getAvatar(const GamePlayUserData* row) const
{
    if (!row || !row->user())
        return {};
    const User* user = row->user().get();
    const QString url = user->avatarURL().value_or(QString());
    if (!url.isEmpty())
        return AvatarLoader::instance()->picture(url);
    if (dynamic_cast<const AIUser*>(user))
        return Bitmaps::init()->avatar_AI;
    return Bitmaps::init()->avatar_Default;
}

// A seat without a row or user is shown as "AI". The index is unused here; it is there for
// overrides that name the seat.
QString GamePlayRightPanelUserItemRenderer::getPlayerName(const GamePlayUserData* row, int) const
{
    if (!row || !row->user())
        return QStringLiteral("AI");
    return row->user()->nickname();
}

// A rating of 0 is shown as no rating.
QString GamePlayRightPanelUserItemRenderer::getPlayerRating(const GamePlayUserData* row) const
{
    if (row && row->user() && row->user()->rating() != 0)
        return QString::number(row->user()->rating());
    return QStringLiteral("- - -");
}

// Asks for at least 240 px, which leaves 62 px for the name between the avatar and the clock.
QSize GamePlayRightPanelUserItemRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {std::max(option.rect.width(), 240), CARD_HEIGHT};
}

// Takes the whole item rect, not the inset one that paint draws its background in. For an item 240
// wide at x 0 the clock starts at 143, clear of the name, which ends at 129.
QRect GamePlayRightPanelUserItemRenderer::timeRect(const QRect& card)
{
    return QRect(card.right() - 96, card.top() + 8, 88, 22);
}

// A missing row still gets a full card: the lookups take null, the clock shows dashes and the
// counts are 0. The inset r leaves a gap between neighbouring cards.
void GamePlayRightPanelUserItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    auto* model = qobject_cast<const GamePlayersModel*>(index.model());
    const GamePlayUserData* row = model ? model->row(index.row()).get() : nullptr;
    const int seat = index.row();
    const bool selected = option.state & QStyle::State_Selected;
    const QRect r = option.rect.adjusted(6, 3, -6, -3);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Background: the two-colour gradient, a frame and the divider above the counts.
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, selected ? SELECTED_FIRST : NORMAL_TOP);
    gradient.setColorAt(1, selected ? SELECTED_SECOND : NORMAL_BOTTOM);
    painter->setPen(QPen(selected ? QColor(0x9A, 0xA0, 0x1E) : QColor(0x2A, 0x2A, 0x2A), 1));
    painter->setBrush(gradient);
    painter->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    const int divider = r.top() + 52;
    // On a selected card the divider takes the seat's own pen, the one that also frames the
    // avatar.
    painter->setPen(selected ? getAvatarStroke(seat) : QPen(QColor(0x6A, 0x6A, 0x6A), 1));
    painter->drawLine(QPoint(r.left() + 70, divider), QPoint(r.right() - 8, divider));

    // Avatar in the seat's frame.
    const QRect avatarRect(r.left() + 8, r.top() + 8, AVATAR_SIDE - 8, AVATAR_SIDE - 8);
    const QPixmap avatar = getAvatar(row);
    if (!avatar.isNull())
        painter->drawPixmap(avatarRect, avatar);
    // The frame is drawn even when there is no picture.
    QPen frame = getAvatarStroke(seat);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(avatarRect).adjusted(-1, -1, 1, 1), 3, 3);

    // Name and rating.
    QFont font = painter->font();
    font.setPixelSize(14);
    font.setBold(true);
    painter->setFont(font);
    const QColor text = selected ? QColor(0x1E, 0x1E, 0x1E) : QColor(0xF0, 0xF0, 0xF0);
    painter->setPen(text);
    // 62 px are kept free for the avatar on the left and 104 for the clock on the right.
    const QRect nameRect(r.left() + 62, r.top() + 6, r.width() - 62 - 104, 22);
    painter->drawText(nameRect, Qt::AlignVCenter | Qt::AlignHCenter,
                      painter->fontMetrics().elidedText(getPlayerName(row, seat), Qt::ElideRight, nameRect.width()));
    font.setBold(false);
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(selected ? QColor(0x44, 0x44, 0x44) : QColor(0xBE, 0xBE, 0xBE));
    painter->drawText(QRect(nameRect.left(), nameRect.bottom(), nameRect.width(), 18), Qt::AlignCenter,
                      getPlayerRating(row));

    // Clock: the icon and the time left.
    const QRect clock = timeRect(option.rect);
    painter->setPen(QPen(selected ? QColor(0x30, 0x30, 0x30) : QColor(0xD0, 0xD0, 0xD0), 1.5));
    painter->setBrush(Qt::NoBrush);
    // The clock icon is a circle of radius 7 around this point with two hands, so it ends 16 px
    // into the clock's rect; the text starts at 20.
    const QPointF centre(clock.left() + 9, clock.center().y() + 0.5);
    painter->drawEllipse(centre, 7, 7);
    painter->drawLine(centre, centre + QPointF(0, -4.5));
    painter->drawLine(centre, centre + QPointF(3.5, 0));
    font.setPixelSize(15);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(selected ? QColor(0, 0, 0) : QColor(0xEC, 0xEC, 0xEC));
    painter->drawText(clock.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignHCenter,
                      timeText(row ? row->time() : QDateTime()));

    // The pieces: the strip, then each kind's figure in the seat's colour with its count.
    const QPixmap& strip = selected ? Bitmaps::init()->takesHud_Selected : Bitmaps::init()->takesHud;
    const QRect stripRect(r.left() + 62, divider + 3, r.width() - 70, 22);
    painter->drawPixmap(stripRect, strip);
    // Without a row an empty list is counted, which gives six zeros.
    const Counts counts = countPieces(row ? row->pieces() : GamePlayUserData::PieceList());
    // Whole pixels only: an item 320 wide has a strip of 238 and cells of 39, with the last 4 px
    // of the strip left over.
    const int cell = stripRect.width() / 6;
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(QColor(0x20, 0x20, 0x20));
    for (int k = 0; k < 6; ++k) {
        const QRect c(stripRect.left() + k * cell, stripRect.top(), cell, stripRect.height());
        // The 18 px figure starts 3 px into the cell and the count at 22, so the two do not
        // overlap.
        painter->drawPixmap(c.left() + 3, c.top() + 2, PiecePicture::icon(countedTypes()[std::size_t(k)], seat, 18));
        painter->drawText(QRect(c.left() + 22, c.top(), cell - 22, c.height()), Qt::AlignVCenter | Qt::AlignLeft,
                          QString::number(counts[std::size_t(k)]));
    }
    painter->restore();
}
