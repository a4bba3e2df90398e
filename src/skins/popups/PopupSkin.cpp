/*
 * Builds a dialog's frame inside its host and paints the panel behind it. createParts lays out a
 * title bar, a content holder and a hidden footer, then announces the pieces by name; it connects
 * no action to the close button or the drag area. Layout and paint share SHADOW and TITLE_HEIGHT,
 * so the painted bar and the title widgets cover the same strip and must change together.
 */
#include "skins/popups/PopupSkin.h"

#include "primitives/FillParent.h"
#include "skins/SkinRegistry.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// The close button: a cross that lights up under the pointer.
class PopupCloseButton : public QAbstractButton
{
public:
    explicit PopupCloseButton(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(24, 24);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        // Hover tracking repaints the button when the pointer enters or leaves; without it
        // underMouse() could change with no repaint.
        setAttribute(Qt::WA_Hover);
        setToolTip(QStringLiteral("Close"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool hot = underMouse() || isDown();
        if (hot) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x50, 0x50, 0x50));
            p.drawRoundedRect(rect(), 4, 4);
        }
        p.setPen(QPen(hot ? PopupSkin::accentColor() : QColor(0xB0, 0xB0, 0xB0), 2, Qt::SolidLine, Qt::RoundCap));
        // An inset of 7 in the 24-pixel button leaves a 10 x 10 cross.
        const QRectF r = QRectF(rect()).adjusted(7, 7, -7, -7);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }
};
} // namespace

PopupSkin::PopupSkin() : Skin(STATES) {}

void PopupSkin::createParts()
{
    QWidget* h = host();
    auto* layout = new QVBoxLayout(h);
    layout->setContentsMargins(SHADOW, SHADOW, SHADOW, SHADOW);
    layout->setSpacing(0);
    // Holds the dialog at its size hint, so it grows and shrinks with its content and cannot be
    // resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* titleGroup = new QWidget(h);
    titleGroup->setObjectName(QStringLiteral("titleBackgroundGroup"));
    titleGroup->setFixedHeight(TITLE_HEIGHT);
    titleGroup->setMinimumWidth(260);
    // Made before the title and the close button so that it lies under them; the title lets the
    // pointer through, so a press on its text reaches this area.
    auto* dragArea = new QWidget(titleGroup);
    dragArea->setObjectName(QStringLiteral("dragArea"));
    dragArea->setCursor(Qt::SizeAllCursor);
    FillParent::apply(dragArea);
    auto* titleLayout = new QHBoxLayout(titleGroup);
    titleLayout->setContentsMargins(14, 0, 8, 0);
    auto* title = new QLabel(titleGroup);
    title->setObjectName(QStringLiteral("titleDisplay"));
    title->setTextFormat(Qt::PlainText);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = title->font();
    f.setBold(true);
    f.setPixelSize(15);
    title->setFont(f);
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, textColor());
    title->setPalette(pal);
    titleLayout->addWidget(title);
    titleLayout->addStretch(1);
    auto* close = new PopupCloseButton(titleGroup);
    close->setObjectName(QStringLiteral("closeButton"));
    titleLayout->addWidget(close);
    layout->addWidget(titleGroup);

    auto* content = new QWidget(h);
    content->setObjectName(QStringLiteral("contentGroup"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(22, 18, 22, 20);
    contentLayout->setSpacing(10);
    QPalette cp = content->palette();
    cp.setColor(QPalette::WindowText, textColor());
    content->setPalette(cp);
    // Buttons, inputs and check boxes wear their control skins (skins/ControlSkins.h).
    content->setStyleSheet(QStringLiteral("QLabel { color: #E6E6E6; font-size: 13px; }"));
    layout->addWidget(content);

    auto* footer = new QWidget(h);
    footer->setObjectName(QStringLiteral("footer"));
    // A hidden widget takes no space in the layout.
    footer->setVisible(false);
    layout->addWidget(footer);

    // Announced once the whole tree exists, so a host's partAdded can already reach the other
    // pieces.
    addPart(QStringLiteral("dragArea"), dragArea);
    addPart(QStringLiteral("titleDisplay"), title);
    addPart(QStringLiteral("contentGroup"), content);
    addPart(QStringLiteral("footer"), footer);
    addPart(QStringLiteral("closeButton"), close);
    close->raise();
}

void PopupSkin::paint(QPainter& painter, const QRect& rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect).adjusted(SHADOW, SHADOW, -SHADOW, -SHADOW);
    // backgroundShadow: a soft edge of a few translucent rings.
    painter.setPen(Qt::NoPen);
    // Six rings, the largest first, overlap towards the panel: at its sides the outermost pixel
    // gets one layer and the nearest gets six, which makes the fade. The offset of 2 moves the
    // shadow down.
    for (int i = SHADOW; i > 0; --i) {
        painter.setBrush(QColor(0, 0, 0, 18));
        painter.drawRoundedRect(panel.adjusted(-i, -i + 2, i, i + 2), RADIUS + i, RADIUS + i);
    }
    // backgroundRect
    painter.setBrush(backgroundColor());
    painter.drawRoundedRect(panel, RADIUS, RADIUS);
    // titleBackground, clipped to the panel's rounded top (titleBackgroundMask)
    QPainterPath mask;
    mask.addRoundedRect(panel, RADIUS, RADIUS);
    // The clip rounds the title bar's upper corners; restore lifts it again for later painting.
    painter.save();
    painter.setClipPath(mask);
    painter.fillRect(QRectF(panel.left(), panel.top(), panel.width(), TITLE_HEIGHT), titleColor());
    // titleBackgroundShadow: a thin accent line under the title bar
    painter.fillRect(QRectF(panel.left(), panel.top() + TITLE_HEIGHT - 2, panel.width(), 2), accentColor());
    painter.restore();
}

void registerPopupSkins()
{
    // registerSkin replaces an existing maker, so a repeated call must not overwrite one set in
    // the meantime.
    static bool done = false;
    if (done)
        return;
    done = true;
    SkinRegistry::registerSkin(QStringLiteral("Popup"), [] { return std::make_unique<PopupSkin>(); });
}
