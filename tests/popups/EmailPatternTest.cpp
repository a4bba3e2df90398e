// The address check against a reference engine, and on the inputs that stall a backtracking one.
#include "popups/EmailPattern.h"

#include <gtest/gtest.h>
#include <random>
#include <regex>

namespace {
const char* const PATTERN = "[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*"
                            "[a-z0-9])?.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?";
} // namespace

TEST(EmailPattern, AgreesWithAReferenceEngineOnShortTexts)
{
    // Short texts keep the reference engine's backtracking cheap; the alphabet holds a member
    // of every class in the pattern and characters outside them.
    const std::regex reference(PATTERN, std::regex::ECMAScript);
    const std::string alphabet = "aZ9-.@_ %!";
    std::mt19937 random(20261227);
    int matches = 0;
    for (int i = 0; i < 20000; ++i) {
        const int length = int(random() % 12);
        std::string text;
        for (int k = 0; k < length; ++k)
            text += alphabet[random() % alphabet.size()];
        const bool expected = std::regex_search(text, reference);
        matches += expected;
        ASSERT_EQ(EmailPattern::contains(QString::fromStdString(text)), expected) << '"' << text << '"';
    }
    EXPECT_GT(matches, 100) << "the sample holds matches too";
}

TEST(EmailPattern, Cases)
{
    struct Row
    {
        QString text;
        bool contains;
    };
    const Row rows[] = {
        {"alice@example.com", true},
        {"Alice@example.com", true}, // the match starts after the capital
        {"A@example.com", false},
        {"alice@Example.com", false},
        {"ALICE@EXAMPLE.COM", false},
        {"a@bc", false},
        {"a@bcd", true}, // "." is any character: b, c, d
        {"a@examplecom", true},
        {"a@-x.com", false},
        {"a.b@c.de", true},
        {QString::fromUtf8("ä@ex.com"), false},
        {QString::fromUtf8("xä@ex.com"), false}, // the character before "@" must be in the class
        {"a@b\ncd", false},                      // "." is no line terminator
        {"", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(EmailPattern::contains(row.text), row.contains) << row.text.toStdString();
}

TEST(EmailPattern, LongAddressesGetThePatternsAnswer)
{
    // "a@" then "a-" twenty times and "@": a backtracking engine gives up on it and reports no
    // match, though "a@a-a" already matches.
    QString hyphens = QStringLiteral("a@");
    for (int i = 0; i < 20; ++i)
        hyphens += QStringLiteral("a-");
    hyphens += u'@';
    EXPECT_TRUE(EmailPattern::contains(hyphens));

    // A valid address at the cap, and the same near-miss at the cap.
    QString local(EmailPattern::MAX_LENGTH - 9, u'a');
    EXPECT_TRUE(EmailPattern::contains(local + QStringLiteral("@ex.ample")));
    QString noDomain = QStringLiteral("a@");
    while (noDomain.size() < EmailPattern::MAX_LENGTH - 1)
        noDomain += QStringLiteral("-");
    noDomain += u'A';
    EXPECT_FALSE(EmailPattern::contains(noDomain));
}
