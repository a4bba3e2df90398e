#pragma once

#include <QString>

// Whether a text contains an e-mail address, by the address pattern of the forms:
//   [a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*
//   @(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?
// searched anywhere in the text, case-sensitive, each unescaped "." any character but a line
// terminator, over UTF-16 code units. The pattern backtracks badly in a backtracking engine
// (which then gives up and reports no match for a valid address); this runs it as a state set,
// one pass over the text, so the answer is the pattern's for any length.
namespace EmailPattern {

// The longest address the forms take (the inputs are capped at it).
constexpr int MAX_LENGTH = 254;

bool contains(const QString& text);

} // namespace EmailPattern
