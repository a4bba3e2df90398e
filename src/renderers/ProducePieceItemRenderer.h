#pragma once

#include <QStyledItemDelegate>

// The card of one choice in the promotion dialog: the piece of the card's letter drawn in the
// list's seat colour (a Queen for a letter without a piece), and its long name.
class ProducePieceItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int CARD_WIDTH = 92;
    static constexpr int CARD_HEIGHT = 112;

    explicit ProducePieceItemRenderer(QObject* parent = nullptr);

    int pieceColor() const { return _pieceColor; }
    void setPieceColor(int value);

    // The long type name of a letter ("Queen" for "Q"); "" for a letter without one.
    static QString getLabel(const QString& code);
    // The long type name of the piece drawn for a letter: its own, else "Queen".
    static std::string pieceTypeOf(const QString& code);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

Q_SIGNALS:
    void pieceColorChanged();

private:
    int _pieceColor = 0;
};
