/*
 * Finds or makes the widget that carries a list's cells and hands it out as the part "dataGroup",
 * while the constructor flags decide on scrolling and background. createParts looks for a scroll
 * area in the host or among its direct children, and wrapInScroller supplies one only when a
 * scrolling list has none. The skin keeps the attached ScrollerSkin for its own lifetime. Painting
 * is a plain fill beneath the cells, and the tab bar skin does the same with a fixed colour.
 */
#include "skins/ListSkins.h"

#include "skins/ScrollSkins.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QLayout>
#include <QScrollArea>

ListSkinBase::ListSkinBase(bool scrolls, std::optional<QColor> background)
    : ControlSkin(SkinStates::NORMAL_DISABLED), _scrolls(scrolls), _background(background)
{
}

ListSkinBase::~ListSkinBase() = default;

void ListSkinBase::createParts()
{
    auto* area = qobject_cast<QAbstractScrollArea*>(host());
    QWidget* dataGroup = host();
    // A list that is not a scroll area itself may hold one that carries its cells, or, when it
    // scrolls, be put into one.
    if (!area)
        area = host()->findChild<QAbstractScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    if (area && (area == host() || area->parentWidget() == host())) {
        // A QScrollArea with a content widget keeps its cells on that widget, so the viewport
        // serves only when there is none.
        if (auto* scrollArea = qobject_cast<QScrollArea*>(area); scrollArea && scrollArea->widget())
            dataGroup = scrollArea->widget();
        else
            dataGroup = area->viewport();
    }
    // The wrapper may come back null; the list then stays unscrolled and scroller() returns null.
    // dataGroup remains the host either way.
    if (!area && _scrolls)
        area = wrapInScroller();
    if (area) {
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

QAbstractScrollArea* ListSkinBase::wrapInScroller()
{
    // A list that lays out its cells itself scrolls inside a scroller of the skin's, put in
    // the host's place.
    QWidget* parent = host()->parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    if (!layout || layout->indexOf(host()) < 0)
        return nullptr;
    auto* area = new QScrollArea(parent);
    area->setObjectName(host()->objectName() + QStringLiteral("Scroller"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    // replaceWidget hands back the host's old layout item, which the caller must delete; the host
    // itself survives. This has to precede setWidget, which reparents the host and would take it
    // out of the layout.
    delete layout->replaceWidget(host(), area);
    area->setWidget(host());
    return area;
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
