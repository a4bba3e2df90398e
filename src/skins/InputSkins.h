#pragma once

#include "skins/ControlSkin.h"

#include <QColor>
#include <QPixmap>
#include <optional>

// Check box and radio button: a rectangle, and a row of the box picture of the current state
// group and the label. The pictures are made when first shown; the disabled states look like
// the enabled ones.
class BoxToggleSkin : public ControlSkin
{
    Q_OBJECT
public:
    static constexpr int BOX = 16;
    bool unselectedPictureMade() const { return _unselected.has_value(); }
    bool selectedPictureMade() const { return _selected.has_value(); }
    // The picture that heads the row now: "unselected" or "selected".
    QString shownPicture() const;
    void paint(QPainter& painter, const QRect& rect) override;
    QString lookOf(const QString& state) const override;

protected:
    explicit BoxToggleSkin(bool round);
    void createParts() override;
    void enterState(const QString& oldState, const QString& newState) override;

private:
    QPixmap drawBox(bool selected) const;
    bool _round;
    std::optional<QPixmap> _unselected;
    std::optional<QPixmap> _selected;
};

class CheckBoxSkin : public BoxToggleSkin
{
    Q_OBJECT
public:
    CheckBoxSkin() : BoxToggleSkin(false) {}
};

// As the check box, with round pictures; it turns on the hand cursor over its host.
class RadioButtonSkin : public BoxToggleSkin
{
    Q_OBJECT
public:
    RadioButtonSkin() : BoxToggleSkin(true) {}

protected:
    void createParts() override;
};

// The text inputs: the host line edit is the editable text ("textDisplay"); the skin lays its
// frame beneath it and adds the prompt label "promptDisplay" in the prompt states only.
class TextInputSkinBase : public ControlSkin
{
    Q_OBJECT
public:
    QString stateFor(const QWidget* host, bool over) const override;
    bool replacesHostPainting() const override { return false; }
    QString lookOf(const QString& state) const override;
    void hostChanged() override;
    QWidget* promptLabel() const;

    double cornerRadius = 4;

protected:
    using ControlSkin::ControlSkin;
    void createParts() override;
    void enterState(const QString& oldState, const QString& newState) override;
    // Runs when the text part and the prompt label are made.
    virtual void onTextDisplayCC(QWidget* element) { Q_UNUSED(element) }
    virtual int textInset() const { return 8; }
    void applyPalette();
    void keepPalette();

private:
    QPointer<QLabel> _prompt;
};

// The framed input: a group, a rectangle, a Rect100 face with a faint inner shadow, a small
// picture and the text; at least 31 high.
class TextInputSkin : public TextInputSkinBase
{
    Q_OBJECT
public:
    static constexpr int MINIMUM_HEIGHT = 31;
    TextInputSkin();
    double scale = 1;
    int minimumHeight() const { return MINIMUM_HEIGHT; }
    void paint(QPainter& painter, const QRect& rect) override;
    // The diagnostics line for an element: its path, a tab, its font family.
    static QString fontLine(const QWidget* element);

protected:
    void createParts() override;
    void onTextDisplayCC(QWidget* element) override;
};

// The flat input: a Rect100 background, then the text; no minimum size.
class FlatTextInputSkin : public TextInputSkinBase
{
    Q_OBJECT
public:
    FlatTextInputSkin();
    void paint(QPainter& painter, const QRect& rect) override;

protected:
    void createParts() override;
};

// The ring around the control that holds the keyboard focus: one stroked rectangle at the
// target's size (or at the given size when there is no target).
class FocusSkin : public ControlSkin
{
    Q_OBJECT
public:
    FocusSkin();
    QPointer<QWidget> target;
    void setTarget(QWidget* value);
    // The rectangle's size on a layout pass that gives `given`.
    QSize ringSize(const QSize& given) const;
    bool replacesHostPainting() const override { return true; }
    void paint(QPainter& painter, const QRect& rect) override;
    static QPen ringStroke();
};

// The border of tool tips: a RectShadow100 beneath a Rect100, both filling the tip.
class ToolTipBorderSkin : public ControlSkin
{
    Q_OBJECT
public:
    ToolTipBorderSkin();
    static QColor faceColor() { return QColor(0x2A, 0x2A, 0x2A); }
    static QColor textColor() { return QColor(0xEC, 0xEC, 0xEC); }
    bool replacesHostPainting() const override { return false; }
    static void paintBorder(QPainter& painter, const QRect& rect);
    void paint(QPainter& painter, const QRect& rect) override { paintBorder(painter, rect); }
};

// The overlay that wears FocusSkin: it follows the focus through the application and lies over
// the focused control whenever that focus came from the keyboard.
class FocusRing : public QWidget
{
    Q_OBJECT
public:
    // The ring now in use, if any.
    static FocusRing* instance();
    // Starts following the focus through the application (once).
    static void install();
    static FocusRing* make();
    FocusSkin* skin() const;
    QWidget* target() const;
    void follow(QWidget* now, Qt::FocusReason reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusRing();
    void place();
    QList<QPointer<QWidget>> _watched;
};
