#pragma once

#include "net/commands/data/PieceMoveCommandData.h"

// One move of a restored game. The record that completes a promotion carries the letter of
// the produced piece; every other record has an empty producedPiece.
class MoveRestoreCommandData : public PieceMoveCommandData
{
public:
    QString producedPiece;

    void parseXML(const XmlElement& element) override;
};
