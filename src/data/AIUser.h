#pragma once

#include "data/User.h"

// A computer player: nickname "AI", rating 0, no picture address.
class AIUser : public User
{
public:
    explicit AIUser(QString id);
};

using AIUserPtr = std::shared_ptr<AIUser>;
