// fuzz-controllers: the users, games and chat controllers against a hostile server.
//
//   fuzz-controllers [--seconds N] [--seed S] [--steps N] [--sequences N] [--first N] [--trace] [--stop]
//
// Runs sequences from the seed until the time or the sequence count is used up, prints the
// broken invariants (each with the steps that led to it) and the figures. Exit code 1 when an
// invariant broke. --trace writes every step to stderr before it runs, to find a crashing one.
#include "support/ControllerFuzzing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    // The anonymous id store and every other setting go to a temporary folder.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TriChessFuzz"));

    ControllerFuzzOptions options;
    options.sequences = 1 << 30;
    long long seconds = 60;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atoll(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc)
            options.steps = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--first") == 0 && i + 1 < argc)
            options.firstSequence = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--sequences") == 0 && i + 1 < argc)
            options.sequences = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--trace") == 0)
            options.trace = true;
        else if (std::strcmp(argv[i], "--stop") == 0)
            options.stopAtFirstFailure = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--seconds N] [--seed S] [--steps N] [--sequences N] [--first N] [--trace] [--stop]\n",
                         argv[0]);
            return 2;
        }
    }
    options.maxMillis = int(seconds * 1000);

    QElapsedTimer wall;
    wall.start();
    const ControllerFuzzStats stats = runControllerFuzzing(options);
    const double s = std::max<double>(0.001, double(wall.elapsed()) / 1000.0);

    // Each kind once (ids and numbers left out), with its first occurrence.
    auto summarise = [](const char* heading, const QStringList& entries) {
        QMap<QString, QPair<int, QString>> kinds;
        static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"")), digits(QStringLiteral("[0-9]+"));
        for (const QString& entry : entries) {
            QString what = entry.section(u'\n', 0, 0).section(QStringLiteral(": "), 1);
            what.replace(quoted, QStringLiteral("\"*\"")).replace(digits, QStringLiteral("#"));
            auto& kind = kinds[what];
            if (kind.first++ == 0)
                kind.second = entry;
        }
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
            std::printf("%s: %d x %s\nfirst: %s\n", heading, it.value().first, qPrintable(it.key()),
                        qPrintable(it.value().second));
    };
    for (auto it = stats.notes.cbegin(); it != stats.notes.cend(); ++it)
        std::printf("note: %lld x %s\nfirst: %s\n", it.value().first, qPrintable(it.key()), qPrintable(it.value().second));
    summarise("BROKEN", stats.failures);
    std::printf("%lld games removed from inside their own events\n", stats.removedInside);
    std::printf("seed %llu: %d sequences, %lld steps (%lld server commands, %lld local actions) in %.1f s\n",
                static_cast<unsigned long long>(options.seed), stats.sequences, stats.steps, stats.serverCommands,
                stats.localActions, s);
    std::printf("%.1f sequences/s, %.0f commands/s; %lld games started, %lld ended, %lld relayed moves, %lld local "
                "moves, %lld computer frames, %lld log lines; %lld broken invariants\n",
                stats.sequences / s, stats.serverCommands / s, stats.gamesStarted, stats.gamesEnded, stats.serverMoves,
                stats.localMoves, stats.computerFrames, stats.logLines, static_cast<long long>(stats.failures.size()));
    return stats.failures.isEmpty() ? 0 : 1;
}
