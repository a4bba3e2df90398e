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
    return int(std::ceil(y));
}
} // namespace

ChatMessageRenderer::ChatMessageRenderer(QObject* parent) : QObject(parent)
{
    const auto formatters = Formatters::instance();
    _clockFormatter.setFormatString(formatters ? formatters->clockFormatter.formatString() : Formatters::DEFAULT_CLOCK_FORMAT);
    _textFont.setPixelSize(14);
    _nicknameFont.setPixelSize(13);
    _nicknameFont.setBold(true);
    _timeFont.setPixelSize(11);
}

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

QRect ChatMessageRenderer::textRect(const QRect& row) const
{
    const int top = row.top() + PADDING + (_showMessageHeader ? HEADER_HEIGHT : 0);
    return QRect(row.left() + 8 + TEXT_INDENT, top, std::max(1, row.width() - 16 - TEXT_INDENT), std::max(0, row.bottom() - PADDING - top + 1));
}

int ChatMessageRenderer::heightFor(int width) const
{
    if (!_messageData)
        return 0;
    const int textWidth = std::max(1, width - 16 - TEXT_INDENT);
    int textHeight = 0;
    if (_messageData->isTextFlow()) {
        QTextDocument doc;
        prepare(doc, _textFlow, _textFont, textWidth);
        textHeight = int(std::ceil(doc.size().height()));
    } else {
        QTextLayout layout;
        textHeight = std::max(layoutPlain(layout, _messageData->text(), _textFont, textWidth), QFontMetrics(_textFont).height());
    }
    return PADDING * 2 + (_showMessageHeader ? HEADER_HEIGHT : 0) + textHeight;
}

void ChatMessageRenderer::paint(QPainter& p, const QRect& row, State state) const
{
    if (!_messageData)
        return;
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
        const QPixmap avatar = getAvatar(_messageData->user().get());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRect(header.left(), header.top(), AVATAR_SIZE, AVATAR_SIZE), avatar);
        const QString time = timeText();
        p.setFont(_timeFont);
        const int timeWidth = QFontMetrics(_timeFont).horizontalAdvance(time) + 4;
        p.setPen(TIME_COLOR);
        p.drawText(QRect(header.right() - timeWidth, header.top(), timeWidth, AVATAR_SIZE), Qt::AlignRight | Qt::AlignVCenter, time);
        p.setFont(_nicknameFont);
        p.setPen(NICK_COLOR);
        const QRect nick(header.left() + TEXT_INDENT, header.top(), header.width() - TEXT_INDENT - timeWidth - 6, AVATAR_SIZE);
        const QString name = _messageData->user() ? _messageData->user()->nickname() : QString();
        p.drawText(nick, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(_nicknameFont).elidedText(name, Qt::ElideRight, nick.width()));
    }
    const QRect text = textRect(row);
    if (_messageData->isTextFlow()) {
        QTextDocument doc;
        prepare(doc, _textFlow, _textFont, text.width());
        p.translate(text.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, SYSTEM_COLOR);
        doc.documentLayout()->draw(&p, context);
    } else {
        QTextLayout layout;
        layoutPlain(layout, _messageData->text(), _textFont, text.width());
        p.setPen(_isSystemMessage ? SYSTEM_COLOR : TEXT_COLOR);
        layout.draw(&p, text.topLeft());
    }
    p.restore();
}

// --- ChatMessageDelegate

ChatMessageDelegate::ChatMessageDelegate(QObject* parent) : QAbstractItemDelegate(parent), _renderer(new ChatMessageRenderer(this)) {}

MessagePtr ChatMessageDelegate::messageAt(const QModelIndex& index)
{
    const auto* messages = dynamic_cast<const ChatMessagesModel*>(index.model());
    return messages ? messages->at(index.row()) : nullptr;
}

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
    _renderer->setData(nullptr);
}

QSize ChatMessageDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    _renderer->setData(messageAt(index));
    const int h = _renderer->heightFor(option.rect.width());
    _renderer->setData(nullptr);
    return QSize(option.rect.width(), h);
}
