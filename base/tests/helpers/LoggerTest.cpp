/*
 * Tests the Base::Logger template: records take their channel from TestChannel::name and a class
 * name with namespaces stripped, where template arguments show as "<...>". Loggers can also carry
 * a per-object tag or accept records from several threads. LogCapture collects the emitted records
 * for inspection.
 */
#include <base/Logger.h>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

struct TestChannel {
    // The logger reads this static name as the record's channel.
    static constexpr const char* name = "app_Test";
};

namespace outer::inner {

class Plain {
public:
    Base::Logger<TestChannel, Plain> logger;
};

template <class T>
class Wrapper {
public:
    // A class template's name is expected to appear as "Wrapper<...>" whatever T is.
    Base::Logger<TestChannel, Wrapper<T>> logger;
};

class Tagged {
public:
    // The third template argument set to true gives each object its own non-null tag.
    Base::Logger<TestChannel, Tagged, true> logger;
};

class Shared {
public:
    // The fourth template argument set to true selects the variant that several threads may share.
    Base::Logger<TestChannel, Shared, false, true> logger;
};

}  // namespace outer::inner

TEST(LoggerTest, RecordsCarryTheChannelAndTheShortClassName)
{
    marlo::test::LogCapture capture;
    outer::inner::Plain plain;
    outer::inner::Wrapper<outer::inner::Plain> wrapper;
    // info_f fills %1% placeholders, while write concatenates its arguments, giving "wrapped 2".
    plain.logger.info_f("plain %1%", 1);
    wrapper.logger.write(boost::log::trivial::warning, "wrapped ", 2);

    const auto records = capture.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].channel, "app_Test");
    EXPECT_EQ(records[0].className, "Plain");
    EXPECT_EQ(records[0].message, "plain 1");
    // An untagged logger leaves the tag null.
    EXPECT_EQ(records[0].tag, nullptr);
    EXPECT_EQ(records[1].className, "Wrapper<...>");
    EXPECT_EQ(records[1].severity, boost::log::trivial::warning);
    EXPECT_EQ(records[1].message, "wrapped 2");
}

TEST(LoggerTest, TaggedLoggersTellTheirObjectsApart)
{
    marlo::test::LogCapture capture;
    outer::inner::Tagged one;
    outer::inner::Tagged two;
    one.logger.info_f("one");
    two.logger.info_f("two");

    const auto records = capture.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[0].tag, nullptr);
    EXPECT_NE(records[1].tag, nullptr);
    // Two objects of the same class must produce distinct tags.
    EXPECT_NE(records[0].tag, records[1].tag);
}

TEST(LoggerTest, ThreadSafeLoggerTakesRecordsFromSeveralThreads)
{
    marlo::test::LogCapture capture;
    outer::inner::Shared shared;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared, t] {
            for (int i = 0; i < 100; ++i)
                shared.logger.debug_f("thread %1% record %2%", t, i);
        });
    for (auto& thread : threads)
        thread.join();

    const auto records = capture.records();
    // Four threads times 100 records gives 400, so none may be lost.
    ASSERT_EQ(records.size(), 400u);
    for (const auto& record : records) {
        EXPECT_EQ(record.className, "Shared");
        EXPECT_EQ(record.channel, "app_Test");
    }
}

}  // namespace
