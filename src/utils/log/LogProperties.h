#pragma once

#include "utils/log/LogCategory.h"

#include <cstdint>

// The filter of one log output.
struct LogProperties
{
    std::uint32_t categories = LogCategory::ALL;
    // true: a mask passes when it shares one bit with categories; false: it must hold all of them.
    bool uniteCategories = true;
    // true negates the outcome of the category test.
    bool inverted = false;

    bool passes(std::uint32_t mask) const
    {
        const bool test = uniteCategories ? (mask & categories) != 0 : (mask & categories) == categories;
        return test != inverted;
    }
};
