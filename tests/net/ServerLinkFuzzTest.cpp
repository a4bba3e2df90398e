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
        bytesOf("\x21" "1.0\x01" "1.0\x01" "1\x01" "1\x01" "0\x01" "1\x01" "====\x01"),
        bytesOf("\x00" "1.0\x01" "1.0\x01" "1\x01" "0\x01" "0\x01" "2\x01" "FuzzXml\x01" "<\x01"),
    };
    for (const QByteArray& in : inputs)
        fuzzServerLinkOneInput(reinterpret_cast<const std::uint8_t*>(in.constData()), std::size_t(in.size()));
    SUCCEED();
}
