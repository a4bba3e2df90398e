/*
 * Formats an entry: timestamp 1234 and text "hi" give "[____1234] : hi".
 */
#include "utils/log/LogData.h"

#include "utils/StringUtil.h"

QString LogData::toString() const
{
    return QStringLiteral("[") + StringUtil::padLeft(QString::number(timestamp), 8, QStringLiteral("_"))
           + QStringLiteral("] : ") + data;
}
