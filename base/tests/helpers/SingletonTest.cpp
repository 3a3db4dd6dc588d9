/*
 * Checks the two singleton bases. The argument-free one builds its instance lazily on the first
 * instance() call and keeps it. The argument-taking one returns null until create() and ignores
 * any later create(). A throwing constructor leaves the singleton unbuilt, so the next call
 * retries. Each test class counts its constructions in a static, which the tests read across
 * calls.
 */
#include <base/SafeSingleton.h>

#include <stdexcept>
#include <string>

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class Lazy : public Base::SafeSingleton<Lazy> {
protected:
    // Counts constructions so the test can prove repeated instance() calls build only once.
    Lazy() { ++constructed; }

public:
    static inline int constructed = 0;
};

class Configured : public Base::SafeSingletonWithArgs<Configured> {
protected:
    Configured(std::string name, int size)
        : name(std::move(name))
        , size(size)
    {
    }

public:
    std::string name;
    int size;
};

// Fails on its first construction only.
class Flaky : public Base::SafeSingleton<Flaky> {
protected:
    Flaky()
    {
        // Post-increment: the first call sees 0 and throws, and later calls pass, so attempts is 2
        // after one failure and one success.
        if (attempts++ == 0)
            throw std::runtime_error("not yet");
    }

public:
    static inline int attempts = 0;
};

TEST(SingletonTest, SafeSingletonIsBuiltOnceOnFirstUse)
{
    // Zero here depends on nothing in the process having called Lazy::instance() before this test.
    EXPECT_EQ(Lazy::constructed, 0);
    Lazy* first = Lazy::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Lazy::instance(), first);
    EXPECT_EQ(Lazy::constructed, 1);
    EXPECT_EQ(first->parent(), nullptr);
}

TEST(SingletonTest, WithArgsIsNullUntilCreatedAndASecondCreateChangesNothing)
{
    EXPECT_EQ(Configured::instance(), nullptr);
    Configured::create(std::string("first"), 1);
    Configured* created = Configured::instance();
    ASSERT_NE(created, nullptr);

    Configured::create(std::string("second"), 2);
    EXPECT_EQ(Configured::instance(), created);
    EXPECT_EQ(created->name, "first");
    EXPECT_EQ(created->size, 1);
}

TEST(SingletonTest, ConstructorFailureLeavesItUnbuiltAndTheNextCallRetries)
{
    EXPECT_THROW(Flaky::instance(), std::runtime_error);
    EXPECT_NE(Flaky::instance(), nullptr);
    EXPECT_EQ(Flaky::attempts, 2);
}

}  // namespace
