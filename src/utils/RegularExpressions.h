#pragma once

#include <QRegularExpression>

class RegularExpressions
{
public:
    // A run of white space at the start of a text and a run at its end.
    static const QRegularExpression& REMOVE_WHITESPACES_START_END()
    {
        static const QRegularExpression re(QStringLiteral("^\\s+|\\s+$"));
        return re;
    }
};
