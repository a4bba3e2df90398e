// shellshot --list
// shellshot STATE --out FILE.png
//
// Starts the real client offscreen, drives it to STATE and writes a PNG of the window.
#include "ShotContext.h"

#include "game/FrameTicker.h"

#include <QApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv)
{
    // The platform is read when QApplication is constructed, so it must be set before that; a
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TriChessShellshot"));
    const QStringList args = QApplication::arguments();
    if (args.contains(QStringLiteral("--list"))) {
        for (const auto& [name, state] : shotStates())
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    QString stateName;
    QString out;
    // The last plain word wins as the state name. An --out without a value leaves out empty and
    // ends in the usage message, while other options starting with "--" are skipped.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--out") && i + 1 < args.size())
            out = args.at(++i);
        else if (!args.at(i).startsWith(QLatin1String("--")))
            stateName = args.at(i);
    }
    if (stateName.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr, "usage: shellshot --list | shellshot STATE --out FILE.png\n");
        return 2;
    }
    const auto it = shotStates().find(stateName);
    if (it == shotStates().end()) {
        std::fprintf(stderr, "shellshot: no state \"%s\" (see --list)\n", qPrintable(stateName));
        return 2;
    }
    // Must precede the driver, which creates the client: frames then advance only when ticked by
    // hand, so the picture does not depend on timing.
    FrameTicker::setDefaultAutomatic(false);
    MobileClient::installFonts();
    ShotContext context;
    // Exit code 1 means the run itself failed; 2 is kept for wrong arguments.
    if (!it->second.drive(context)) {
        std::fprintf(stderr, "shellshot: the client did not reach \"%s\"\n", qPrintable(stateName));
        return 1;
    }
    // Tweens are ended before settling, so that layouts and deletions they cause are done when the
    // window is grabbed.
    context.finishTweens();
    context.settle();
    const QImage picture = context.client()->grab().toImage();
    if (!picture.save(out)) {
        std::fprintf(stderr, "shellshot: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
