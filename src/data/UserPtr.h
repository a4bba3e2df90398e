/*
 * Lets headers use UserPtr without including all of User.h.
 */
#pragma once

#include <memory>

class User;
using UserPtr = std::shared_ptr<User>;
