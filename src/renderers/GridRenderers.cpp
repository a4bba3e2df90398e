/*
 * Paints the cells and header of a games grid. The base delegate's paint clips to the cell, fills
 * the selection highlight, fetches the row's game from the model, calls the subclass's
 * paintContent and draws the separator last. The text cells get their string from a static
 * textFor, which copes with a null game, and draw it through paintText. The header paints a
 * gradient first and then lets QHeaderView call paintSection for the individual columns.
 */
#include "renderers/GridRenderers.h"

#include "components/AvatarLoader.h"
#include "components/CustomGamesGridData.h"
#include "data/User.h"
#include "primitives/Bitmaps.h"
#include "utils/Formatters.h"

#include <QPainter>
#include <QPainterPath>

const QColor& GridCellRenderer::highlightFill()
{
    static const QColor c(0xE3, 0xE8, 0x9C);
    return c;
}

const QColor& GridCellRenderer::separatorColour()
{
    static const QColor c(0xDD, 0xDD, 0xDD);
    return c;
}

GridCellRenderer::GridCellRenderer(bool hasStates, QObject* parent) : QStyledItemDelegate(parent), _hasStates(hasStates) {}

void GridCellRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setClipRect(option.rect);
    // Cells built without states ignore the selection, so they keep their plain background in a
    // selected row.
    if (_hasStates && option.state.testFlag(QStyle::State_Selected))
        painter->fillRect(option.rect, highlightFill());
    // The local GamePtr holds the game while the raw pointer is in use below. It is null when the
    // model returns no game, so paintContent must accept null.
    const GamePtr game = index.data(CustomGamesGridData::GameRole).value<GamePtr>();
    // Only the content is inset by 6 pixels at each side; the highlight and separator span the
    // full cell, so they join up across columns.
    paintContent(*painter, option.rect.adjusted(6, 0, -6, 0), game.get(), index);
    // The row separator.
    painter->setPen(QPen(separatorColour(), 1));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QSize GridCellRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {80, 40};
}

// The font and pen are set before the save, so they stay on the painter after the call; only the
// clip is undone. Code that draws its own text afterwards has to set both again.
void GridCellRenderer::paintText(QPainter& painter, const QRect& rect, const QString& text, bool bold)
{
    QFont f = painter.font();
    f.setPixelSize(13);
    f.setBold(bold);
    painter.setFont(f);
    painter.setPen(QColor(0x333333));
    painter.save();
    // Intersecting keeps the cell's clip in force, so a text rectangle reaching past the cell
    // still cannot paint over its neighbours.
    painter.setClipRect(rect, Qt::IntersectClip);
    // Cut at the edge, never elided.
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

// An unknown field gives previous, just as a missing game does. The grid's own paintContent passes
// no previous, so such a cell stays blank.
QString GridTextRenderer::textFor(const Game* game, const QString& field, const QString& previous)
{
    if (!game)
        return previous;
    if (field == QLatin1String("name"))
        return game->name();
    if (field == QLatin1String("id"))
        return game->id();
    return previous;
}

void GridTextRenderer::paintContent(QPainter& p, const QRect& rect, const Game* game, const QModelIndex&) const
{
    paintText(p, rect, textFor(game, _field), true);
}

QString GridGameTypeRenderer::textFor(const Game* game)
{
    return game ? QStringLiteral("Standard") : QStringLiteral("- - -");
}

void GridGameTypeRenderer::paintContent(QPainter& p, const QRect& rect, const Game* game, const QModelIndex&) const
{
    paintText(p, rect, textFor(game));
}

QString GridTimeRenderer::textFor(const Game* game)
{
    if (!game)
        return QStringLiteral("- - -");
    return Formatters::init()->stopwatchFormatter.format(qint64(game->duration()));
}

void GridTimeRenderer::paintContent(QPainter& p, const QRect& rect, const Game* game, const QModelIndex&) const
{
    paintText(p, rect, textFor(game));
}

QString GridRatingsRenderer::textFor(const Game* game, const QString& previous)
{
    if (!game)
        return previous;
    // Bounds of 1200 and 1800 give "1200 - 1800", while 1500 and 1500 give "Everyone": equality
    // alone decides, whatever the value.
    if (game->maxRating() == game->minRating())
        return QStringLiteral("Everyone");
    return QString::number(game->minRating()) + QStringLiteral(" - ") + QString::number(game->maxRating());
}

void GridRatingsRenderer::paintContent(QPainter& p, const QRect& rect, const Game* game, const QModelIndex&) const
{
    paintText(p, rect, textFor(game, QString()));
}

const QPixmap& GridLockRenderer::lockPicture()
{
    // Built on first use and then shared by later paints. A QPixmap needs a running
    // QGuiApplication, so this must not become a global initialised before main.
    static const QPixmap lock = [] {
        QPixmap pm(16, 18);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x6A6A6A), 2));
        p.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree from three o'clock, so 180 * 16 is the upper
        // half of the ellipse. The box is 12 high from y = 1, so the arc ends at y = 7, where the
        // two straight lines take over. The body starts at y = 8 and is painted later, covering
        // their lower ends.
        p.drawArc(QRectF(3, 1, 10, 12), 0, 180 * 16);
        p.drawLine(QPointF(3, 7), QPointF(3, 9));
        p.drawLine(QPointF(13, 7), QPointF(13, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xC9A227));
        p.drawRoundedRect(QRectF(1, 8, 14, 10), 2, 2);
        return pm;
    }();
    return lock;
}

bool GridLockRenderer::showsLock(const Game* game)
{
    return game && CustomGamesGridData::asksPassword(*game);
}

void GridLockRenderer::paintContent(QPainter& p, const QRect& rect, const Game* game, const QModelIndex&) const
{
    if (!showsLock(game))
        return;
    const QPixmap& lock = lockPicture();
    p.drawPixmap(rect.center().x() - lock.width() / 2, rect.center().y() - lock.height() / 2, lock);
}

void GridPlayerRenderer::paintContent(QPainter& p, const QRect& rect, const Game* game, const QModelIndex&) const
{
    // Besides choosing the placeholder, this check guarantees that the game and its player are
    // non-null for the code below.
    if (!hasData(game, _seat)) {
        p.setPen(QColor(0xAAAAAA));
        paintText(p, rect, QStringLiteral("- - -"));
        return;
    }
    const UserPtr user = game->getPlayer(_seat);
    // The picture is at most 28 pixels and leaves 8 pixels of the height free: a 40 pixel row
    // gives min(28, 32) = 28, a 30 pixel row gives 22.
    const int side = std::min(28, rect.height() - 8);
    const QRect avatar(rect.left(), rect.center().y() - side / 2, side, side);
    p.drawPixmap(avatar, AvatarLoader::avatarOf(user.get()));
    // QRect::right() is the last pixel inside, so a 28 pixel picture at x = 6 ends at 33 and the
    // text starts at 39.
    const QRect text(avatar.right() + 6, rect.top(), rect.right() - avatar.right() - 6, rect.height());
    // The name takes the upper half plus 2 pixels. In a 40 pixel row the bottom moves up by 18,
    // leaving 22 for the name, and the rating below starts at 20.
    paintText(p, text.adjusted(0, 0, 0, -rect.height() / 2 + 2), user->nickname(), true);
    p.save();
    QFont f = p.font();
    // The font copied here is the bold one paintText left on the painter, so bold has to be
    // switched off for the rating.
    f.setBold(false);
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QColor(0x777777));
    p.setClipRect(text, Qt::IntersectClip);
    p.drawText(text.adjusted(0, rect.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(user->rating()));
    p.restore();
}

void GridColourRenderer::paint(QPainter& p, const QRect& rect, int seat)
{
    const auto& icons = Bitmaps::init()->playerRendererKingIcons;
    // A seat without an icon draws nothing, which also covers an icon list that is still empty.
    if (seat < 0 || seat >= icons.size())
        return;
    const int side = std::min(22, rect.height() - 6);
    p.drawPixmap(QRect(rect.left() + 6, rect.center().y() - side / 2, side, side), icons.at(seat));
}

GridHeaderTextRenderer::GridHeaderTextRenderer(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("columnHeaderGroup"));
    setSectionsClickable(false);
    setHighlightSections(false);
    setFixedHeight(32);
}

void GridHeaderTextRenderer::paintEvent(QPaintEvent* event)
{
    {
        // headerRect: the picture behind the column titles.
        QPainter p(viewport());
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x9BA812));
        g.setColorAt(1, QColor(0x75800A));
        p.fillRect(viewport()->rect(), g);
    }
    // The base class opens its own painter on the viewport, and Qt allows one active painter per
    // device, so the gradient's painter had to end with its block. Running this after the gradient
    // puts the titles and icons on top.
    QHeaderView::paintEvent(event);
}

void GridHeaderTextRenderer::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->setClipRect(rect);
    // The three seat columns follow one another from White, so White + 1 is seat 1. Columns before
    // White give a negative seat and fall through to the title branch.
    const int seat = logicalIndex - CustomGamesGridData::White;
    if (seat >= 0 && seat < 3) {
        GridColourRenderer::paint(*painter, rect, seat);
    } else {
        QFont f = painter->font();
        f.setPixelSize(13);
        f.setBold(true);
        painter->setFont(f);
        painter->setPen(Qt::white);
        // A header can be painted before a model is set; the title is then empty.
        const QString title = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString()
                                      : QString();
        painter->drawText(rect.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    }
    painter->restore();
}
