#pragma once

#include "data/CurrentUser.h"
#include "data/Data.h"
#include "data/User.h"
#include "events/ObservableList.h"

// The known users and the local player. Filled by the users controller only.
class UsersData : public Data
{
public:
    explicit UsersData(RawData rawData = RawData::absent());

    // Every user the client has met; slot 0 holds the local player once it is set.
    ObservableList<UserPtr>& allUsers() { return _allUsers; }
    const ObservableList<UserPtr>& allUsers() const { return _allUsers; }

    // The local player (spelled so), absent until the users controller sets it.
    const CurrentUserPtr& curretnUser() const { return _curretnUser; }
    void setCurretnUser(CurrentUserPtr value) { assign(QStringLiteral("curretnUser"), _curretnUser, std::move(value)); }

private:
    ObservableList<UserPtr> _allUsers;
    CurrentUserPtr _curretnUser;
};

using UsersDataPtr = std::shared_ptr<UsersData>;
