#pragma once

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QPersistentModelIndex>
#include <QPointer>
#include <deque>

// The message list of a chat room: an item view over a model whose delegate measures and paints
// each row, newest at the bottom. Row heights are measured once per row (again only when the
// width changes), so appending to a long room, and dropping its oldest row, costs the same as
// in a short one. It follows the newest message while the reader is at the bottom, stops
// following once the reader scrolls up, follows again back at the bottom, and jumps to the
// bottom when the scroll bar first appears.
class ChatMessagesList : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ChatMessagesList(QWidget* parent = nullptr);
    ~ChatMessagesList() override;

    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const { return _model; }
    void setItemDelegate(QAbstractItemDelegate* delegate);
    QAbstractItemDelegate* itemDelegate() const { return _delegate; }

    bool stickToBottom() const { return _stickToBottom; }
    // Sets the vertical scroll bar to its maximum when the list has one.
    void scrolToBottom();

    int rowCount() const { return int(_tops.size()); }
    // The row's rectangle in the viewport (scrolled), or an empty one.
    QRect visualRect(int row) const;
    // The row at a point of the viewport, or -1.
    int rowAt(const QPoint& point) const;
    int contentHeight() const;
    const QPersistentModelIndex& selectedIndex() const { return _selected; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);
    void onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void rebuild();
    void refreshFirstRow();
    int measure(int row) const;
    int measureWidth() const;
    int heightOf(int row) const;
    // After every change of the rows or of the size: the stick rule, then the scroll range.
    void layoutPass();
    void onScrollerUpdateComplete();

    QPointer<QAbstractItemModel> _model;
    QPointer<QAbstractItemDelegate> _delegate;
    // Row tops in a coordinate that only grows: a row's y is _tops[row] - _origin.
    std::deque<qint64> _tops;
    std::deque<int> _heights;
    qint64 _origin = 0;
    int _measuredWidth = -1;
    bool _stickToBottom = true;
    bool _vScrollPrevVisibility = false;
    bool _firstRowPending = false;
    int _hovered = -1;
    int _pressed = -1;
    QPersistentModelIndex _selected;
};
