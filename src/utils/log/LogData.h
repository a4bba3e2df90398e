#pragma once

#include <QString>
#include <cstdint>

// One log entry; lives only for the call that made it.
struct LogData
{
    QString data;
    std::uint32_t category = 0;
    // Milliseconds since start. 64-bit: a 32-bit stamp would turn negative after 24.8 days.
    std::int64_t timestamp = 0;

    // "[" + timestamp padded on the left with "_" to 8 characters + "] : " + message.
    QString toString() const;
};
