/*
 * Draws one-thumb and two-thumb sliders from child widgets: a track, an accent-coloured fill and
 * thumbs, while the host control keeps the value. VolumeSliderSkin builds its own track and thumb
 * and places them from the QSlider's range and position. HSliderDoubleSkin instead adopts children
 * that the host made, finds them by object name and watches them through an event filter, so that
 * the fill follows them. In both, painting the host places the moving pieces again.
 */
#include "skins/SliderSkins.h"

#include <QEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>

namespace {
const QColor ACCENT(0xCF, 0xD5, 0x30);
const QColor ACCENT_DARK(0x8D, 0x97, 0x06);

// The chosen range: an accent bar with a darker edge.
class RangeFill : public QWidget
{
public:
    explicit RangeFill(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("fill"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ACCENT_DARK, 1));
        p.setBrush(ACCENT);
        // The half-pixel inset centres the 1-pixel pen on whole pixels, so the edge stays sharp
        // and inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    }
};
} // namespace

SkinPartButton::SkinPartButton(QWidget* parent, const QString& name) : QAbstractButton(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

SliderTrackSkin::SliderTrackSkin() : ControlSkin(SkinStates::BUTTON) {}

void SliderTrackSkin::createParts()
{
    host()->setMinimumSize(host()->minimumSize().expandedTo(minimumSize()));
}

void SliderTrackSkin::paint(QPainter& p, const QRect& rect)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = std::min<qreal>(rect.height(), 8);
    // For a 100 x 10 rectangle h is 8 and the groove runs from y 1 to 8; the shadow, one lower,
    // ends at 9 and still fits.
    const QRectF groove(rect.left() + 0.5, rect.center().y() - h / 2 + 1, rect.width() - 1, h - 1);
    // The drop shadow, then the outer and the inner rectangle.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(groove.translated(0, 1), h / 2, h / 2);
    p.setBrush(QColor(0x24, 0x24, 0x24));
    p.drawRoundedRect(groove, h / 2, h / 2);
    p.setBrush(QColor(0x5A, 0x5A, 0x5A));
    p.drawRoundedRect(groove.adjusted(1, 1, -1, -1), h / 2 - 1, h / 2 - 1);
}

SliderThumbSkin::SliderThumbSkin() : ControlSkin(SkinStates::BUTTON) {}

void SliderThumbSkin::createParts()
{
    host()->setMinimumSize(host()->minimumSize().expandedTo(minimumSize()));
}

void SliderThumbSkin::paint(QPainter& p, const QRect& rect)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The larger bottom inset leaves room for the shadow: at 14 x 20 the face spans y 0.5 to 18.5
    // and the shadow ends at 19.5.
    const QRectF r = QRectF(rect).adjusted(1.5, 0.5, -1.5, -1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(r.translated(0, 1), 3, 3);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    face.setColorAt(1, QColor(0xD3, 0xD3, 0xD3));
    p.setPen(QPen(QColor(0x4C, 0x4C, 0x4C), 1));
    p.setBrush(face);
    p.drawRoundedRect(r, 3, 3);
    // Three grip lines.
    p.setPen(QPen(QColor(0x89, 0x89, 0x89), 1));
    for (int i = -1; i <= 1; ++i) {
        const qreal x = r.center().x() + i * 3;
        p.drawLine(QPointF(x, r.top() + r.height() * 0.3), QPointF(x, r.bottom() - r.height() * 0.3));
    }
}

VolumeSliderSkin::VolumeSliderSkin() : ControlSkin(SkinStates::NORMAL_DISABLED) {}

void VolumeSliderSkin::createParts()
{
    auto* track = new SkinPartButton(host(), QStringLiteral("track"));
    SkinBinding::bind(track, QStringLiteral("SliderTrack"));
    addPart(QStringLiteral("track"), track);
    // Made between track and thumb so that it stacks between them. It is not added as a part, so
    // the SkinHost is not told of it.
    _fill = new RangeFill(host());
    auto* thumb = new SkinPartButton(host(), QStringLiteral("thumb"));
    SkinBinding::bind(thumb, QStringLiteral("SliderThumb"));
    thumb->resize(THUMB_WIDTH, THUMB_HEIGHT);
    addPart(QStringLiteral("thumb"), thumb);
    host()->setMinimumHeight(std::max(host()->minimumHeight(), THUMB_HEIGHT + 2));
    hostChanged();
}

void VolumeSliderSkin::hostChanged()
{
    auto* slider = qobject_cast<QSlider*>(host());
    QWidget* track = part(QStringLiteral("track"));
    QWidget* thumb = part(QStringLiteral("thumb"));
    if (!slider || !track || !thumb)
        return;
    const QRect r = slider->rect();
    track->setGeometry(0, r.center().y() - 5, r.width(), 10);
    // The thumb's left edge travels over the width less the thumb: a slider 200 wide has span 186,
    // so 50 of 0..100 gives x 93. A slider narrower than the thumb gets span 0.
    const int span = std::max(0, r.width() - THUMB_WIDTH);
    const int x = QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), slider->sliderPosition(), span,
                                                  slider->invertedAppearance());
    thumb->setGeometry(x, r.center().y() - THUMB_HEIGHT / 2, THUMB_WIDTH, THUMB_HEIGHT);
    if (_fill) {
        // The group between the buttons: the stretch from the track's start to the thumb.
        const int to = thumb->geometry().center().x();
        // With the thumb at 93 its centre is 99, so the fill covers x 1 to 98 and its end hides
        // under the thumb.
        _fill->setGeometry(1, r.center().y() - 2, std::max(0, to - 1), 6);
        _fill->setVisible(to > 2);
    }
    // A child made after its parent became visible stays hidden until it is shown.
    track->show();
    thumb->show();
    thumb->raise();
}

void VolumeSliderSkin::paint(QPainter&, const QRect&)
{
    hostChanged();
}

HSliderDoubleSkin::HSliderDoubleSkin() : ControlSkin(SkinStates::NORMAL_DISABLED) {}

void HSliderDoubleSkin::createParts()
{
    // The slider makes and places its own track and thumbs; the skin dresses them.
    const struct
    {
        const char* name;
        const char* kind;
    } parts[] = {{"track", "SliderTrack"}, {"thumb", "SliderThumb"}, {"thumb2", "SliderThumb"}};
    // An absent child is skipped, so a slider without "thumb2" still gets its other parts.
    for (const auto& p : parts) {
        auto* w = host()->findChild<QWidget*>(QString::fromLatin1(p.name), Qt::FindDirectChildrenOnly);
        if (!w)
            continue;
        w->setStyleSheet(QString());
        SkinBinding::bind(w, QString::fromLatin1(p.kind));
        addPart(QString::fromLatin1(p.name), w);
        w->installEventFilter(this);
    }
    auto* fill = new RangeFill(host());
    addPart(QStringLiteral("fill"), fill);
    // The fill is the newest child and would otherwise lie over the thumb.
    if (QWidget* thumb = part(QStringLiteral("thumb")))
        fill->stackUnder(thumb);
    placeFill();
}

bool HSliderDoubleSkin::eventFilter(QObject*, QEvent* event)
{
    // placeFill moves the fill alone, which this filter does not watch, so the move does not lead
    // back here.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show
        || event->type() == QEvent::Hide)
        placeFill();
    return false;
}

void HSliderDoubleSkin::placeFill()
{
    QWidget* fill = part(QStringLiteral("fill"));
    QWidget* track = part(QStringLiteral("track"));
    QWidget* a = part(QStringLiteral("thumb"));
    QWidget* b = part(QStringLiteral("thumb2"));
    if (!fill || !track || !a)
        return;
    const int from = a->geometry().center().x();
    // isVisibleTo also answers before the window is shown, when isVisible would be false. A hidden
    // or absent second thumb makes both ends equal, which hides the fill; centres 40 and 120 give
    // x 40 and width 80, in either order.
    const int to = (b && b->isVisibleTo(host())) ? b->geometry().center().x() : from;
    const QRect t = track->geometry();
    const int h = 6;
    fill->setGeometry(QRect(QPoint(std::min(from, to), t.center().y() - h / 2 + 1), QSize(std::abs(to - from), h)));
    fill->setVisible(to != from);
}

void HSliderDoubleSkin::hostChanged()
{
    placeFill();
}

void HSliderDoubleSkin::paint(QPainter&, const QRect&)
{
    placeFill();
}
