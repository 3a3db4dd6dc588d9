/*
 * Exercises DispatchThread, a worker that runs posted callables one at a time on its own thread,
 * by watching side effects and the lines it logs into LogCapture. The tests cover running order
 * and surviving throwing events, the Drain and Drop stop strategies when events arrive during a
 * pending stop, stopping an idle worker and posting after stop, and destruction from inside one of
 * the worker's own events. Progress is tracked with latches and with weak_ptr tokens captured by
 * posted lambdas: a token that has expired when post returns shows that the event was refused and
 * destroyed at once.
 */
#include <marlo/DispatchThread.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using marlo::DispatchThread;
using marlo::test::LogCapture;
using marlo::test::LogRecord;

namespace {

// Start of the warning logged for an event that throws; the checks below use rfind(prefix, 0),
// which matches only at position 0.
const std::string eventError = "Error occurred while processing event. Error: ";

// Gathers, in capture order, the messages of every record logged under one class name, such as the
// worker's lifecycle lines.
std::vector<std::string> messagesOf(const LogCapture& log, const std::string& className)
{
    std::vector<std::string> messages;
    for (const auto& entry : log.records())
        if (entry.className == className)
            messages.push_back(entry.message);
    return messages;
}

}  // namespace

TEST(DispatchThreadTest, RunsEventsInOrderAndSurvivesFailingEvents)
{
    LogCapture log;
    std::mutex mutex;
    std::vector<int> ran;
    // Counted down by the last event, so the test waits for all four events before leaving the
    // scope destroys the thread.
    std::latch done(1);
    {
        DispatchThread thread("test", "Worker", nullptr);
        thread.post([&] {
            std::lock_guard lock(mutex);
            ran.push_back(1);
        });
        // The worker logs this exception as a warning and still runs the events behind it.
        thread.post([] { throw std::runtime_error("first failure"); });
        // An empty std::function throws std::bad_function_call when invoked, which gives the
        // second warning.
        thread.post(std::function<void()>());
        thread.post([&] {
            {
                std::lock_guard lock(mutex);
                ran.push_back(2);
            }
            done.count_down();
        });
        done.wait();
    }

    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    std::vector<LogRecord> warnings;
    // Severity 3 is the level the queue tests name warning; exactly two are expected, one per
    // failing event, in posting order.
    for (const auto& entry : log.records())
        if (entry.severity == 3)
            warnings.push_back(entry);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].message.rfind(eventError, 0), 0u);
    EXPECT_NE(warnings[0].message.find("first failure"), std::string::npos);
    EXPECT_EQ(warnings[1].message.rfind(eventError, 0), 0u);
    EXPECT_NE(warnings[1].message.find("bad_function_call"), std::string::npos);
    EXPECT_EQ(warnings[0].channel, "test");
    EXPECT_EQ(warnings[0].className, "Worker");

    // The worker's own records open with started and close with finishing then finished.
    const auto lifecycle = messagesOf(log, "Worker");
    EXPECT_EQ(lifecycle.front(), "started");
    EXPECT_EQ(std::vector<std::string>(lifecycle.end() - 2, lifecycle.end()),
        (std::vector<std::string>{"finishing", "finished"}));
}

// Events posted while the worker is busy and a stop is already requested
// run before "finished" with Drain and are destroyed unrun with Drop.
TEST(DispatchThreadTest, StopWhileBusyDrainsOrDrops)
{
    for (const auto strategy : {DispatchThread::Drain, DispatchThread::Drop}) {
        SCOPED_TRACE(strategy);
        LogCapture log;
        // A second logger whose probe lines go into the same capture, so their position relative
        // to the worker's finished line can be checked.
        marlo::logger_t<true> probeLog("test", "Probe");
        std::atomic<int> probesRun{0};
        int probesAccepted = 0;
        // busy tells the test the worker is inside the first event; release lets that event
        // return.
        std::latch busy(1);
        std::latch release(1);

        DispatchThread thread("test", "Worker", nullptr);
        thread.post([&] {
            busy.count_down();
            release.wait();
        });
        busy.wait();
        // stop runs on another thread because it blocks until the worker, held inside the first
        // event, finishes.
        std::thread stopper([&] { thread.stop(strategy); });

        // A refused event is destroyed inside post, which is how we learn
        // that the stop request has landed.
        for (;;) {
            // After the reset the lambda holds the only owner of token; if post refuses the event,
            // destroying it frees the token and watch expires before post returns.
            auto token = std::make_shared<int>(0);
            std::weak_ptr<int> watch = token;
            thread.post([&, token] {
                ++probesRun;
                probeLog.info_f("probe");
            });
            token.reset();
            if (watch.expired())
                break;
            // Probes queued before the stop request landed; with Drain every one of them must run.
            ++probesAccepted;
            std::this_thread::yield();
        }
        // Lets the worker leave the first event so the stop can complete and stopper can be
        // joined.
        release.count_down();
        stopper.join();

        const auto messages = messagesOf(log, "Worker");
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(messages.back(), "finished");
        if (strategy == DispatchThread::Drain) {
            EXPECT_EQ(probesRun, probesAccepted);
            const auto all = log.records();
            // With Drain every accepted probe runs before the worker logs finished, so all probe
            // records come before that line.
            const auto finished = std::find_if(all.begin(), all.end(),
                [](const LogRecord& entry) { return entry.message == "finished"; });
            EXPECT_EQ(std::count_if(all.begin(), finished, [](const LogRecord& entry) { return entry.message == "probe"; }),
                probesAccepted);
        } else {
            EXPECT_EQ(probesRun, 0);
        }
    }
}

TEST(DispatchThreadTest, IdleStopWakesWorkerAndLaterPostsAreDestroyedAtOnce)
{
    LogCapture log;
    DispatchThread thread("test", "Worker", nullptr);
    // Waits for the worker to start, so stop meets an idle worker that must be woken.
    ASSERT_TRUE(log.waitForMessage("started"));
    thread.stop(DispatchThread::Drop);
    EXPECT_EQ(messagesOf(log, "Worker"), (std::vector<std::string>{"started", "finishing", "finished"}));

    bool ran = false;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    // After stop, post destroys the event at once: the token expires with it and the lambda never
    // runs.
    thread.post([&ran, token] { ran = true; });
    token.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(ran);

    // A second stop neither blocks nor logs.
    thread.stop(DispatchThread::Drain);
    EXPECT_EQ(messagesOf(log, "Worker").size(), 3u);
}

// The owner of a dispatch thread may be destroyed by one of the thread's own
// events; the thread must not try to join itself (which would end the
// process) and still drains what was queued behind that event.
TEST(DispatchThreadTest, DestroyedByItsOwnEventFinishesWithoutJoiningItself)
{
    LogCapture log;
    std::latch queued(1);
    std::atomic<bool> followerRan{false};
    // Held through unique_ptr so the first event can destroy the thread object while running on
    // that same worker.
    auto thread = std::make_unique<DispatchThread>("test", "Worker", nullptr);
    DispatchThread* raw = thread.get();
    // Blocks until the follower is posted, so the reset runs with the follower already queued.
    raw->post([&] {
        queued.wait();
        thread.reset();
    });
    raw->post([&] { followerRan = true; });
    queued.count_down();

    // The follower still runs and finished is logged although the owner is already destroyed.
    ASSERT_TRUE(log.waitForMessage("finished"));
    EXPECT_TRUE(followerRan);
    EXPECT_EQ(log.severityOf("stop requested on the thread itself; it is joined once it finishes"), 3);
}
