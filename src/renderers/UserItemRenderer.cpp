/*
 * Paints seat cards and builds the list that shows them. paint takes the user from the model's
 * UserRole and the seat from the row number, then hands both to the static paintCard, which can
 * also be called without a list. makeSeatList joins model, delegate and view, and connects the
 * avatar loader so that a picture arriving late triggers a repaint. The card is laid out from the
 * avatar on the left, and the text area takes the width that remains.
 */
#include "renderers/UserItemRenderer.h"

#include "components/AvatarLoader.h"
#include "data/User.h"
#include "primitives/Bitmaps.h"
#include "primitives/Strokes.h"
#include "renderers/SeatListModel.h"

#include <QLinearGradient>
#include <QListView>
#include <QPainter>

UserItemRenderer::UserItemRenderer(QObject* parent) : QStyledItemDelegate(parent) {}

QPixmap UserItemRenderer::getAvatar(const User* user)
{
    return AvatarLoader::avatarOf(user);
}

QPen UserItemRenderer::getAvatarStroke(int playerIndex)
{
    const auto& borders = Strokes::init()->playerRendererAvatarBorders;
    // A seat without a border gets a NoPen pen, which paintCard tests for in order to skip the
    // frame.
    if (playerIndex < 0 || playerIndex >= borders.size())
        return QPen(Qt::NoPen);
    return borders.at(playerIndex);
}

QPair<QColor, QColor> UserItemRenderer::gradientOf(bool selected)
{
    if (selected)
        return {QColor(0xF3F4D5), QColor(0xCED437)};
    return {QColor(0xFFFFFF), QColor(0xE4E4E4)};
}

void UserItemRenderer::paintCard(QPainter& p, const QRect& rect, const User* user, int seat, bool selected)
{
    p.save();
    p.setClipRect(rect);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect card = rect.adjusted(3, 3, -3, -3);
    const auto [top, bottom] = gradientOf(selected);
    QLinearGradient g(card.topLeft(), card.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(QColor(0xC8C8C8), 1));
    p.setBrush(g);
    p.drawRoundedRect(card, 6, 6);

    // At the standard height of 84 the card is 78 high, which leaves 66 for the avatar unless
    // AVATAR_SIZE is smaller. Larger pictures are scaled into this square.
    const int side = std::min(card.height() - 12, Bitmaps::AVATAR_SIZE);
    const QRect avatar(card.left() + 8, card.top() + (card.height() - side) / 2, side, side);
    p.drawPixmap(avatar, getAvatar(user));
    QPen frame = getAvatarStroke(seat);
    if (frame.style() != Qt::NoPen) {
        frame.setJoinStyle(Qt::MiterJoin);
        p.setPen(frame);
        p.setBrush(Qt::NoBrush);
        // With a one-pixel pen, drawRect reaches one pixel past the right and bottom edges, so the
        // rectangle is shrunk to keep the frame on the picture.
        p.drawRect(avatar.adjusted(0, 0, -1, -1));
    }

    Bitmaps* bitmaps = Bitmaps::init();
    const int textLeft = avatar.right() + 10;
    const QRect textArea(textLeft, card.top() + 8, card.right() - textLeft - 6, card.height() - 16);
    // The seat's king.
    if (seat >= 0 && seat < bitmaps->playerRendererKingIcons.size()) {
        const QPixmap& icon = bitmaps->playerRendererKingIcons.at(seat);
        p.drawPixmap(QRect(textArea.right() - 20, textArea.top(), 20, 20), icon);
    }
    QFont name = p.font();
    name.setBold(true);
    name.setPixelSize(14);
    p.setFont(name);
    p.setPen(QColor(0x333333));
    // The 24 pixels left free hold the 20-pixel king icon and a small gap.
    const QRect nameRect(textArea.left(), textArea.top(), textArea.width() - 24, 20);
    // Names are drawn as plain text; a long one is cut at the card's text area.
    p.save();
    // This clip replaces the card's clip until the restore below brings that one back.
    p.setClipRect(nameRect);
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               user ? user->nickname() : QStringLiteral("Waiting..."));
    p.restore();
    // The restore returned to the state saved after the name font was set, so bold has to be
    // switched off again here.
    QFont small = p.font();
    small.setBold(false);
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(0x666666));
    const QRect ratingRect(textArea.left(), textArea.top() + 24, textArea.width(), 18);
    p.drawText(ratingRect, Qt::AlignLeft | Qt::AlignVCenter,
               user ? QStringLiteral("Rating: %1").arg(user->rating()) : QStringLiteral("- - -"));
    // An empty seat has no flag; its name and rating show placeholders.
    if (user) {
        const QPixmap& flag = bitmaps->flagUnknown_24x16;
        p.drawPixmap(textArea.left(), textArea.top() + 46, flag);
    }
    p.restore();
}

void UserItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A model that does not know UserRole gives an empty variant and thus a null user, which is
    // painted as a waiting seat. The local variable holds the user until paintCard returns.
    const UserPtr user = index.data(SeatListModel::UserRole).value<UserPtr>();
    paintCard(*painter, option.rect, user.get(), index.row(), option.state.testFlag(QStyle::State_Selected));
}

QSize UserItemRenderer::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {WIDTH, HEIGHT};
}

QListView* UserItemRenderer::makeSeatList(SeatListModel* model, QWidget* parent)
{
    auto* list = new QListView(parent);
    list->setObjectName(QStringLiteral("userList"));
    list->setModel(model);
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    list->setItemDelegate(new UserItemRenderer(list));
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(false);
    list->setSpacing(4);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFrameShape(QFrame::NoFrame);
    list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    // Each card gets 8 pixels for the spacing of 4 around it: 3 * (210 + 8) + 4 = 658 wide and 84
    // + 12 = 96 high.
    list->setFixedSize(3 * (WIDTH + 8) + 4, HEIGHT + 12);
    // The list is the context object, so the connection ends with it and the lambda cannot run on
    // a deleted list. The argument is ignored: whichever picture arrives, the whole viewport is
    // repainted.
    QObject::connect(AvatarLoader::instance(), &AvatarLoader::pictureReady, list,
                     [list](const QString&) { list->viewport()->update(); });
    return list;
}
