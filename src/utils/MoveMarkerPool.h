#pragma once

#include "game/display/markers/MoveMarkerBase.h"

#include <QString>

#include <map>

#include <functional>
#include <memory>
#include <vector>

// Markers kept for reuse, per kind. A kind's list is filled ahead by the buffer step when it
// runs empty, and holds at most maxBuffer markers; the marker given back last is handed out
// first. The pool owns the markers it keeps.
class MoveMarkerPool
{
public:
    using MarkerClass = std::function<std::unique_ptr<MoveMarkerBase>()>;

    explicit MoveMarkerPool(int bufferStep = 5, int maxBuffer = 20);

    // A marker of that kind, made with markerClass when the kind's list is empty.
    std::unique_ptr<MoveMarkerBase> getMarker(const MarkerClass& markerClass, const QString& type);
    // Gives a marker back; it is dropped when its kind already holds maxBuffer markers.
    void pushMarker(std::unique_ptr<MoveMarkerBase> marker);

    // The number of markers kept for a kind.
    int size(const QString& type) const;
    int bufferStep() const { return _bufferStep; }
    int maxBuffer() const { return _maxBuffer; }

private:
    std::map<QString, std::vector<std::unique_ptr<MoveMarkerBase>>> _pool;
    int _bufferStep;
    int _maxBuffer;
};
