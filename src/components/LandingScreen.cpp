/*
 * Scales one picture so that it fills the widget at any size. coverFit() does the arithmetic,
 * resizeEvent() stores its result in _fit, and paintEvent() only draws from that stored result. A
 * scale of 0 means there is nothing to draw.
 */
#include "components/LandingScreen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

LandingScreen::Fit LandingScreen::coverFit(const QSizeF& picture, const QSizeF& box)
{
    Fit fit;
    fit.clip = QRectF(0, 0, box.width(), box.height());
    const double w0 = picture.width(), h0 = picture.height(), W = box.width(), H = box.height();
    // The negated comparisons also catch NaN, which a plain test for <= 0 would let through to the
    // divisions below.
    if (!(w0 > 0) || !(h0 > 0) || !(W > 0) || !(H > 0))
        return fit;
    // The picture is narrower in shape than the box, so the width decides. 1200 x 900 in 1600 x
    // 900 gives scale 1.333 and height 1200, so y is -150.
    if (w0 / h0 < W / H) {
        fit.scale = W / w0;
        fit.position = QPointF(0, (H - h0 * fit.scale) / 2);
    } else {
        fit.scale = H / h0;
        // In a 900 x 900 box the same picture keeps scale 1 and starts at x = -150.
        fit.position = QPointF((W - w0 * fit.scale) / 2, 0);
    }
    return fit;
}

LandingScreen::LandingScreen(QWidget* parent, QImage picture)
    : QWidget(parent), _picture(picture.isNull() ? welcomePicture() : std::move(picture)), _pictureSize(_picture.size())
{
    setObjectName(QStringLiteral("landingScreen"));
    _fit.clip = QRectF(QPointF(0, 0), _pictureSize);
    _fit.scale = _pictureSize.isEmpty() ? 0 : 1;
}

QImage LandingScreen::welcomePicture()
{
    // 4 : 3, drawn in code: a dark board-like field of three colours under the title.
    QImage image(1200, 900, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 900);
    sky.setColorAt(0, QColor(0x2A, 0x2A, 0x2A));
    sky.setColorAt(1, QColor(0x44, 0x44, 0x44));
    p.fillRect(image.rect(), sky);
    const QColor seats[3] = {QColor(0xD3, 0xD3, 0xD3), QColor(0x89, 0x89, 0x89), QColor(0xCF, 0xD5, 0x30)};
    const QPointF centre(600, 520);
    for (int s = 0; s < 6; ++s) {
        QPainterPath wedge;
        wedge.moveTo(centre);
        wedge.arcTo(QRectF(centre.x() - 300, centre.y() - 300, 600, 600), s * 60.0, 60.0);
        wedge.closeSubpath();
        // Wedges three apart share a colour but not a shade: wedge 0 is darkened by 120, wedge 3
        // by 160.
        p.fillPath(wedge, seats[s % 3].darker(s % 2 ? 160 : 120));
    }
    QFont f = p.font();
    f.setPixelSize(72);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xEC, 0xEC, 0xEC));
    p.drawText(QRect(0, 40, 1200, 120), Qt::AlignCenter, QStringLiteral("THREE PLAYER CHESS"));
    return image;
}

void LandingScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _fit = coverFit(_pictureSize, QSizeF(event->size()));
}

void LandingScreen::paintEvent(QPaintEvent*)
{
    if (_fit.scale <= 0 || _picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(_fit.clip);
    p.drawImage(QRectF(_fit.position, _pictureSize * _fit.scale), _picture);
}
