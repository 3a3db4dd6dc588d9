// main() of the Qt-side suites: an isolated environment, then the
// application object, then the tests.

#include <QApplication>

#include <gtest/gtest.h>

#include "TestEnvironment.h"

int main(int argc, char** argv)
{
    marlo::test::isolateEnvironment();
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
