// The probe loop without Qt: plain callbacks, loopback servers, the HTTP
// context's one-thread executor. Also run under ThreadSanitizer.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <netdb.h>
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>

#include <marlo/ExceptionCapturingExecutor.h>
#include <marlo/http/HttpApplicationContext.h>

#include "NetworkReachabilityProbe.h"
#include "PoolTestKit.h"
#include "TestServer.h"
#include "TlsTestServer.h"
#include "support/EnvironmentChange.h"

namespace {

using namespace std::chrono_literals;
using Base::DefaultNetworkReachability;
using Base::NetworkReachabilityTimings;
using marlo::http::test::ClosedPort;
using marlo::http::test::Reply;
using marlo::http::test::TestServer;
using marlo::test::LogRecord;

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// What the callbacks reported, in order, from whichever thread.
class Events {
public:
    // Appends under the lock and notifies after releasing it, so a woken waiter can take the lock
    // at once.
    void add(const char* name)
    {
        {
            std::lock_guard lock(m_mutex);
            m_names.emplace_back(name);
        }
        m_changed.notify_all();
    }

    // Returns a copy taken under the lock, so callers can read it while callbacks keep adding.
    std::vector<std::string> names() const
    {
        std::lock_guard lock(m_mutex);
        return m_names;
    }

    // Waits until at least count names are in, giving up after hangGuard; false means a timeout,
    // which the tests assert on instead of hanging.
    bool waitForCount(std::size_t count) const
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, marlo::test::hangGuard, [&] { return m_names.size() >= count; });
    }

private:
    // Mutable so the const readers can lock and wait.
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::string> m_names;
};

std::string loopbackUrl(unsigned short port, const std::string& target = "/generate_204")
{
    return "http://127.0.0.1:" + std::to_string(port) + target;
}

// The exact log line for a finished transaction with this error code; tests count it to see which
// code a case ended with.
std::string completed(const boost::system::error_code& ec)
{
    std::ostringstream text;
    text << "completed, ec = " << ec << ", " << ec.message();
    return text.str();
}

// Keeps, in order, the messages that begin with prefix; rfind from position 0 tests only the
// start.
std::vector<std::string> messagesOf(const std::vector<LogRecord>& records, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& record : records) {
        if (record.message.rfind(prefix, 0) == 0)
            out.push_back(record.message);
    }
    return out;
}

// Waits long enough that a test sees exactly one cycle unless it asks for more.
NetworkReachabilityTimings oneCycle()
{
    NetworkReachabilityTimings timings;
    timings.reachableWait = 1h;
    timings.unreachableWait = 1h;
    return timings;
}

// Each test makes its probe through start, whose callbacks record "changed" and "updated" into
// events; timings may be edited before start, which reads them when called.
class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override { context.userAgent("ProbeTest/2.0 (X11; Linux x86_64)"); }

    // urls are tried before last; both are moved into the probe.
    std::unique_ptr<DefaultNetworkReachability> start(std::vector<std::string> urls, std::string last)
    {
        return std::make_unique<DefaultNetworkReachability>(
            context, std::move(urls), std::move(last), [this] { events.add("changed"); },
            [this] { events.add("updated"); }, timings);
    }

    std::size_t count(const std::string& message) const { return log.count(message); }

    // The runtime supplies the context's executor, so it is declared first and outlives the
    // context; the log capture is in place before any probe starts.
    marlo::test::Runtime runtime;
    marlo::http::HttpApplicationContext context{runtime.executor()};
    marlo::test::LogCapture log;
    Events events;
    NetworkReachabilityTimings timings = oneCycle();
};

TEST_F(ProbeTest, AnyCompleteHeaderIsReachableWhateverTheStatus)
{
    // The status code does not matter: 204, 200, 404 and 500 all count as reachable once the
    // header is complete.
    for (const int status : {204, 200, 404, 500}) {
        SCOPED_TRACE(status);
        Events seen;
        TestServer server;
        server.fallback([status](const auto&) { return marlo::http::test::response(status); });
        // The probe starts reachable, so success adds only "updated", never "changed".
        DefaultNetworkReachability probe(context, {}, server.url("/generate_204"), [&] { seen.add("changed"); },
                                         [&] { seen.add("updated"); }, timings);
        ASSERT_TRUE(seen.waitForCount(1));
        EXPECT_TRUE(probe.isReachable());
        EXPECT_EQ(seen.names(), std::vector<std::string>{"updated"});
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(server.requests()[0].method, "HEAD");
    }
    // One reachable line per status, four in all.
    EXPECT_EQ(count("network is reachable"), 4u);
}

TEST_F(ProbeTest, SendsTheFieldsInOrderWithoutPortOrBody)
{
    TestServer server;
    server.fallback([](const auto&) { return marlo::http::test::response(204); });
    auto probe = start({}, server.url("/generate_204?via=probe#ignored"));
    ASSERT_TRUE(events.waitForCount(1));
    ASSERT_EQ(server.requests().size(), 1u);
    // The fragment is dropped and the query kept; Host carries no port, Connection asks to close,
    // and no body follows the blank line.
    EXPECT_EQ(server.requests()[0].raw,
              "HEAD /generate_204?via=probe HTTP/1.1\r\n"
              "Accept: */*\r\n"
              "Accept-Encoding: gzip, deflate\r\n"
              "Host: 127.0.0.1\r\n"
              "User-Agent: ProbeTest/2.0 (X11; Linux x86_64)\r\n"
              "Connection: close\r\n"
              "\r\n");
}

TEST_F(ProbeTest, ResponsesThatNeverCompleteAHeaderAreUnreachable)
{
    namespace http = boost::beast::http;
    // The 70000-byte field pushes the header over the parser's limit and the 60000-byte one stays
    // under, so the limit lies between them.
    const std::string bigField(70000, 'x');
    const std::string fittingField(60000, 'x');
    struct Case {
        const char* name;
        Reply reply;
        boost::system::error_code expected;  // none: reachable
    };
    // A case with no expected code must be reachable; each other code names how the response fell
    // short.
    const std::vector<Case> cases{
        {"silent", Reply{{}, 0ms, Reply::End::KeepOpen}, boost::beast::error::timeout},
        {"closes inside the header", Reply{{"HTTP/1.1 200 OK\r\nContent-Le"}}, http::error::partial_message},
        {"closes before a byte", Reply{{}}, http::error::end_of_stream},
        {"header over the limit", Reply{{"HTTP/1.1 204 No Content\r\nX-Big: " + bigField + "\r\n\r\n"}},
         http::error::header_limit},
        {"header under the limit", Reply{{"HTTP/1.1 204 No Content\r\nX-Big: " + fittingField + "\r\n\r\n"}}, {}},
        {"not HTTP", Reply{{"SSH-2.0-OpenSSH_9.2\r\n\r\n"}}, http::error::bad_version},
    };
    // The silent server keeps the connection open, so this deadline, not an hour, decides the
    // timeout case.
    timings.transferDeadline = 300ms;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        marlo::test::LogCapture caseLog;
        Events seen;
        TestServer server;
        server.fallback([&c](const auto&) { return c.reply; });
        DefaultNetworkReachability probe(context, {}, server.url("/generate_204"), [&] { seen.add("changed"); },
                                         [&] { seen.add("updated"); }, timings);
        const bool reachable = !c.expected;
        // A failure flips the value, so it brings "changed" before "updated"; success brings only
        // "updated".
        ASSERT_TRUE(seen.waitForCount(reachable ? 1 : 2));
        EXPECT_EQ(probe.isReachable(), reachable);
        const std::vector<std::string> expected =
            reachable ? std::vector<std::string>{"updated"} : std::vector<std::string>{"changed", "updated"};
        EXPECT_EQ(seen.names(), expected);
        // Each case logs its completion line exactly once, with the expected code.
        EXPECT_EQ(caseLog.count(completed(c.expected)), 1u);
    }
}

TEST_F(ProbeTest, RefusedConnectionMovesToTheNextUrl)
{
    TestServer server;
    server.fallback([](const auto&) { return marlo::http::test::response(204); });
    const ClosedPort closed;
    const unsigned short refused = closed.port();
    // The closed port refuses; the probe logs a warning from Connect and moves on within the cycle
    // to the last url, which answers, so the value never changes.
    auto probe = start({loopbackUrl(refused)}, server.url("/generate_204"));
    ASSERT_TRUE(events.waitForCount(1));
    EXPECT_EQ(events.names(), std::vector<std::string>{"updated"});
    const auto warnings = log.containing("can't connect to 127.0.0.1:" + std::to_string(refused) + ", ec = ");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].severity, boost::log::trivial::warning);
    EXPECT_EQ(warnings[0].className, "Connect");
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(ProbeTest, UnparseableUrlsAreSkippedWithinTheSameCycle)
{
    TestServer server;
    server.fallback([](const auto&) { return marlo::http::test::response(204); });
    // Three given urls that cannot be parsed are each logged as errors and skipped; only the last
    // url is connected to.
    auto probe = start({"http://", "example.org/generate_204", "http://:8080/"}, server.url("/generate_204"));
    ASSERT_TRUE(events.waitForCount(1));
    EXPECT_TRUE(probe->isReachable());
    for (const char* url : {"http://", "example.org/generate_204", "http://:8080/"}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(log.severityOf(std::string("can't parse url ") + url), boost::log::trivial::error);
    }
    EXPECT_EQ(count("connecting to host"), 1u);
}

TEST_F(ProbeTest, NoUrlAtAllLeavesHostNotFound)
{
    auto probe = start({"::"}, "http://");
    ASSERT_TRUE(events.waitForCount(2));
    EXPECT_FALSE(probe->isReachable());
    std::ostringstream notFound;
    notFound << "ec = " << boost::system::error_code(asio::error::host_not_found) << ", ";
    EXPECT_EQ(log.containing(notFound.str()).size(), 1u);
}

TEST_F(ProbeTest, TriesUrlsInOrderAndKeepsItWhenNothingConnects)
{
    const ClosedPort closedA, closedB, closedLast;
    const unsigned short a = closedA.port(), b = closedB.port(), last = closedLast.port();
    // Three refused urls: each cycle tries a, b, then last; the second cycle, started by checkNow,
    // keeps that order, since refused connections do not rotate the list.
    auto probe = start({loopbackUrl(a), loopbackUrl(b)}, loopbackUrl(last));
    ASSERT_TRUE(events.waitForCount(2));
    // The value is already false, so this cycle adds only "updated".
    probe->checkNow();
    ASSERT_TRUE(events.waitForCount(3));
    const auto order = messagesOf(log.records(), "resolving ");
    const auto at = [](unsigned short port) { return "resolving " + std::to_string(port) + "@127.0.0.1"; };
    EXPECT_EQ(order, (std::vector<std::string>{at(a), at(b), at(last), at(a), at(b), at(last)}));
    EXPECT_EQ(log.containing("rotate urls").size(), 0u);
}

TEST_F(ProbeTest, FailedTransactionRotatesTheList)
{
    TestServer a, b, last;
    // A truncated status line then end of stream: a failed transaction, which ends the cycle as
    // unreachable although b and last would answer, and rotates the list.
    a.fallback([](const auto&) { return Reply{{"HTTP/1.1 2"}}; });
    for (auto* server : {&b, &last})
        server->fallback([](const auto&) { return marlo::http::test::response(204); });

    auto probe = start({a.url("/a"), b.url("/b")}, last.url("/generate_204"));
    ASSERT_TRUE(events.waitForCount(2));
    EXPECT_FALSE(probe->isReachable());
    const auto rotations = log.containing("rotate urls, ec = ");
    ASSERT_EQ(rotations.size(), 1u);
    EXPECT_EQ(rotations[0].severity, boost::log::trivial::trace);

    // Now B, the built-in, then A; a success keeps that order.
    probe->checkNow();
    // Cycle two asks b, which answers, so the value flips back with "changed" and "updated"; cycle
    // three asks b again and adds only "updated". a is never asked again and last never at all.
    ASSERT_TRUE(events.waitForCount(4));
    probe->checkNow();
    ASSERT_TRUE(events.waitForCount(5));
    EXPECT_EQ(events.names(), (std::vector<std::string>{"changed", "updated", "changed", "updated", "updated"}));
    EXPECT_EQ(a.requests().size(), 1u);
    EXPECT_EQ(b.requests().size(), 2u);
    EXPECT_EQ(last.requests().size(), 0u);
}

TEST_F(ProbeTest, WaitsMatchTheOutcome)
{
    TestServer server;
    server.fallback([](const auto&) { return marlo::http::test::response(204); });
    struct Case {
        const char* name;
        bool reachable;
    };
    for (const Case c : {Case{"unreachable", false}, Case{"reachable", true}}) {
        SCOPED_TRACE(c.name);
        marlo::test::LogCapture caseLog;
        Events seen;
        // The other outcome's wait would stall the test.
        NetworkReachabilityTimings waits;
        waits.reachableWait = c.reachable ? 1ms : 1h;
        waits.unreachableWait = c.reachable ? 1h : 1ms;
        const ClosedPort closed;
        const std::string url = c.reachable ? server.url("/generate_204") : loopbackUrl(closed.port());
        DefaultNetworkReachability probe(context, {}, url, [&] { seen.add("changed"); }, [&] { seen.add("updated"); },
                                         waits);
        // Four events need several cycles: the unreachable case sees one "changed" at its first
        // failure and then only updates, the reachable one none at all.
        ASSERT_TRUE(seen.waitForCount(4));
        const auto names = seen.names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "changed"), c.reachable ? 0 : 1);
        // At least two waits elapsed between cycles.
        EXPECT_GE(caseLog.count("moving to next iteration"), 2u);
    }
}

TEST_F(ProbeTest, CheckNowDuringAWaitEndsTheOldLoopSilently)
{
    TestServer server;
    server.fallback([](const auto&) { return marlo::http::test::response(204); });
    auto probe = start({}, server.url("/generate_204"));
    ASSERT_TRUE(events.waitForCount(1));
    // The reachable line is awaited too, so the first cycle is over before checkNow cuts into its
    // wait.
    EXPECT_TRUE(log.waitForMessage("network is reachable"));

    probe->checkNow();
    ASSERT_TRUE(events.waitForCount(2));
    // checkNow ended the waiting loop and started a second, which sent a second request.
    EXPECT_EQ(count("loop completed"), 1u);
    EXPECT_EQ(count("starting loop"), 2u);
    EXPECT_EQ(server.requests().size(), 2u);

    // Destroying the probe ends the second loop; neither ending reports anything, so only the two
    // updates remain.
    probe.reset();
    EXPECT_EQ(count("loop completed"), 2u);
    EXPECT_EQ(events.names(), (std::vector<std::string>{"updated", "updated"}));
}

// checkNow from another thread while the loop is resolving, connecting,
// transacting or waiting: every replaced loop ends, the newest goes on.
TEST_F(ProbeTest, RepeatedCheckNowLeavesOneLoop)
{
    TestServer server;
    server.fallback([](const auto&) { return marlo::http::test::response(204); });
    auto probe = start({}, server.url("/generate_204"));
    // A fixed seed keeps the pauses, 0 to 600 microseconds, the same on every run, so checkNow
    // lands at varying points of the loop.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(0, 600);
    for (int i = 0; i < 300; ++i) {
        probe->checkNow();
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    }
    // Every replaced loop ends; a loop that went on would wait an hour first.
    EXPECT_TRUE(log.waitFor([](const std::vector<LogRecord>& records) {
        std::size_t started = 0, ended = 0;
        for (const auto& record : records) {
            started += record.message == "starting loop";
            ended += record.message == "loop completed";
        }
        // 301 loops started, the first plus one per checkNow, and 300 ended: all but the newest.
        return started == 301 && ended == 300;
    }));
    probe.reset();
    // Destroying the probe ends the last loop.
    EXPECT_EQ(count("loop completed"), 301u);
}

// The step that checkNow cannot abort: its I/O finished and its completion
// waits behind other work while checkNow runs. The old loop must end there
// rather than report and go on beside the new one.
TEST(ProbeReplacedLoop, AFinishedStepOfTheOldLoopEndsIt)
{
    // Two threads behind one strand: one runs the reactor while the other is
    // held, so a finished read queues its completion behind the held task.
    asio::thread_pool pool(2);
    // The strand serializes the context's work across the pool's two threads.
    auto strand = asio::make_strand(pool.get_executor());
    marlo::ExceptionCapturingExecutor<decltype(strand)> executor(strand);
    marlo::http::HttpApplicationContext context(executor);
    marlo::test::LogCapture log;
    Events events;

    // requestSeen tells the test the server holds the first request; answer lets the server reply.
    std::promise<void> requestSeen, answer;
    std::shared_future<void> answerNow = answer.get_future().share();
    std::atomic<int> requests{0};
    TestServer server;
    server.fallback([&](const auto&) {
        // Only the first request is held; the new loop's request is answered at once.
        if (requests++ == 0) {
            requestSeen.set_value();
            answerNow.wait();
        }
        return marlo::http::test::response(204);
    });

    {
        DefaultNetworkReachability probe(context, {}, server.url("/generate_204"), [&] { events.add("changed"); },
                                         [&] { events.add("updated"); }, oneCycle());
        requestSeen.get_future().wait();
        ASSERT_TRUE(log.waitForMessage("started"));

        std::promise<void> holding, release;
        // A task that blocks the strand until release, so the read's completion queues behind it.
        asio::post(context.executor(), [&holding, done = release.get_future()]() mutable {
            holding.set_value();
            done.wait();
        });
        holding.get_future().wait();
        answer.set_value();
        // Time for the reactor thread to read the answer; if it were slower,
        // the read would simply be cancelled and the test prove less.
        std::this_thread::sleep_for(200ms);
        // checkNow runs while the old loop's finished read still waits in the strand's queue.
        probe.checkNow();
        release.set_value();

        // The new loop's success is the only report; the old loop's queued completion must end it
        // silently.
        ASSERT_TRUE(events.waitForCount(1));
        ASSERT_TRUE(log.waitForMessage("loop completed"));
        // Whatever the old loop would still do is queued by now.
        std::promise<void> drained;
        // Anything queued on the strand before this task has run once it completes.
        asio::post(context.executor(), [&drained] { drained.set_value(); });
        drained.get_future().wait();
        EXPECT_EQ(events.names(), std::vector<std::string>{"updated"});
        EXPECT_EQ(log.count("network is reachable"), 1u);
        // One request from each loop.
        EXPECT_EQ(requests.load(), 2);
    }
    // The probe is gone by now; joining waits for the pool's threads to finish their remaining
    // work.
    pool.join();
}

TEST_F(ProbeTest, DestroyingDuringAPendingConnectReturnsWithoutSignals)
{
    // A listener that never accepts, its one-place backlog taken: further
    // connection attempts stay pending.
    asio::io_context io;
    tcp::acceptor listener(io);
    listener.open(tcp::v4());
    listener.bind(tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    listener.listen(0);
    const auto endpoint = listener.local_endpoint();
    std::vector<std::unique_ptr<tcp::socket>> fillers;
    for (int i = 0; i < 2; ++i) {
        fillers.push_back(std::make_unique<tcp::socket>(io));
        fillers.back()->async_connect(endpoint, [](boost::system::error_code) {});
    }
    io.poll();

    // An hour-long connect deadline keeps the pending connect from timing out during the test.
    timings.connectDeadline = 1h;
    auto probe = start({}, loopbackUrl(endpoint.port()));
    EXPECT_TRUE(probe->isReachable());
    ASSERT_TRUE(log.waitForContaining("@127.0.0.1 resolved to 1 endpoints"));
    // Destroying the probe now must end the loop without a connect result or either callback.
    probe.reset();

    EXPECT_EQ(count("loop completed"), 1u);
    EXPECT_EQ(log.containing("connected to").size(), 0u);
    EXPECT_EQ(log.containing("can't connect").size(), 0u);
    // Lets queued handlers run before events are read, so a late callback would show.
    runtime.drain();
    EXPECT_TRUE(events.names().empty());
}

// The system's name lookup cannot be cancelled and may hang: neither a new
// check nor the probe's end waits for it, and its late answer is ignored.
TEST_F(ProbeTest, AHangingNameLookupHoldsNeitherCheckNowNorTheEnd)
{
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        int entered = 0;
        bool open = false;
    };
    // Shared so the lookup function holds its own reference and the gate lives as long as any
    // blocked lookup.
    auto gate = std::make_shared<Gate>();
    // The replacement lookup counts its callers and blocks each until the gate opens, then
    // performs the real lookup.
    Base::detail::setNameLookup([gate](const char* host, const char* service, const addrinfo* hints, addrinfo** result) {
        std::unique_lock lock(gate->mutex);
        ++gate->entered;
        gate->changed.notify_all();
        gate->changed.wait(lock, [&] { return gate->open; });
        return ::getaddrinfo(host, service, hints, result);
    });
    const auto entered = [&gate](int count) {
        std::unique_lock lock(gate->mutex);
        return gate->changed.wait_for(lock, marlo::test::hangGuard, [&] { return gate->entered >= count; });
    };

    const ClosedPort closed;
    auto probe = start({}, loopbackUrl(closed.port()));
    ASSERT_TRUE(entered(1));
    probe->checkNow();
    // A second lookup entered while the first still hangs: checkNow did not wait for it.
    ASSERT_TRUE(entered(2));
    // Ends while both lookups still hang; a wait for them would never end.
    auto ending = std::async(std::launch::async, [&probe] { probe.reset(); });
    // Ready within hangGuard means destruction waited on neither lookup; both loops logged their
    // end.
    EXPECT_EQ(ending.wait_for(marlo::test::hangGuard), std::future_status::ready);
    EXPECT_EQ(count("loop completed"), 2u);

    {
        std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->changed.notify_all();
    // The answers' handlers went with the probe: whenever the lookups come
    // back, nothing may be reported.
    runtime.drain();
    EXPECT_TRUE(log.containing("resolved to").empty());
    EXPECT_TRUE(events.names().empty());
    // Restores the default lookup for the later tests.
    Base::detail::setNameLookup({});
}

TEST(ProbeUrl, SplitsIntoHostTargetServiceAndScheme)
{
    struct Case {
        const char* url;
        const char* host;
        const char* target;
        const char* service;
        bool secure;
    };
    // The fragment is dropped; a missing port leaves the scheme name as service; an explicit 443
    // stays plain http, since the scheme alone sets secure; an upper-case scheme is accepted and
    // the host keeps its case; IPv6 brackets stay in the host; a query without a path gets "/"; an
    // empty query is dropped.
    const Case cases[] = {
        {"https://example.org/a/b?c=1&d#frag", "example.org", "/a/b?c=1&d", "https", true},
        {"http://example.org:8080", "example.org", "/", "8080", false},
        {"http://example.org:443/x", "example.org", "/x", "443", false},
        {"HTTPS://Example.ORG", "Example.ORG", "/", "https", true},
        {"http://[::1]:8080/x", "[::1]", "/x", "8080", false},
        {"http://example.org?q=1", "example.org", "/?q=1", "http", false},
        {"http://example.org/?", "example.org", "/", "http", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::string host, target, service;
        // Starts opposite to the expected value, so a pass proves the function wrote it.
        bool secure = !c.secure;
        ASSERT_TRUE(Base::detail::pickOutHostService(c.url, host, target, service, secure));
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(service, c.service);
        EXPECT_EQ(secure, c.secure);
    }
    // Rejected: empty, no scheme, no host, an empty host with a port, another scheme, and a
    // malformed separator.
    for (const char* url : {"", "example.org", "http://", "http://:80/", "mailto:x@example.org", "http//x/y"}) {
        SCOPED_TRACE(url);
        std::string host, target, service;
        bool secure = false;
        EXPECT_FALSE(Base::detail::pickOutHostService(url, host, target, service, secure));
    }
}

class ProbeTlsTest : public ProbeTest {
protected:
    static void SetUpTestSuite()
    {
        // The process id in the name gives each test process its own folder.
        folder = std::filesystem::temp_directory_path() / ("probe-ca-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ca = std::make_unique<Base::test::TestCa>(folder.string(), "localhost");
        // Read when the probe makes its TLS context, after this.
        marlo::test::setEnvironment("SSL_CERT_FILE", ca->caFile());
        marlo::test::setEnvironment("SSL_CERT_DIR", folder.string());
    }

    static void TearDownTestSuite()
    {
        // The authority is released before its folder is deleted.
        ca.reset();
        std::filesystem::remove_all(folder);
    }

    static inline std::filesystem::path folder;
    static inline std::unique_ptr<Base::test::TestCa> ca;
};

TEST_F(ProbeTlsTest, VerifiesTheServerAndNamesIt)
{
    struct Case {
        const char* name;
        std::string requiredName;
        const char* host;
        bool reachable;
        const char* sent;
    };
    const Case cases[] = {
        {"trusted authority", "", "localhost", true, "localhost"},
        {"server that requires its name", "localhost", "localhost", true, "localhost"},
        {"certificate for another name", "", "127.0.0.1", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        marlo::test::LogCapture caseLog;
        Events seen;
        Base::test::TlsTestServer server(*ca, c.requiredName);
        const std::string url = std::string("https://") + c.host + ":" + std::to_string(server.port()) + "/generate_204";
        DefaultNetworkReachability probe(context, {}, url, [&] { seen.add("changed"); }, [&] { seen.add("updated"); },
                                         timings);
        ASSERT_TRUE(seen.waitForCount(c.reachable ? 1 : 2));
        EXPECT_EQ(probe.isReachable(), c.reachable);
        EXPECT_EQ(server.answered(), c.reachable ? 1u : 0u);
        EXPECT_EQ(server.names(), std::vector<std::string>{c.sent});
        EXPECT_EQ(caseLog.containing("can't perform handshake").size(), c.reachable ? 0u : 1u);
    }
}

}  // namespace
