#pragma once

#include "data/ChatData.h"
#include "data/Data.h"
#include "data/GamesData.h"
#include "data/TournamentsData.h"
#include "data/UsersData.h"

// The model root: made once at start-up and kept in the registry. It owns its four holders,
// which are never replaced.
class DataModel : public Data
{
public:
    explicit DataModel(RawData rawData = RawData::absent());

    UsersData& users() const { return *_users; }
    GamesData& games() const { return *_games; }
    TournamentsData& tournaments() const { return *_tournaments; }
    ChatData& chat() const { return *_chat; }

private:
    const UsersDataPtr _users;
    const GamesDataPtr _games;
    const TournamentsDataPtr _tournaments;
    const ChatDataPtr _chat;
};

using DataModelPtr = std::shared_ptr<DataModel>;
