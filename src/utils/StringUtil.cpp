/*
 * Trims and pads texts and reads truth values from them, toBoolean going through trimEnds and
 * lower-casing before it searches a table built once, on first use.
 */
#include "utils/StringUtil.h"

#include "utils/RegularExpressions.h"

const QHash<QString, bool>& StringUtil::VALID_BOOLEAN_VALUES()
{
    static const QHash<QString, bool> table{
        {QStringLiteral("true"), true}, {QStringLiteral("false"), false}, {QStringLiteral("1"), true},
        {QStringLiteral("0"), false},   {QStringLiteral("null"), false},  {QStringLiteral("undefined"), false},
        {QStringLiteral("t"), true},    {QStringLiteral("f"), false},
    };
    return table;
}

QString StringUtil::trimEnds(const QString& input)
{
    QString s = input;
    return s.remove(RegularExpressions::REMOVE_WHITESPACES_START_END());
}

bool StringUtil::toBoolean(const QString& input)
{
    if (input.isEmpty())
        return false;
    const QString key = trimEnds(input).toLower();
    const auto& table = VALID_BOOLEAN_VALUES();
    auto it = table.constFind(key);
    if (it != table.constEnd())
        return it.value();
    // Reached by texts the table does not hold: "yes" gives true, while a text of blanks has been
    // trimmed to nothing and gives false.
    return !key.isEmpty();
}

QString StringUtil::padLeft(const QString& target, int totalWidth, const QString& paddingChar)
{
    // A width of 8 and "1234" give 4 repeats; the result is exactly that wide when paddingChar is
    // one character.
    const qsizetype times = totalWidth - target.size();
    if (times <= 0)
        return target;
    return paddingChar.repeated(times) + target;
}
