#pragma once

#include "data/Game.h"

#include <QHeaderView>
#include <QPixmap>
#include <QStyledItemDelegate>

// The cells of the custom games grid. The grid hands each cell the row's game every time it
// paints it (cells are reused for every row); a cell clips its content to its bounds and cuts a
// long text at its edge. Only "selected" changes a cell's look (a highlight filling the cell);
// hovering and pressing look like "normal". The colour icon cells have no states at all.
class GridCellRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static const QColor& highlightFill();
    static const QColor& separatorColour();

    explicit GridCellRenderer(bool hasStates = true, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    virtual void paintContent(QPainter& painter, const QRect& rect, const Game* game, const QModelIndex& index) const = 0;
    static void paintText(QPainter& painter, const QRect& rect, const QString& text, bool bold = false);

private:
    bool _hasStates;
};

class GridTextRenderer : public GridCellRenderer
{
    Q_OBJECT
public:
    explicit GridTextRenderer(QString field = QStringLiteral("name"), QObject* parent = nullptr)
        : GridCellRenderer(true, parent), _field(std::move(field))
    {
    }
    // The record's value of the field; previous without a record.
    static QString textFor(const Game* game, const QString& field, const QString& previous = QString());

protected:
    void paintContent(QPainter& painter, const QRect& rect, const Game* game, const QModelIndex& index) const override;

private:
    QString _field;
};

class GridGameTypeRenderer : public GridCellRenderer
{
    Q_OBJECT
public:
    using GridCellRenderer::GridCellRenderer;
    static QString textFor(const Game* game);

protected:
    void paintContent(QPainter& painter, const QRect& rect, const Game* game, const QModelIndex& index) const override;
};

class GridTimeRenderer : public GridCellRenderer
{
    Q_OBJECT
public:
    using GridCellRenderer::GridCellRenderer;
    static QString textFor(const Game* game);

protected:
    void paintContent(QPainter& painter, const QRect& rect, const Game* game, const QModelIndex& index) const override;
};

class GridRatingsRenderer : public GridCellRenderer
{
    Q_OBJECT
public:
    using GridCellRenderer::GridCellRenderer;
    // "Everyone" for equal bounds, else "min - max"; previous without a game.
    static QString textFor(const Game* game, const QString& previous);

protected:
    void paintContent(QPainter& painter, const QRect& rect, const Game* game, const QModelIndex& index) const override;
};

class GridLockRenderer : public GridCellRenderer
{
    Q_OBJECT
public:
    using GridCellRenderer::GridCellRenderer;
    static const QPixmap& lockPicture();
    // Whether the cell shows the lock: the game asks for a password.
    static bool showsLock(const Game* game);

protected:
    void paintContent(QPainter& painter, const QRect& rect, const Game* game, const QModelIndex& index) const override;
};

// One seat of the row's game: the player's picture, name and rating; hasData when seated.
class GridPlayerRenderer : public GridCellRenderer
{
    Q_OBJECT
public:
    explicit GridPlayerRenderer(int seat, QObject* parent = nullptr) : GridCellRenderer(true, parent), _seat(seat) {}
    int seat() const { return _seat; }
    static bool hasData(const Game* game, int seat) { return game && game->getPlayer(seat); }

protected:
    void paintContent(QPainter& painter, const QRect& rect, const Game* game, const QModelIndex& index) const override;

private:
    int _seat;
};

class GridWhitePlayerRenderer : public GridPlayerRenderer
{
    Q_OBJECT
public:
    explicit GridWhitePlayerRenderer(QObject* parent = nullptr) : GridPlayerRenderer(0, parent) {}
};
class GridBlackPlayerRenderer : public GridPlayerRenderer
{
    Q_OBJECT
public:
    explicit GridBlackPlayerRenderer(QObject* parent = nullptr) : GridPlayerRenderer(1, parent) {}
};
class GridGreenPlayerRenderer : public GridPlayerRenderer
{
    Q_OBJECT
public:
    explicit GridGreenPlayerRenderer(QObject* parent = nullptr) : GridPlayerRenderer(2, parent) {}
};

// The colour of a seat column: a king of that colour, with no states. Drawn as the header of
// the seat column.
struct GridColourRenderer
{
    static void paint(QPainter& painter, const QRect& rect, int seat);
};
struct GridWhiteRenderer : GridColourRenderer
{};
struct GridBlackRenderer : GridColourRenderer
{};
struct GridGreenRenderer : GridColourRenderer
{};

// The header row: a picture behind it, the column titles (GridHeaderTextRenderer) over the text
// columns, the seat colours over the seat columns.
class GridHeaderTextRenderer : public QHeaderView
{
    Q_OBJECT
public:
    explicit GridHeaderTextRenderer(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;
};
