#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

// The welcome picture, drawn so that it always covers the element: it keeps its proportions,
// is centred, and what overflows on two opposite sides is cut off equally. No screen places it
// today.
class LandingScreen : public QWidget
{
    Q_OBJECT
public:
    // Where the picture goes in a box: its scale (the same in both directions), its top-left
    // corner and the clipping rectangle.
    struct Fit
    {
        double scale = 0;
        QPointF position;
        QRectF clip;
    };
    // Nothing to draw (scale 0) for a picture or a box without area.
    static Fit coverFit(const QSizeF& picture, const QSizeF& box);

    // picture: the embedded welcome picture unless a test gives another.
    explicit LandingScreen(QWidget* parent = nullptr, QImage picture = QImage());

    const QImage& picture() const { return _picture; }
    const Fit& fit() const { return _fit; }

    static QImage welcomePicture();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage _picture;
    QSizeF _pictureSize; // taken once, at creation
    Fit _fit;
};
