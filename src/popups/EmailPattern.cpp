#include "popups/EmailPattern.h"

namespace {

bool isLocal(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
        return true;
    switch (c) {
    case u'!':
    case u'#':
    case u'$':
    case u'%':
    case u'&':
    case u'\'':
    case u'*':
    case u'+':
    case u'/':
    case u'=':
    case u'?':
    case u'^':
    case u'_':
    case u'`':
    case u'{':
    case u'|':
    case u'}':
    case u'~':
    case u'-': return true;
    default: return false;
    }
}

bool isLabel(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}
bool isLabelOrHyphen(char16_t c)
{
    return isLabel(c) || c == u'-';
}
bool isAny(char16_t c)
{
    return c != u'\n' && c != u'\r' && c != 0x2028 && c != 0x2029;
}

// The states of the pattern, as bits:
//   LOCAL     inside a run of the local class (the last run may be followed by "@")
//   LOCAL_DOT after the "." between local runs, before the next run
//   AT        after "@": a domain label must begin
//   LABEL     after a label's first character
//   HYPHENS   inside the optional middle of a label ([a-z0-9-]*)
//   LABEL_END after the optional last character of a label ([a-z0-9])
//   DOT       after the "." that ends a label: a further label or the last one begins; the
//             last label's first character completes a match (the rest is optional)
enum : unsigned {
    LOCAL = 1u << 0,
    LOCAL_DOT = 1u << 1,
    AT = 1u << 2,
    LABEL = 1u << 3,
    HYPHENS = 1u << 4,
    LABEL_END = 1u << 5,
    DOT = 1u << 6,
};

} // namespace

bool EmailPattern::contains(const QString& text)
{
    unsigned states = 0;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        unsigned next = 0;
        // A match may start at any character.
        const unsigned from = states;
        if (isLocal(c))
            next |= LOCAL;
        if (from & LOCAL) {
            if (isLocal(c))
                next |= LOCAL;
            if (isAny(c))
                next |= LOCAL_DOT;
            if (c == u'@')
                next |= AT;
        }
        if ((from & LOCAL_DOT) && isLocal(c))
            next |= LOCAL;
        if ((from & DOT) && isLabel(c))
            return true; // the last label's first character
        if ((from & (AT | DOT)) && isLabel(c))
            next |= LABEL;
        if (from & (LABEL | HYPHENS)) {
            if (isLabelOrHyphen(c))
                next |= HYPHENS;
            if (isLabel(c))
                next |= LABEL_END;
        }
        if ((from & (LABEL | LABEL_END)) && isAny(c))
            next |= DOT;
        states = next;
    }
    return false;
}
