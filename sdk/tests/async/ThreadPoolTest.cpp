#include <marlo/ThreadPool.h>

#include <atomic>
#include <future>
#include <iostream>
#include <latch>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

const std::string WorkerPrefix = "Unexpected exception in working thread: ";

// Redirects std::cerr while it exists; read it only once the writers are done.
class StderrCapture {
public:
    StderrCapture() : m_previous(std::cerr.rdbuf(m_buffer.rdbuf())) {}
    ~StderrCapture() { std::cerr.rdbuf(m_previous); }
    std::string text() const { return m_buffer.str(); }

private:
    std::ostringstream m_buffer;
    std::streambuf* m_previous;
};

std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        ++count;
    return count;
}

// Waits until every task started through post() has ended, removal included.
void waitIdle(const marlo::thread_pool& pool)
{
    while (pool.running_tasks_count() != 0)
        std::this_thread::yield();
}

// Posts n tasks that only finish once all n run at the same time: they need
// n free workers, and each of those workers runs exactly one of them.
void runOnWorkers(marlo::thread_pool& pool, std::ptrdiff_t n)
{
    auto together = std::make_shared<std::latch>(n);
    auto done = std::make_shared<std::latch>(n);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        pool.post([together, done] {
            together->arrive_and_wait();
            done->count_down();
        });
    }
    done->wait();
    waitIdle(pool);
}

TEST(ThreadPool, ThrowingTaskIsReportedAndWorkerGoesOn)
{
    std::atomic<int> calls{0};
    std::string received;
    std::thread::id failedOn;
    std::promise<std::thread::id> nextRanOn;
    {
        StderrCapture err;
        marlo::thread_pool pool(1, [&](boost::exception_ptr e) {
            ++calls;
            try {
                boost::rethrow_exception(e);
            } catch (const std::runtime_error& ex) {
                received = ex.what();
            }
        });
        pool.post([&] {
            failedOn = std::this_thread::get_id();
            throw std::runtime_error("codec exploded");
        });
        pool.post([&] { nextRanOn.set_value(std::this_thread::get_id()); });
        EXPECT_EQ(nextRanOn.get_future().get(), failedOn);
        pool.dispose();
        // The failed task must not stay counted as running.
        EXPECT_EQ(pool.running_tasks_count(), 0u);

        const std::string text = err.text();
        EXPECT_EQ(occurrences(text, WorkerPrefix), 1u) << text;
        EXPECT_NE(text.find("codec exploded"), std::string::npos) << text;
    }
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(received, "codec exploded");
}

TEST(ThreadPool, ThrowingHandlerDoesNotEndTheWorker)
{
    StderrCapture err;
    marlo::thread_pool pool(1, [](boost::exception_ptr) { throw std::logic_error("handler broke"); });
    std::promise<void> nextRan;
    pool.post([] { throw std::runtime_error("task broke"); });
    pool.post([&] { nextRan.set_value(); });
    nextRan.get_future().get();
    pool.dispose();
    EXPECT_NE(err.text().find("handler broke"), std::string::npos) << err.text();
}

TEST(ThreadPool, GrowsAtOnceAndShrinksAfterNextTask)
{
    marlo::thread_pool pool(2, {});
    EXPECT_EQ(pool.threads_count(), 2u);

    pool.set_threads_count(4);
    EXPECT_EQ(pool.threads_count(), 4u);
    runOnWorkers(pool, 4);

    // Marked workers stay until they run a posted task.
    pool.set_threads_count(3);
    EXPECT_EQ(pool.threads_count(), 4u);
    runOnWorkers(pool, 4);
    EXPECT_EQ(pool.threads_count(), 3u);
    runOnWorkers(pool, 3);
    EXPECT_EQ(pool.threads_count(), 3u);

    // Asking for the current count clears pending marks.
    pool.set_threads_count(1);
    pool.set_threads_count(3);
    runOnWorkers(pool, 3);
    EXPECT_EQ(pool.threads_count(), 3u);
}

TEST(ThreadPool, ShrinkToZeroLeavesTasksQueuedUntilGrowth)
{
    marlo::thread_pool pool(2, {});
    pool.set_threads_count(0);
    runOnWorkers(pool, 2);
    EXPECT_EQ(pool.threads_count(), 0u);

    // With no worker left the task stays queued: this thread finds it there
    // and runs it itself.
    std::thread::id ranOn;
    pool.post([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(pool.getIoService().poll_one(), 1u);
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // Growing also joins the workers that left; the sanitizer build would
    // report them as leaked threads otherwise.
    std::promise<std::thread::id> grownRanOn;
    pool.post([&] { grownRanOn.set_value(std::this_thread::get_id()); });
    pool.set_threads_count(1);
    EXPECT_NE(grownRanOn.get_future().get(), std::this_thread::get_id());
}

TEST(ThreadPool, DisposeDropsQueuedTasksAndFinishesRunningOne)
{
    marlo::thread_pool pool(1, {});
    std::promise<void> started;
    std::atomic<bool> firstFinished{false};
    std::atomic<bool> queuedRan{false};
    pool.post([&] {
        started.set_value();
        // Finish only once dispose has stopped the service.
        while (!pool.getIoService().stopped())
            std::this_thread::yield();
        firstFinished = true;
    });
    pool.post([&] { queuedRan = true; });
    started.get_future().get();

    std::thread disposer([&] { pool.dispose(); });
    disposer.join();
    EXPECT_TRUE(firstFinished.load());
    EXPECT_FALSE(queuedRan.load());

    pool.dispose();  // returns at once
    pool.set_threads_count(3);
    EXPECT_EQ(pool.threads_count(), 1u);
    // The service is stopped and its workers are gone: a task posted now is
    // never taken, not even by a thread that asks the service for work.
    pool.post([&] { queuedRan = true; });
    EXPECT_TRUE(pool.getIoService().stopped());
    EXPECT_EQ(pool.getIoService().poll(), 0u);
    EXPECT_FALSE(queuedRan.load());
}

TEST(ThreadPool, ZeroThreadsRunsNothingUntilGrown)
{
    marlo::thread_pool pool(0, {});
    EXPECT_EQ(pool.threads_count(), 0u);
    std::promise<void> ran;
    pool.post([&] { ran.set_value(); });
    pool.set_threads_count(2);
    ran.get_future().get();
}

}  // namespace
