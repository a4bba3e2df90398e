/*
 * Names the account type codes as texts, matching what User::userType() returns.
 */
#pragma once

#include <QString>

// The server's account types.
struct UserType
{
    static inline const QString GUEST = QStringLiteral("1");
    static inline const QString FREE = QStringLiteral("2");
    static inline const QString GOLD = QStringLiteral("3");
};
