#include "TestEnvironment.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return runAllTests<QApplication>(argc, argv, "ui-tests");
}
