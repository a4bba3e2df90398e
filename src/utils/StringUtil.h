#pragma once

#include <QHash>
#include <QString>

class StringUtil
{
public:
    // Texts that stand for a truth value, looked up after trimming and lower-casing.
    static const QHash<QString, bool>& VALID_BOOLEAN_VALUES();

    // Truth value of a text read from the wire: an absent or empty text is false, a text of the
    // table gives its value, any other non-blank text is true.
    static bool toBoolean(const QString& input);

    // Puts paddingChar in front of target as many times as totalWidth exceeds target's length;
    // a longer target is returned unchanged.
    static QString padLeft(const QString& target, int totalWidth, const QString& paddingChar = QStringLiteral(" "));

    // Removes the white space at both ends (the shared pattern).
    static QString trimEnds(const QString& input);
};
