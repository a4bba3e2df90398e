/*
 * Shows which seats of a queued anonymous game are taken by fading three drawn figures in and out.
 * The pictures are painted in code once and shared by all panels. The constructor builds the row,
 * gameBound attaches to the current game's join and leave events, and both end in refreshPictures,
 * which sets the opacities from the game's seats.
 */
#include "panels/AnonymousGamePanel.h"

#include "controllers/GamesController.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "events/GameUserEvent.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// Paints a head and shoulders in the given colour on a transparent 96 by 96 pixmap. Head (x 30 to
// 66) and torso (x 16 to 80) are both centred on x 48, and the question mark uses the head's
// rectangle so that it sits in its middle.
QPixmap drawAnonymous(const QColor& body)
{
    QPixmap pm(96, 96);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(QRectF(30, 12, 36, 36));
    QPainterPath torso;
    torso.addRoundedRect(QRectF(16, 52, 64, 40), 18, 18);
    p.drawPath(torso);
    p.setBrush(QColor(255, 255, 255, 200));
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(30, 12, 36, 36), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}
} // namespace

const QList<QPixmap>& AnonymousGamePanel::anonymousPictures()
{
    // Built on the first call, not at program start, because a QPixmap needs the GUI application
    // to exist. The list order is the seat order.
    static const QList<QPixmap> pictures{drawAnonymous(QColor(0xB8B8B8)), drawAnonymous(QColor(0x3A3A3A)),
                                         drawAnonymous(QColor(0x7E9A12))};
    return pictures;
}

const QPixmap& AnonymousGamePanel::anonymousBack()
{
    static const QPixmap back = [] {
        QPixmap pm(360, 120);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, 120);
        g.setColorAt(0, QColor(0xF3F4D5));
        g.setColorAt(1, QColor(0xDDE28A));
        p.setPen(QPen(QColor(0xC8CC8A), 1));
        p.setBrush(g);
        // The half pixel inset puts the one pixel outline, which is centred on the path, onto
        // whole pixels: the left edge at 0.5 covers 0 to 1.
        p.drawRoundedRect(QRectF(0.5, 0.5, 359, 119), 12, 12);
        return pm;
    }();
    return back;
}

AnonymousGamePanel::AnonymousGamePanel(QWidget* parent)
    : QueueGamePanel(QStringLiteral("Anonymous game"), QStringLiteral("anonymousGamePanel"), parent)
{
    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("anonymous_back"));
    back->setFixedSize(anonymousBack().size());
    back->setPixmap(anonymousBack());
    auto* row = new QHBoxLayout(back);
    row->setContentsMargins(12, 12, 12, 12);
    for (int seat = 0; seat < 3; ++seat) {
        auto* pic = new QLabel(back);
        pic->setObjectName(QStringLiteral("anonymous%1").arg(seat + 1));
        pic->setPixmap(anonymousPictures().at(seat));
        pic->setAlignment(Qt::AlignCenter);
        // refreshPictures relies on every label having this effect; the label owns it.
        pic->setGraphicsEffect(new QGraphicsOpacityEffect(pic));
        row->addWidget(pic);
        _pictures << pic;
    }
    seatsLayout()->addWidget(back, 0, Qt::AlignHCenter);
    refreshPictures();
}

AnonymousGamePanel::~AnonymousGamePanel() = default;

void AnonymousGamePanel::leaveQueue()
{
    if (auto games = Globals::gamesController())
        games->leaveAnonymousGame();
}

void AnonymousGamePanel::gameBound(const std::shared_ptr<Game>& game)
{
    // Handles from the previous game go first, so the list holds just the two of the game now
    // bound, or none.
    _seatListeners.clear();
    if (game) {
        auto refresh = [this](Event&) { refreshPictures(); };
        _seatListeners.push_back(game->listen(GameUserEvent::USER_JOINED, refresh));
        _seatListeners.push_back(game->listen(GameUserEvent::USER_LEFT, refresh));
    }
    // Also needed without a game, to fade the pictures left from the last one.
    refreshPictures();
}

void AnonymousGamePanel::refreshPictures()
{
    // A taken seat shows its picture in full, a free one faded; nobody is named.
    const auto& game = gameData();
    for (int seat = 0; seat < _pictures.size(); ++seat) {
        // The cast is unchecked, so a picture must not be given another kind of effect.
        auto* effect = static_cast<QGraphicsOpacityEffect*>(_pictures.at(seat)->graphicsEffect());
        // With just seat 0 taken the opacities are 1.0, 0.3 and 0.3; without a game all three are
        // 0.3.
        effect->setOpacity(game && game->getPlayer(seat) ? 1.0 : 0.3);
    }
}
