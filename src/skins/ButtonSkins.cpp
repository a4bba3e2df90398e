/*
 * Gives the header, close and tilt buttons their looks. The skins share one pattern: createParts
 * puts child labels on the host, enterState adapts them to a new state, and paint draws the
 * background and places the children, which Qt then draws on top. lookOf maps states that look
 * alike to one name, so it has to agree with what the colours and pictures of its skin
 * distinguish. The tilt skins share the painting in TiltSkinBase and differ in how currentPicture
 * finds its bitmap.
 */
#include "skins/ButtonSkins.h"

#include "controls/HeaderButton.h"
#include "primitives/Bitmaps.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor INK(0xEC, 0xEC, 0xEC);
const QColor ACCENT(0xCF, 0xD5, 0x30);
const QColor ACCENT_DARK(0x8D, 0x97, 0x06);

QPixmap glyphPicture(HeaderButton::Glyph glyph, int size, const QColor& color)
{
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The inset of one pixel leaves room for antialiased edges, which the border of the pixmap
    // would otherwise cut.
    glyph(g, QRectF(1, 1, size - 2, size - 2), color);
    return p;
}

// A label fixed to the size of its picture and owned by its parent widget.
class PictureElement : public QLabel
{
public:
    PictureElement(QWidget* parent, const QPixmap& picture) : QLabel(parent)
    {
        setObjectName(QStringLiteral("picture"));
        // Without this the label would take the mouse events over its area, and the button beneath
        // would miss them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setPixmap(picture);
        setFixedSize(picture.size());
    }
};

void centre(QWidget* element, const QRect& in)
{
    // QRect::center() rounds down for even sizes, which the added 1 makes up for: in a 40-pixel
    // rectangle the centre is 19, so a 24-pixel element lands at 19 - 12 + 1 = 8, with 8 pixels
    // free on both sides.
    element->move(in.center().x() - element->width() / 2 + 1, in.center().y() - element->height() / 2 + 1);
}

bool isDown(const QString& state)
{
    // The prefix test also covers "downAndSelected".
    return state.startsWith(QLatin1String("down"));
}

} // namespace

// --- main menu toggle

MainMenuButtonSkin::MainMenuButtonSkin() : ControlSkin(SkinStates::TOGGLE) {}

void MainMenuButtonSkin::createParts()
{
    _picture = new PictureElement(host(), glyphPicture(&HeaderButton::drawMenuGlyph, 24, INK));
    centre(_picture, host()->rect());
}

void MainMenuButtonSkin::enterState(const QString&, const QString& newState)
{
    // A state can be handled safely before createParts has made the picture.
    if (!_picture)
        return;
    if (SkinStates::inSelectedStates(newState)) {
        // Moving between two selected states keeps the existing glow instead of building a new
        // one.
        if (!_picture->graphicsEffect()) {
            // A glow in the accent colour: a shadow that reads on the dark header.
            auto* shadow = new QGraphicsDropShadowEffect;
            shadow->setColor(ACCENT);
            shadow->setBlurRadius(10);
            shadow->setOffset(0, 0);
            _picture->setGraphicsEffect(shadow);
        }
    } else if (_picture->graphicsEffect()) {
        // The label owns its effect, so setting null deletes it.
        _picture->setGraphicsEffect(nullptr);
    }
}

bool MainMenuButtonSkin::pictureHasShadow() const
{
    // The effect itself is the record of the glow, so there is no flag to keep in step.
    return _picture && _picture->graphicsEffect();
}

QString MainMenuButtonSkin::lookOf(const QString& state) const
{
    return SkinStates::inSelectedStates(state) ? QStringLiteral("selected") : QStringLiteral("normal");
}

void MainMenuButtonSkin::paint(QPainter&, const QRect& rect)
{
    // Centring again on each paint keeps the picture in the middle after the host is resized.
    if (_picture)
        centre(_picture, rect);
}

// --- settings toggle

SettingsButtonSkin::SettingsButtonSkin() : ControlSkin(SkinStates::TOGGLE) {}

void SettingsButtonSkin::createParts()
{
    auto* picture = new PictureElement(host(), glyphPicture(&HeaderButton::drawSettingsGlyph, 22, INK));
    // This name replaces "picture"; enterState and paint find the label by it, so the three places
    // must agree.
    picture->setObjectName(QStringLiteral("gear"));
    makeLabelDisplay(styledLabelColor(), 13, true);
}

QColor SettingsButtonSkin::labelColor() const
{
    const QString& s = currentState();
    if (s == QLatin1String("upAndSelected"))
        return ACCENT;
    if (s == QLatin1String("overAndSelected"))
        return QColor(0xE4, 0xE9, 0x6A);
    if (s == QLatin1String("downAndSelected"))
        return ACCENT_DARK;
    if (s == QLatin1String("disabledAndSelected"))
        return QColor(0x8A, 0x8C, 0x5A);
    // Unselected states, disabled included, share the styled colour.
    return styledLabelColor();
}

void SettingsButtonSkin::enterState(const QString&, const QString&)
{
    if (_labelDisplay)
        styleLabel(_labelDisplay, labelColor(), 13, true);
    // The gear takes the label's colour, so that the toggle shows its selection also when the
    // host gives it no text.
    if (auto* gear = host()->findChild<QLabel*>(QStringLiteral("gear"), Qt::FindDirectChildrenOnly))
        gear->setPixmap(glyphPicture(&HeaderButton::drawSettingsGlyph, 22, labelColor()));
}

QString SettingsButtonSkin::lookOf(const QString& state) const
{
    // Selected states keep their own names because labelColor gives them separate colours; the
    // others look the same and become "up".
    return SkinStates::inSelectedStates(state) ? state : QStringLiteral("up");
}

void SettingsButtonSkin::paint(QPainter& p, const QRect& rect)
{
    syncLabelDisplay();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x2E, 0x2E));
    p.drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 4, 4);
    // The horizontal group: the gear, then the label.
    auto* gear = host()->findChild<QLabel*>(QStringLiteral("gear"), Qt::FindDirectChildrenOnly);
    const bool hasText = _labelDisplay && !_labelDisplay->text().isEmpty();
    const int labelWidth = hasText ? _labelDisplay->sizeHint().width() : 0;
    // Gear and label are centred as one group. With a 22-pixel gear, a 60-pixel label and a host
    // 120 wide, the group is 22 + 6 + 60 = 88, so the gear starts at 16 and the label at 44.
    // Without text the gap is dropped and the gear is centred alone.
    const int groupWidth = (gear ? gear->width() : 0) + (hasText ? 6 + labelWidth : 0);
    int x = (rect.width() - groupWidth) / 2;
    if (gear) {
        gear->move(x, (rect.height() - gear->height()) / 2);
        x += gear->width() + 6;
    }
    if (hasText)
        _labelDisplay->setGeometry(x, 0, labelWidth, rect.height());
}

// --- log-out and edit

LogOutButtonSkin::LogOutButtonSkin() : ControlSkin(SkinStates::BUTTON) {}

void LogOutButtonSkin::createParts()
{
    QPixmap door(14, 14);
    door.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label; a pixmap
        // should not be copied while it is being painted on.
        QPainter g(&door);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(INK, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // An open frame on the left, followed by an arrow pointing out to the right.
        g.drawPolyline(QPolygonF({QPointF(6, 2), QPointF(2, 2), QPointF(2, 12), QPointF(6, 12)}));
        g.drawLine(QPointF(5, 7), QPointF(12.5, 7));
        g.drawPolyline(QPolygonF({QPointF(9.5, 4), QPointF(12.5, 7), QPointF(9.5, 10)}));
    }
    auto* picture = new PictureElement(host(), door);
    picture->setObjectName(QStringLiteral("door"));
    makeLabelDisplay(INK, 11, true);
}

void LogOutButtonSkin::paint(QPainter& p, const QRect& rect)
{
    syncLabelDisplay();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x5A, 0x5A, 0x5A), 1));
    p.setBrush(QColor(0x4C, 0x4C, 0x4C));
    p.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    auto* door = host()->findChild<QLabel*>(QStringLiteral("door"), Qt::FindDirectChildrenOnly);
    // The door starts at 5 and is 14 wide, so the label starts at 5 + 14 + 4 = 23 and keeps 3
    // pixels free on the right.
    int x = 5;
    if (door) {
        door->move(x, (rect.height() - door->height()) / 2);
        x += door->width() + 4;
    }
    if (_labelDisplay)
        _labelDisplay->setGeometry(x, 0, rect.width() - x - 3, rect.height());
}

EditButtonSkin::EditButtonSkin() : ControlSkin(SkinStates::BUTTON) {}

void EditButtonSkin::createParts()
{
    // makeLabelDisplay is given a colour, a size and one flag; the label is styled again at once
    // to set the two further flags.
    styleLabel(makeLabelDisplay(ACCENT, 12, false), ACCENT, 12, false, false, true);
}

void EditButtonSkin::paint(QPainter&, const QRect& rect)
{
    syncLabelDisplay();
    if (_labelDisplay)
        _labelDisplay->setGeometry(rect);
}

// --- close

CloseButtonSkin::CloseButtonSkin() : ControlSkin(SkinStates::BUTTON) {}

double CloseButtonSkin::alpha() const
{
    // paint applies this as the painter's opacity, so the face and its text fade together.
    return currentState() == QLatin1String("disabled") ? 0.5 : 1.0;
}

QColor CloseButtonSkin::labelBackground() const
{
    return currentState() == QLatin1String("disabled") ? QColor(0x6A, 0x6A, 0x6A) : QColor(0xB2, 0x30, 0x30);
}

QString CloseButtonSkin::lookOf(const QString& state) const
{
    return state == QLatin1String("disabled") ? state : QStringLiteral("up");
}

void CloseButtonSkin::paint(QPainter& p, const QRect& rect)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(alpha());
    // The face is a square based on the shorter side: a 30 by 24 rectangle gives a side of 22 and
    // a font of int(22 * 0.55) = 12 pixels.
    const qreal side = std::min(rect.width(), rect.height()) - 2;
    const QRectF face(rect.center().x() - side / 2 + 0.5, rect.center().y() - side / 2 + 0.5, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(labelBackground());
    p.drawRoundedRect(face, 4, 4);
    QFont f = host()->font();
    f.setPixelSize(int(side * 0.55));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(face, Qt::AlignCenter, labelText());
}

// --- tilt buttons

double TiltSkinBase::shadowAlpha() const
{
    // Together with the label's shift in paint, the stronger shadow is what marks a pressed
    // button.
    return currentState() == QLatin1String("down") ? 1.0 : SHADOW_BASE_ALPHA;
}

void TiltSkinBase::createParts()
{
    makeLabelDisplay(Qt::white, 14, true)->setAlignment(Qt::AlignCenter);
    // Raises the minimum height to 34 but leaves a larger one set on the host alone.
    host()->setMinimumHeight(std::max(host()->minimumHeight(), 34));
}

void TiltSkinBase::paint(QPainter& p, const QRect& rect)
{
    syncLabelDisplay();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap picture = currentPicture();
    // The margins leave room for the shadow. Shifted by 1 and 3, it still ends 2 pixels before the
    // right edge and 1 before the bottom.
    const QRectF face = QRectF(rect).adjusted(2, 1, -3, -4);
    // The drop shadow: the picture's outline, dark, a little below.
    if (!picture.isNull()) {
        QImage shade = picture.toImage();
        QPainter s(&shade);
        // SourceIn keeps the alpha of the picture and replaces its colour, which turns the copy
        // into a black silhouette.
        s.setCompositionMode(QPainter::CompositionMode_SourceIn);
        s.fillRect(shade.rect(), QColor(0, 0, 0));
        // The painter must finish with the image before the image is drawn.
        s.end();
        p.setOpacity(shadowAlpha());
        p.drawImage(face.translated(1, 3), shade);
        p.setOpacity(1);
        p.drawPixmap(face, picture, picture.rect());
    }
    // While pressed, the label moves down by one pixel and the picture stays in place. Without a
    // picture the label is still placed.
    if (_labelDisplay)
        _labelDisplay->setGeometry(face.toRect().translated(0, isDown(currentState()) ? 1 : 0));
}

TiltButtonSkin::TiltButtonSkin() : TiltSkinBase(SkinStates::BUTTON) {}

int TiltButtonSkin::currentPictureIndex() const
{
    // Picture 1 is the grey one for the disabled state, and picture 2 the green one for the other
    // states.
    return currentState() == QLatin1String("disabled") ? 1 : 2;
}

void TiltButtonSkin::enterState(const QString&, const QString&)
{
    Bitmaps* bitmaps = Bitmaps::init();
    // A picture is fetched when a state first needs it and is kept from then on.
    if (currentPictureIndex() == 1 && !_first)
        _first = bitmaps->upTiltButtonGray_201x47;
    if (currentPictureIndex() == 2 && !_second)
        _second = bitmaps->upTiltButtonGreen_201x47;
}

QPixmap TiltButtonSkin::currentPicture() const
{
    const auto& shown = currentPictureIndex() == 1 ? _first : _second;
    // Until enterState has fetched the picture this is a null pixmap, and paint then leaves out
    // face and shadow.
    return shown ? *shown : QPixmap();
}

QString TiltButtonSkin::lookOf(const QString& state) const
{
    // "down" has its own look through the shadow and the label's shift, although it uses the same
    // picture as "up".
    return (state == QLatin1String("disabled") || state == QLatin1String("down")) ? state : QStringLiteral("up");
}

UpTiltButtonSkin::UpTiltButtonSkin() : TiltSkinBase(SkinStates::BUTTON) {}

QString UpTiltButtonSkin::currentPictureName() const
{
    return currentState() == QLatin1String("disabled") ? disabledPicture() : usualPicture();
}

QPixmap UpTiltButtonSkin::currentPicture() const
{
    // The picture is looked up by name on each call, so nothing is stored in the skin. A name
    // without a picture gives a null pixmap, and the button shows just its label.
    const QPixmap* picture = Bitmaps::init()->picture(currentPictureName());
    return picture ? *picture : QPixmap();
}

QString UpTiltButtonSkin::lookOf(const QString& state) const
{
    return (state == QLatin1String("disabled") || state == QLatin1String("down")) ? state : QStringLiteral("up");
}
