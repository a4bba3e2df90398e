#include "support/Bytes.h"
#include "support/ServerLinkFuzzing.h"

#include <gtest/gtest.h>

#include <QByteArray>

// Arbitrary bytes through framing, unwrapping, ordering, the factory and dispatch: no crash, no
// exception and no sanitizer report. Bounded by a count of inputs and a time cap.
TEST(ServerLinkFuzz, RandomAndMutatedInputs)
{
    const int run = runServerLinkFuzzing(20261227, 3000, 20000);
    EXPECT_GT(run, 0);
}

TEST(ServerLinkFuzz, EdgeInputs)
{
    const QByteArray inputs[] = {
        QByteArray(),
        QByteArray(1, '\0'),
        QByteArray(64, '\0'),
        QByteArray(64, '\x01'),
        bytesOf("\x21"
                "1.0\x01"
                "1.0\x01"
                "1\x01"
                "1\x01"
                "0\x01"
                "1\x01"
                "====\x01"),
        bytesOf("\x00"
                "1.0\x01"
                "1.0\x01"
                "1\x01"
                "0\x01"
                "0\x01"
                "2\x01"
                "FuzzXml\x01"
                "<\x01"),
        bytesOf("\x00"
                "1.0\x01"
                "1.0\x01"
                "1\x01"
                "0\x01"
                "0\x01"
                "1\x01"
                "FuzzXml\x01"
                "<!DOCTYPE r [<!ENTITY e \"eeee\">]><r>&e;&e;</r>\x01"),
        QByteArray(3000, '\xff'),
    };
    // Whatever came before, a well-formed packet after the next zero byte still comes out.
    const QByteArray after = bytesOf("1.0\x01"
                                     "1.0\x01"
                                     "1\x01"
                                     "0\x01"
                                     "0\x01"
                                     "0\x01"
                                     "FuzzXml\x01"
                                     "<r><after/></r>\x01");
    for (const QByteArray& in : inputs) {
        std::vector<std::string> raised;
        const QByteArray all = in + QByteArray(1, '\0') + after + QByteArray(1, '\0');
        fuzzServerLinkOneInput(reinterpret_cast<const std::uint8_t*>(all.constData()), std::size_t(all.size()), &raised);
        ASSERT_FALSE(raised.empty()) << in.toHex().left(40).constData();
        EXPECT_EQ(raised.back(), "FuzzXml(<r><after/></r>)") << in.toHex().left(40).constData();
    }
}
