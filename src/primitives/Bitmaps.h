#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <memory>

// The shared pictures, drawn in code once per process. Fields carry the names the looks use;
// a picture of fixed size carries it in its name (width x height).
class Bitmaps
{
public:
    // The single instance; init() makes it when there is none and (re)draws the hatch tile.
    static Bitmaps* instance();
    static Bitmaps* init();

    QPixmap avatar_Default;
    QPixmap avatar_Unknown;
    QPixmap avatar_AI;
    QPixmap backgroundTile;
    // 4 x 4: one grey diagonal from the top right to the bottom left corner, the rest transparent.
    QImage pattern_FFAFAFAF;
    QPixmap takesHud;
    QPixmap takesHud_Selected;
    QPixmap takesHud_Pieces_White;
    QPixmap takesHud_Pieces_Black;
    QPixmap takesHud_Pieces_Green;
    QList<QPixmap> takesHudPieces; // by seat
    QPixmap playerRendererKingIconWhite;
    QPixmap playerRendererKingIconBlack;
    QPixmap playerRendererKingIconGreen;
    QList<QPixmap> playerRendererKingIcons; // by seat
    QPixmap flagUS_24x16;
    QPixmap flagBG_24x16;
    QPixmap flagUnknown_24x16;
    QList<QPixmap> flags_24x16;
    QPixmap upTiltButtonGray_201x47;
    QPixmap upTiltButtonGreen_201x47;
    QPixmap upTiltButtonRed_201x47;
    QPixmap downTiltButtonGray_201x47;
    QPixmap downTiltButtonGreen_201x47;
    QPixmap downTiltButtonRed_201x47;
    QList<QPixmap> tiltButton_201x47;
    // The seven main-menu icons in entry order: tournaments, create game, play against the
    // computer, anonymous game, quick game, tutorial, chat.
    QList<QPixmap> mainMenuIcons;

    // The picture of that field name, or null when there is none ("flagUS_24x16" ...).
    const QPixmap* picture(const QString& name) const;

    // The flag of the country in a locale code ("en-US" gives flagUS_24x16); flagUnknown_24x16
    // for a code without a second field (with a log line) or one that names no flag.
    const QPixmap& getFlag(const QString& localeCode) const;

    static constexpr int AVATAR_SIZE = 64;
    static constexpr int MENU_ICON_SIZE = 40;

private:
    Bitmaps();
    void drawPattern();
    QHash<QString, const QPixmap*> _byName;
};
