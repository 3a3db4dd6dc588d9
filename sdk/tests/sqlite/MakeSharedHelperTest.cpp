/*
 * Tests that MakeSharedHelper lets boost::make_shared and std::make_shared build Widget, whose
 * constructor is protected. It checks that move-only and lvalue-reference arguments are forwarded
 * and that shared_from_this keeps working. It also checks that a constructor exception escapes and
 * leaves no destroyed object. destroyed counts Widget destructor runs and is reset at the start of
 * each test.
 */
#include <marlo/MakeSharedHelper.h>

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

int destroyed = 0;

class Widget : public boost::enable_shared_from_this<Widget> {
public:
    virtual ~Widget() { ++destroyed; }

    const std::string& name() const { return name_; }
    int size() const { return *size_; }

protected:
    // Throws on an empty name before the counter is touched, so touched shows whether construction
    // completed.
    Widget(std::string name, std::unique_ptr<int> size, int& touched)
        : name_(std::move(name))
        , size_(std::move(size))
    {
        if (name_.empty())
            throw std::invalid_argument("empty name");
        ++touched;
    }

private:
    std::string name_;
    std::unique_ptr<int> size_;
};

TEST(MakeSharedHelper, BuildsProtectedClassWithForwardedArgumentsAndSharedFromThis)
{
    destroyed = 0;
    int touched = 0;
    {
        boost::shared_ptr<Widget> widget =
            boost::make_shared<MakeSharedHelper<Widget>>(std::string("w"), std::make_unique<int>(7), touched);
        EXPECT_EQ("w", widget->name());
        EXPECT_EQ(7, widget->size());
        EXPECT_EQ(1, touched); // the lvalue reference reached the constructor unchanged
        // With boost::make_shared, shared_from_this is expected to share ownership with the
        // pointer that was returned.
        EXPECT_EQ(widget, widget->shared_from_this());
    }
    EXPECT_EQ(1, destroyed);

    {
        std::shared_ptr<Widget> widget =
            std::make_shared<MakeSharedHelper<Widget>>(std::string("s"), std::make_unique<int>(1), touched);
        EXPECT_EQ("s", widget->name());
    }
    EXPECT_EQ(2, destroyed);
}

TEST(MakeSharedHelper, ConstructorExceptionLeavesAndCreatesNothing)
{
    destroyed = 0;
    int touched = 0;
    EXPECT_THROW(boost::make_shared<MakeSharedHelper<Widget>>(std::string(), std::make_unique<int>(1), touched),
                 std::invalid_argument);
    // Both counters stay at 0. The throw comes before touched is incremented, and no Widget
    // finished construction, so no destructor runs.
    EXPECT_EQ(0, touched);
    EXPECT_EQ(0, destroyed);
}

} // namespace
