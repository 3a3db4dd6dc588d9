/*
 * Drives HttpRequestsPool, which runs requests through performers made by the context's factory.
 * It covers the limit on running requests, blocking and posted submission, stop, and answers that
 * arrive late. The fixture installs a fake factory that reports to a Board, where tests wait for
 * requests to start and finish them by hand; a Runtime supplies the one executor thread. Answers
 * collects completions per URL under a mutex and lets tests wait for them. A stress test swaps in
 * timer-driven performers and checks that each completion function runs once.
 */
#include <marlo/http/HttpRequestsPool.h>

#include <atomic>
#include <chrono>
#include <map>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpFactory.h>
#include <marlo/http/HttpSessionEmulator.h>

#include "http/PoolTestKit.h"
#include "support/LogCapture.h"

using marlo::http::HttpApplicationContext;
using marlo::http::HttpRequestsPool;
using marlo::http::HttpSimpleRequest;
using marlo::http::HttpSimpleResponse;
using marlo::test::Board;
using marlo::test::FakeFactory;
using marlo::test::hangGuard;
using marlo::test::LogCapture;
using marlo::test::Runtime;
using marlo::test::canceledGeneric;
using marlo::test::requestTo;

namespace {


// Counts answers per URL, with the thread of the latest.
class Answers {
public:
    // The returned completion bumps the URL's count, keeps the latest response and the thread it
    // came on, then wakes waiters. It captures this, so the Answers object must outlive every
    // request made with it.
    HttpRequestsPool::Callback record(const std::string& url)
    {
        return [this, url](HttpSimpleResponse&& response) {
            {
                std::lock_guard lock(m_mutex);
                ++m_counts[url];
                m_last[url] = std::move(response);
                m_threads[url] = std::this_thread::get_id();
            }
            m_changed.notify_all();
        };
    }

    // Waits up to hangGuard for one answer. On timeout it flags a test failure and returns a
    // default-constructed response.
    HttpSimpleResponse wait(const std::string& url)
    {
        std::unique_lock lock(m_mutex);
        EXPECT_TRUE(m_changed.wait_for(lock, hangGuard, [&] { return m_counts[url] > 0; })) << url;
        return m_last[url];
    }

    int count(const std::string& url)
    {
        std::lock_guard lock(m_mutex);
        return m_counts[url];
    }

    std::thread::id thread(const std::string& url)
    {
        std::lock_guard lock(m_mutex);
        return m_threads[url];
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, int> m_counts;
    std::map<std::string, HttpSimpleResponse> m_last;
    std::map<std::string, std::thread::id> m_threads;
};

// Records the URLs of the responses it is shown.
class RecordingSession : public marlo::http::HttpSessionEmulator {
public:
    // A clone is a separate, empty recorder, so URLs it sees never reach the original's list.
    boost::shared_ptr<HttpSessionEmulator> clone() override { return boost::make_shared<RecordingSession>(); }

    std::vector<std::string> urls()
    {
        std::lock_guard lock(m_mutex);
        return m_urls;
    }

protected:
    void processResponseImpl(const HttpSimpleResponse& response) override
    {
        std::lock_guard lock(m_mutex);
        m_urls.push_back(response.url);
    }
    void updateRequestImpl(HttpSimpleRequest&) override {}
    void resetImpl() override {}

private:
    std::mutex m_mutex;
    std::vector<std::string> m_urls;
};

class HttpPoolTest : public ::testing::Test {
protected:
    HttpPoolTest() { m_context.factory(std::make_shared<FakeFactory>(m_board)); }

    // Stops and releases the pool, then drains the runtime. Completions posted during stop thus
    // run while Answers and the Board still exist, because members are destroyed only after this
    // body.
    ~HttpPoolTest() override
    {
        if (m_pool)
            m_pool->stop();
        m_pool.reset();
        m_runtime.drain();
    }

    // The pool and its performers run on the runtime's one thread: once what
    // was posted there before has run, a wrongly started request shows.
    void settle() { m_runtime.drain(); }

    LogCapture m_log;
    Runtime m_runtime;
    HttpApplicationContext m_context{m_runtime.executor()};
    Board m_board{m_runtime};
    Answers m_answers;
    // A limit of 20 running requests, which the first test exceeds by one.
    std::shared_ptr<HttpRequestsPool> m_pool = HttpRequestsPool::create(m_context, 20);
};

TEST_F(HttpPoolTest, TwentyFirstRequestWaitsAndABlockingOneGoesAhead)
{
    // With true, performRequest does not block, so all 21 calls return and the 21st waits behind
    // the 20 that start.
    for (int i = 0; i < 21; ++i)
        m_pool->performRequest(requestTo(std::to_string(i)), true, m_answers.record(std::to_string(i)));
    for (std::size_t i = 0; i < 20; ++i)
        m_board.waitStarted(i);
    settle();
    EXPECT_EQ(m_board.started(), 20u);

    // Forced past the limit, answered on this thread.
    m_pool->performRequest(requestTo("now: blocking"), m_answers.record("now: blocking"));
    EXPECT_EQ(m_answers.count("now: blocking"), 1);
    EXPECT_EQ(m_answers.thread("now: blocking"), std::this_thread::get_id());
    EXPECT_EQ(m_answers.wait("now: blocking").content, "body of now: blocking");
    EXPECT_EQ(m_board.started(), 21u);
    EXPECT_EQ(m_answers.count("20"), 0);

    // Finishing request 3 frees a place that goes to request 20. At most 21 ever run: the 20 plus
    // the forced one.
    m_board.waitStarted("3")->finishOk();
    m_board.waitStarted("20")->finishOk();
    EXPECT_EQ(m_answers.wait("20").url, "20");
    EXPECT_LE(m_board.maxRunning(), 21u);
}

TEST_F(HttpPoolTest, AsynchronousCompletionsRunOnTheExecutorThread)
{
    const auto session = boost::make_shared<RecordingSession>();
    m_context.session(session);
    // Taken before any request, so the thread of each completion can be compared with the
    // executor's.
    const auto executorThread = m_runtime.thread();
    m_pool->performRequest(requestTo("now: a"), true, m_answers.record("now: a"));
    EXPECT_EQ(m_answers.wait("now: a").content, "body of now: a");
    EXPECT_EQ(m_answers.thread("now: a"), executorThread);
    // The session saw the response before the caller did.
    EXPECT_EQ(session->urls(), (std::vector<std::string>{"now: a"}));

    // An empty completion function: the request still runs and ends.
    m_pool->performRequest(requestTo("now: silent"), true, {});
    m_board.waitStarted("now: silent");
    m_pool->stop();
    // No timeout log means stop found the request with no callback already ended.
    EXPECT_EQ(m_log.count("stop: stopped by timeout"), 0u);
}

TEST_F(HttpPoolTest, AfterStopRequestsAreRefusedAtOnce)
{
    // After stop, each form of submission is answered with the generic cancel error and no
    // performer is made. The blocking form is answered before it returns. performRequestAsync
    // calls back and returns no controller. The posted form is answered later.
    m_pool->stop();
    m_pool->performRequest(requestTo("blocking"), m_answers.record("blocking"));
    ASSERT_EQ(m_answers.count("blocking"), 1);
    const auto refused = m_answers.wait("blocking");
    EXPECT_EQ(refused.error, canceledGeneric);
    EXPECT_TRUE(refused.content.empty());
    EXPECT_TRUE(refused.headers.begin() == refused.headers.end());

    EXPECT_EQ(m_pool->performRequestAsync(requestTo("async"), m_answers.record("async")), nullptr);
    EXPECT_EQ(m_answers.count("async"), 1);
    m_pool->performRequest(requestTo("posted"), true, m_answers.record("posted"));
    EXPECT_EQ(m_answers.wait("posted").error, canceledGeneric);
    EXPECT_EQ(m_board.created(), 0u);
}

// A request that never ends keeps stop waiting its full 5000 ms; the blocked
// caller is then answered, and the late real answer goes nowhere.
TEST_F(HttpPoolTest, StopGivesUpOnARequestThatNeverEnds)
{
    // The blocking request needs its own thread, since it returns only once stop answers it.
    std::thread caller([&] { m_pool->performRequest(requestTo("hang: blocking"), m_answers.record("hang: blocking")); });
    m_pool->performRequest(requestTo("hang: async"), true, m_answers.record("hang: async"));
    const auto blocking = m_board.waitStarted("hang: blocking");
    const auto async = m_board.waitStarted("hang: async");

    const auto start = std::chrono::steady_clock::now();
    m_pool->stop();
    const auto waited = std::chrono::steady_clock::now() - start;
    caller.join();
    // 4900 ms leaves slack below the 5000 ms stop waits for.
    EXPECT_GE(waited, std::chrono::milliseconds(4900));
    EXPECT_EQ(m_log.count("stop: stopped by timeout"), 1u);
    EXPECT_EQ(m_answers.wait("hang: blocking").error, canceledGeneric);
    EXPECT_EQ(m_answers.wait("hang: async").error, canceledGeneric);
    EXPECT_EQ(blocking->cancels(), 1);

    // With the pool gone, the real answers that finish later must not reach the callbacks again,
    // so both counts stay at 1.
    m_pool.reset();
    blocking->finishOk();
    async->finishOk();
    m_runtime.drain();
    EXPECT_EQ(m_answers.count("hang: blocking"), 1);
    EXPECT_EQ(m_answers.count("hang: async"), 1);
}

TEST_F(HttpPoolTest, ResponseForAPoolThatIsGoneIsDropped)
{
    // Handlers from makeAsioContextHandler deliver only while the pool lives. kept is called
    // before the reset and reaches its callback by the drain; late is called after the reset and
    // is dropped.
    auto handler = m_pool->makeAsioContextHandler(m_answers.record("late"));
    auto kept = m_pool->makeAsioContextHandler(m_answers.record("kept"));
    kept(HttpSimpleResponse{});
    m_pool.reset();
    handler(HttpSimpleResponse{});
    m_runtime.drain();
    EXPECT_EQ(m_answers.count("late"), 0);
    EXPECT_EQ(m_answers.count("kept"), 1);
}

// Performers that finish after a random delay on the executor and answer a
// cancel the way a transfer does.
class TimedPerformer : public marlo::http::HttpRequestPerform, public std::enable_shared_from_this<TimedPerformer> {
public:
    // The delay is the seed modulo 3000 microseconds, so each performer finishes within 3 ms, and
    // different seeds make completions interleave.
    TimedPerformer(Runtime::Executor executor, boost::asio::thread_pool::executor_type timers, unsigned seed)
        : m_executor(std::move(executor)), m_timer(timers), m_delay(std::chrono::microseconds(seed % 3000))
    {
    }

    void perform(const HttpSimpleRequest& request, Callback callback, bool) override
    {
        m_timer.expires_after(m_delay);
        // The wait runs on the separate timer pool. The lambda holds a shared_ptr, so the
        // performer lives until the wait ends. The completion is then posted to the runtime's
        // executor. A cancelled wait becomes ECANCELED in the system category, which the stress
        // test counts as cancelled while running.
        m_timer.async_wait([self = shared_from_this(), url = request.url, callback](boost::system::error_code ec) {
            HttpSimpleResponse response;
            response.url = url;
            if (ec)
                response.error = boost::system::error_code(ECANCELED, boost::system::system_category());
            boost::asio::post(self->m_executor, [callback, response]() mutable { callback(std::move(response)); });
        });
    }

    void cancel() override
    {
        // The cancel runs on the timer pool's executor. If the timer has already fired by then,
        // the normal answer stands.
        boost::asio::post(m_timer.get_executor(), [self = shared_from_this()] { self->m_timer.cancel(); });
    }

private:
    Runtime::Executor m_executor;
    boost::asio::steady_timer m_timer;
    std::chrono::microseconds m_delay;
};

class TimedFactory : public marlo::http::HttpFactory {
public:
    TimedFactory(Runtime& runtime, boost::asio::thread_pool& timers) : m_runtime(runtime), m_timers(timers) {}

    std::shared_ptr<marlo::http::HttpRequestPerform> createHttpRequestPerformer(
        HttpApplicationContext&, RedirectCallback, bool) override
    {
        // The atomic counter gives each performer its own seed even when performers are created
        // from several threads.
        return std::make_shared<TimedPerformer>(m_runtime.executor(), m_timers.get_executor(), m_seed++ * 7919u);
    }

private:
    Runtime& m_runtime;
    boost::asio::thread_pool& m_timers;
    std::atomic<unsigned> m_seed{1};
};

// Thousands of requests from several threads, random cancels and a stop in
// the middle: every completion function runs exactly once.
TEST(HttpPoolStress, EveryCompletionRunsExactlyOnce)
{
    constexpr int threads = 4;
    constexpr int perThread = 1000;
    Runtime runtime;
    boost::asio::thread_pool timers(1);
    HttpApplicationContext context(runtime.executor());
    context.factory(std::make_shared<TimedFactory>(runtime, timers));
    auto pool = HttpRequestsPool::create(context, 20);

    // One counter per request, indexed by thread and position. They are atomics because
    // completions arrive on several threads.
    std::vector<std::atomic<int>> calls(threads * perThread);
    // Answered, cancelled while running, refused or cancelled while waiting.
    std::atomic<int> ok{0}, cancelledRunning{0}, refused{0};
    std::atomic<int> submitted{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t) {
        senders.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t));
            for (int i = 0; i < perThread; ++i) {
                const int index = t * perThread + i;
                // No error means a real answer. The system category comes from TimedPerformer's
                // cancel. Any other category is the pool's own refusal or cancel.
                auto count = [&, index](HttpSimpleResponse&& response) {
                    ++calls[index];
                    if (!response.error)
                        ++ok;
                    else if (response.error.category() == boost::system::system_category())
                        ++cancelledRunning;
                    else
                        ++refused;
                };
                // Form 0 blocks and form 1 posts, a quarter each. Forms 2 and 3, half of all
                // requests, take a controller. If a controller is returned, it is cancelled a
                // third of the time and forced a fifth of the time.
                const auto form = random() % 4;
                if (form == 0) {
                    pool->performRequest(requestTo("blocking"), count);
                } else if (form == 1) {
                    pool->performRequest(requestTo("async"), true, count);
                } else {
                    auto controller = pool->performRequestAsync(requestTo("controlled"), count);
                    if (controller && random() % 3 == 0)
                        controller->cancel();
                    if (controller && random() % 5 == 0)
                        controller->force();
                }
                ++submitted;
            }
        });
    }
    // Stop comes once 2000 of the 4000 requests are submitted, so the later ones meet a stopped
    // pool.
    while (submitted < threads * perThread / 2)
        std::this_thread::yield();
    pool->stop();
    for (auto& sender : senders)
        sender.join();
    // Releasing the pool and draining lets any completion still posted run before the counts are
    // checked.
    pool.reset();
    runtime.drain();

    for (int index = 0; index < threads * perThread; ++index)
        ASSERT_EQ(calls[index], 1) << "request " << index;
    // Every road was taken.
    EXPECT_GT(ok, 0);
    EXPECT_GT(cancelledRunning, 0);
    EXPECT_GT(refused, 0);
    timers.join();
}

}  // namespace
