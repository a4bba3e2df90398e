// startup_bench [--runs N]
//
// Starts the real client N times (each in a fresh process, offscreen, against a closed loopback
// port) and prints, per run and as median / worst:
//   first frame      from process start to the first painted frame of the window (the
//                    preloading display over everything)
//   offline frame    from process start to the main view's first painted frame after the client
//                    went offline and the preloading display faded out (includes the fade,
//                    20 frames at 30 frames a second, and the five quick reconnect attempts)
//   peak RSS         the process's maximum resident set size
#include "MobileClient.h"
#include "preloaders/Preloader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Milliseconds since the process was started by the kernel.
double msSinceProcessStart()
{
    FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f)
        return -1;
    char buffer[1024] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    buffer[n] = 0;
    // Field 22 (starttime, clock ticks since boot) comes after the command name in parentheses.
    const char* p = std::strrchr(buffer, ')');
    if (!p)
        return -1;
    unsigned long long start = 0;
    int field = 2;
    for (const char* q = p + 1; *q && field < 22; ++q)
        if (*q == ' ') {
            ++field;
            if (field == 22)
                start = std::strtoull(q + 1, nullptr, 10);
        }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - double(start) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

class PaintWatch : public QObject
{
public:
    MobileClient* client = nullptr;
    double firstFrame = -1;
    double offlineFrame = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !client)
            return false;
        if (firstFrame < 0 && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == client)
            firstFrame = msSinceProcessStart();
        if (offlineFrame < 0 && watched == client->mainView() && client->preloader()->phase() == Preloader::Phase::Ended) {
            offlineFrame = msSinceProcessStart();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

int runOnce(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TriChessStartupBench"));
    // A loopback port with nobody listening.
    quint16 port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
    }
    PaintWatch watch;
    app.installEventFilter(&watch);
    MobileClient::installFonts();
    MobileClient client({QStringLiteral("startup_bench"), QStringLiteral("assetsFolder=" TCC_SOURCE_DIR "/assets/"),
                         QStringLiteral("serverURL=127.0.0.1"), QStringLiteral("serverPort=%1").arg(port)});
    watch.client = &client;
    client.show();
    client.start();
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    app.exec();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.1f %.1f %ld\n", watch.firstFrame, watch.offlineFrame, usage.ru_maxrss);
    return watch.offlineFrame >= 0 ? 0 : 1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--once") == 0)
            return runOnce(argc, argv);
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    QCoreApplication app(argc, argv);
    std::vector<double> first, offline, rss;
    std::printf("%-6s %14s %16s %12s\n", "run", "first frame ms", "offline frame ms", "peak RSS MB");
    for (int r = 0; r < runs; ++r) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
        if (!child.waitForFinished(30000)) {
            std::fprintf(stderr, "startup_bench: run %d did not finish\n", r + 1);
            return 1;
        }
        const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
        const QList<QByteArray> f = lines.isEmpty() ? QList<QByteArray>() : lines.last().split(' ');
        if (child.exitCode() != 0 || f.size() != 3) {
            std::fprintf(stderr, "startup_bench: run %d failed\n", r + 1);
            return 1;
        }
        first.push_back(f[0].toDouble());
        offline.push_back(f[1].toDouble());
        rss.push_back(f[2].toDouble() / 1024.0);
        std::printf("%-6d %14.1f %16.1f %12.1f\n", r + 1, first.back(), offline.back(), rss.back());
    }
    std::printf("%-6s %14.1f %16.1f %12.1f\n", "median", median(first), median(offline), median(rss));
    std::printf("%-6s %14.1f %16.1f %12.1f\n", "worst", *std::max_element(first.begin(), first.end()),
                *std::max_element(offline.begin(), offline.end()), *std::max_element(rss.begin(), rss.end()));
    std::printf("targets: first frame within 250 ms, peak RSS under 80 MB\n");
    return 0;
}
