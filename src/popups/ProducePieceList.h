#pragma once

#include <QListView>
#include <QStringList>

class ProducePieceItemRenderer;
class QStringListModel;

// The choices of the promotion dialog: one card per piece letter, side by side, drawn in the
// seat colour of the player who promotes.
class ProducePieceList : public QListView
{
    Q_OBJECT
public:
    // What a pawn may become, in the order offered.
    static const QStringList& codes();

    explicit ProducePieceList(QWidget* parent = nullptr);

    int piecesColor() const { return _piecesColor; }
    void setPiecesColor(int value);
    ProducePieceItemRenderer* renderer() const { return _renderer; }
    // The card of a letter (for clicks in tests); invalid for a letter not offered.
    QModelIndex indexOfCode(const QString& code) const;

    QSize sizeHint() const override;

private:
    void updatePiecesColor();

    QStringListModel* _model;
    ProducePieceItemRenderer* _renderer;
    int _piecesColor = 0;
};
