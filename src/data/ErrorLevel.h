#pragma once

// Levels of the errors the server reports in its "Error" command.
struct ErrorLevel
{
    static constexpr int CRITICAL_ERROR = 1;
    static constexpr int ERROR = 2;
    static constexpr int WARNING = 3;
    static constexpr int DEBUG = 4;
};
