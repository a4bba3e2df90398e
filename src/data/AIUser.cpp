/*
 * Passes the id on to User with an anonymous login type.
 */
#include "data/AIUser.h"

#include "data/UserLogInType.h"

AIUser::AIUser(QString id) : User(std::move(id), QStringLiteral("AI"), UserLogInType::ANONYMOUS, std::nullopt, 0) {}
