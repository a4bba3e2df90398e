#pragma once

// How a user is logged in.
struct UserLogInType
{
    static constexpr int ANONYMOUS = 0;  // guest identified by an id kept in local storage
    static constexpr int REGISTERED = 1; // user name and password
    static constexpr int FACEBOOK = 2;   // token handed over by the host page
};
