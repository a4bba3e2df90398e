#pragma once

#include "skins/Skin.h"

#include <QLabel>
#include "primitives/Rect100.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class Rect100;

// The tab of a tab bar in the game side panel: a Rect100 background and the tab's text. The tab
// bar selects it; its states only change its look (selected: the selected fill, and the text
// on the background colour 0xBDBDBD).
class InGameTabBarRenderer : public QWidget, public SkinHost
{
    Q_OBJECT
public:
    static inline const QStringList STATES = {QStringLiteral("normal"), QStringLiteral("hovered"),
                                              QStringLiteral("selected"), QStringLiteral("disabled")};

    explicit InGameTabBarRenderer(QWidget* parent = nullptr);
    ~InGameTabBarRenderer() override;

    const QString& label() const { return _label; }
    void setLabel(const QString& text);
    bool selected() const { return _selected; }
    void setSelected(bool value);
    QString currentState() const;

    Skin* skin() const { return _skin.get(); }
    Rect100* background() const { return _background; }
    QLabel* labelDisplay() const { return _labelDisplay; }

    QSize sizeHint() const override { return {110, 32}; }

Q_SIGNALS:
    void clicked();

protected:
    void partAdded(const QString& name, QWidget* part) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshState();

    QString _label;
    bool _selected = false;
    bool _hovered = false;
    QPointer<Rect100> _background;
    QPointer<QLabel> _labelDisplay;
    std::unique_ptr<Skin> _skin;
};
