// The singletons' end of life comes with the application object's, so this
// suite builds and destroys the application object itself.

#include <base/Application.h>
#include <base/Log.h>
#include <base/SafeSingleton.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "support/LogCapture.h"

namespace {

std::vector<std::string>& destructionOrder()
{
    // A function-local static list records destructor order and stays usable after the application
    // ends.
    static std::vector<std::string> names;
    return names;
}

class First : public Base::SafeSingletonWithArgs<First> {
protected:
    // The constructor is protected and takes an int, so instances come only through create(7).
    explicit First(int) {}

public:
    ~First() override { destructionOrder().push_back("First"); }
};

class Second : public Base::SafeSingleton<Second> {
protected:
    // Second is never created explicitly; instance() below is expected to create it.
    Second() = default;

public:
    ~Second() override { destructionOrder().push_back("Second"); }
};

class Third : public Base::SafeSingletonWithArgs<Third> {
protected:
    Third() = default;

public:
    ~Third() override
    {
        destructionOrder().push_back("Third");
        // Logging from a destructor that runs after the end is expected to be dropped.
        Base::Log::error("written after the end");
    }
};

TEST(SingletonLifetimeTest, ApplicationEndDeletesNewestFirstAfterLoggingAndNothingComesBack)
{
    marlo::test::isolateEnvironment();
    marlo::test::LogCapture capture;
    {
        int argc = 1;
        char name[] = "singleton-lifetime";
        char* argv[] = {name, nullptr};
        // The application ends at the closing brace, and the singletons are expected to die with
        // it.
        Base::Application app(argc, argv);
        Base::Log::error("written while alive");

        First::create(7);
        ASSERT_NE(Second::instance(), nullptr);
        Third::create();
        // No singleton destructor runs while the application is alive.
        EXPECT_TRUE(destructionOrder().empty());
    }

    // Destruction runs in reverse order of creation, Third first.
    EXPECT_EQ(destructionOrder(), (std::vector<std::string>{"Third", "Second", "First"}));
    EXPECT_EQ(First::instance(), nullptr);
    EXPECT_EQ(Third::instance(), nullptr);
    EXPECT_EQ(Second::instance(), nullptr);
    // The call is repeated to check that instance() after the end does not bring the singleton
    // back.
    EXPECT_EQ(Second::instance(), nullptr);
    EXPECT_EQ(destructionOrder().size(), 3u);
    EXPECT_EQ(capture.count("written while alive"), 1u);
    // The message written while alive is captured once, and the one from Third's destructor is not
    // captured.
    EXPECT_EQ(capture.count("written after the end"), 0u);
}

}  // namespace
