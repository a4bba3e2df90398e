/*
 * Masks the registered secrets in a text, working from one static list that is kept free of
 * duplicates and sorted by length.
 */
#include "utils/log/LogRedaction.h"

#include <algorithm>

QStringList& LogRedaction::secrets()
{
    static QStringList list;
    return list;
}

void LogRedaction::registerSecret(const QString& value)
{
    // An empty text matches between characters, so replacing it would scatter masks through the
    // line.
    if (value.isEmpty())
        return;
    auto& list = secrets();
    if (!list.contains(value)) {
        list.append(value);
        // Longest first, so a secret that contains a shorter one is masked whole.
        std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    }
}

void LogRedaction::unregisterSecret(const QString& value)
{
    secrets().removeAll(value);
}

void LogRedaction::clear()
{
    secrets().clear();
}

QString LogRedaction::redact(QString text)
{
    // With "abcd" and "abc" registered, "abcd" becomes the mask alone; the reverse order would
    // leave a "d" behind it.
    for (const QString& s : secrets())
        text.replace(s, MASK);
    return text;
}
