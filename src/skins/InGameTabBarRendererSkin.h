#pragma once

#include "skins/Skin.h"

#include <QColor>

// The look of a side-panel tab: the background fill, and in "selected" its selected fill and
// the text on 0xBDBDBD. "normal", "hovered" and "disabled" look alike.
class InGameTabBarRendererSkin : public Skin
{
    Q_OBJECT
public:
    static inline const QColor FILL = QColor(0x4C, 0x4C, 0x4C);
    static inline const QColor SELECTED_FILL = QColor(0xEC, 0xEC, 0xEC);
    static inline const QColor SELECTED_TEXT_BACKGROUND = QColor(0xBD, 0xBD, 0xBD);

    InGameTabBarRendererSkin();

protected:
    void createParts() override;
    void enterState(const QString& oldState, const QString& newState) override;
};
