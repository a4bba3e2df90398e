/*
 * Runs the core tests under QCoreApplication, without any GUI classes.
 */
#include "TestEnvironment.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    return runAllTests<QCoreApplication>(argc, argv, "core-tests");
}
