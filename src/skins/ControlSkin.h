#pragma once

#include "skins/Skin.h"

#include <QPointer>
#include <memory>

class QLabel;

// The state lists shared by the control skins.
namespace SkinStates {
inline const QStringList BUTTON = {QStringLiteral("up"), QStringLiteral("over"), QStringLiteral("down"),
                                   QStringLiteral("disabled")};
inline const QStringList TOGGLE = {QStringLiteral("up"),
                                   QStringLiteral("over"),
                                   QStringLiteral("down"),
                                   QStringLiteral("disabled"),
                                   QStringLiteral("upAndSelected"),
                                   QStringLiteral("overAndSelected"),
                                   QStringLiteral("downAndSelected"),
                                   QStringLiteral("disabledAndSelected")};
inline const QStringList NORMAL_DISABLED = {QStringLiteral("normal"), QStringLiteral("disabled")};
inline const QStringList TEXT_INPUT = {QStringLiteral("normal"), QStringLiteral("disabled"),
                                       QStringLiteral("normalWithPrompt"), QStringLiteral("disabledWithPrompt")};

// A button's state: disabled, else down, else over, else up; a checked toggle adds "AndSelected".
QString buttonState(bool enabled, bool down, bool over, bool checkable, bool checked);
// The state groups of the toggle list.
bool inSelectedStates(const QString& state); // "selectedStates"
inline bool inNormalStates(const QString& state)
{
    return TOGGLE.contains(state) && !inSelectedStates(state);
}
bool inDisabledStates(const QString& state); // "disabled", "disabledWithPrompt"
} // namespace SkinStates

// A skin for a stock Qt control: the binding (SkinBinding) watches the host and picks the state
// from it; the skin paints the host and builds its parts as the host's children.
class ControlSkin : public Skin
{
    Q_OBJECT
public:
    using Skin::Skin;

    // The state the host's condition calls for.
    virtual QString stateFor(const QWidget* host, bool over) const;
    // Whether the skin's painting takes the place of the host's own (buttons, bars), or lies
    // beneath it (text inputs, tab bars: the host draws its text or tabs on top).
    virtual bool replacesHostPainting() const { return true; }
    // The host changed something the parts show (its label text, its value, its size).
    virtual void hostChanged() {}
    // States of one look class look alike; two states of different classes look different.
    // By default every state looks like the first.
    virtual QString lookOf(const QString& state) const
    {
        Q_UNUSED(state)
        return states().first();
    }

    // Gives a label of a skin its colour and font, also against the style sheets of the
    // host's containers.
    static void styleLabel(QLabel* label, const QColor& color, int pixelSize, bool bold, bool italic = false,
                           bool underline = false);

protected:
    // The label part "labelDisplay", made once, following the host's text.
    QLabel* makeLabelDisplay(const QColor& color, int pixelSize, bool bold);
    void syncLabelDisplay();
    QPointer<QLabel> _labelDisplay;
};

// Ties one skin to one host: owns the skin, follows the host's events into the skin's state,
// hands the host's paint events to the skin. Lives as a child of the host.
class SkinBinding : public QObject, public SkinHost
{
    Q_OBJECT
public:
    // Wears the skin registered for `kind` on `host`, replacing any skin it wore; null when the
    // kind has no skin.
    static SkinBinding* bind(QWidget* host, const QString& kind);
    static SkinBinding* of(const QWidget* host);
    static Skin* skinOf(const QWidget* host);

    Skin* skin() const { return _skin.get(); }
    const QString& kind() const { return _kind; }
    // Picks the state again from the host.
    void refresh();
    // Whether the pointer is over the host; review tools set it to show the "over" states.
    bool pointerOver() const { return _over; }
    void setPointerOver(bool over);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    ~SkinBinding() override;

private:
    SkinBinding(QWidget* host, QString kind, std::unique_ptr<Skin> skin);

    QWidget* _host;
    QString _kind;
    std::unique_ptr<Skin> _skin;
    bool _over = false;
};
