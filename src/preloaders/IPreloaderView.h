#pragma once

#include <QString>

// What the preloading display's logic needs of its picture: frames to stop on, a looping
// animation, a text, an opacity, a place.
class IPreloaderView
{
public:
    virtual ~IPreloaderView() = default;
    // The frame count N; frames are counted from 1.
    virtual int totalFrames() const = 0;
    virtual void gotoAndStop(int frame) = 0;
    virtual int currentFrame() const = 0;
    virtual void playLoop() = 0;
    virtual void stopLoop() = 0;
    virtual bool loopPlaying() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
    // The picture and its background fade together.
    virtual double opacity() const = 0;
    virtual void setOpacity(double value) = 0;
    // Centre of the picture at (x, y); the background covers width x height from (0, 0).
    virtual void layout(int x, int y, int width, int height) = 0;
    // Takes the picture and the background off the stage.
    virtual void remove() = 0;
};
