#pragma once

#include "skins/ControlSkin.h"

#include <QColor>
#include <memory>
#include <optional>

class QAbstractScrollArea;
class ScrollerSkin;

// The frame of a list: the container of the host's item cells ("dataGroup"), for some lists a
// background and a scroller. "normal" and "disabled" look alike.
class ListSkinBase : public ControlSkin
{
    Q_OBJECT
public:
    ~ListSkinBase() override;
    bool replacesHostPainting() const override { return false; }
    bool scrolls() const { return _scrolls; }
    // The background drawn behind the cells, if the list has one.
    std::optional<QColor> background() const { return _background; }
    // The scroller that holds the cells (the host itself when the host is a scroll area).
    QWidget* scroller() const { return _scrollerWidget; }
    void paint(QPainter& painter, const QRect& rect) override;

protected:
    ListSkinBase(bool scrolls, std::optional<QColor> background);
    void createParts() override;
    // Whether the list hands its scroller out as its part "scroller".
    virtual bool exposesScroller() const { return false; }
    QAbstractScrollArea* wrapInScroller();

private:
    bool _scrolls;
    std::optional<QColor> _background;
    std::unique_ptr<ScrollerSkin> _scrollerSkin;
    QPointer<QWidget> _scrollerWidget;
};

class GamesButtonBarSkin : public ListSkinBase
{
    Q_OBJECT
public:
    GamesButtonBarSkin() : ListSkinBase(false, std::nullopt) {}
};

// The main menu: a plain rectangle behind, and a scroller of its own that the list never sees.
class MainMenuSkin : public ListSkinBase
{
    Q_OBJECT
public:
    MainMenuSkin() : ListSkinBase(true, QColor(0x38, 0x38, 0x38)) {}
};

class GamePlayUsersListSkin : public ListSkinBase
{
    Q_OBJECT
public:
    GamePlayUsersListSkin() : ListSkinBase(false, std::nullopt) {}
};

// The moves history: a Rect100 behind and the scroller, handed to the list as "scroller" so
// the side panel can keep its position across refills.
class MovesListSkin : public ListSkinBase
{
    Q_OBJECT
public:
    MovesListSkin() : ListSkinBase(true, QColor(0xEC, 0xEC, 0xEC)) {}

protected:
    bool exposesScroller() const override { return true; }
};

class CustomGamePanelUsersListSkin : public ListSkinBase
{
    Q_OBJECT
public:
    CustomGamePanelUsersListSkin() : ListSkinBase(false, std::nullopt) {}
};

class GameEndedPopupUsersListSkin : public ListSkinBase
{
    Q_OBJECT
public:
    GameEndedPopupUsersListSkin() : ListSkinBase(false, std::nullopt) {}
};

// The side panel's tab bar: an opaque 0xB5B5B5 background over the whole bar, the host's tabs
// on it.
class TabBarSkin : public ControlSkin
{
    Q_OBJECT
public:
    TabBarSkin();
    static QColor backgroundColor() { return QColor(0xB5, 0xB5, 0xB5); }
    // The tab cell the bar's tabs wear.
    static QString cellKind() { return QStringLiteral("InGameTabBarRenderer"); }
    bool replacesHostPainting() const override { return false; }
    void paint(QPainter& painter, const QRect& rect) override;

protected:
    void createParts() override;
};
