/*
 * Paints the preloading display and repaints it as its state changes. The setters store a value
 * and call update(), and paintEvent() builds the whole picture from the stored fields. playLoop()
 * hooks into the shared frame clock, whose ticks advance _loopFrame until stopLoop() unhooks it.
 */
#include "preloaders/PreloaderView.h"

#include "game/FrameTicker.h"

#include <QPainter>

PreloaderView::PreloaderView(std::shared_ptr<FrameTicker> frameClock, QWidget* parent)
    : QWidget(parent), _frameClock(std::move(frameClock))
{
    setObjectName(QStringLiteral("preloaderView"));
    if (parent) {
        setGeometry(parent->rect());
        _centre = rect().center();
    }
    raise();
}

PreloaderView::~PreloaderView()
{
    // The frame listener captures this, so it must be unhooked before the object goes.
    stopLoop();
}

void PreloaderView::gotoAndStop(int frame)
{
    // Frames count from 1: 0 becomes 1 and 75 becomes 60. A running waiting loop goes on.
    _frame = std::clamp(frame, 1, FRAMES);
    update();
}

void PreloaderView::playLoop()
{
    // A listener id of 0 means no loop, so a call while one runs registers nothing more.
    if (_loopListener || !_frameClock)
        return;
    _loopFrame = 0;
    _loopListener = _frameClock->addFrameListener([this] {
        ++_loopFrame;
        update();
    });
}

void PreloaderView::stopLoop()
{
    if (_loopListener && _frameClock)
        _frameClock->removeFrameListener(_loopListener);
    _loopListener = 0;
}

void PreloaderView::setText(const QString& text)
{
    _text = text;
    update();
}

void PreloaderView::setOpacity(double value)
{
    _opacity = std::clamp(value, 0.0, 1.0);
    update();
}

void PreloaderView::layout(int x, int y, int width, int height)
{
    setGeometry(0, 0, width, height);
    // x and y are the point the picture is centred on, not the widget's corner.
    _centre = QPoint(x, y);
    raise();
    update();
}

void PreloaderView::remove()
{
    // deleteLater() acts only back in the event loop, so the ticks are stopped and the widget
    // hidden first.
    stopLoop();
    hide();
    deleteLater();
}

void PreloaderView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setOpacity(_opacity);
    p.fillRect(rect(), QColor(0x34, 0x34, 0x34));
    p.setRenderHint(QPainter::Antialiasing);
    const int radius = 36;
    // The ring sits 20 pixels above the centre: for a centre at y 300 it spans 244 to 316 and the
    // text starts at 334.
    const QRectF ring(_centre.x() - radius, _centre.y() - radius - 20, radius * 2, radius * 2);
    p.setPen(QPen(QColor(0x4C, 0x4C, 0x4C), 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    p.setPen(QPen(QColor(0xCF, 0xD5, 0x30), 6, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arcs in sixteenths of a degree, anticlockwise. Frame 30 gives 2880, half a ring;
    // the minus sign runs it clockwise from the top.
    const int span = int(360.0 * 16 * _frame / FRAMES);
    p.drawArc(ring, 90 * 16, -span);
    if (_loopListener || _frame == FRAMES) {
        // The waiting loop: a light arc turning round the full ring.
        p.setPen(QPen(QColor(0xEC, 0xEC, 0xEC), 6, Qt::SolidLine, Qt::RoundCap));
        // Each tick turns the arc by 12 degrees, so 30 ticks make one round.
        p.drawArc(ring, (90 - (_loopFrame * 12) % 360) * 16, -60 * 16);
    }
    if (!_text.isEmpty()) {
        QFont f = font();
        f.setPixelSize(16);
        p.setFont(f);
        p.setPen(QColor(0xEC, 0xEC, 0xEC));
        p.drawText(QRect(0, int(ring.bottom()) + 18, width(), 24), Qt::AlignHCenter | Qt::AlignTop, _text);
    }
}
