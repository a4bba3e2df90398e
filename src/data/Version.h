#pragma once

// The build's version numbers (1.0.87.0).
struct Version
{
    static constexpr int Major = 1;
    static constexpr int Minor = 0;
    static constexpr int Build = 87;
    static constexpr int Revision = 0;
};
