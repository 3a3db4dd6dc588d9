// The singletons' end of life comes with the application object's, so this
// suite builds and destroys the application object itself.

#include <base/SafeSingleton.h>

#include <string>
#include <vector>

#include <QApplication>

#include <gtest/gtest.h>

#include "TestEnvironment.h"

namespace {

std::vector<std::string>& destructionOrder()
{
    static std::vector<std::string> names;
    return names;
}

class First : public Base::SafeSingletonWithArgs<First> {
protected:
    explicit First(int) {}

public:
    ~First() override { destructionOrder().push_back("First"); }
};

class Second : public Base::SafeSingleton<Second> {
protected:
    Second() = default;

public:
    ~Second() override { destructionOrder().push_back("Second"); }
};

class Third : public Base::SafeSingletonWithArgs<Third> {
protected:
    Third() = default;

public:
    ~Third() override { destructionOrder().push_back("Third"); }
};

TEST(SingletonLifetimeTest, ApplicationEndDeletesNewestFirstAndNothingComesBack)
{
    marlo::test::isolateEnvironment();
    {
        int argc = 1;
        char name[] = "singleton-lifetime";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);

        First::create(7);
        ASSERT_NE(Second::instance(), nullptr);
        Third::create();
        EXPECT_TRUE(destructionOrder().empty());
    }

    EXPECT_EQ(destructionOrder(), (std::vector<std::string>{"Third", "Second", "First"}));
    EXPECT_EQ(First::instance(), nullptr);
    EXPECT_EQ(Third::instance(), nullptr);
    EXPECT_EQ(Second::instance(), nullptr);
    EXPECT_EQ(Second::instance(), nullptr);
    EXPECT_EQ(destructionOrder().size(), 3u);
}

}  // namespace
