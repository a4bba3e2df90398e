#pragma once

#include "skins/Skin.h"

class EventDispatcher;

// The look of the application object: one element that matters, the main view, which covers
// the window. Its states change nothing.
class WebClientSkin : public Skin
{
    Q_OBJECT
public:
    static inline const QStringList STATES = {QStringLiteral("normal"), QStringLiteral("logged"),
                                              QStringLiteral("disabled")};

    explicit WebClientSkin(EventDispatcher* stage);

    void paint(QPainter& painter, const QRect& rect) override;

protected:
    void createParts() override;

private:
    EventDispatcher* _stage;
};
