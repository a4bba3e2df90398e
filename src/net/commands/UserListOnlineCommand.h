#pragma once

#include "net/commands/Command.h"
#include "net/commands/data/UserCommandData.h"

#include <QList>
#include <memory>

// "UserListOnline": the users who are online now, one `user` child of the XML at position 0
// each, in document order (empty when there is none).
class UserListOnlineCommand : public Command
{
public:
    static inline const QString USER_LIST_ONLINE = QStringLiteral("UserListOnline");

    void setParams(Params params) override;

    const QList<std::shared_ptr<UserCommandData>>& usersData() const { return _usersData; }

protected:
    void parseUsersData();

    QList<std::shared_ptr<UserCommandData>> _usersData;
};

// "UserListOffline": the users who are offline; read exactly as "UserListOnline".
class UserListOfflineCommand : public UserListOnlineCommand
{
public:
    static inline const QString USER_LIST_OFFLINE = QStringLiteral("UserListOffline");
};
