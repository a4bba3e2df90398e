#pragma once
// Puts every test binary into a sealed environment before Qt starts: no display needed,
// and QSettings / runtime files go to temporary folders instead of the real profile.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QCoreApplication>

inline void prepareTestEnvironment(QTemporaryDir& home)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString base = home.path();
    QDir().mkpath(base + "/config");
    QDir().mkpath(base + "/runtime");
    QDir().mkpath(base + "/data");
    QFile::setPermissions(base + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", (base + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (base + "/runtime").toUtf8());
    qputenv("XDG_DATA_HOME", (base + "/data").toUtf8());
    qputenv("HOME", base.toUtf8());
}

// Runs every test inside an application object of type App (QCoreApplication or QApplication).
// atExit runs after the tests while the application object and its event loop still work.
template <class App> int runAllTests(int argc, char** argv, const char* applicationName, void (*atExit)() = nullptr)
{
    QTemporaryDir home;
    prepareTestEnvironment(home);
    App app(argc, argv);
    QCoreApplication::setOrganizationName("TriChessTests");
    QCoreApplication::setApplicationName(applicationName);
    ::testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (atExit) {
        atExit();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Objects handed to deleteLater() by the last test go now, before the leak check runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
