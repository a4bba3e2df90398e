#pragma once

#include "data/locale/LocaleBase.h"

#include <memory>

// Assigns a nested record to a field of its exact class; returns false when the record is of
// another class.
template <class T, class Assign> bool assignLocaleRecord(const LocaleBasePtr& record, Assign&& assign)
{
    auto typed = std::dynamic_pointer_cast<T>(record);
    if (!typed)
        return false;
    assign(std::move(typed));
    return true;
}
