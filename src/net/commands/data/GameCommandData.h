#pragma once

#include "net/commands/XmlElement.h"
#include <QString>

// One game as the lobby and start commands describe it. Text fields hold no value (a null
// QString), integers 0 and the flag false until a command fills the fields it names.
//
// `password` is the game's password as received: it is never logged or shown.
class GameCommandData
{
public:
    virtual ~GameCommandData() = default;

    QString gameId;
    int gameType = 0; // a GameType value
    QString gameName;
    int duration = 0; // milliseconds per player
    int minRating = 0;
    int maxRating = 0;
    QString password;
    QString creatorId;
    QString whiteId;
    QString blackId;
    QString greenId;
    bool isDurationPerMove = false; // never read from XML

    // Fills the eleven attribute fields from a `game` element (a missing attribute gives empty
    // text or 0); leaves isDurationPerMove as it is.
    virtual void parseXML(const XmlElement& element);
};
