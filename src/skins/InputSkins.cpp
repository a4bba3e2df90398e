/*
 * Draws the looks of toggles, text inputs, the focus ring and the tool tip border, and runs the
 * overlay that moves the ring. Toggles and inputs follow their state: enterState() prepares a
 * picture or prompt, and paint() uses what it left. For the ring, an application-wide event filter
 * sees a widget gain focus and calls FocusRing::follow(), which stores the target in the ring's
 * FocusSkin and lays the ring over it. The target lives in that skin alone, and the ring belongs
 * to the window it currently lies in.
 */
#include "skins/InputSkins.h"

#include "utils/log/Log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {
const QColor INK(0xEC, 0xEC, 0xEC);
const QColor ACCENT(0xCF, 0xD5, 0x30);
const QColor ACCENT_DARK(0x8D, 0x97, 0x06);
const QColor INPUT_TEXT(0x24, 0x24, 0x24);
const QColor PROMPT(0x8A, 0x8A, 0x8A);

// Walks from the element up to its topmost parent and puts each name in front, using the class
// name where no object name is set. An unnamed QLineEdit in a top widget named "form" gives
// "form.QLineEdit"; null gives an empty string.
QString pathOf(const QWidget* element)
{
    QStringList names;
    for (const QObject* o = element; o; o = o->parent()) {
        QString name = o->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(o->metaObject()->className());
        names.prepend(name);
    }
    return names.join(u'.');
}
} // namespace

// --- check box and radio button

BoxToggleSkin::BoxToggleSkin(bool round) : ControlSkin(SkinStates::TOGGLE), _round(round) {}

void BoxToggleSkin::createParts()
{
    makeLabelDisplay(INK, 13, false);
}

QString BoxToggleSkin::shownPicture() const
{
    return SkinStates::inSelectedStates(currentState()) ? QStringLiteral("selected") : QStringLiteral("unselected");
}

// Reduces the toggle states to the two pictures: states that differ only in other ways share one
// look.
QString BoxToggleSkin::lookOf(const QString& state) const
{
    return SkinStates::inSelectedStates(state) ? QStringLiteral("selected") : QStringLiteral("unselected");
}

// Each picture is drawn the first time a state needs it and kept from then on, so later changes
// only choose between the two.
void BoxToggleSkin::enterState(const QString&, const QString& newState)
{
    if (SkinStates::inSelectedStates(newState)) {
        if (!_selected)
            _selected = drawBox(true);
    } else if (!_unselected) {
        _unselected = drawBox(false);
    }
}

QPixmap BoxToggleSkin::drawBox(bool selected) const
{
    const qreal dpr = 2;
    // Twice as many pixels as BOX each way for sharpness; the device pixel ratio lets the drawing
    // below keep using BOX units.
    QPixmap p(int(BOX * dpr), int(BOX * dpr));
    p.setDevicePixelRatio(dpr);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 keeps the outline whole: a 1.2 wide pen reaches 0.6 beyond the shape.
    const QRectF r(1, 1, BOX - 2, BOX - 2);
    g.setPen(QPen(selected ? ACCENT_DARK : QColor(0x9A, 0x9A, 0x9A), 1.2));
    g.setBrush(selected ? ACCENT : QColor(0xF4, 0xF4, 0xF4));
    if (_round)
        g.drawEllipse(r);
    else
        g.drawRoundedRect(r, 3, 3);
    if (selected) {
        g.setPen(QPen(QColor(0x24, 0x24, 0x24), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(QColor(0x24, 0x24, 0x24));
        // The pen adds half its width of 2 to the dot, so the radius of 2.5 shows as 3.5. The
        // check mark's points are fixed numbers and do not scale with BOX.
        if (_round)
            g.drawEllipse(QPointF(BOX / 2.0, BOX / 2.0), 2.5, 2.5);
        else
            g.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
    }
    return p;
}

void BoxToggleSkin::paint(QPainter& p, const QRect& rect)
{
    syncLabelDisplay();
    const auto& picture = SkinStates::inSelectedStates(currentState()) ? _selected : _unselected;
    // Centres the box vertically: with a BOX of 16, a host 24 high would put it at 4. The rect is
    // taken to start at the host's origin.
    const int y = (rect.height() - BOX) / 2;
    if (picture)
        p.drawPixmap(QPoint(0, y), *picture);
    // The text starts 6 pixels after the box; the lower bound of 0 avoids a negative width on a
    // host narrower than that.
    if (_labelDisplay)
        _labelDisplay->setGeometry(BOX + 6, 0, std::max(0, rect.width() - BOX - 6), rect.height());
}

void RadioButtonSkin::createParts()
{
    BoxToggleSkin::createParts();
    // The pointer shows a hand over a radio button from now on.
    host()->setCursor(Qt::PointingHandCursor);
}

// --- text inputs

QString TextInputSkinBase::stateFor(const QWidget* host, bool) const
{
    const auto* edit = qobject_cast<const QLineEdit*>(host);
    // The prompt shows only with no text typed and a placeholder to show; a host that is not a
    // line edit never has one. A disabled, empty input with a placeholder gets
    // "disabledWithPrompt".
    const bool prompt = edit && edit->text().isEmpty() && !edit->placeholderText().isEmpty();
    QString s = host->isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
    if (prompt)
        s += QStringLiteral("WithPrompt");
    return s;
}

QString TextInputSkinBase::lookOf(const QString& state) const
{
    return state.endsWith(QLatin1String("WithPrompt")) ? QStringLiteral("prompt") : QStringLiteral("normal");
}

// Null whenever the prompt is not showing, even though the hidden label is kept for later.
QWidget* TextInputSkinBase::promptLabel() const
{
    return part(QStringLiteral("promptDisplay"));
}

void TextInputSkinBase::createParts()
{
    auto* edit = qobject_cast<QLineEdit*>(host());
    if (edit) {
        // The skin is the input's look: the input's own sheet (which outranks any a container
        // sets) leaves the face beneath the text clear.
        // Its colours stay in the palette, so that the stock prompt stays unseen (the skin shows
        // its own).
        edit->setStyleSheet(
            QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; font-size: 13px; }"));
        edit->setFrame(false);
        QFont f = edit->font();
        f.setPixelSize(13);
        edit->setFont(f);
        // QLineEdit adds 2 pixels of its own beside these margins, so an inset of 10 becomes 8 + 2
        // and typed text starts where the prompt label does.
        edit->setTextMargins(textInset() - 2, 0, textInset() - 2, 0);
        applyPalette();
    }
    // The line edit keeps and edits its text itself: it is the text part.
    addPart(QStringLiteral("textDisplay"), host());
    onTextDisplayCC(host());
}

void TextInputSkinBase::applyPalette()
{
    auto* edit = qobject_cast<QLineEdit*>(host());
    if (!edit)
        return;
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, INPUT_TEXT);
    // Hides only the drawing of the stock prompt; the placeholder text itself stays set, as
    // stateFor() and hostChanged() read it.
    pal.setColor(QPalette::PlaceholderText, Qt::transparent);
    pal.setColor(QPalette::Highlight, ACCENT);
    pal.setColor(QPalette::HighlightedText, INPUT_TEXT);
    // Must follow the plain Text colour above, which sets every colour group and would overwrite
    // this one.
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    edit->setPalette(pal);
}

void TextInputSkinBase::keepPalette()
{
    // A container's style sheet hands the input its own palette when it polishes it, after the
    // skin set one: the face beneath the text must stay clear.
    if (!host())
        return;
    const QPalette& pal = host()->palette();
    // Each test looks for a colour the skin set. An enabled input that still has them all is left
    // alone, so an ordinary repaint does not set the palette again.
    if (pal.color(QPalette::Base).alpha() != 0 || pal.color(QPalette::PlaceholderText).alpha() != 0
        || pal.color(QPalette::Text) != INPUT_TEXT)
        applyPalette();
}

// Creates the prompt label when first needed and then only shows or hides it. Whether it is
// registered as a part records whether it is showing, so going from "normalWithPrompt" to
// "disabledWithPrompt" changes nothing.
void TextInputSkinBase::enterState(const QString&, const QString& newState)
{
    const bool prompt = newState.endsWith(QLatin1String("WithPrompt"));
    if (prompt && !_prompt) {
        _prompt = new QLabel(host());
        _prompt->setObjectName(QStringLiteral("promptDisplay"));
        _prompt->setTextFormat(Qt::PlainText);
        // Lets a click on the prompt reach the line edit beneath, which takes the focus.
        _prompt->setAttribute(Qt::WA_TransparentForMouseEvents);
        _prompt->setFont(host()->font());
        styleLabel(_prompt, PROMPT, 13, false, true);
        onTextDisplayCC(_prompt);
    }
    if (!_prompt)
        return;
    if (prompt && !part(QStringLiteral("promptDisplay"))) {
        _prompt->show();
        addPart(QStringLiteral("promptDisplay"), _prompt);
        // Has to come after addPart(): hostChanged() returns early while the prompt is not a part.
        hostChanged();
    } else if (!prompt && part(QStringLiteral("promptDisplay"))) {
        _prompt->hide();
        removePart(QStringLiteral("promptDisplay"));
    }
}

void TextInputSkinBase::hostChanged()
{
    auto* edit = qobject_cast<QLineEdit*>(host());
    if (!_prompt || !edit || !part(QStringLiteral("promptDisplay")))
        return;
    if (_prompt->text() != edit->placeholderText())
        _prompt->setText(edit->placeholderText());
    // The same inset on both sides: an edit 200 wide with an inset of 10 gives a prompt 180 wide.
    _prompt->setGeometry(textInset(), 0, std::max(0, edit->width() - 2 * textInset()), edit->height());
}

TextInputSkin::TextInputSkin() : TextInputSkinBase(SkinStates::TEXT_INPUT) {}

void TextInputSkin::createParts()
{
    // Only ever raises the minimum, so a larger height already set on the host stays.
    host()->setMinimumHeight(std::max(host()->minimumHeight(), MINIMUM_HEIGHT));
    TextInputSkinBase::createParts();
}

QString TextInputSkin::fontLine(const QWidget* element)
{
    return pathOf(element) + QStringLiteral(" \t ") + element->font().family();
}

void TextInputSkin::onTextDisplayCC(QWidget* element)
{
    Log::log(fontLine(element), LogCategory::DEBUG);
}

void TextInputSkin::paint(QPainter& p, const QRect& rect)
{
    // Both calls come before the drawing, so that a replaced palette, a new placeholder or a new
    // size is caught at the next repaint.
    keepPalette();
    hostChanged();
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the 1 pixel outline on whole pixels instead of across two.
    const QRectF outer = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // The rectangle: a dark rim.
    p.setPen(QPen(QColor(0x24, 0x24, 0x24), 1));
    p.setBrush(QColor(0x2A, 0x2A, 0x2A));
    p.drawRoundedRect(outer, cornerRadius * scale, cornerRadius * scale);
    // The face, with a stroke that lights up while the input holds the focus.
    const QRectF face = outer.adjusted(1, 1, -1, -1);
    const bool focused = host()->hasFocus();
    p.setPen(QPen(focused ? ACCENT : QColor(0x9A, 0x9A, 0x9A), focused ? 1.5 : 1));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    p.drawRoundedRect(face, cornerRadius * scale - 1, cornerRadius * scale - 1);
    // The picture: a soft shade along the top inner edge.
    QLinearGradient shade(face.topLeft(), face.topLeft() + QPointF(0, 5));
    shade.setColorAt(0, QColor(0, 0, 0, 40));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(face.adjusted(1, 1, -1, 0), cornerRadius * scale - 1, cornerRadius * scale - 1);
}

FlatTextInputSkin::FlatTextInputSkin() : TextInputSkinBase(SkinStates::TEXT_INPUT) {}

void FlatTextInputSkin::createParts()
{
    TextInputSkinBase::createParts();
}

// Does the same upkeep as the other text input before drawing, but has one flat face, outlined
// only while the input has the focus.
void FlatTextInputSkin::paint(QPainter& p, const QRect& rect)
{
    keepPalette();
    hostChanged();
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = host()->hasFocus();
    p.setPen(focused ? QPen(ACCENT, 1) : QPen(Qt::NoPen));
    p.setBrush(QColor(0xEC, 0xEC, 0xEC));
    p.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
}

// --- focus ring

FocusSkin::FocusSkin() : ControlSkin(QStringList{QStringLiteral("normal")}) {}

void FocusSkin::setTarget(QWidget* value)
{
    // Stored even when the skin has no host yet; only the repaint needs one.
    target = value;
    if (host())
        host()->update();
}

QSize FocusSkin::ringSize(const QSize& given) const
{
    return target ? target->size() : given;
}

QPen FocusSkin::ringStroke()
{
    return QPen(ACCENT, 2);
}

void FocusSkin::paint(QPainter& p, const QRect& rect)
{
    const QSize size = ringSize(rect.size());
    // The ring lies centred on the host, which leaves a margin around the target.
    const QRectF ring(rect.center().x() - size.width() / 2.0 + 0.5, rect.center().y() - size.height() / 2.0 + 0.5,
                      size.width(), size.height());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ringStroke());
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(ring.adjusted(-1, -1, 1, 1), 4, 4);
}

// --- tool tip border

ToolTipBorderSkin::ToolTipBorderSkin() : ControlSkin(QStringList{QStringLiteral("normal")}) {}

void ToolTipBorderSkin::paintBorder(QPainter& p, const QRect& rect)
{
    // The painter belongs to the caller, so its pen, brush and hints are put back at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow: a dark rim; the face over it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(QRectF(rect), 4, 4);
    p.setPen(QPen(ACCENT_DARK, 1));
    p.setBrush(faceColor());
    // The 1 pixel outline centred at 1.5 covers 1 to 2, which leaves a rim 1 pixel wide where the
    // shadow shows.
    p.drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    p.restore();
}

// --- the focus ring's overlay

namespace {
// Watches the focus through the application and moves the ring (made again when the window
// that held it is gone).
class FocusTracker : public QObject
{
public:
    explicit FocusTracker(QObject* parent) : QObject(parent) {}
    ~FocusTracker() override
    {
        // A ring that no window holds is the tracker's own.
        if (ring && !ring->parentWidget())
            delete ring.data();
    }
    // Turns null by itself when a window is destroyed with the ring inside it, which is the cue to
    // make a new one.
    QPointer<FocusRing> ring;

protected:
    // Sees the events of the whole application, so it tests the type first and returns false to
    // let every event go on. The widget test makes the cast below valid.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Passes over the ring itself, and any widget that no longer has the focus when the
            // event arrives.
            if (w->objectName() != QLatin1String("focusRing") && w->hasFocus()) {
                if (!ring)
                    ring = FocusRing::make();
                ring->follow(w, static_cast<QFocusEvent*>(event)->reason());
            }
        }
        return false;
    }
};

// The pointer clears when the application deletes the tracker, so instance() then gives null and
// install() can start afresh.
QPointer<FocusTracker>& trackerSlot()
{
    static QPointer<FocusTracker> tracker;
    return tracker;
}
} // namespace

FocusRing::FocusRing() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // follow() and target() work through this skin; without a FocusSkin bound here skin() is null
    // and the ring never shows.
    SkinBinding::bind(this, QStringLiteral("Focus"));
}

FocusRing* FocusRing::make()
{
    return new FocusRing;
}

// Null before install() and until a widget first gains the focus, since the tracker makes the ring
// only then.
FocusRing* FocusRing::instance()
{
    return trackerSlot() ? trackerSlot()->ring.data() : nullptr;
}

void FocusRing::install()
{
    // Does nothing on a second call, which would otherwise add a second filter, or before the
    // application object exists.
    if (trackerSlot() || !qApp)
        return;
    trackerSlot() = new FocusTracker(qApp);
    qApp->installEventFilter(trackerSlot().data());
}

FocusSkin* FocusRing::skin() const
{
    return qobject_cast<FocusSkin*>(SkinBinding::skinOf(this));
}

QWidget* FocusRing::target() const
{
    FocusSkin* s = skin();
    return s ? s->target.data() : nullptr;
}

void FocusRing::follow(QWidget* now, Qt::FocusReason reason)
{
    FocusSkin* s = skin();
    if (!s)
        return;
    // Filters on the old target and its containers go first, or their moves would still reach the
    // ring. Widgets destroyed meanwhile have null pointers and are skipped.
    for (const QPointer<QWidget>& w : _watched)
        if (w)
            w->removeEventFilter(this);
    _watched.clear();
    // Only focus moved by Tab or Shift+Tab shows the ring; a mouse click arrives with another
    // reason and hides it.
    const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    if (!now || !keyboard || !now->window()) {
        s->setTarget(nullptr);
        hide();
        return;
    }
    s->setTarget(now);
    // The ring follows the target and every container of it that moves (a dialog sliding in).
    for (QWidget* w = now; w && w != now->window(); w = w->parentWidget()) {
        w->installEventFilter(this);
        _watched << w;
    }
    // The ring must be a child of the target's window for place() to map into it. setParent()
    // hides a widget, so show() has to come later, and raise() lifts the ring above its siblings.
    if (parentWidget() != now->window())
        setParent(now->window());
    place();
    show();
    raise();
}

void FocusRing::place()
{
    QWidget* t = target();
    if (!t || !parentWidget())
        return;
    const QPoint at = t->mapTo(parentWidget(), QPoint(0, 0));
    // Leaves 3 pixels around the target for the stroke: a 100 x 30 target at (20, 40) in the
    // window puts the ring at (17, 37), 106 x 36.
    setGeometry(QRect(at, t->size()).adjusted(-3, -3, 3, 3));
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        // Only the target losing the focus counts; the containers are watched for moving, resizing
        // and hiding.
        if (watched == target())
            follow(nullptr, Qt::OtherFocusReason);
        break;
    // Hiding the target or any watched container takes the ring away, as it is a child of the
    // window and would otherwise stay visible.
    case QEvent::Hide: follow(nullptr, Qt::OtherFocusReason); break;
    case QEvent::Move:
    case QEvent::Resize: place(); break;
    default: break;
    }
    return false;
}
