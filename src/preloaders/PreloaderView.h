#pragma once

#include "preloaders/IPreloaderView.h"

#include <QWidget>
#include <memory>

class FrameTicker;

// The picture of the preloading display: a full-window background in the stage colour and, at
// the centre, a ring that fills frame by frame (FRAMES frames), a spinning arc while the display
// waits, and a text under it. It lies over everything (the window's topmost child).
class PreloaderView : public QWidget, public IPreloaderView
{
    Q_OBJECT
public:
    static constexpr int FRAMES = 60;

    PreloaderView(std::shared_ptr<FrameTicker> frameClock, QWidget* parent);
    ~PreloaderView() override;

    int totalFrames() const override { return FRAMES; }
    void gotoAndStop(int frame) override;
    int currentFrame() const override { return _frame; }
    void playLoop() override;
    void stopLoop() override;
    bool loopPlaying() const override { return _loopListener != 0; }
    void setText(const QString& text) override;
    QString text() const override { return _text; }
    double opacity() const override { return _opacity; }
    void setOpacity(double value) override;
    void layout(int x, int y, int width, int height) override;
    void remove() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<FrameTicker> _frameClock;
    int _frame = 1;
    int _loopFrame = 0;
    std::uint64_t _loopListener = 0;
    QString _text;
    double _opacity = 1;
    QPoint _centre;
};
