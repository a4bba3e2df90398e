#pragma once

#include "events/EventDispatcher.h"
#include "skins/Skin.h"

#include <QPixmap>
#include <QWidget>
#include <memory>
#include <vector>

class MainMenuItemData;

// The cell of one main-menu entry: icon, label and description, across the list's width. It
// decides whether its entry can be chosen from its index and the connection: tournaments (0)
// and tutorial (5) never, and without a connection only the game against the computer (2). A
// disabled cell is grey and takes no input. The rule runs again whenever the list sets the
// index and on every "connected" and "disconnected" of the socket.
class MainMenuItemRenderer : public QWidget, public SkinHost
{
    Q_OBJECT
public:
    static inline const QStringList STATES = {QStringLiteral("normal"),
                                              QStringLiteral("hovered"),
                                              QStringLiteral("down"),
                                              QStringLiteral("selected"),
                                              QStringLiteral("dragging"),
                                              QStringLiteral("normalAndShowCaret"),
                                              QStringLiteral("downAndShowCaret"),
                                              QStringLiteral("hoveredAndShowCaret"),
                                              QStringLiteral("selectedAndShowCaret")};

    explicit MainMenuItemRenderer(QWidget* parent = nullptr);
    ~MainMenuItemRenderer() override;

    // The enable rule by index and connection.
    static bool isEntryEnabled(int index, bool connected);
    // The state name for a base state and whether the caret shows ("dragging" has no caret variant).
    static QString stateName(const QString& baseState, bool showsCaret);

    const std::shared_ptr<MainMenuItemData>& data() const { return _data; }
    void setData(std::shared_ptr<MainMenuItemData> data);
    QPixmap icon() const { return _icon; }
    void setIcon(const QPixmap& icon);

    int itemIndex() const { return _itemIndex; }
    void setItemIndex(int index);

    bool selected() const { return _selected; }
    void setSelected(bool value);
    bool showsCaret() const { return _showsCaret; }
    void setShowsCaret(bool value);
    bool dragging() const { return _dragging; }
    void setDragging(bool value);

    // The current state name and the looks it gives (alpha of the fill and of the border).
    QString currentState() const;
    Skin* skin() const { return _skin.get(); }

    QSize sizeHint() const override { return {300, 70}; }

Q_SIGNALS:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refreshEnabled();
    void refreshState();

    std::shared_ptr<MainMenuItemData> _data;
    std::vector<ScopedListener> _dataListeners;
    std::vector<ScopedListener> _socketListeners;
    QPixmap _icon;
    int _itemIndex = -1;
    bool _hovered = false;
    bool _down = false;
    bool _selected = false;
    bool _showsCaret = false;
    bool _dragging = false;
    std::unique_ptr<Skin> _skin;
};
