// fuzz-protocol: arbitrary bytes through the receiving side of the server link.
//
// Built with clang it is a libFuzzer target (run it with a corpus folder). Otherwise:
//   fuzz-protocol [--iterations N] [--seconds S] [--seed X]   random and mutated inputs
//   fuzz-protocol FILE...                                      replays the given inputs
#include "support/ServerLinkFuzzing.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef TCC_LIBFUZZER
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static auto* app = new QCoreApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzServerLinkOneInput(data, size);
    return 0;
}
#else
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    long long iterations = 100000;
    long long seconds = 60;
    unsigned long long seed = 1;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--iterations") == 0 && i + 1 < argc)
            iterations = std::atoll(argv[++i]);
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atoll(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else {
            QFile f(QString::fromLocal8Bit(argv[i]));
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 2;
            }
            const QByteArray bytes = f.readAll();
            fuzzServerLinkOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
            ++files;
        }
    }
    if (files > 0) {
        std::printf("%d inputs replayed\n", files);
        return 0;
    }
    const int run = runServerLinkFuzzing(seed, int(iterations), int(seconds * 1000));
    std::printf("%d inputs run, seed %llu\n", run, seed);
    return 0;
}
#endif
