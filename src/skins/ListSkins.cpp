#include "skins/ListSkins.h"

#include "skins/ScrollSkins.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollArea>

ListSkinBase::ListSkinBase(bool scrolls, std::optional<QColor> background)
    : ControlSkin(SkinStates::NORMAL_DISABLED), _scrolls(scrolls), _background(background)
{
}

ListSkinBase::~ListSkinBase() = default;

void ListSkinBase::createParts()
{
    auto* area = qobject_cast<QAbstractScrollArea*>(host());
    // A list that is not a scroll area itself may hold one that carries its cells.
    if (!area)
        area = host()->findChild<QAbstractScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    QWidget* dataGroup = host();
    if (area) {
        if (auto* scrollArea = qobject_cast<QScrollArea*>(area); scrollArea && scrollArea->widget())
            dataGroup = scrollArea->widget();
        else
            dataGroup = area->viewport();
        if (_scrolls) {
            _scrollerSkin = std::make_unique<ScrollerSkin>();
            _scrollerSkin->attach(area);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            _scrollerWidget = area;
        } else {
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    }
    addPart(QStringLiteral("dataGroup"), dataGroup);
    if (exposesScroller() && _scrollerWidget)
        addPart(QStringLiteral("scroller"), _scrollerWidget);
}

void ListSkinBase::paint(QPainter& p, const QRect& rect)
{
    if (_background)
        p.fillRect(rect, *_background);
}

TabBarSkin::TabBarSkin() : ControlSkin(SkinStates::NORMAL_DISABLED) {}

void TabBarSkin::createParts()
{
    host()->setAutoFillBackground(false);
}

void TabBarSkin::paint(QPainter& p, const QRect& rect)
{
    p.fillRect(rect, backgroundColor());
}
