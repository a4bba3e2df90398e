#pragma once

#include "utils/log/Log.h"

#include <QStringList>

// Captures every log line written while it lives (and fixes the log clock at `now`).
struct LogCapture
{
    QStringList lines;
    std::int64_t now = 0;

    LogCapture()
    {
        Log::setSink([this](const QString& l) { lines << l; });
        Log::setClock([this] { return now; });
    }
    ~LogCapture()
    {
        Log::setSink({});
        Log::setClock({});
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages without their "[stamp] : " prefix.
    QStringList messages() const
    {
        QStringList out;
        for (const QString& l : lines)
            out << l.mid(l.indexOf(QLatin1String("] : ")) + 4);
        return out;
    }
    bool contains(const QString& fragment) const
    {
        for (const QString& l : lines)
            if (l.contains(fragment))
                return true;
        return false;
    }
    int count(const QString& fragment) const
    {
        int n = 0;
        for (const QString& l : lines)
            n += l.contains(fragment) ? 1 : 0;
        return n;
    }
};
