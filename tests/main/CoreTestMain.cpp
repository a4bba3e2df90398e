#include "TestEnvironment.h"

#include <QCoreApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    prepareTestEnvironment(home);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("TriChessTests");
    QCoreApplication::setApplicationName("core-tests");
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
