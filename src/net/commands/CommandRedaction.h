#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The one table of where secrets sit in commands: per command name the parameter positions that
// hold a password or a login key, plus the XML attribute `password` in any parameter (game
// records). Every log line that shows a command or a packet, Command::toString and the debug
// export of received data go through it. The packet itself always goes out whole.
//
// LogRedaction (which scrubs registered secret values from every line) is the first line of
// defence; this table is the structural second one and works without knowing the values.
class CommandRedaction
{
public:
    static inline const QString MASK = QStringLiteral("******");

    // Positions (from 0, the first parameter after the name) that hold a secret, for a command
    // with paramCount parameters.
    static QList<int> secretPositions(const QString& commandName, qsizetype paramCount);

    // Masks the secret positions and every password attribute in the texts of one command.
    static void maskParams(const QString& commandName, QStringList& params);

    // Replaces the value of every XML attribute `password` (either quote style) with the mask.
    static QString maskPasswordAttributes(QString text);

    // The text of one or more packets (separated by U+0000) with the secrets masked. Plain
    // payloads are masked by the table; an enciphered payload (Base64) is left as it is.
    static QString redactPackets(const QString& text);
};
