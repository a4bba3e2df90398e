#pragma once

#include "net/commands/data/GameCommandData.h"
#include "net/commands/data/MoveRestoreCommandData.h"

#include <QList>
#include <memory>

// A game that was running when this client logged in again: the game record, the three
// clocks and the moves played so far, in document order (not sorted by moveSequence).
class GameRestoreCommandData : public GameCommandData
{
public:
    int whiteTimeLeft = 0; // milliseconds
    int blackTimeLeft = 0;
    int greenTimeLeft = 0;
    QList<std::shared_ptr<MoveRestoreCommandData>> moves;

    // The game attributes, then the three times, then `moves` anew from the `move` children.
    void parseXML(const XmlElement& element) override;
};
