// main() of the Qt-side suites: an isolated environment, then the
// application object, then the tests.

#include <gtest/gtest.h>

#include <base/Application.h>

#include "TestEnvironment.h"

int main(int argc, char** argv)
{
    marlo::test::isolateEnvironment();
    testing::InitGoogleTest(&argc, argv);
    Base::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
