/*
 * Paints the member rows of a chat room through one shared cell. The delegate wraps a row's user
 * in a QVariant, hands it over with setData, paints, then clears the cell so that it holds no user
 * between rows. The row height is fixed, so measuring needs no user.
 */
#include "renderers/ChatUserListRenderer.h"

#include "components/AvatarLoader.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>

ChatUserListRenderer::ChatUserListRenderer(QObject* parent) : QObject(parent)
{
    _font.setPixelSize(14);
}

// A value with no user in it, or a null one, leaves the held user empty. Two values are the same
// when they hold the same user object; without a user, equal validity and type are enough. Both
// members are updated before the signal, so a listener sees them agree.
void ChatUserListRenderer::setData(const QVariant& value)
{
    const UserPtr user = value.canConvert<UserPtr>() ? value.value<UserPtr>() : nullptr;
    const bool same = value.isValid() == _data.isValid() && user.get() == _userData.get()
                      && (user || value.typeId() == _data.typeId());
    if (same)
        return;
    const QVariant old = std::exchange(_data, value);
    _userData = user;
    Q_EMIT dataChanged(old, _data);
}

QPixmap ChatUserListRenderer::getAvatar(const User* user)
{
    return AvatarLoader::avatarOf(user);
}

void ChatUserListRenderer::paint(QPainter& p, const QRect& rect, State state) const
{
    p.save();
    p.setClipRect(rect);
    p.setRenderHint(QPainter::Antialiasing);
    if (state == State::Selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4A, 0x4F, 0x2A));
        p.drawRoundedRect(QRectF(rect).adjusted(4, 2, -4, -2), 4, 4);
    }
    // In a 300 x 40 row at the origin the avatar sits at (12, 6), and the name starts at x 51 with
    // 240 px before it is cut with an ellipsis.
    const QRect avatar(rect.left() + 12, rect.top() + (rect.height() - AVATAR_SIZE) / 2, AVATAR_SIZE, AVATAR_SIZE);
    // The picture is scaled to the square at each paint, hence the smooth transform.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(avatar, getAvatar(_userData.get()));
    p.setFont(_font);
    p.setPen(QColor(0xEC, 0xEC, 0xEC));
    const QRect text(avatar.right() + 12, rect.top(), rect.right() - avatar.right() - 20, rect.height());
    const QString name = _userData ? _userData->nickname() : QString();
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(_font).elidedText(name, Qt::ElideRight, text.width()));
    // The divider lies on the row's last pixel line, below the highlight, which ends 2 px short of
    // the row.
    p.setPen(QColor(0x44, 0x44, 0x44));
    p.drawLine(rect.left() + 12, rect.bottom(), rect.right() - 12, rect.bottom());
    p.restore();
}

ChatUserListDelegate::ChatUserListDelegate(QObject* parent)
    : QAbstractItemDelegate(parent), _renderer(new ChatUserListRenderer(this))
{
}

// A model of another type gives an invalid QVariant, so the row is drawn with an empty name. When
// several flags are set, selected wins over pressed and pressed over hovered.
void ChatUserListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* users = dynamic_cast<const ChatUsersModel*>(index.model());
    _renderer->setData(users ? QVariant::fromValue(users->at(index.row())) : QVariant());
    ChatUserListRenderer::State state = ChatUserListRenderer::State::Normal;
    if (option.state & QStyle::State_Selected)
        state = ChatUserListRenderer::State::Selected;
    else if (option.state & QStyle::State_Sunken)
        state = ChatUserListRenderer::State::Down;
    else if (option.state & QStyle::State_MouseOver)
        state = ChatUserListRenderer::State::Hovered;
    _renderer->paint(*painter, option.rect, state);
    _renderer->setData(QVariant());
}

QSize ChatUserListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), ChatUserListRenderer::ROW_HEIGHT);
}
