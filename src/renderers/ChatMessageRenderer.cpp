/*
 * Measures and paints the rows of the chat list through one shared cell. For each request the
 * delegate looks up the message, hands it to the renderer with setData, calls heightFor or paint,
 * then hands over null. Both calls go through rowText, which lays the texts out once and keeps
 * them, so a row measured at a width is painted from the same layout while its text and header
 * stay the same. Without a message the height is 0 and nothing is painted.
 */
#include "renderers/ChatMessageRenderer.h"

#include "chat/MessageType.h"
#include "components/AvatarLoader.h"
#include "components/MarkupConverter.h"
#include "data/User.h"
#include "utils/Formatters.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace {
const QColor TEXT_COLOR(0xEC, 0xEC, 0xEC);
const QColor SYSTEM_COLOR(0xB0, 0xB0, 0xB0);
const QColor TIME_COLOR(0x8A, 0x8A, 0x8A);
const QColor NICK_COLOR(0xCF, 0xD5, 0x30);
const QColor SELECTED_FILL(0x4A, 0x4F, 0x2A);

// The zero margin makes the document's height that of the text alone, as heightFor adds the
// padding itself. The style sheet has to come before the HTML, since Qt applies it only to HTML
// set afterwards. A width under 1 is raised to 1, because a negative text width would turn
// wrapping off.
void prepare(QTextDocument& doc, const QString& html, const QFont& font, int width)
{
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    doc.setDefaultStyleSheet(QStringLiteral("body { color: #B0B0B0; }"));
    doc.setHtml(html);
    doc.setTextWidth(std::max(1, width));
}
// Lays plain text out in lines of that width, breaking at word boundaries and inside a word
// that is longer than a line; returns the height.
int layoutPlain(QTextLayout& layout, const QString& text, const QFont& font, int width)
{
    QString shown = text;
    // QTextLayout breaks a line at the line separator character, not at a newline.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(shown);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    // Rounded up, so a height of 33.2 gives 34 and the row's clip does not cut the last line.
    return int(std::ceil(y));
}
} // namespace

ChatMessageRenderer::ChatMessageRenderer(QObject* parent) : QObject(parent)
{
    // The clock format is read once, here; the default is used when there is no Formatters
    // instance.
    const auto formatters = Formatters::instance();
    _clockFormatter.setFormatString(formatters ? formatters->clockFormatter.formatString()
                                               : Formatters::DEFAULT_CLOCK_FORMAT);
    _textFont.setPixelSize(14);
    _nicknameFont.setPixelSize(13);
    _nicknameFont.setBold(true);
    _timeFont.setPixelSize(11);
}

// Derives the per-message state before dataChanged goes out, so a listener sees the new message
// with its own flags. The header shows when there is no previous message, when either of the two
// lacks a user, or when their user ids differ. Handing over the held message again derives nothing
// anew.
void ChatMessageRenderer::setData(const MessagePtr& message)
{
    if (message.get() == _messageData.get())
        return;
    MessagePtr old = std::exchange(_messageData, message);
    _isSystemMessage = message && message->type() == MessageType::SYSTEM;
    _showMessageHeader = false;
    if (message && !_isSystemMessage) {
        const MessagePtr previous = message->previousMessage();
        const UserPtr& user = message->user();
        _showMessageHeader = !previous || !previous->user() || !user || previous->user()->id() != user->id();
    }
    _textFlow = message && message->isTextFlow() ? MarkupConverter::toRichText(message->text()) : QString();
    Q_EMIT dataChanged(old, _messageData);
}

QString ChatMessageRenderer::timeText() const
{
    return _messageData ? _clockFormatter.format(_messageData->timestamp()) : QString();
}

QPixmap ChatMessageRenderer::getAvatar(const User* user)
{
    return AvatarLoader::avatarOf(user);
}

// The pixmap's cacheKey stands for its contents, so a changed picture gets its own entry. The
// aspect ratio is kept: a 100 x 50 picture becomes 22 x 11.
QPixmap ChatMessageRenderer::smallAvatar(const QPixmap& picture) const
{
    // Scaled once per picture: smooth scaling on every paint would cost more than the row.
    auto it = _smallAvatars.constFind(picture.cacheKey());
    if (it != _smallAvatars.constEnd())
        return *it;
    // Emptied as a whole once it holds 257 pictures, which bounds the memory; later paints scale
    // again what they need.
    if (_smallAvatars.size() > 256)
        _smallAvatars.clear();
    const QPixmap small = picture.isNull()
                              ? QPixmap()
                              : picture.scaled(AVATAR_SIZE, AVATAR_SIZE, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    _smallAvatars.insert(picture.cacheKey(), small);
    return small;
}

// The text's place inside the row, the inverse of heightFor. With a header and a text height of 20
// the row is 58 high; from row top 0 the text starts at 32, and 57 - 6 - 32 + 1 gives back 20. The
// + 1 is there because QRect::bottom() is the last pixel inside.
QRect ChatMessageRenderer::textRect(const QRect& row) const
{
    const int top = row.top() + PADDING + (_showMessageHeader ? HEADER_HEIGHT : 0);
    return QRect(row.left() + 8 + TEXT_INDENT, top, std::max(1, row.width() - 16 - TEXT_INDENT),
                 std::max(0, row.bottom() - PADDING - top + 1));
}

// Needs a held message; heightFor and paint check for one first. The reference points into the
// cache, so it must not be kept past the next call, which may replace or evict the entry.
const ChatMessageRenderer::RowText& ChatMessageRenderer::rowText(int width) const
{
    const Message* key = _messageData.get();
    if (RowText* hit = _rowTexts.object(key)) {
        // The key is a bare address, which a new message can get once an old one is freed; the
        // weak pointer tells the two apart. A changed width, text or header also forces a new
        // layout.
        if (hit->width == width && !hit->message.expired() && hit->message.lock().get() == key
            && hit->text == _messageData->text() && hit->header == _showMessageHeader)
            return *hit;
    }
    auto* row = new RowText;
    row->message = _messageData;
    row->width = width;
    row->text = _messageData->text();
    row->header = _showMessageHeader;
    // Must stay the same formula as the width in textRect, or the text would wrap for one width
    // and be placed in another: a row of 300 gives 254 in both.
    const int textWidth = std::max(1, width - 16 - TEXT_INDENT);
    if (_messageData->isTextFlow()) {
        row->document = std::make_unique<QTextDocument>();
        prepare(*row->document, _textFlow, _textFont, textWidth);
        row->textHeight = int(std::ceil(row->document->size().height()));
    } else {
        row->layout = std::make_unique<QTextLayout>();
        // A plain row is at least one line of the font high.
        row->textHeight = std::max(layoutPlain(*row->layout, row->text, _textFont, textWidth),
                                   QFontMetrics(_textFont).height());
    }
    if (_showMessageHeader) {
        const QString time = timeText();
        row->timeWidth = QFontMetrics(_timeFont).horizontalAdvance(time) + 4;
        row->time.setText(time);
        row->time.prepare(QTransform(), _timeFont);
        // What the time leaves for the nickname: in a row of 300 with a timeWidth of 34 that is
        // 300 - 16 - 30 - 34 - 6 = 214, and a longer name ends in an ellipsis.
        const int nickWidth = std::max(1, width - 16 - TEXT_INDENT - row->timeWidth - 6);
        const QString name = _messageData->user() ? _messageData->user()->nickname() : QString();
        // Plain text keeps a nickname that contains tags from being read as markup.
        row->nickname.setTextFormat(Qt::PlainText);
        row->nickname.setText(QFontMetrics(_nicknameFont).elidedText(name, Qt::ElideRight, nickWidth));
        row->nickname.prepare(QTransform(), _nicknameFont);
    }
    row->time.setTextFormat(Qt::PlainText);
    // The cache takes ownership and deletes an earlier entry under the same key.
    _rowTexts.insert(key, row);
    return *row;
}

// With a text height of 17 a row is 29 high, or 55 with the header.
int ChatMessageRenderer::heightFor(int width) const
{
    if (!_messageData)
        return 0;
    return PADDING * 2 + (_showMessageHeader ? HEADER_HEIGHT : 0) + rowText(width).textHeight;
}

// Hovered and Down look like Normal; only Selected adds a fill. The fonts set here must be those
// rowText prepared the static texts with, or Qt lays them out again while drawing.
void ChatMessageRenderer::paint(QPainter& p, const QRect& row, State state) const
{
    if (!_messageData)
        return;
    const RowText& cached = rowText(row.width());
    p.save();
    p.setClipRect(row);
    if (state == State::Selected) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(SELECTED_FILL);
        p.drawRoundedRect(QRectF(row).adjusted(3, 1, -3, -1), 4, 4);
    }
    if (_showMessageHeader) {
        const QRect header(row.left() + 8, row.top() + PADDING, row.width() - 16, HEADER_HEIGHT);
        p.drawPixmap(QPoint(header.left(), header.top()), smallAvatar(getAvatar(_messageData->user().get())));
        p.setFont(_timeFont);
        p.setPen(TIME_COLOR);
        const QSizeF timeSize = cached.time.size();
        // The time ends at the right edge. Both texts are centred on the avatar's 22 px, not on
        // the header's 26, which leaves a gap above the message.
        p.drawStaticText(QPointF(header.right() - timeSize.width(), header.top() + (AVATAR_SIZE - timeSize.height()) / 2),
                         cached.time);
        p.setFont(_nicknameFont);
        p.setPen(NICK_COLOR);
        const QSizeF nickSize = cached.nickname.size();
        p.drawStaticText(QPointF(header.left() + TEXT_INDENT, header.top() + (AVATAR_SIZE - nickSize.height()) / 2),
                         cached.nickname);
    }
    const QRect text = textRect(row);
    if (cached.document) {
        // The document layout draws from the origin, so the painter is moved; restore undoes this
        // along with the clip.
        p.translate(text.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, SYSTEM_COLOR);
        cached.document->documentLayout()->draw(&p, context);
    } else if (cached.layout) {
        p.setPen(_isSystemMessage ? SYSTEM_COLOR : TEXT_COLOR);
        cached.layout->draw(&p, text.topLeft());
    }
    p.restore();
}

// --- ChatMessageDelegate

ChatMessageDelegate::ChatMessageDelegate(QObject* parent)
    : QAbstractItemDelegate(parent), _renderer(new ChatMessageRenderer(this))
{
}

// Null for a model of another type, which makes the row empty.
MessagePtr ChatMessageDelegate::messageAt(const QModelIndex& index)
{
    const auto* messages = dynamic_cast<const ChatMessagesModel*>(index.model());
    return messages ? messages->at(index.row()) : nullptr;
}

// Selected wins over pressed, and pressed over hovered, when several flags are set.
void ChatMessageDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    _renderer->setData(messageAt(index));
    ChatMessageRenderer::State state = ChatMessageRenderer::State::Normal;
    if (option.state & QStyle::State_Selected)
        state = ChatMessageRenderer::State::Selected;
    else if (option.state & QStyle::State_Sunken)
        state = ChatMessageRenderer::State::Down;
    else if (option.state & QStyle::State_MouseOver)
        state = ChatMessageRenderer::State::Hovered;
    _renderer->paint(*painter, option.rect, state);
    // Clearing the cell lets go of the message and makes the next setData derive the header again,
    // even for the same message.
    _renderer->setData(nullptr);
}

// Lays the row out at the width of option.rect; a paint at that width then finds the layout in the
// cache.
QSize ChatMessageDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    _renderer->setData(messageAt(index));
    const int h = _renderer->heightFor(option.rect.width());
    _renderer->setData(nullptr);
    return QSize(option.rect.width(), h);
}
