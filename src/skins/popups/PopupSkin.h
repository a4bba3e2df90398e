#pragma once

#include "skins/Skin.h"

#include <QColor>

// The frame of every dialog: a shadowed rounded panel, a title bar that is also the drag area,
// with the title on the left and the close button on the right (over everything else), the
// content holder below, and a footer strip that stays hidden. "normal" and "disabled" look
// the same.
class PopupSkin : public Skin
{
    Q_OBJECT
public:
    static inline const QStringList STATES = {QStringLiteral("normal"), QStringLiteral("disabled")};
    static constexpr int SHADOW = 6;
    static constexpr int TITLE_HEIGHT = 38;
    static constexpr int RADIUS = 6;

    // The colours of the frame, for the dialogs' own controls.
    static QColor backgroundColor() { return QColor(0x3C, 0x3C, 0x3C); }
    static QColor titleColor() { return QColor(0x2A, 0x2A, 0x2A); }
    static QColor textColor() { return QColor(0xE6, 0xE6, 0xE6); }
    static QColor accentColor() { return QColor(0xA8, 0xB4, 0x09); }

    PopupSkin();
    void paint(QPainter& painter, const QRect& rect) override;

protected:
    void createParts() override;
};

// Registers the dialog frame with the skin registry (once).
void registerPopupSkins();
