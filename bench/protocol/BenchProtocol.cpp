// Received packets unwrapped and raised as command events, per second: plain moves alone, and
// streams of moves with a game list every fourth packet, plain, enciphered and mixed (one in
// three enciphered), through the command proxy alone (processData) and through the socket's
// zero-byte framing as well. The log is filtered off, as in a release build without a console,
// except where the benchmark says otherwise.
#include "events/CommandEvent.h"
#include "net/CommandProxy.h"
#include "support/FakeSocketTransport.h"
#include "support/ScriptedGameServer.h"
#include "utils/log/Log.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {
const QString KEY = QStringLiteral("Bench-Key-0123456789abcd");
constexpr int STREAM = 1000;

// STREAM numbered packets; every `encipheredEvery`-th one enciphered (0: none); every
// `listEvery`-th one a game list (0: none), the others moves.
QList<QByteArray> stream(int encipheredEvery, int listEvery = 4)
{
    QList<QByteArray> out;
    for (int i = 1; i <= STREAM; ++i) {
        const bool enciphered = encipheredEvery > 0 && i % encipheredEvery == 0;
        const bool list = listEvery > 0 && i % listEvery == 0;
        const QStringList params = list ? QStringList{"<games><game id=\"" + QString::number(i)
                                                      + "\" name=\"Game\" duration=\"600000\" password=\"\"/></games>"}
                                        : QStringList{QString::number(i), "0", "1", "2", "1", "3", "2"};
        out << ScriptedGameServer::makePacket(list ? "NewGameList" : "GamePieceMoved", params, i, enciphered, KEY, 1000 + i);
    }
    return out;
}

struct Receiver
{
    FakeSocketTransport* fake = new FakeSocketTransport;
    CommandProxy proxy{std::unique_ptr<SocketTransport>(fake)};
    std::int64_t raised = 0;

    Receiver()
    {
        proxy.setProtocolKey(KEY);
        proxy.cacheData = false;
        for (const QString& name : {QStringLiteral("GamePieceMoved"), QStringLiteral("NewGameList")})
            proxy.on<CommandEvent>(name, [this](CommandEvent&) { ++raised; });
        proxy.connect("bench", 1);
        fake->acceptConnection();
    }
};

void quietLog(bool on)
{
    Log::consoleProperties().categories = on ? LogCategory::ALL : LogCategory::NONE;
    Log::setSink(on ? Log::Sink([](const QString&) {}) : Log::Sink());
}

void processData(benchmark::State& state, int encipheredEvery, bool logging, int listEvery = 4)
{
    quietLog(logging);
    QStringList texts;
    for (const QByteArray& p : stream(encipheredEvery, listEvery))
        texts << QString::fromUtf8(p.chopped(1));
    Receiver r;
    for (auto _ : state) {
        r.proxy.protocol().reset();
        for (const QString& t : texts)
            r.proxy.processData(t);
    }
    if (r.raised != std::int64_t(state.iterations()) * STREAM)
        state.SkipWithError("not every packet was raised");
    state.SetItemsProcessed(r.raised);
    quietLog(false);
}

void framed(benchmark::State& state, int encipheredEvery)
{
    quietLog(false);
    Log::consoleProperties().categories = LogCategory::NONE;
    QByteArray bytes;
    for (const QByteArray& p : stream(encipheredEvery))
        bytes += p;
    Receiver r;
    for (auto _ : state) {
        r.proxy.protocol().reset();
        for (qsizetype pos = 0; pos < bytes.size(); pos += 4096)
            r.fake->deliver(bytes.mid(pos, 4096));
    }
    if (r.raised != std::int64_t(state.iterations()) * STREAM)
        state.SkipWithError("not every packet was raised");
    state.SetItemsProcessed(r.raised);
    Log::consoleProperties().categories = LogCategory::ALL;
}
} // namespace

BENCHMARK_CAPTURE(processData, plain_moves, 0, false, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processData, plain, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processData, enciphered, 1, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processData, mixed_1_in_3_enciphered, 3, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processData, mixed_with_log_lines, 3, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(framed, mixed_1_in_3_enciphered, 3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
