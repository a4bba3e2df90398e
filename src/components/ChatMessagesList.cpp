/*
 * Lays out, scrolls and paints rows of differing height from cached measurements. _tops and
 * _heights run in step with the model's rows: rebuild() fills them afresh, while an append or a
 * removal from the front edits just the ends. These changes finish in layoutPass(), which decides
 * whether to follow the bottom, sets the scroll range and asks for a repaint. Stored tops are
 * absolute, and _origin, the first row's top, is subtracted to get a place in the content, so
 * dropping rows at the front rewrites none of the others.
 */
#include "components/ChatMessagesList.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

ChatMessagesList::ChatMessagesList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("messagesList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
}

ChatMessagesList::~ChatMessagesList() = default;

void ChatMessagesList::setModel(QAbstractItemModel* model)
{
    if (_model == model)
        return;
    // Without this, signals from the former model would go on editing the row lists. Neither model
    // nor delegate is owned here: the QPointers just turn null when one is destroyed.
    if (_model)
        _model->disconnect(this);
    _model = model;
    if (_model) {
        connect(_model, &QAbstractItemModel::rowsInserted, this, &ChatMessagesList::onRowsInserted);
        connect(_model, &QAbstractItemModel::rowsRemoved, this, &ChatMessagesList::onRowsRemoved);
        connect(_model, &QAbstractItemModel::dataChanged, this, &ChatMessagesList::onDataChanged);
        connect(_model, &QAbstractItemModel::modelReset, this, &ChatMessagesList::rebuild);
        connect(_model, &QAbstractItemModel::layoutChanged, this, &ChatMessagesList::rebuild);
        connect(_model, &QAbstractItemModel::rowsMoved, this, &ChatMessagesList::rebuild);
    }
    rebuild();
}

void ChatMessagesList::setItemDelegate(QAbstractItemDelegate* delegate)
{
    if (_delegate)
        _delegate->disconnect(this);
    _delegate = delegate;
    if (_delegate)
        connect(_delegate, &QAbstractItemDelegate::sizeHintChanged, this, [this] { rebuild(); });
    rebuild();
}

int ChatMessagesList::measureWidth() const
{
    // Measured as if the scroll bar were shown, so its coming and going changes no height.
    const QScrollBar* bar = verticalScrollBar();
    // With a 15 pixel bar, a 300 pixel viewport without the bar measures 285, and the 285 left
    // when the bar shows measures 285 too.
    const int barWidth = bar->isVisible() ? 0 : bar->sizeHint().width();
    return std::max(1, viewport()->width() - barWidth);
}

int ChatMessagesList::measure(int row) const
{
    if (!_model || !_delegate)
        return 0;
    QStyleOptionViewItem option;
    option.initFrom(viewport());
    option.rect = QRect(0, 0, _measuredWidth, 0);
    // A negative hint is clamped to 0 so the tops never run backwards, which the binary search in
    // rowAt() needs.
    return std::max(0, _delegate->sizeHint(option, _model->index(row, 0)).height());
}

int ChatMessagesList::heightOf(int row) const
{
    return _heights[std::size_t(row)];
}

int ChatMessagesList::contentHeight() const
{
    if (_tops.empty())
        return 0;
    // With heights 20, 30 and 40 the tops are 0, 20 and 50 and the content is 90 high. With the
    // first row gone, _origin is 20 and the result is 50 - 20 + 40 = 70.
    return int(_tops.back() - _origin + _heights.back());
}

void ChatMessagesList::rebuild()
{
    _tops.clear();
    _heights.clear();
    _origin = 0;
    _hovered = _pressed = -1;
    _measuredWidth = measureWidth();
    const int n = _model ? _model->rowCount() : 0;
    qint64 y = 0;
    for (int row = 0; row < n; ++row) {
        const int h = measure(row);
        _tops.push_back(y);
        _heights.push_back(h);
        y += h;
    }
    layoutPass();
}

void ChatMessagesList::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    // The model already holds the new rows while rowCount() still counts the old ones, so the two
    // are equal just for an append.
    if (first != rowCount()) { // only appends are cheap; anything else is measured anew
        rebuild();
        return;
    }
    qint64 y = _tops.empty() ? _origin : _tops.back() + _heights.back();
    for (int row = first; row <= last; ++row) {
        const int h = measure(row);
        _tops.push_back(y);
        _heights.push_back(h);
        y += h;
    }
    _hovered = _pressed = -1;
    layoutPass();
}

void ChatMessagesList::onRowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    if (first != 0 || last >= rowCount()) {
        rebuild();
        return;
    }
    // The top of the first surviving row less the front top is the height that goes; with no
    // survivor, the end of the last row stands in.
    const int removed = last - first + 1;
    const qint64 removedHeight = (removed < rowCount() ? _tops[std::size_t(removed)] : _tops.back() + _heights.back())
                                 - _tops.front();
    _tops.erase(_tops.begin(), _tops.begin() + removed);
    _heights.erase(_heights.begin(), _heights.begin() + removed);
    _origin = _tops.empty() ? 0 : _tops.front();
    // The new first row lost the row before it, so its look (its header) may change; the row
    // that went may still be alive while its removal is announced, so it is measured afterwards.
    if (!_tops.empty() && !_firstRowPending) {
        _firstRowPending = true;
        QMetaObject::invokeMethod(this, &ChatMessagesList::refreshFirstRow, Qt::QueuedConnection);
    }
    _hovered = _pressed = -1;
    // A reader who scrolled up keeps looking at the same rows.
    if (!_stickToBottom) {
        QScrollBar* bar = verticalScrollBar();
        const QSignalBlocker quiet(bar);
        bar->setValue(int(std::max<qint64>(0, bar->value() - removedHeight)));
    }
    layoutPass();
}

void ChatMessagesList::refreshFirstRow()
{
    _firstRowPending = false;
    if (_tops.empty())
        return;
    const int d = measure(0) - _heights.front();
    if (d == 0)
        return;
    // If the first row grows from 40 to 52, its top and _origin both move up by 12. The other tops
    // stay as stored yet lie 12 lower in the content, so one entry is edited instead of the whole
    // list.
    _heights.front() += d;
    _tops.front() -= d;
    _origin -= d;
    // Every row below moved by d: a reader who scrolled up keeps looking at the same rows.
    if (!_stickToBottom && verticalScrollBar()->value() > 0) {
        QScrollBar* bar = verticalScrollBar();
        const QSignalBlocker quiet(bar);
        // The range is set first, or setValue() would clamp the shifted value to the old maximum.
        bar->setRange(0, std::max(0, contentHeight() - viewport()->height()));
        bar->setValue(bar->value() + d);
    }
    layoutPass();
}

void ChatMessagesList::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    Q_UNUSED(topLeft)
    Q_UNUSED(bottomRight)
    rebuild();
}

void ChatMessagesList::layoutPass()
{
    QScrollBar* bar = verticalScrollBar();
    const bool wasVisible = _vScrollPrevVisibility;
    // The reader's place before the rows changed decides whether the list follows.
    if (wasVisible)
        _stickToBottom = bar->value() >= bar->maximum();
    const int page = viewport()->height();
    bar->setPageStep(std::max(1, page));
    {
        const QSignalBlocker quiet(bar);
        bar->setRange(0, std::max(0, contentHeight() - page));
    }
    const bool visible = bar->maximum() > 0;
    if (visible && !wasVisible)
        _stickToBottom = true;
    _vScrollPrevVisibility = visible;
    onScrollerUpdateComplete();
}

void ChatMessagesList::onScrollerUpdateComplete()
{
    if (_stickToBottom)
        scrolToBottom();
    viewport()->update();
}

void ChatMessagesList::scrolToBottom()
{
    QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() > 0)
        bar->setValue(bar->maximum());
}

QRect ChatMessagesList::visualRect(int row) const
{
    if (row < 0 || row >= rowCount())
        return QRect();
    const int y = int(_tops[std::size_t(row)] - _origin) - verticalScrollBar()->value();
    return QRect(0, y, viewport()->width(), heightOf(row));
}

int ChatMessagesList::rowAt(const QPoint& point) const
{
    if (_tops.empty() || point.y() < 0)
        return -1;
    const qint64 y = qint64(point.y()) + verticalScrollBar()->value() + _origin;
    // The search finds the first top beyond y, so the row before it is the one that may hold y.
    // With tops 20 and 50, heights 30 and 40, _origin 20 and scroll value 10, a point at 25 gives
    // y = 55 and row 1; from y = 90 on the answer is -1.
    auto it = std::upper_bound(_tops.begin(), _tops.end(), y);
    if (it == _tops.begin())
        return -1;
    const int row = int(it - _tops.begin()) - 1;
    return y < _tops[std::size_t(row)] + _heights[std::size_t(row)] ? row : -1;
}

void ChatMessagesList::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0x34, 0x34, 0x34));
    // A destroyed model leaves its rows in _tops, so the pointers are tested as well.
    if (!_model || !_delegate || _tops.empty())
        return;
    const int first = std::max(0, rowAt(QPoint(0, 0)));
    QStyleOptionViewItem option;
    option.initFrom(viewport());
    for (int row = first; row < rowCount(); ++row) {
        const QRect r = visualRect(row);
        if (r.top() >= viewport()->height())
            break;
        const QModelIndex index = _model->index(row, 0);
        option.rect = r;
        option.state = QStyle::State_Enabled;
        if (row == _hovered)
            option.state |= QStyle::State_MouseOver;
        if (row == _pressed)
            option.state |= QStyle::State_Sunken;
        if (_selected.isValid() && _selected.row() == row)
            option.state |= QStyle::State_Selected;
        _delegate->paint(&p, option, index);
    }
}

void ChatMessagesList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new height alone changes no measurement, so the cached rows are kept and just the page and
    // range are set again.
    if (measureWidth() != _measuredWidth)
        rebuild();
    else
        layoutPass();
}

void ChatMessagesList::scrollContentsBy(int, int)
{
    viewport()->update();
}

void ChatMessagesList::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    if (row != _hovered) {
        _hovered = row;
        viewport()->update();
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void ChatMessagesList::mousePressEvent(QMouseEvent* event)
{
    _pressed = rowAt(event->position().toPoint());
    viewport()->update();
    QAbstractScrollArea::mousePressEvent(event);
}

void ChatMessagesList::mouseReleaseEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    // A click counts when press and release fall on the same row. Rows that come or go in between
    // set _pressed to -1, which drops the click, and the row >= 0 test keeps -1 from matching -1.
    if (row >= 0 && row == _pressed && _model)
        _selected = QPersistentModelIndex(_model->index(row, 0));
    _pressed = -1;
    viewport()->update();
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void ChatMessagesList::leaveEvent(QEvent* event)
{
    _hovered = -1;
    viewport()->update();
    QAbstractScrollArea::leaveEvent(event);
}
