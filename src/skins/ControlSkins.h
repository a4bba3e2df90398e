#pragma once

#include <QProxyStyle>
#include <QString>

class QWidget;

// The style declarations of the application's controls: which skin each host wears, chosen in
// one place. A host's kind comes from, in this order, its "skinKind" property (a style name),
// its object name (with its parent's class where the name is shared), its class.
//
// To attach a skin to a host:
//  1. the style declaration: give the host an object name listed in kindFor(), or set its
//     "skinKind" property to a registered kind, or list its class in kindFor();
//  2. skins attach by themselves when the host is first shown (SkinStyle::polish); for a host
//     shown before the style is installed, call ControlSkins::apply(host) once.
namespace ControlSkins {
// Registers every control skin with the skin registry (once).
void registerAll();
// The kind a widget's declarations give it, or an empty string.
QString kindFor(const QWidget* widget);
// Wears the declared skin on `root` and each widget below it that has none yet.
void apply(QWidget* root);
// Registers the skins, installs SkinStyle as the application style and starts the focus ring.
void install();
} // namespace ControlSkins

// The application style: attaches the declared skins as widgets are polished, lays out scroll
// bars without arrow buttons around a thumb of at least 15 x 15, and draws tool tips in the
// tool tip border skin.
class SkinStyle : public QProxyStyle
{
    Q_OBJECT
public:
    SkinStyle();
    void polish(QWidget* widget) override;
    void polish(QPalette& palette) override;
    using QProxyStyle::polish;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
