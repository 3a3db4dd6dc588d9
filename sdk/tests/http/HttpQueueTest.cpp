/*
 * Tests HttpRequestsPerformerQueue, which takes a performer creator and a limit of running
 * requests. It starts requests up to that limit and returns a controller to cancel or force each
 * one. The fixture records every answer with its URL and thread in arrival order. A Board from the
 * test kit creates fake performers that tests finish by hand or leave hanging. The cases cover the
 * limit and answer order, stop, cancel before and after start, force, destruction without stop,
 * failures to start and a throwing completion.
 */
#include <marlo/http/HttpRequestsPerformerQueue.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "http/PoolTestKit.h"
#include "support/LogCapture.h"

using marlo::http::HttpRequestsPerformerQueue;
using marlo::http::HttpSimpleRequest;
using marlo::http::HttpSimpleResponse;
using marlo::test::Board;
using marlo::test::hangGuard;
using marlo::test::LogCapture;
using marlo::test::Runtime;
using marlo::test::canceledGeneric;
using marlo::test::canceledSystem;
using marlo::test::requestTo;

namespace {

constexpr int warning = 3;

// A generic io_error code, the answer expected for a request that cannot be started.
const auto ioError = make_error_code(boost::system::errc::io_error);

struct Answer {
    std::string url;
    HttpSimpleResponse response;
    std::thread::id thread;
};

class HttpQueueTest : public ::testing::Test {
protected:
    // Answers as they arrive, keyed by the URL the request was made with.
    HttpRequestsPerformerQueue::Callback record(const std::string& url)
    {
        return [this, url](HttpSimpleResponse&& response) {
            {
                std::lock_guard lock(m_mutex);
                m_answers.push_back(Answer{url, std::move(response), std::this_thread::get_id()});
            }
            m_changed.notify_all();
        };
    }

    // interrupt goes straight to the queue, and the first test checks that it reaches the
    // performer as interruptOnHeaders.
    std::unique_ptr<HttpRequestsPerformerQueue::Controller> perform(const std::string& url, bool interrupt = false)
    {
        return m_queue->perform(requestTo(url), record(url), interrupt);
    }

    void makeQueue(std::int64_t limit)
    {
        // The creator asks the Board each time a performer is needed, so the Board's created count
        // tells how many were made.
        m_queue = std::make_unique<HttpRequestsPerformerQueue>([this] { return m_board.create(); }, limit);
    }

    Answer waitAnswer(const std::string& url)
    {
        std::unique_lock lock(m_mutex);
        const Answer* found = nullptr;
        // Rescans every answer on each wakeup and keeps the last one for the URL. found points
        // into m_answers and is copied out while the lock is still held.
        const bool arrived = m_changed.wait_for(lock, hangGuard, [&] {
            for (const auto& answer : m_answers)
                if (answer.url == url)
                    found = &answer;
            return found != nullptr;
        });
        EXPECT_TRUE(arrived) << url << " never answered";
        return arrived ? *found : Answer{};
    }

    std::vector<Answer> answers()
    {
        std::lock_guard lock(m_mutex);
        return m_answers;
    }

    std::vector<std::string> answeredUrls()
    {
        std::vector<std::string> urls;
        for (const auto& answer : answers())
            urls.push_back(answer.url);
        return urls;
    }

    // The queue starts requests on the caller's thread or from the
    // performers' answers, which run on the runtime's one thread: once what
    // was posted there before has run, a wrongly started request shows.
    void settle() { m_runtime.drain(); }

    LogCapture m_log;
    Runtime m_runtime;
    Board m_board{m_runtime};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Answer> m_answers;
    std::unique_ptr<HttpRequestsPerformerQueue> m_queue;
};

TEST_F(HttpQueueTest, StartsNoMoreThanTheLimitAndAnswersInFinishingOrder)
{
    makeQueue(2);
    for (const auto* url : {"1", "2", "3", "4", "5"})
        perform(url, true);
    const auto first = m_board.waitStarted("1");
    const auto second = m_board.waitStarted("2");
    settle();
    EXPECT_EQ(m_board.started(), 2u);
    EXPECT_TRUE(first->interruptOnHeaders());

    // Finishing 2 frees a place, so 3 starts. The expected order 2, 1, 4, 3, 5 follows the
    // finishOk calls, not the order of submission.
    second->finishOk();
    const auto third = m_board.waitStarted("3");
    EXPECT_EQ(waitAnswer("2").response.content, "body of 2");
    first->finishOk();
    const auto fourth = m_board.waitStarted("4");
    fourth->finishOk();
    third->finishOk();
    m_board.waitStarted("5")->finishOk();
    waitAnswer("5");

    EXPECT_EQ(m_board.maxRunning(), 2u);
    EXPECT_EQ(answeredUrls(), (std::vector<std::string>{"2", "1", "4", "3", "5"}));
    // Answers come from one thread that is neither the caller's nor the executor's.
    const auto executorThread = m_runtime.thread();
    for (const auto& answer : answers()) {
        EXPECT_EQ(answer.thread, answers().front().thread);
        EXPECT_NE(answer.thread, executorThread);
        EXPECT_NE(answer.thread, std::this_thread::get_id());
        EXPECT_FALSE(answer.response.error) << answer.url;
    }
}

TEST_F(HttpQueueTest, StopWhenIdleReturnsAtOnceAndRefusesLaterRequests)
{
    makeQueue(2);
    // Stop may be repeated, with or without a timeout; with nothing running none of the calls logs
    // a timeout.
    m_queue->stop(200);
    m_queue->stop(200);
    m_queue->stop();
    EXPECT_EQ(m_log.count("stop: stopped by timeout"), 0u);

    const auto caller = std::this_thread::get_id();
    const auto controller = perform("late");
    // A stopped queue returns no controller and answers on the caller's thread before perform
    // returns. The response is empty apart from the generic cancel error.
    EXPECT_EQ(controller, nullptr);
    const auto answered = answers();
    ASSERT_EQ(answered.size(), 1u) << "not answered before perform returned";
    EXPECT_EQ(answered[0].thread, caller);
    EXPECT_EQ(answered[0].response.error, canceledGeneric);
    EXPECT_TRUE(answered[0].response.content.empty());
    EXPECT_TRUE(answered[0].response.url.empty());
    EXPECT_EQ(m_board.created(), 0u);
}

TEST_F(HttpQueueTest, CancelAnswersByWhereTheRequestStands)
{
    makeQueue(1);
    const auto running = perform("running");
    const auto waiting = perform("waiting");
    const auto performer = m_board.waitStarted("running");

    // Not started: answered by the queue; no performer is ever made for it.
    waiting->cancel();
    EXPECT_EQ(waitAnswer("waiting").response.error, canceledGeneric);
    settle();
    EXPECT_EQ(m_board.created(), 1u);

    // Started: the performer's own cancel answer comes through.
    running->cancel();
    // canceledSystem comes from the performer and canceledGeneric from the queue, so the error's
    // category shows which side answered.
    EXPECT_EQ(waitAnswer("running").response.error, canceledSystem);
    EXPECT_EQ(performer->cancels(), 1);
    EXPECT_EQ(answers().size(), 2u);

    m_queue->stop(200);
    EXPECT_EQ(m_log.count("stop: stopped by timeout"), 0u);
}

TEST_F(HttpQueueTest, ForceStartsAWaitingRequestPastTheLimit)
{
    makeQueue(1);
    perform("a");
    perform("b");
    const auto forced = perform("c");
    const auto a = m_board.waitStarted("a");
    settle();
    EXPECT_EQ(m_board.started(), 1u);

    // Force starts c at once, putting two requests against a limit of one. The log calls it
    // element 3, the third request made.
    forced->force();
    const auto c = m_board.waitStarted("c");
    EXPECT_EQ(m_board.maxRunning(), 2u);
    EXPECT_EQ(m_log.count("force: element:3 was put to front"), 1u);

    // Two run: the waiting one starts only when both have ended.
    a->finishOk();
    waitAnswer("a");
    settle();
    EXPECT_EQ(m_board.started(), 2u);
    c->finishOk();
    m_board.waitStarted("b")->finishOk();
    waitAnswer("b");
    EXPECT_EQ(m_board.maxRunning(), 2u);
}

TEST_F(HttpQueueTest, DestructorWithoutStopCancelsAndWaitsForEveryAnswer)
{
    makeQueue(2);
    perform("a");
    perform("b");
    perform("c");
    m_board.waitStarted("a");
    m_board.waitStarted("b");

    // The queue is destroyed without stop, and all three answers must be recorded by the time
    // reset returns.
    m_queue.reset();
    const auto answered = answers();
    ASSERT_EQ(answered.size(), 3u);
    for (const auto& answer : answered) {
        SCOPED_TRACE(answer.url);
        // The waiting one may start between the cancels and be cancelled running.
        if (answer.url == "c")
            EXPECT_EQ(answer.response.error.value(), ECANCELED);
        else
            EXPECT_EQ(answer.response.error, canceledSystem);
    }
}

// Requests that fail to start are answered once with EIO and untracked, so a
// stop right after does not wait for them.
TEST_F(HttpQueueTest, RequestsThatFailToStartAreAnsweredOnceWithIoError)
{
    makeQueue(1);
    // The first call to the creator throws, and the test expects the second request to fail inside
    // perform. Both are answered with io_error and give back their place, so a third request still
    // runs on a limit of one.
    m_board.failCreates(1);
    perform("creator throws");
    EXPECT_EQ(waitAnswer("creator throws").response.error, ioError);
    perform("throw: in perform");
    EXPECT_EQ(waitAnswer("throw: in perform").response.error, ioError);

    // The place of the failed ones is free again.
    perform("now: after");
    EXPECT_FALSE(waitAnswer("now: after").response.error);

    m_queue->stop(200);
    EXPECT_EQ(m_log.count("stop: stopped by timeout"), 0u);
    EXPECT_EQ(answeredUrls(), (std::vector<std::string>{"creator throws", "throw: in perform", "now: after"}));
    // Each exception's text is logged once, every "request is not started" record is a warning,
    // and element ids 1 and 2 are logged as not created.
    EXPECT_EQ(m_log.containing("no performer today").size(), 1u);
    EXPECT_EQ(m_log.containing("perform refused").size(), 1u);
    for (const auto& record : m_log.containing("request is not started"))
        EXPECT_EQ(record.severity, warning);
    EXPECT_EQ(m_log.count("Queue element:1 was NOT created"), 1u);
    EXPECT_EQ(m_log.count("Queue element:2 was NOT created"), 1u);
}

TEST_F(HttpQueueTest, ThrowingCompletionIsLoggedAndTheRequestStillEnds)
{
    makeQueue(1);
    // The exception from the completion must be caught and logged without ending the queue: the
    // next request is still answered.
    m_queue->perform(requestTo("now: x"), [](HttpSimpleResponse&&) { throw std::runtime_error("completion broke"); },
        false);
    ASSERT_TRUE(m_log.waitForContaining("completion broke"));
    perform("now: next");
    waitAnswer("now: next");

    m_queue->stop(200);
    EXPECT_EQ(m_log.count("stop: stopped by timeout"), 0u);
}

TEST_F(HttpQueueTest, StopGivesUpAfterItsTimeoutAndAnswersWhatIsLeft)
{
    makeQueue(2);
    perform("hang: forever");
    perform("now: quick");
    const auto hanging = m_board.waitStarted("hang: forever");
    waitAnswer("now: quick");

    // With a 100 ms limit the hanging request is cancelled once. Stop then answers it on the
    // calling thread with the generic cancel error.
    m_queue->stop(100);
    EXPECT_EQ(m_log.count("stop: stopped by timeout"), 1u);
    EXPECT_EQ(m_log.severityOf("stop: stopped by timeout"), warning);
    EXPECT_EQ(hanging->cancels(), 1);
    const auto left = waitAnswer("hang: forever");
    EXPECT_EQ(left.response.error, canceledGeneric);
    EXPECT_EQ(left.thread, std::this_thread::get_id());

    // The real answer turns up after all: dropped.
    hanging->finishOk();
    // After the runtime runs the late finish, the count stays at the two answers already recorded.
    m_runtime.drain();
    EXPECT_EQ(answers().size(), 2u);
}

}  // namespace
