/*
 * Drives a CommandProxy over a fake transport with arbitrary bytes, and supplies a repeatable
 * generator of such bytes. The generator mixes random data with damaged packets and hands each
 * input to the single-input function, which builds a new proxy every time. An input is first
 * delivered in chunks as socket data and then replayed as one text. Log lines and export text are
 * produced as well, so that the code behind them runs on the same input.
 */
#include "support/ServerLinkFuzzing.h"

#include "events/CommandEvent.h"
#include "net/CommandProxy.h"
#include "net/commands/CommandFactory.h"
#include "net/commands/CommandRedaction.h"
#include "support/FakeSocketTransport.h"
#include "utils/log/Log.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <random>

namespace {
const QString FUZZ_KEY = QStringLiteral("Fuzzing-Key-0123456789ab");

// Converts its first parameter as XML and fails on text that is not well-formed, as the
// incoming classes with records do.
class XmlProbeCommand : public Command
{
public:
    // Stores the parameters through the base class first, because paramText(0) reads them. Text
    // that is not well-formed raises CommandBuildError, which exercises the path for commands that
    // cannot be built.
    void setParams(Params p) override
    {
        Command::setParams(p);
        QDomDocument doc;
        if (!doc.setContent(paramText(0)))
            throw CommandBuildError("not well-formed XML");
        elements = doc.documentElement().childNodes().count();
    }
    int elements = 0;
};

void ensureSetUp()
{
    // The static initializer runs once per process, so the class is registered a single time
    // however many inputs follow.
    static bool done = [] {
        CommandFactory::registerClass<XmlProbeCommand>(QStringLiteral("FuzzXml"));
        return true;
    }();
    (void)done;
}
} // namespace

void fuzzServerLinkOneInput(const std::uint8_t* data, std::size_t size, std::vector<std::string>* raised)
{
    ensureSetUp();
    // Lines are built (and redacted) but not written.
    Log::setSink([](const QString&) {});

    // The proxy is handed ownership through the unique_ptr; the raw pointer is kept only to play
    // the remote side while the proxy lives.
    auto* fake = new FakeSocketTransport;
    CommandProxy proxy{std::unique_ptr<SocketTransport>(fake)};
    // Must be the key validPacket() enciphers with, or the enciphered packets would not decipher
    // to the intended commands.
    proxy.setProtocolKey(FUZZ_KEY);
    std::size_t sink = 0;
    for (const QString& name : {QStringLiteral("FuzzXml"), CommandEvent::BAD_COMMAND, QStringLiteral("LoggedIn")}) {
        proxy.on<CommandEvent>(name, [&sink, &raised](CommandEvent& e) {
            sink += std::size_t(e.command->toString().size()) + std::size_t(e.command->paramCount());
            if (raised)
                raised->push_back((e.command->name + u'(' + e.command->paramText(0) + u')').toStdString());
            // Makes a listener fail on demand: a LoggedIn command whose first parameter is "throw"
            // sends an exception back through the dispatch code.
            if (e.command->name == QLatin1String("LoggedIn") && e.command->paramText(0) == QLatin1String("throw"))
                throw std::runtime_error("listener failure");
        });
    }
    proxy.connect(QStringLiteral("fuzz"), 1);
    fake->acceptConnection();

    // The first byte chooses the chunk size (1..32, or everything at once).
    const std::size_t chunk = size == 0 ? 1 : (data[0] % 33 == 0 ? size : data[0] % 33);
    for (std::size_t pos = 0; pos < size; pos += chunk) {
        const std::size_t n = std::min(chunk, size - pos);
        fake->deliver(QByteArray(reinterpret_cast<const char*>(data + pos), qsizetype(n)));
        if (!proxy.socketConnection().connected()) // the store overflowed: reopen, go on
            fake->acceptConnection();
    }
    // The listeners captured this pointer by reference, so clearing it stops the recording before
    // the replay raises the same commands again.
    raised = nullptr;
    // The debug replay path: the whole input as one text, several packets at once.
    proxy.processData(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    sink += std::size_t(CommandRedaction::redactPackets(proxy.cachedData()).size());
    sink += std::size_t(proxy.debugExportText().size());
    Log::setSink({});
    (void)sink;
}

namespace {
// Builds a correctly framed packet from randomly drawn parts: a name, 0 to 7 parameters and a part
// number, with about one packet in three enciphered. "Valid" refers to the framing only; the
// values are often unusable on purpose.
QByteArray validPacket(std::mt19937_64& rng, const Protocol& cipher)
{
    static const QStringList names{"LoggedIn",    "FuzzXml",        "Ping", "Pong", "NewGameCreated",
                                   "NewGameList", "GamePieceMoved", "",     "x"};
    // Some values are meant to fail conversion: the second XML text lacks its closing tag, and the
    // last number is too large for 64 bits.
    static const QStringList params{"",
                                    "1",
                                    "-7",
                                    "0x1f",
                                    "true",
                                    "<r><game password=\"p\"/></r>",
                                    "<r><user id='1'/>",
                                    "\u00e9\u4e2d",
                                    "throw",
                                    "null",
                                    "<",
                                    "99999999999999999999"};
    const QChar d(1);
    QStringList payload{names.at(int(rng() % names.size()))};
    const int count = int(rng() % 8);
    for (int i = 0; i < count; ++i)
        payload << params.at(int(rng() % params.size()));
    const bool enciphered = rng() % 3 == 0;
    QString body = payload.join(d);
    if (enciphered)
        body = cipher.encrypt(body).value_or(QString());
    // Mixes small numbers that can form a sequence with a negative one, text, an empty field and
    // the largest signed 64-bit value.
    static const QStringList parts{"0", "1", "2", "3", "4", "-1", "abc", "", "1000000", "9223372036854775807"};
    const QStringList fields{
        "1.0", "1.0", "1", enciphered ? "1" : "0", QString::number(rng() % 100000), parts.at(int(rng() % parts.size())),
        body};
    return (fields.join(d) + d).toUtf8() + '\0';
}
} // namespace

// The same seed gives the same sequence of inputs; the time limit only decides how many of them
// run. It is checked between inputs, so the last one may go past it.
int runServerLinkFuzzing(std::uint64_t seed, int iterations, int maxMillis)
{
    std::mt19937_64 rng(seed);
    const Protocol cipher(FUZZ_KEY);
    QElapsedTimer clock;
    clock.start();
    int run = 0;
    for (; run < iterations && clock.elapsed() < maxMillis; ++run) {
        QByteArray input;
        switch (rng() % 3) {
        case 0: { // random bytes, rich in the two delimiters
            const int n = int(rng() % 512);
            for (int i = 0; i < n; ++i) {
                // About one byte in eight is forced to zero and another to U+0001, because evenly
                // random bytes would rarely form packets and fields.
                const auto r = rng() % 8;
                input += r == 0 ? '\0' : r == 1 ? '\x01' : char(rng() % 256);
            }
            break;
        }
        default: { // valid packets, then mutated
            const int packets = 1 + int(rng() % 12);
            for (int i = 0; i < packets; ++i)
                input += validPacket(rng, cipher);
            const int mutations = int(rng() % 6);
            // A removal can leave the input empty, and the modulo below would then divide by zero,
            // hence the check on every round.
            for (int i = 0; i < mutations && !input.isEmpty(); ++i) {
                const auto at = qsizetype(rng() % std::uint64_t(input.size()));
                switch (rng() % 4) {
                case 0: input[at] = char(rng() % 256); break;
                case 1: input.remove(at, qsizetype(rng() % 16)); break;
                case 2: input.insert(at, rng() % 2 ? '\0' : '\x01'); break;
                // Inserts a copy of up to 63 bytes in front of the original, which can repeat part
                // of a packet or run across a packet border.
                default: input.insert(at, input.mid(at, qsizetype(rng() % 64))); break;
                }
            }
            break;
        }
        }
        input.prepend(char(rng() % 256)); // the chunk size
        fuzzServerLinkOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()), std::size_t(input.size()));
    }
    return run;
}
