/*
 * Counts the holders of each secret text, so that the log redaction learns a value from its first
 * holder and forgets it with the last.
 */
#include "utils/log/HeldSecret.h"

#include "utils/log/LogRedaction.h"

#include <QHash>

namespace {
// Holders per secret value. Never destroyed, so records released during the process's exit
// find it intact.
QHash<QString, int>& holders()
{
    static auto* table = new QHash<QString, int>();
    return *table;
}
} // namespace

HeldSecret::~HeldSecret()
{
    release(_value);
}

bool HeldSecret::set(std::optional<QString> value)
{
    if (_value == value)
        return false;
    // The new value is registered before the old one is let go, and _value changes last because
    // release still reads it.
    retain(value);
    release(_value);
    _value = std::move(value);
    return true;
}

void HeldSecret::retain(const std::optional<QString>& value)
{
    if (!value || value->isEmpty())
        return;
    // The old count is compared: a second holder finds 1 and registers nothing.
    if (holders()[*value]++ == 0)
        LogRedaction::registerSecret(*value);
}

void HeldSecret::release(const std::optional<QString>& value)
{
    // Skips the same values as retain, which keeps the counts paired.
    if (!value || value->isEmpty())
        return;
    auto it = holders().find(*value);
    if (it == holders().end())
        return;
    if (--it.value() <= 0) {
        holders().erase(it);
        LogRedaction::unregisterSecret(*value);
    }
}
