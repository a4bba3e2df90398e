/*
 * Builds a side-panel tab from a filled rectangle and a centred label, then recolours both as the
 * state changes. createParts() registers the two under the names that enterState() looks up, so
 * the strings must agree in both.
 */
#include "skins/InGameTabBarRendererSkin.h"

#include "primitives/Rect100.h"
#include "renderers/InGameTabBarRenderer.h"

#include <QHBoxLayout>
#include <QLabel>

InGameTabBarRendererSkin::InGameTabBarRendererSkin() : Skin(InGameTabBarRenderer::STATES) {}

void InGameTabBarRendererSkin::createParts()
{
    // Made before the label, so it lies beneath it: later siblings stack on top.
    auto* background = new Rect100(host());
    background->setFill(FILL);
    background->setRadius(3);
    auto* row = new QHBoxLayout(host());
    row->setContentsMargins(8, 4, 8, 4);
    auto* label = new QLabel(host());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(false);
    row->addWidget(label);
    addPart(QStringLiteral("background"), background);
    addPart(QStringLiteral("labelDisplay"), label);
    // Copies the text the tab has at this moment; enterState() changes colours only.
    if (auto* tab = qobject_cast<InGameTabBarRenderer*>(host()))
        label->setText(tab->label());
}

// Sets every colour from the new state alone, so the old state does not matter and entering a
// state twice is harmless.
void InGameTabBarRendererSkin::enterState(const QString&, const QString& newState)
{
    const bool selected = newState == QLatin1String("selected");
    if (auto* background = qobject_cast<Rect100*>(part(QStringLiteral("background"))))
        background->setFill(selected ? SELECTED_FILL : FILL);
    if (auto* label = qobject_cast<QLabel*>(part(QStringLiteral("labelDisplay")))) {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, selected ? SELECTED_TEXT_BACKGROUND : QColor(Qt::transparent));
        p.setColor(QPalette::WindowText, selected ? QColor(0x34, 0x34, 0x34) : QColor(0xEC, 0xEC, 0xEC));
        label->setPalette(p);
        // The Window colour shows only while the label fills its own background, so the two are
        // switched together.
        label->setAutoFillBackground(selected);
    }
}
