/*
 * Draws the program's shared pictures with QPainter and keeps them in one process-wide object. The
 * first init() runs the constructor, which calls the helpers below to fill the picture fields,
 * then groups some of them into lists and indexes the single pixmaps by field name. picture()
 * looks up that index, and getFlag() builds a field name from a locale code and goes through
 * picture(). init() has to run before instance() is used, and QPixmap needs a running
 * QGuiApplication by then.
 */
#include "primitives/Bitmaps.h"

#include "utils/log/Log.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
// Holds the one instance. The pointer is empty until init() fills it, and a function-local static
// is built on first use, so it doesn't depend on the start-up order of other files.
std::unique_ptr<Bitmaps>& slot()
{
    static std::unique_ptr<Bitmaps> instance;
    return instance;
}

// Seat order is White, Black, Green. The constructor fills the per-seat lists in this order, and
// Fill::seatFill() names the same three colours, so a change here needs one there too.
const QColor SEAT_COLORS[3] = {QColor(0xD3, 0xD3, 0xD3), QColor(0x89, 0x89, 0x89), QColor(0xCF, 0xD5, 0x30)};

QPixmap blank(int w, int h)
{
    QPixmap p(w, h);
    // A new QPixmap has undefined content; without the fill, the parts a helper leaves unpainted
    // would show stray pixels.
    p.fill(Qt::transparent);
    return p;
}

// All sizes are fractions of AVATAR_SIZE, so the figure scales with that constant, apart from the
// fixed corner radii. `robot` swaps the head and shoulders for a machine; `question` adds a mark
// over the face.
QPixmap avatar(const QColor& background, const QColor& figure, bool question, bool robot)
{
    const int s = Bitmaps::AVATAR_SIZE;
    QPixmap p = blank(s, s);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.fillRect(QRect(0, 0, s, s), background);
    g.setPen(Qt::NoPen);
    g.setBrush(figure);
    if (robot) {
        g.drawRoundedRect(QRectF(s * 0.25, s * 0.2, s * 0.5, s * 0.4), 6, 6);
        g.drawRect(QRectF(s * 0.47, s * 0.08, s * 0.06, s * 0.12));
        g.drawRoundedRect(QRectF(s * 0.2, s * 0.65, s * 0.6, s * 0.35), 8, 8);
        // The eyes take the background colour, so they look like holes cut through the head.
        g.setBrush(background);
        g.drawEllipse(QPointF(s * 0.4, s * 0.4), s * 0.06, s * 0.06);
        g.drawEllipse(QPointF(s * 0.6, s * 0.4), s * 0.06, s * 0.06);
    } else {
        g.drawEllipse(QPointF(s * 0.5, s * 0.38), s * 0.18, s * 0.2);
        // This ellipse runs from 0.62 to 1.22 of the height. The pixmap's edge cuts off the lower
        // part, and what remains reads as shoulders.
        g.drawEllipse(QRectF(s * 0.15, s * 0.62, s * 0.7, s * 0.6));
    }
    if (question) {
        g.setPen(background.darker(160));
        QFont f;
        f.setPixelSize(s / 3);
        f.setBold(true);
        g.setFont(f);
        // The mark's box starts at 0.22 of the height and is 0.35 high, so the text is centred on
        // the head and not on the whole picture.
        g.drawText(QRect(0, int(s * 0.22), s, int(s * 0.35)), Qt::AlignCenter, QStringLiteral("?"));
    }
    return p;
}

// A small king: cross, crown and base, filled with the seat's colour.
void drawKing(QPainter& g, const QRectF& r, const QColor& fill)
{
    QPainterPath path;
    const double w = r.width(), h = r.height(), x = r.x(), y = r.y();
    path.addRect(x + w * 0.46, y, w * 0.08, h * 0.22);
    path.addRect(x + w * 0.36, y + h * 0.07, w * 0.28, h * 0.07);
    path.moveTo(x + w * 0.2, y + h * 0.8);
    path.lineTo(x + w * 0.12, y + h * 0.35);
    path.lineTo(x + w * 0.35, y + h * 0.5);
    path.lineTo(x + w * 0.5, y + h * 0.25);
    path.lineTo(x + w * 0.65, y + h * 0.5);
    path.lineTo(x + w * 0.88, y + h * 0.35);
    path.lineTo(x + w * 0.8, y + h * 0.8);
    path.closeSubpath();
    path.addRect(x + w * 0.16, y + h * 0.84, w * 0.68, h * 0.14);
    g.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    g.setBrush(fill);
    g.drawPath(path);
}

// A pawn silhouette.
void drawPawn(QPainter& g, const QRectF& r, const QColor& fill)
{
    QPainterPath path;
    const double w = r.width(), h = r.height(), x = r.x(), y = r.y();
    // The head is centred at a quarter of the height with a radius of a fifth, so it ends at 0.45,
    // just where the body below begins.
    path.addEllipse(QPointF(x + w * 0.5, y + h * 0.25), w * 0.2, h * 0.2);
    path.moveTo(x + w * 0.3, y + h * 0.9);
    path.lineTo(x + w * 0.4, y + h * 0.45);
    path.lineTo(x + w * 0.6, y + h * 0.45);
    path.lineTo(x + w * 0.7, y + h * 0.9);
    path.closeSubpath();
    g.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    g.setBrush(fill);
    g.drawPath(path.simplified());
}

QPixmap king(const QColor& fill)
{
    QPixmap p = blank(24, 24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The rectangle stays one or two pixels inside the 24 x 24 pixmap, which leaves room for the
    // outline.
    drawKing(g, QRectF(2, 1, 20, 22), fill);
    return p;
}

QPixmap takesHudStrip(bool selected)
{
    QPixmap p = blank(120, 24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(selected ? QColor(0x8d, 0x97, 0x06) : QColor(0xA7, 0xA7, 0xA7), 1));
    g.setBrush(selected ? QColor(0xdf, 0xe3, 0x91) : QColor(0xEC, 0xEC, 0xEC));
    // The half-pixel offsets put the 1-pixel outline on pixel centres: it covers columns 0 and 119
    // exactly instead of being smeared over two columns by antialiasing.
    g.drawRoundedRect(QRectF(0.5, 0.5, 119, 23), 4, 4);
    return p;
}

QPixmap pieceRow(const QColor& fill)
{
    QPixmap p = blank(100, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The pawns stand 16 pixels apart and are 14 wide: the first starts at x 2, the last at 82 and
    // ends at 96, within the 100 of the pixmap.
    for (int i = 0; i < 6; ++i)
        drawPawn(g, QRectF(2 + i * 16, 1, 14, 14), fill);
    return p;
}

// Only the codes drawn here have a flag of their own; any other value gives the grey box with a
// question mark. A new flag needs a branch here, a field, and an entry in _byName to be found by
// getFlag().
QPixmap flag(const QString& which)
{
    QPixmap p = blank(24, 16);
    QPainter g(&p);
    if (which == QLatin1String("US")) {
        for (int i = 0; i < 8; ++i)
            g.fillRect(QRect(0, i * 2, 24, 2), i % 2 ? Qt::white : QColor(0xB2, 0x22, 0x34));
        g.fillRect(QRect(0, 0, 11, 8), QColor(0x3C, 0x3B, 0x6E));
        g.setPen(Qt::white);
        for (int y = 1; y < 8; y += 2)
            for (int x = 1; x < 11; x += 2)
                g.drawPoint(x, y);
    } else if (which == QLatin1String("BG")) {
        // Sixteen rows don't divide by three, so each stripe is 6 high and the next one covers its
        // last row. The visible heights are 5, 5 and 6.
        g.fillRect(QRect(0, 0, 24, 6), Qt::white);
        g.fillRect(QRect(0, 5, 24, 6), QColor(0x00, 0x96, 0x6E));
        g.fillRect(QRect(0, 10, 24, 6), QColor(0xD6, 0x26, 0x12));
    } else {
        g.fillRect(QRect(0, 0, 24, 16), QColor(0x9A, 0x9A, 0x9A));
        g.setPen(Qt::white);
        QFont f;
        f.setPixelSize(12);
        f.setBold(true);
        g.setFont(f);
        g.drawText(QRect(0, 0, 24, 16), Qt::AlignCenter, QStringLiteral("?"));
    }
    g.setPen(QColor(0x4C, 0x4C, 0x4C));
    g.setBrush(Qt::NoBrush);
    // Without antialiasing, a 1-pixel pen draws a rectangle one pixel wider and higher than its
    // size, so 23 x 15 frames the full 24 x 16.
    g.drawRect(QRect(0, 0, 23, 15));
    return p;
}

// The slanted edge is the top one for `up` and the bottom one otherwise. Either way it rises by 6
// pixels from left to right, so the face is 41 high at one end and 47 at the other. The gradient
// runs from a lighter shade at the top to a darker one at the bottom.
QPixmap tiltFace(bool up, const QColor& color)
{
    QPixmap p = blank(201, 47);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The face leans: its top edge is shorter on one side than on the other.
    if (up) {
        path.moveTo(0, 6);
        path.lineTo(201, 0);
        path.lineTo(201, 47);
        path.lineTo(0, 47);
    } else {
        path.moveTo(0, 0);
        path.lineTo(201, 0);
        path.lineTo(201, 41);
        path.lineTo(0, 47);
    }
    path.closeSubpath();
    QLinearGradient gradient(0, 0, 0, 47);
    gradient.setColorAt(0, color.lighter(115));
    gradient.setColorAt(1, color.darker(115));
    g.setPen(Qt::NoPen);
    g.setBrush(gradient);
    g.drawPath(path);
    return p;
}

// The coordinates are written for a 40 x 40 square and don't follow MENU_ICON_SIZE, so a new size
// needs new coordinates. The index is the entry's place in mainMenuIcons; 6 and any value outside
// 0 to 5 give the speech bubble.
QPixmap menuIcon(int index)
{
    const int s = Bitmaps::MENU_ICON_SIZE;
    QPixmap p = blank(s, s);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0xCF, 0xD5, 0x30);
    g.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    switch (index) {
    case 0: { // tournaments: a cup
        QPainterPath cup;
        cup.moveTo(11, 8);
        cup.lineTo(29, 8);
        cup.cubicTo(29, 22, 24, 25, 20, 25);
        cup.cubicTo(16, 25, 11, 22, 11, 8);
        g.drawPath(cup);
        g.drawLine(QPointF(20, 25), QPointF(20, 31));
        g.drawLine(QPointF(13, 32), QPointF(27, 32));
        // The handles are half circles: this arc goes anticlockwise from the top through the left
        // to the bottom, the next from the bottom through the right to the top.
        g.drawArc(QRectF(5, 10, 8, 8), 90 * 16, 180 * 16);
        g.drawArc(QRectF(27, 10, 8, 8), 270 * 16, 180 * 16);
        break;
    }
    case 1: // create game: a plus in a board square
        g.drawRoundedRect(QRectF(7, 7, 26, 26), 3, 3);
        g.drawLine(QPointF(20, 13), QPointF(20, 27));
        g.drawLine(QPointF(13, 20), QPointF(27, 20));
        break;
    case 2: // against the computer: a screen
        g.drawRoundedRect(QRectF(6, 8, 28, 19), 2, 2);
        g.drawLine(QPointF(20, 27), QPointF(20, 32));
        g.drawLine(QPointF(13, 32), QPointF(27, 32));
        break;
    case 3: // anonymous game: a masked face
        g.drawEllipse(QRectF(8, 8, 24, 24));
        // The brush is set only after the face is drawn, so the face stays an outline and just the
        // mask is filled.
        g.setBrush(ink);
        g.drawRect(QRectF(10, 15, 20, 6));
        break;
    case 4: // quick game: a lightning bolt
        g.setBrush(ink);
        g.drawPolygon(QPolygonF(
            {QPointF(23, 5), QPointF(11, 22), QPointF(19, 22), QPointF(16, 35), QPointF(29, 17), QPointF(21, 17)}));
        break;
    case 5: // tutorial: a book
        g.drawRect(QRectF(8, 9, 11, 22));
        g.drawRect(QRectF(21, 9, 11, 22));
        break;
    default: // chat: a speech bubble
        g.drawRoundedRect(QRectF(6, 8, 28, 19), 5, 5);
        g.drawPolyline(QPolygonF({QPointF(13, 27), QPointF(12, 33), QPointF(19, 27)}));
        break;
    }
    return p;
}
} // namespace

Bitmaps::Bitmaps() : pattern_FFAFAFAF(4, 4, QImage::Format_ARGB32)
{
    // drawPattern() sets only the diagonal's pixels, so the rest of the image, undefined when
    // created, has to be cleared here.
    pattern_FFAFAFAF.fill(Qt::transparent);
    avatar_Default = avatar(QColor(0x9A, 0x9A, 0x9A), QColor(0xEC, 0xEC, 0xEC), false, false);
    avatar_Unknown = avatar(QColor(0xD6, 0xD6, 0xD6), QColor(0xA7, 0xA7, 0xA7), true, false);
    avatar_AI = avatar(QColor(0x50, 0x50, 0x4D), QColor(0xCF, 0xD5, 0x30), false, true);

    backgroundTile = blank(64, 64);
    {
        QPainter g(&backgroundTile);
        g.fillRect(QRect(0, 0, 64, 64), QColor(0x38, 0x38, 0x38));
        g.setPen(QColor(0x3E, 0x3E, 0x3E));
        // The lines rise to the right, 8 pixels apart. As 8 divides 64, they continue across the
        // seams when the tile is repeated; starting at -64 covers the top left half as well.
        for (int i = -64; i < 64; i += 8)
            g.drawLine(i, 64, i + 64, 0);
    }
    takesHud = takesHudStrip(false);
    takesHud_Selected = takesHudStrip(true);
    takesHud_Pieces_White = pieceRow(SEAT_COLORS[0]);
    takesHud_Pieces_Black = pieceRow(SEAT_COLORS[1]);
    takesHud_Pieces_Green = pieceRow(SEAT_COLORS[2]);
    // The lists hold implicitly shared copies, so they cost little. They are made after the fields
    // are drawn, since a field redrawn later would not change its copy in the list.
    takesHudPieces = {takesHud_Pieces_White, takesHud_Pieces_Black, takesHud_Pieces_Green};
    playerRendererKingIconWhite = king(SEAT_COLORS[0]);
    playerRendererKingIconBlack = king(SEAT_COLORS[1]);
    playerRendererKingIconGreen = king(SEAT_COLORS[2]);
    playerRendererKingIcons = {playerRendererKingIconWhite, playerRendererKingIconBlack, playerRendererKingIconGreen};
    flagUS_24x16 = flag(QStringLiteral("US"));
    flagBG_24x16 = flag(QStringLiteral("BG"));
    flagUnknown_24x16 = flag(QString());
    flags_24x16 = {flagUS_24x16, flagBG_24x16, flagUnknown_24x16};
    const QColor gray(0x9A, 0x9A, 0x9A), green(0x8d, 0x97, 0x06), red(0xB2, 0x30, 0x30);
    upTiltButtonGray_201x47 = tiltFace(true, gray);
    upTiltButtonGreen_201x47 = tiltFace(true, green);
    upTiltButtonRed_201x47 = tiltFace(true, red);
    downTiltButtonGray_201x47 = tiltFace(false, gray);
    downTiltButtonGreen_201x47 = tiltFace(false, green);
    downTiltButtonRed_201x47 = tiltFace(false, red);
    // The three upward faces come first, then the downward ones, each in the order grey, green,
    // red: index 4 is the downward green face.
    tiltButton_201x47 = {upTiltButtonGray_201x47,   upTiltButtonGreen_201x47,   upTiltButtonRed_201x47,
                         downTiltButtonGray_201x47, downTiltButtonGreen_201x47, downTiltButtonRed_201x47};
    for (int i = 0; i < 7; ++i)
        mainMenuIcons << menuIcon(i);

    // The values point at this object's own fields, so they hold only while the instance stays at
    // its address, which it does on the heap behind slot(). A key must match its field name letter
    // for letter. A new pixmap without an entry here can't be found by picture(); the lists, the
    // menu icons and the hatch image have none.
    _byName = {
        {QStringLiteral("avatar_Default"), &avatar_Default},
        {QStringLiteral("avatar_Unknown"), &avatar_Unknown},
        {QStringLiteral("avatar_AI"), &avatar_AI},
        {QStringLiteral("backgroundTile"), &backgroundTile},
        {QStringLiteral("takesHud"), &takesHud},
        {QStringLiteral("takesHud_Selected"), &takesHud_Selected},
        {QStringLiteral("takesHud_Pieces_White"), &takesHud_Pieces_White},
        {QStringLiteral("takesHud_Pieces_Black"), &takesHud_Pieces_Black},
        {QStringLiteral("takesHud_Pieces_Green"), &takesHud_Pieces_Green},
        {QStringLiteral("playerRendererKingIconWhite"), &playerRendererKingIconWhite},
        {QStringLiteral("playerRendererKingIconBlack"), &playerRendererKingIconBlack},
        {QStringLiteral("playerRendererKingIconGreen"), &playerRendererKingIconGreen},
        {QStringLiteral("flagUS_24x16"), &flagUS_24x16},
        {QStringLiteral("flagBG_24x16"), &flagBG_24x16},
        {QStringLiteral("flagUnknown_24x16"), &flagUnknown_24x16},
        {QStringLiteral("upTiltButtonGray_201x47"), &upTiltButtonGray_201x47},
        {QStringLiteral("upTiltButtonGreen_201x47"), &upTiltButtonGreen_201x47},
        {QStringLiteral("upTiltButtonRed_201x47"), &upTiltButtonRed_201x47},
        {QStringLiteral("downTiltButtonGray_201x47"), &downTiltButtonGray_201x47},
        {QStringLiteral("downTiltButtonGreen_201x47"), &downTiltButtonGreen_201x47},
        {QStringLiteral("downTiltButtonRed_201x47"), &downTiltButtonRed_201x47},
    };
}

Bitmaps* Bitmaps::instance()
{
    // Null until init() has run.
    return slot().get();
}

Bitmaps* Bitmaps::init()
{
    // The constructor is private, so std::make_unique can't reach it and the object is made with
    // new. Later calls keep the instance, and with it the pointers handed out, and only set the
    // hatch pixels again.
    if (!slot())
        slot().reset(new Bitmaps);
    slot()->drawPattern();
    return slot().get();
}

void Bitmaps::drawPattern()
{
    const QRgb grey = qRgba(0xAF, 0xAF, 0xAF, 0xFF);
    // In each of these pixels x + y is 3, so the diagonals of neighbouring tiles meet when the
    // image is repeated.
    pattern_FFAFAFAF.setPixel(3, 0, grey);
    pattern_FFAFAFAF.setPixel(2, 1, grey);
    pattern_FFAFAFAF.setPixel(1, 2, grey);
    pattern_FFAFAFAF.setPixel(0, 3, grey);
}

const QPixmap* Bitmaps::picture(const QString& name) const
{
    // A miss is not logged here. The picture still belongs to this object, so the caller must not
    // delete it.
    return _byName.value(name, nullptr);
}

const QPixmap& Bitmaps::getFlag(const QString& localeCode) const
{
    // Only the second field counts as the country: "en-US" gives "US", while in "zh-Hant-TW" it is
    // "Hant", which names no flag. A code with an underscore, such as "en_US", isn't split at all
    // and takes the logged branch.
    const QStringList fields = localeCode.split(u'-');
    if (localeCode.isEmpty() || fields.size() < 2) {
        Log::log(QStringLiteral("Bitmaps > getFlag > no country in the locale code \"") + localeCode + QStringLiteral("\""),
                 LogCategory::DEBUG);
        return flagUnknown_24x16;
    }
    // The lookup is case-sensitive, so the country is put in capitals first: "en-us" becomes
    // "flagUS_24x16".
    const QPixmap* found = picture(QStringLiteral("flag") + fields.at(1).toUpper() + QStringLiteral("_24x16"));
    return found ? *found : flagUnknown_24x16;
}
