/*
 * Tests an executor wrapper over a thread pool's executor that catches what a task throws, writes
 * one error record for it and passes it to a handler if one is given. A parameterised test posts a
 * throwing task and then a plain task to a one-thread pool under each kind of handler, and checks
 * the records and handler calls. Further tests run the wrapper under a strand, dispatch through it
 * from a pool thread, compare wrappers, and destroy every executor object while a failing task is
 * still queued. LogCapture gathers the records; rethrownText turns a captured exception back into
 * its message.
 */
#include <marlo/ExceptionCapturingExecutor.h>

#include <atomic>
#include <functional>
#include <future>
#include <latch>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/function.hpp>
#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using PoolExecutor = boost::asio::thread_pool::executor_type;
using Executor = marlo::ExceptionCapturingExecutor<PoolExecutor>;

const std::string TaskPrefix = "exception at asynchronous task: ";

// Rethrows the captured exception to read it back: a std::runtime_error yields its what() text,
// anything else a marker string, and the last return is reached only if rethrowing throws nothing.
std::string rethrownText(const boost::exception_ptr& exception)
{
    try {
        boost::rethrow_exception(exception);
    } catch (const std::runtime_error& e) {
        return e.what();
    } catch (...) {
        return "<not a runtime_error>";
    }
    return "<nothing thrown>";
}

// Checks the record written for a failed task: error severity, channel "async", the wrapper's
// class name, and a message that starts with TaskPrefix and names both the exception type and its
// text.
void expectTaskRecord(const marlo::test::LogRecord& record, const std::string& text)
{
    EXPECT_EQ(record.severity, boost::log::trivial::error);
    EXPECT_EQ(record.channel, "async");
    EXPECT_EQ(record.className, "ExceptionCapturingExecutor");
    // rfind with start 0 can only match at position 0, so it returns 0 exactly when the message
    // begins with the prefix, and npos otherwise.
    EXPECT_EQ(record.message.rfind(TaskPrefix, 0), 0u) << record.message;
    EXPECT_NE(record.message.find("runtime_error"), std::string::npos) << record.message;
    EXPECT_NE(record.message.find(text), std::string::npos) << record.message;
}

enum class HandlerKind { Default, Function, EmptyFunction, EmptyBoostFunction, Throwing };

// One row of the parameterised test: handlerCalls is how often the handler must run,
// handlerFailureRecords how many records must mention "handler broke".
struct HandlerCase {
    const char* name;
    HandlerKind kind;
    int handlerCalls;
    int handlerFailureRecords;
};

// gtest uses this to print a failing case by its name rather than as raw bytes.
void PrintTo(const HandlerCase& c, std::ostream* os)
{
    *os << c.name;
}

class HandlerKinds : public testing::TestWithParam<HandlerCase> {};

// A throwing task costs one record (plus one for a failing handler), reaches the
// handler if there is a usable one, and the pool's next task still runs.
TEST_P(HandlerKinds, ThrowingTaskIsLoggedOnceAndNextTaskRuns)
{
    const HandlerCase& c = GetParam();
    marlo::test::LogCapture log;
    // A single thread runs the posted tasks in order, so the second task can start only after the
    // first one's exception has been handled.
    boost::asio::thread_pool pool(1);

    std::atomic<int> calls{0};
    std::string received;  // written by the pool thread before the next task runs
    auto record = [&](boost::exception_ptr e) {
        ++calls;
        received = rethrownText(e);
    };

    // Each case calls a different constructor overload, so the executor is built inside the switch
    // and held by pointer.
    std::unique_ptr<Executor> executor;
    switch (c.kind) {
    case HandlerKind::Default:
        executor = std::make_unique<Executor>(pool.get_executor());
        break;
    case HandlerKind::Function:
        executor = std::make_unique<Executor>(pool.get_executor(), std::function<void (boost::exception_ptr)>(record));
        break;
    case HandlerKind::EmptyFunction:
        // An empty std::function and an empty boost::function both expect zero calls and no extra
        // record, so an empty handler must behave like no handler at all.
        executor = std::make_unique<Executor>(pool.get_executor(), std::function<void (boost::exception_ptr)>());
        break;
    case HandlerKind::EmptyBoostFunction:
        executor = std::make_unique<Executor>(pool.get_executor(), boost::function<void (boost::exception_ptr)>());
        break;
    case HandlerKind::Throwing:
        // This handler throws after counting, so the row expects one call and a second record
        // mentioning "handler broke".
        executor = std::make_unique<Executor>(pool.get_executor(), [&](boost::exception_ptr) {
            ++calls;
            throw std::logic_error("handler broke");
        });
        break;
    }

    std::promise<void> nextRan;
    boost::asio::post(*executor, [] { throw std::runtime_error("task failed: disk full"); });
    boost::asio::post(*executor, [&] { nextRan.set_value(); });
    // Once the second task has run, the first task's record and handler call are complete, so the
    // log can be read safely.
    nextRan.get_future().get();

    const auto taskRecords = log.containing(TaskPrefix);
    ASSERT_EQ(taskRecords.size(), 1u);
    expectTaskRecord(taskRecords.front(), "task failed: disk full");
    EXPECT_EQ(calls.load(), c.handlerCalls);
    if (c.kind == HandlerKind::Function) {
        EXPECT_EQ(received, "task failed: disk full");
    }

    // Nothing else is logged: an empty handler is not "called" and failing.
    EXPECT_EQ(log.containing("handler broke").size(), static_cast<std::size_t>(c.handlerFailureRecords));
    // For example, the Throwing row expects 1 + 1 = 2 records, and every other row expects 1.
    EXPECT_EQ(log.records().size(), 1u + c.handlerFailureRecords);
    pool.join();
}

// The name generator turns each row's name field into the test name, such as .../Throwing.
INSTANTIATE_TEST_SUITE_P(ExceptionCapturingExecutor, HandlerKinds,
    testing::Values(HandlerCase{"Default", HandlerKind::Default, 0, 0},
        HandlerCase{"Function", HandlerKind::Function, 1, 0},
        HandlerCase{"EmptyFunction", HandlerKind::EmptyFunction, 0, 0},
        HandlerCase{"EmptyBoostFunction", HandlerKind::EmptyBoostFunction, 0, 0},
        HandlerCase{"Throwing", HandlerKind::Throwing, 1, 1}),
    [](const testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.name); });

TEST(ExceptionCapturingExecutor, StrandKeepsOrderAroundFailingTask)
{
    marlo::test::LogCapture log;
    // With two threads, only the strand can keep the three tasks in order.
    boost::asio::thread_pool pool(2);
    std::atomic<int> calls{0};
    std::promise<void> handled;
    // Only the first call sets the promise, because setting it a second time would throw
    // std::future_error.
    Executor executor(pool.get_executor(), std::function<void (boost::exception_ptr)>([&](boost::exception_ptr) {
        if (++calls == 1)
            handled.set_value();
    }));
    // The strand is built over the wrapper, so every task it runs passes through the wrapper.
    auto strand = boost::asio::make_strand(executor);

    std::vector<int> order;  // the strand serialises every access
    std::promise<void> lastRan;
    boost::asio::post(strand, [&] { order.push_back(1); });
    boost::asio::post(strand, [&] {
        order.push_back(2);
        throw std::runtime_error("second task");
    });
    boost::asio::post(strand, [&] {
        order.push_back(3);
        lastRan.set_value();
    });
    lastRan.get_future().get();
    // Waiting for both promises means the handler has run before calls and records are checked.
    handled.get_future().get();
    pool.join();

    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(calls.load(), 1);
    const auto records = log.containing(TaskPrefix);
    ASSERT_EQ(records.size(), 1u);
    expectTaskRecord(records.front(), "second task");
}

// From a pool thread, dispatch may run the task inline; the test expects it to run first and its
// exception to stop inside the wrapper, so the outer task still records "after dispatch".
TEST(ExceptionCapturingExecutor, DispatchOnPoolThreadRunsInsideWrapper)
{
    marlo::test::LogCapture log;
    boost::asio::thread_pool pool(1);
    std::atomic<int> calls{0};
    Executor executor(pool.get_executor(), std::function<void (boost::exception_ptr)>([&](boost::exception_ptr) {
        ++calls;
    }));

    std::vector<std::string> steps;  // only the pool thread touches it
    std::promise<void> done;
    boost::asio::post(executor, [&] {
        boost::asio::dispatch(executor, [&] {
            steps.push_back("dispatched");
            throw std::runtime_error("dispatched task");
        });
        steps.push_back("after dispatch");
        done.set_value();
    });
    done.get_future().get();
    pool.join();

    EXPECT_EQ(steps, (std::vector<std::string>{"dispatched", "after dispatch"}));
    EXPECT_EQ(calls.load(), 1);
    ASSERT_EQ(log.containing(TaskPrefix).size(), 1u);
    expectTaskRecord(log.containing(TaskPrefix).front(), "dispatched task");
}

// first and second wrap the same pool and compare equal despite having different handlers;
// elsewhere wraps another pool. Yet each task still reports to the handler of the wrapper it was
// posted through: 1 and 2 calls.
TEST(ExceptionCapturingExecutor, EqualityIgnoresHandlerButEachReportsToItsOwn)
{
    boost::asio::thread_pool pool(1);
    boost::asio::thread_pool otherPool(1);
    std::atomic<int> firstCalls{0};
    std::atomic<int> secondCalls{0};
    Executor first(pool.get_executor(), std::function<void (boost::exception_ptr)>([&](auto) { ++firstCalls; }));
    Executor second(pool.get_executor(), std::function<void (boost::exception_ptr)>([&](auto) { ++secondCalls; }));
    const Executor elsewhere(otherPool.get_executor());

    EXPECT_TRUE(first == second);
    EXPECT_FALSE(first != second);
    EXPECT_TRUE(first != elsewhere);

    boost::asio::post(first, [] { throw std::runtime_error("first"); });
    boost::asio::post(second, [] { throw std::runtime_error("second"); });
    boost::asio::post(second, [] { throw std::runtime_error("second again"); });
    // Joining drains both pools before the counters are read.
    pool.join();
    otherPool.join();

    EXPECT_EQ(firstCalls.load(), 1);
    EXPECT_EQ(secondCalls.load(), 2);
}

// The handler lives as long as a queued task refers to it, whichever path
// (copy, type-erased executor) the task was queued through.
TEST(ExceptionCapturingExecutor, QueuedTaskOutlivesEveryExecutorObject)
{
    boost::asio::thread_pool pool(1);
    // The latch holds the single thread busy, so the failing task stays queued while executor,
    // copy and erased go out of scope.
    std::latch release(1);
    std::promise<std::string> received;
    {
        Executor executor(pool.get_executor(), std::function<void (boost::exception_ptr)>([&](boost::exception_ptr e) {
            received.set_value(rethrownText(e));
        }));
        const Executor copy(executor);
        const boost::asio::executor erased(copy);
        // This task is posted to the pool itself, not through the wrapper.
        boost::asio::post(pool, [&] { release.wait(); });  // keeps the queue from draining
        boost::asio::post(erased, [] { throw std::runtime_error("late failure"); });
    }
    release.count_down();
    // The handler set by the destroyed executor still receives the exception once the queue is
    // released.
    EXPECT_EQ(received.get_future().get(), "late failure");
    pool.join();
}

}  // namespace
