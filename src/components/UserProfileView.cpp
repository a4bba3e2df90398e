#include "components/UserProfileView.h"

#include "data/User.h"
#include "events/PropertyChangeEvent.h"
#include "primitives/Bitmaps.h"

#include <QPainter>

UserProfileView::UserProfileView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("userProfileView"));
}

void UserProfileView::setUserData(std::shared_ptr<User> user)
{
    if (user.get() == _userData.get())
        return;
    _listeners.clear();
    _userData = std::move(user);
    if (_userData)
        _listeners.push_back(_userData->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event&) { update(); }));
    update();
}

void UserProfileView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int side = height() - 8;
    if (auto* bitmaps = Bitmaps::instance())
        p.drawPixmap(QRect(4, 4, side, side), _userData ? bitmaps->avatar_Default : bitmaps->avatar_Unknown);
    QFont f = font();
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xEC, 0xEC, 0xEC));
    const QRect textRect(side + 14, 0, width() - side - 18, height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(_userData ? _userData->nickname() : QString(), Qt::ElideRight, textRect.width()));
}
