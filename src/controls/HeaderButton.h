#pragma once

#include <QAbstractButton>
#include <functional>

// A flat button of the header: a text or a drawn glyph, lighter when hovered, accented when
// checked or pressed.
class HeaderButton : public QAbstractButton
{
    Q_OBJECT
public:
    using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

    explicit HeaderButton(QWidget* parent = nullptr);

    void setGlyph(Glyph glyph);
    void setAccent(bool accent); // a filled face (the log-in button)
    QSize sizeHint() const override;

    // Drawn glyphs of the header.
    static void drawMenuGlyph(QPainter& p, const QRectF& r, const QColor& c);
    static void drawSettingsGlyph(QPainter& p, const QRectF& r, const QColor& c);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Glyph _glyph;
    bool _accent = false;
    bool _hovered = false;
    bool _keyboardFocus = false;
};
