#pragma once

#include "net/commands/Command.h"

#include <QString>

// The payload text of an outgoing command: its name, U+0001, then its parameters as text joined
// by U+0001 (no delimiter after the last one; a command without parameters is its name
// followed by U+0001).
class SocketData
{
public:
    static inline const QChar PARAMS_DELIMITER = QChar(0x0001);

    // The wire has no escaping, so U+0000 and U+0001 are removed from the name and every
    // parameter (with a log line) before they are joined.
    static QString parseCommandToString(const Command& command);

    // The text with U+0000 and U+0001 removed; `removed` tells whether there were any.
    static QString stripControlDelimiters(const QString& text, bool* removed = nullptr);
};
