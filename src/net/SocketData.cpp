/*
 * Joins a command's name and parameters into one payload text, cleaning each piece before it is
 * added. Parameters pass through Command::valueToText() first and are cleaned afterwards, so no
 * value can add a field of its own. A command Say with the texts "a", "b" gives Say, U+0001, a,
 * U+0001, b.
 */
#include "net/SocketData.h"

#include "utils/log/Log.h"

QString SocketData::stripControlDelimiters(const QString& text, bool* removed)
{
    const bool has = text.contains(QChar(0x0000)) || text.contains(PARAMS_DELIMITER);
    if (removed)
        *removed = has;
    if (!has)
        return text;
    QString out = text;
    out.remove(QChar(0x0000));
    out.remove(PARAMS_DELIMITER);
    return out;
}

QString SocketData::parseCommandToString(const Command& command)
{
    Log::log(QStringLiteral("SocketData > parseCommandToString > command: ") + command.toString(),
             LogCategory::INFO | LogCategory::DATA | LogCategory::COMMAND);

    bool removed = false;
    QString out = stripControlDelimiters(command.name, &removed);
    if (removed)
        Log::log(
            QStringLiteral("SocketData > parseCommandToString > Control characters U+0000/U+0001 removed from the name of ")
                + out,
            LogCategory::INFO | LogCategory::WARNING | LogCategory::DATA);
    // Added before the parameters are looked at, so no parameters and an empty list give the same
    // text.
    out += PARAMS_DELIMITER;
    const Command::Params& params = command.params();
    if (!params)
        return out;
    for (qsizetype i = 0; i < params->size(); ++i) {
        if (i > 0)
            out += PARAMS_DELIMITER;
        const QString text = stripControlDelimiters(Command::valueToText(params->at(i)), &removed);
        // Names the position and not the value, which may be one that toString() masks.
        if (removed)
            Log::log(QStringLiteral(
                         "SocketData > parseCommandToString > Control characters U+0000/U+0001 removed from parameter ")
                         + QString::number(i) + QStringLiteral(" of ") + command.name,
                     LogCategory::INFO | LogCategory::WARNING | LogCategory::DATA);
        out += text;
    }
    return out;
}
