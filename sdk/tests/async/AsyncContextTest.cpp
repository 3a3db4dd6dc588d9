/*
 * Tests AsyncContext and HttpApplicationContext. Tasks posted through a weak pointer and
 * AsyncContextBinder run in order on the working strand. dispose drains queued work, while calls
 * from other threads during it fail at once with a deadlock message, and later posts never run.
 * Further cases cover destruction without dispose, dispose from a pool thread, argument forwarding
 * by the binder, the HTTP strand, and exception capture by a plain executor. Exceptions thrown
 * inside tasks reach the handler passed to the context's constructor, and the tests record them as
 * text.
 */
#include <marlo/AsyncContext.h>

#include <atomic>
#include <functional>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/exception/diagnostic_information.hpp>
#include <gtest/gtest.h>

#include <marlo/ExceptionCapturingExecutor.h>

#include "support/LogCapture.h"
#include "support/Thrown.h"

using marlo::test::thrownText;

namespace {

using Task = std::function<void ()>;
using Callback = std::function<void (std::error_code, std::string)>;

// Message that every use from another thread is expected to throw while disposal is in progress.
const std::string Deadlock = "AsyncContext: deadlock detected";

// Rethrows the captured exception so that thrownText can read its message.
std::string rethrownText(const boost::exception_ptr& e)
{
    return thrownText([&] { boost::rethrow_exception(e); });
}

// Posts the way the engine does: through a weak reference and a binder.
void postTask(const std::weak_ptr<marlo::AsyncContext>& context, Task task)
{
    // Calls the binder at once. The tests expect a call made during disposal to be logged as
    // refused and dropped, and a call made after disposal or destruction to be dropped without a
    // log.
    marlo::AsyncContextBinder<Task>(context, std::move(task))();
}

TEST(AsyncContext, DisposeDrainsQueueWhileRefusingEveryOtherUse)
{
    marlo::test::LogCapture log;
    std::mutex handledMutex;
    std::vector<std::string> handled;
    auto context = std::make_shared<marlo::AsyncContext>([&](boost::exception_ptr e) {
        std::lock_guard<std::mutex> lock(handledMutex);
        handled.push_back(rethrownText(e));
    });
    const std::weak_ptr<marlo::AsyncContext> weak = context;
    EXPECT_FALSE(context->disposed());

    std::vector<int> order;  // the working strand serialises every access
    std::promise<void> firstRunning;
    std::promise<void> disposalHoldsLock;
    std::latch release(1);
    // Task 1 polls until getWorkingService throws, which shows dispose has taken the context, and
    // then blocks until the main thread has checked that state.
    postTask(weak, [&] {
        order.push_back(1);
        firstRunning.set_value();
        for (;;) {
            try {
                context->getWorkingService();
            } catch (const std::runtime_error&) {
                break;
            }
            std::this_thread::yield();
        }
        disposalHoldsLock.set_value();
        release.wait();
        context->getWorkingService();  // throws; the executor must catch it
    });
    // Tasks 2 and 3 queue behind task 1, and dispose must run them before it returns.
    postTask(weak, [&] { order.push_back(2); });
    postTask(weak, [&] { order.push_back(3); });

    firstRunning.get_future().get();
    // dispose gets its own thread because it waits on the strand, whose first task is blocked on
    // release.
    std::thread disposer([&] { context->dispose(); });
    disposalHoldsLock.get_future().get();

    // While the disposal runs: nothing waits, everything fails at once.
    EXPECT_FALSE(context->disposed());
    EXPECT_EQ(thrownText([&] { context->getWorkingService(); }), Deadlock);
    EXPECT_EQ(thrownText([&] { context->getHttpService(); }), Deadlock);
    EXPECT_EQ(thrownText([&] { context->getHttpContext(); }), Deadlock);
    std::atomic<bool> droppedRan{false};
    // A post during disposal is refused: the refusal is logged once with the fields checked below,
    // and the task never runs.
    postTask(weak, [&] { droppedRan = true; });
    const auto refused = log.containing("can't lock AsyncContext");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused.front().severity, boost::log::trivial::error);
    EXPECT_EQ(refused.front().channel, "async");
    EXPECT_EQ(refused.front().className, "AsyncContext");

    // Lets task 1 reach its throwing call, after which dispose drains tasks 2 and 3.
    release.count_down();
    disposer.join();

    EXPECT_TRUE(context->disposed());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(droppedRan.load());
    // Only task 1's exception reaches the handler; the main thread's calls threw directly.
    EXPECT_EQ(handled, (std::vector<std::string>{Deadlock}));
    const auto failures = log.containing("exception at asynchronous task: ");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures.front().message.find(Deadlock), std::string::npos);
    // The logged text must include the source file of the throw, not only the message.
    EXPECT_NE(failures.front().message.find("AsyncContext.cpp"), std::string::npos) << failures.front().message;

    // After the disposal: the working strand is still handed out, the HTTP
    // context is gone, and posts are accepted but never run.
    EXPECT_NO_THROW(context->getWorkingService());
    EXPECT_EQ(thrownText([&] { context->getHttpService(); }), "AsyncContext: disposed");
    EXPECT_EQ(thrownText([&] { context->getHttpContext(); }), "AsyncContext: disposed");
    std::atomic<bool> lateRan{false};
    postTask(weak, [&] { lateRan = true; });
    // A second dispose is accepted and changes nothing.
    context->dispose();
    EXPECT_TRUE(context->disposed());
    context.reset();
    EXPECT_FALSE(lateRan.load());
    // The late post added no new refusal record.
    EXPECT_EQ(log.containing("can't lock AsyncContext").size(), 1u);
}

// Without dispose the destructor still ends the pool's threads: when it
// returns, the task in hand has finished and no task is left to run later.
TEST(AsyncContext, DestroyedWithoutDisposeLeavesNoTaskBehind)
{
    std::atomic<int> handled{0};
    auto context = std::make_shared<marlo::AsyncContext>([&](boost::exception_ptr) { ++handled; });
    const std::weak_ptr<marlo::AsyncContext> weak = context;
    std::promise<void> started;
    std::atomic<bool> release{false};
    std::atomic<bool> destroyed{false};
    std::atomic<bool> firstFinished{false};
    std::atomic<int> ranAfterDestruction{0};
    // Holds the working strand until release is set, so the three tasks posted next queue behind
    // it.
    postTask(weak, [&] {
        started.set_value();
        while (!release)
            std::this_thread::yield();
        firstFinished = true;
    });
    started.get_future().get();
    // Queued behind the running task on the working strand.
    for (int i = 0; i < 3; ++i)
        postTask(weak, [&] { ranAfterDestruction += destroyed ? 1 : 0; });

    // The reset on this thread must wait for task 1, which ends only once release is set below.
    std::thread destroyer([&] {
        context.reset();
        destroyed = true;
    });
    release = true;
    destroyer.join();

    EXPECT_TRUE(firstFinished.load());
    EXPECT_TRUE(weak.expired());
    postTask(weak, [&] { ++ranAfterDestruction; });  // nothing left to take it
    EXPECT_EQ(ranAfterDestruction.load(), 0);
    EXPECT_EQ(handled.load(), 0);
}

TEST(AsyncContext, DisposeFromItsOwnThreadReportsInsteadOfDeadlocking)
{
    // Runs once from each strand.
    for (const bool onHttpStrand : {false, true}) {
        SCOPED_TRACE(onHttpStrand ? "HTTP strand" : "working strand");
        std::promise<std::string> handled;
        auto context = std::make_shared<marlo::AsyncContext>(
            [&](boost::exception_ptr e) { handled.set_value(rethrownText(e)); });
        const auto service = onHttpStrand ? context->getHttpService() : context->getWorkingService();
        // dispose cannot wait for its own pool from inside it, so it throws into the handler and
        // leaves the context undisposed.
        boost::asio::post(service, [&] { context->dispose(); });
        EXPECT_EQ(handled.get_future().get(), "AsyncContext: dispose called from a thread of its own pool");
        EXPECT_FALSE(context->disposed());
        // The same dispose succeeds when called from the test thread.
        context->dispose();
        EXPECT_TRUE(context->disposed());
    }
}

TEST(AsyncContext, BinderDeliversArgumentsUnchanged)
{
    marlo::test::LogCapture log;
    // The context is given an empty handler function.
    auto context = std::make_shared<marlo::AsyncContext>(std::function<void (boost::exception_ptr)>());
    using Delivery = std::tuple<std::error_code, std::string, std::thread::id>;
    std::vector<Delivery> deliveries;  // the working strand serialises every access
    std::latch delivered(2);
    const Callback callback = marlo::AsyncContextBinder<Callback>(context, [&](std::error_code ec, std::string text) {
        deliveries.emplace_back(ec, std::move(text), std::this_thread::get_id());
        delivered.count_down();
    });

    const std::string longPath = std::string(300, 'd') + "/photo.webp";
    std::string moved = longPath;
    // A moved string of over 300 characters must arrive whole, and the error code must keep its
    // value.
    callback(std::make_error_code(std::errc::no_space_on_device), std::move(moved));
    callback(std::error_code(), "");
    delivered.wait();

    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(std::get<0>(deliveries[0]), std::make_error_code(std::errc::no_space_on_device));
    EXPECT_EQ(std::get<1>(deliveries[0]), longPath);
    // Delivery runs on a pool thread, not on the caller's thread.
    EXPECT_NE(std::get<2>(deliveries[0]), std::this_thread::get_id());
    EXPECT_EQ(std::get<0>(deliveries[1]), std::error_code());
    EXPECT_EQ(std::get<1>(deliveries[1]), "");

    context->dispose();
    context.reset();
    // Once the context is gone, the callback does nothing and, unlike the refusal during disposal,
    // logs nothing.
    callback(std::error_code(), "after the context is gone");
    EXPECT_TRUE(log.records().empty());
}

TEST(AsyncContext, HttpStrandRunsOnThePoolAndReportsFailures)
{
    std::promise<std::string> handled;
    auto context =
        std::make_shared<marlo::AsyncContext>([&](boost::exception_ptr e) { handled.set_value(rethrownText(e)); });
    const auto http = context->getHttpService();
    // The HTTP service is the HTTP context's executor and is distinct from the working strand.
    EXPECT_TRUE(http == context->getHttpContext().executor());
    EXPECT_TRUE(http != context->getWorkingService());

    std::promise<std::thread::id> ranOn;
    boost::asio::post(http, [&] { ranOn.set_value(std::this_thread::get_id()); });
    // The executor captures the throw and passes it to the handler, which fulfils the promise.
    boost::asio::post(http, [] { throw std::runtime_error("transfer failed"); });
    EXPECT_NE(ranOn.get_future().get(), std::this_thread::get_id());
    EXPECT_EQ(handled.get_future().get(), "transfer failed");
    context->dispose();
}

TEST(HttpApplicationContext, RunsWorkOnThePlainCapturingExecutor)
{
    boost::asio::thread_pool pool(1);
    std::promise<std::string> handled;
    const marlo::ExceptionCapturingExecutor<boost::asio::thread_pool::executor_type> executor(
        pool.get_executor(), [&](boost::exception_ptr e) { handled.set_value(rethrownText(e)); });
    marlo::http::HttpApplicationContext context(executor);
    // The stored executor compares equal to a type-erased boost::asio::executor that wraps the
    // same executor.
    EXPECT_TRUE(context.executor() == boost::asio::executor(executor));

    boost::asio::post(context.executor(), [] { throw std::runtime_error("probe failed"); });
    EXPECT_EQ(handled.get_future().get(), "probe failed");

    // A moved context keeps the same executor.
    marlo::http::HttpApplicationContext moved(std::move(context));
    EXPECT_TRUE(moved.executor() == boost::asio::executor(executor));
    // join waits for the pool's single thread to finish its posted work.
    pool.join();
}

}  // namespace
