#pragma once

#include "data/Data.h"

// Holder of the tournaments; it has no fields yet.
class TournamentsData : public Data
{
public:
    explicit TournamentsData(RawData rawData = RawData::absent()) { init(std::move(rawData)); }
};

using TournamentsDataPtr = std::shared_ptr<TournamentsData>;
