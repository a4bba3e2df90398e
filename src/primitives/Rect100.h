#pragma once

#include <QBrush>
#include <QPen>
#include <QWidget>
#include <optional>

// A rectangle that fills its parent: the background of most skins and cells. It takes no
// pointer input, so clicks reach what lies under it.
class Rect100 : public QWidget
{
    Q_OBJECT
public:
    explicit Rect100(QWidget* parent);

    const QBrush& fill() const { return _fill; }
    void setFill(const QBrush& fill);
    void setStroke(std::optional<QPen> stroke);
    void setRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBrush _fill;
    std::optional<QPen> _stroke;
    qreal _radius = 0;
};
