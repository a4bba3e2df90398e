/*
 * Builds the four holders first, then lets init parse or reset the record.
 */
#include "data/DataModel.h"

DataModel::DataModel(RawData rawData)
    : _users(std::make_shared<UsersData>()), _games(std::make_shared<GamesData>()),
      _tournaments(std::make_shared<TournamentsData>()), _chat(std::make_shared<ChatData>())
{
    init(std::move(rawData));
}
