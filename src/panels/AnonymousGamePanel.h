#pragma once

#include "panels/QueueGamePanel.h"

#include <QList>
#include <QPixmap>

// The anonymous game queue screen: the waiting count and three anonymous pictures (no names).
class AnonymousGamePanel : public QueueGamePanel
{
    Q_OBJECT
public:
    explicit AnonymousGamePanel(QWidget* parent = nullptr);
    ~AnonymousGamePanel() override;

    // anonymous1, anonymous2, anonymous3 (one per seat) and anonymous_back behind them.
    static const QList<QPixmap>& anonymousPictures();
    static const QPixmap& anonymousBack();
    QLabel* anonymousPicture(int seat) const { return _pictures.value(seat); }

protected:
    void leaveQueue() override;
    void gameBound(const std::shared_ptr<Game>& game) override;

private:
    void refreshPictures();
    QList<QLabel*> _pictures;
    std::vector<ScopedListener> _seatListeners;
};
