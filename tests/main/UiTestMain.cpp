#include "TestEnvironment.h"

#include "components/AvatarLoader.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The picture loader's network stack must go while events still run, or a download still
    // open at the end is reported as a leak.
    return runAllTests<QApplication>(argc, argv, "ui-tests", [] { AvatarLoader::release(); });
}
