#include "TestEnvironment.h"

#include <QApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    prepareTestEnvironment(home);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("TriChessTests");
    QCoreApplication::setApplicationName("ui-tests");
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
