#pragma once

#include "skins/Skin.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class VtPanel;

// The cell of one screen in the bar of open screens: its title (as plain text) and the kind of
// screen. The bar selects it; its states only change its look.
class GamesButtonBarRenderer : public QWidget, public SkinHost
{
    Q_OBJECT
public:
    static inline const QStringList STATES = {QStringLiteral("normal"), QStringLiteral("hovered"),
                                              QStringLiteral("selected"), QStringLiteral("disabled")};

    explicit GamesButtonBarRenderer(QWidget* parent = nullptr);
    ~GamesButtonBarRenderer() override;

    VtPanel* data() const { return _panel; }
    void setData(VtPanel* panel);
    bool selected() const { return _selected; }
    void setSelected(bool value);
    QString currentState() const;
    Skin* skin() const { return _skin.get(); }

    QSize sizeHint() const override { return {190, 34}; }

Q_SIGNALS:
    void clicked(VtPanel* panel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshState();

    QPointer<VtPanel> _panel;
    QMetaObject::Connection _titleConnection;
    bool _selected = false;
    bool _hovered = false;
    std::unique_ptr<Skin> _skin;
};
