/*
 * Hands out move markers from one list for each type text and takes them back for reuse. getMarker
 * moves a marker out to the caller, who owns it until pushMarker returns it. The marker is then
 * filed under its own markerType(), so it is found again only by a request with that same text.
 */
#include "utils/MoveMarkerPool.h"

#include "utils/log/Log.h"

MoveMarkerPool::MoveMarkerPool(int bufferStep, int maxBuffer) : _bufferStep(bufferStep), _maxBuffer(maxBuffer) {}

std::unique_ptr<MoveMarkerBase> MoveMarkerPool::getMarker(const MarkerClass& markerClass, const QString& type)
{
    auto& list = _pool[type];
    if (list.empty()) {
        if (!markerClass) {
            Log::log(QStringLiteral("MoveMarkerPool > getMarker > no marker class for ") + type,
                     LogCategory::INFO | LogCategory::ERROR);
            return nullptr;
        }
        // With a step of 5, a call on an empty list builds 6 markers: 5 stay here and the sixth
        // goes to the caller.
        for (int n = 0; n < _bufferStep; ++n)
            list.push_back(markerClass());
        return markerClass();
    }
    auto marker = std::move(list.back());
    list.pop_back();
    return marker;
}

void MoveMarkerPool::pushMarker(std::unique_ptr<MoveMarkerBase> marker)
{
    if (!marker)
        return;
    auto it = _pool.find(marker->markerType());
    if (it == _pool.end()) {
        _pool[marker->markerType()].push_back(std::move(marker));
        return;
    }
    if (int(it->second.size()) >= _maxBuffer)
        return; // full: the marker is dropped
    it->second.push_back(std::move(marker));
}

int MoveMarkerPool::size(const QString& type) const
{
    auto it = _pool.find(type);
    return it == _pool.end() ? 0 : int(it->second.size());
}
