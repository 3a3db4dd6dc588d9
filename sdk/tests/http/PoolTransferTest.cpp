/*
 * Tests the request pool, the request performer and the page downloader against a local
 * TestServer, each check pairing what the server is told to send with what the response carries.
 * The fixture builds one context on a one-thread pool behind the exception-capturing executor and
 * a pool of 20 over it. Requests either go through fetch, which goes through the pool, or straight
 * to a performer whose callback fills a promise the test waits on. Teardown stops the pool before
 * its thread is joined.
 */
#include <gtest/gtest.h>

#include <future>

#include <boost/asio/thread_pool.hpp>

#include <marlo/ExceptionCapturingExecutor.h>
#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpConnectionSettings.h>
#include <marlo/http/HttpErrors.h>
#include <marlo/http/HttpFactory.h>
#include <marlo/http/HttpRequest.h>
#include <marlo/http/HttpRequestPerformImpl.h>
#include <marlo/http/HttpRequestsPool.h>

#include "TestServer.h"
#include "support/LogCapture.h"

namespace marlo::http {
namespace {

using namespace test;
using namespace std::chrono_literals;

boost::system::error_code httpStatus(int status)
{
    // Wraps an HTTP status in the HTTP error category so it compares equal to a response's error;
    // httpStatus(404) is what a 404 page is expected to report.
    return {status, get_http_error_category()};
}

// A context built as the application builds it, with time-outs no stall of a
// busy machine reaches.
class PoolTransferTest : public ::testing::Test {
protected:
    // The user agent and the one-minute open and read time-outs are set before the pool is created
    // from the context.
    PoolTransferTest() : context(ExceptionCapturingExecutor(threads.get_executor()))
    {
        context.userAgent("TestAgent/1.0");
        context.connectionSettings()->openTimeoutMs = 60000;
        context.connectionSettings()->readTimeoutMs = 60000;
        pool = HttpRequestsPool::create(context, 20);
    }

    ~PoolTransferTest() override
    {
        // The pool is stopped and released before the single thread is joined; the server,
        // declared last, is destroyed only after this body has run.
        pool->stop();
        pool.reset();
        threads.join();
    }

    HttpSimpleResponse fetch(HttpSimpleRequest request)
    {
        HttpSimpleResponse response;
        // The callback writes into a local captured by reference, and fetch reads it once
        // performRequest has returned, so it returns whatever the callback stored, or a default
        // response if it stored nothing.
        pool->performRequest(request, [&](HttpSimpleResponse&& r) { response = std::move(r); });
        return response;
    }

    HttpSimpleResponse fetch(const std::string& target)
    {
        HttpSimpleRequest request;
        request.url = server.url(target);
        return fetch(request);
    }

    boost::asio::thread_pool threads{1};
    HttpApplicationContext context;
    std::shared_ptr<HttpRequestsPool> pool;
    TestServer server;
};

TEST_F(PoolTransferTest, AnsweredPageCarriesBodyHeadersAndCookies)
{
    server.route("/page", [](const RecordedRequest&) {
        // Two Set-Cookie fields, one carrying a Path attribute, must both end up in the response's
        // cookies.
        return response(200, {{"Set-Cookie", "id=5"}, {"Set-Cookie", "lang=en; Path=/"}, {"X-Served", "yes"}}, "body");
    });
    HttpSimpleRequest request;
    request.url = server.url("/page");
    request.cookies.SetCookie("session", "abc");
    request.headers.add("X-Asked", "1");
    const auto response = fetch(request);
    EXPECT_FALSE(response.error) << response.error.message();
    EXPECT_FALSE(response.httpError);
    EXPECT_EQ(response.content, "body");
    EXPECT_EQ(response.url, server.url("/page"));
    // Asked in lower case although the server sent X-Served, so the header lookup must ignore
    // case.
    EXPECT_EQ(GetHttpHeaderValue(response.headers, "x-served"), "yes");
    EXPECT_EQ(response.cookies.GetValue("id"), "5");
    EXPECT_EQ(response.cookies.GetValue("lang"), "en");

    // The last recorded request is the one fetch just sent: the user agent comes from the context,
    // the Cookie field from the request's cookies.
    const auto sent = server.requests().back();
    EXPECT_EQ(sent.fields["User-Agent"], "TestAgent/1.0");
    EXPECT_EQ(sent.fields["Cookie"], "session=abc");
    EXPECT_EQ(sent.fields["X-Asked"], "1");
}

// Performers whose response building fails, as an allocation or a header
// reader might.
class FailingPerformer : public HttpRequestPerformImpl {
public:
    FailingPerformer(HttpApplicationContext& context) : HttpRequestPerformImpl(context, {}, false) {}

protected:
    HttpSimpleResponse makeResponse(HttpDownloaderImpl&, const boost::system::error_code&,
                                    const boost::system::error_code&) override
    {
        throw std::runtime_error("no room for the response");
    }
};

class FailingFactory : public HttpFactory {
public:
    std::shared_ptr<HttpRequestPerform> createHttpRequestPerformer(HttpApplicationContext& context, RedirectCallback,
                                                                   bool) override
    {
        return std::make_shared<FailingPerformer>(context);
    }
};

TEST_F(PoolTransferTest, EveryRequestIsAnswered)
{
    server.route("/blanks", [](const RecordedRequest&) {
        // Cookies made of 10000 blanks are expected to be dropped while the body still arrives
        // with no error.
        return response(200, {{"Set-Cookie", "id=" + std::string(10000, ' ')}, {"Set-Cookie", std::string(10000, ' ')}},
                        "body");
    });
    auto response = fetch("/blanks");
    EXPECT_FALSE(response.error) << response.error.message();
    EXPECT_EQ(response.content, "body");
    EXPECT_TRUE(response.cookies.empty());

    // A failure between the end of the transfer and the answer is the
    // answer: one slot, taken twice in a row, must be free again each time.
    context.factory(std::make_shared<FailingFactory>());
    // Created after the factory was replaced, so this one-slot pool is expected to use performers
    // whose makeResponse throws.
    auto single = HttpRequestsPool::create(context, 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        HttpSimpleRequest request;
        request.url = server.url("/blanks");
        // Run on another thread so that a request never answered shows up as the ten-second
        // time-out below instead of blocking the test.
        auto answer = std::async(std::launch::async, [&] {
            HttpSimpleResponse r;
            single->performRequest(request, [&](HttpSimpleResponse&& got) { r = std::move(got); });
            return r;
        });
        ASSERT_EQ(answer.wait_for(10s), std::future_status::ready) << "the request was never answered";
        response = answer.get();
        // The thrown failure is expected to come back as bad_address, with the request's URL kept
        // on the response.
        EXPECT_EQ(response.error, boost::system::errc::make_error_code(boost::system::errc::bad_address));
        EXPECT_EQ(response.url, server.url("/blanks"));
    }
    // Only the fixture's pool is stopped by the destructor; this one is stopped here.
    single->stop();
}

TEST_F(PoolTransferTest, StatusesAndRedirects)
{
    server.route("/missing", [](const RecordedRequest&) { return response(404, {}, "not here"); });
    // The relative Location is resolved against /moved, so the expected final URL is
    // /dir/final?q=1 with its query kept.
    server.route("/moved", [](const RecordedRequest&) { return response(302, {{"Location", "dir/final?q=1"}}); });
    server.route("/dir/final?q=1", [](const RecordedRequest&) { return response(200, {}, "final"); });
    server.route("/odd", [](const RecordedRequest&) { return response(299, {}, "odd"); });

    auto response = fetch("/missing");
    // A 404 is expected both as the error and as httpError, with the error page still in content.
    EXPECT_EQ(response.error, httpStatus(404));
    ASSERT_TRUE(response.httpError);
    EXPECT_EQ(*response.httpError, httpStatus(404));
    EXPECT_EQ(response.content, "not here");

    response = fetch("/moved");
    EXPECT_FALSE(response.error) << response.error.message();
    EXPECT_EQ(response.url, server.url("/dir/final?q=1"));
    EXPECT_EQ(response.content, "final");

    response = fetch("/odd");
    // 299 lies in the 2xx range, yet it is expected back as an error carrying status 299.
    EXPECT_EQ(response.error, httpStatus(299));
    EXPECT_EQ(response.content, "odd");
}

TEST_F(PoolTransferTest, BrokenTransfersReportTheirEnd)
{
    server.route("/cut", [](const RecordedRequest&) {
        // The reply announces 100 bytes, sends three and resets; the end is expected as system
        // error 104 and not as an HTTP error.
        return Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"}}.then(Reply::End::Reset);
    });
    auto response = fetch("/cut");
    EXPECT_EQ(response.error, boost::system::error_code(104, boost::system::system_category()));
    EXPECT_FALSE(response.httpError);

    // A header that cannot be sent as given never reaches the wire.
    HttpSimpleRequest request;
    request.url = server.url("/cut");
    // A CR LF inside a header value is expected to fail with io_error before anything is sent.
    request.headers.add("X-Evil", "1\r\nInjected: yes");
    response = fetch(request);
    EXPECT_EQ(response.error, boost::system::errc::make_error_code(boost::system::errc::io_error));
    // The count still holds only the first /cut request, showing the injected one never reached
    // the server.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(PoolTransferTest, HeadersOnlyAndCancel)
{
    server.route("/big", [](const RecordedRequest&) { return response(200, {{"X-Big", "1"}}, patternBytes(100000)); });
    // With true as create's last argument, the 100000-byte body is expected to be left out while
    // the X-Big header still arrives.
    auto performer = HttpRequestPerformImpl::create(context, {}, true);
    std::promise<HttpSimpleResponse> answered;
    HttpSimpleRequest request;
    request.url = server.url("/big");
    performer->perform(request, [&](HttpSimpleResponse&& r) { answered.set_value(std::move(r)); }, false);
    auto response = answered.get_future().get();
    EXPECT_FALSE(response.error);
    EXPECT_EQ(GetHttpHeaderValue(response.headers, "X-Big"), "1");
    EXPECT_TRUE(response.content.empty());

    std::promise<void> atServer;
    server.route("/stall", [&](const RecordedRequest&) {
        atServer.set_value();
        // No reply and the connection kept open: the transfer stays pending until it is cancelled.
        return Reply{}.then(Reply::End::KeepOpen);
    });
    auto stalled = HttpRequestPerformImpl::create(context, {}, false);
    // A cancel before any perform is expected to change nothing, so the perform that follows still
    // runs.
    stalled->cancel();  // idle: nothing happens
    std::promise<HttpSimpleResponse> cancelled;
    request.url = server.url("/stall");
    stalled->perform(request, [&](HttpSimpleResponse&& r) { cancelled.set_value(std::move(r)); }, false);
    // Cancelled while the server holds the request unanswered.
    ASSERT_EQ(atServer.get_future().wait_for(10s), std::future_status::ready);
    stalled->cancel();
    response = cancelled.get_future().get();
    // The cancel is expected as system error 125, a system-category code rather than the generic
    // operation_canceled.
    EXPECT_EQ(response.error, boost::system::error_code(125, boost::system::system_category()));
}

TEST_F(PoolTransferTest, RedirectCallbackDecides)
{
    server.route("/moved", [](const RecordedRequest&) { return response(301, {{"Location", "/there"}}, "moved"); });
    server.route("/there", [](const RecordedRequest&) { return response(200, {}, "there"); });
    // The callback gets the URL that answered with the redirect and that response's headers;
    // returning false keeps the 301 body and reports status 301, though response.url names /there
    // in both runs.
    for (bool follow : {true, false}) {
        SCOPED_TRACE(follow);
        std::string askedFrom, askedLocation;
        auto performer = HttpRequestPerformImpl::create(
            context,
            [&](const std::string& url, const HttpHeaders& fields) {
                askedFrom = url;
                askedLocation = GetHttpHeaderValue(fields, "Location");
                return follow;
            },
            false);
        std::promise<HttpSimpleResponse> answered;
        HttpSimpleRequest request;
        request.url = server.url("/moved");
        performer->perform(request, [&](HttpSimpleResponse&& r) { answered.set_value(std::move(r)); }, false);
        const auto response = answered.get_future().get();
        EXPECT_EQ(askedFrom, server.url("/moved"));
        EXPECT_EQ(askedLocation, "/there");
        EXPECT_EQ(response.url, server.url("/there"));
        EXPECT_EQ(response.content, follow ? "there" : "moved");
        EXPECT_EQ(response.error, follow ? boost::system::error_code() : httpStatus(301));
    }
}

// The address as the log and the response tell it: without the user name,
// the password and the fragment, also after a redirect.
TEST_F(PoolTransferTest, CredentialsAndFragmentStayOutOfTheLogAndTheResponse)
{
    server.route("/moved", [](const RecordedRequest&) { return response(302, {{"Location", "/missing"}}); });
    server.route("/missing", [](const RecordedRequest&) { return response(404, {}, "not here"); });
    server.route("/page", [](const RecordedRequest&) { return response(200, {}, "page"); });
    const auto withSecrets = [this](const std::string& target) {
        std::string url = server.url(target);
        url.insert(url.find("//") + 2, "user:s3cret@");
        return url + "#part";
    };

    // Records logged from here on are collected, covering both the pool's fetch and the helper's
    // download.
    marlo::test::LogCapture log;
    HttpSimpleRequest request;
    request.url = withSecrets("/moved");
    const auto response = fetch(request);
    EXPECT_EQ(response.error, httpStatus(404));
    EXPECT_EQ(response.url, server.url("/missing"));
    HttpDownloaderHelper helper(context);
    EXPECT_TRUE(helper.DownloadPage(withSecrets("/page")));
    EXPECT_EQ(helper.GetResponse().url, server.url("/page"));

    // Each start is logged exactly once with the cleaned URL, and the failure names the redirect
    // target rather than the URL first asked for.
    EXPECT_EQ(log.count("Start http downloader " + server.url("/moved")), 1u);
    EXPECT_EQ(log.count("Start http downloader " + server.url("/page")), 1u);
    EXPECT_EQ(log.count("open event failed: ec = marlo.http:404, Not Found, url = " + server.url("/missing")), 1u);
    const auto records = log.records();
    ASSERT_FALSE(records.empty());
    // No record may hold any part of the credentials or the fragment.
    for (const auto& record : records) {
        EXPECT_EQ(record.message.find("s3cret"), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("user"), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("#part"), std::string::npos) << record.message;
    }
}

TEST_F(PoolTransferTest, PageDownloader)
{
    server.route("/page", [](const RecordedRequest&) { return response(200, {{"Set-Cookie", "a=1"}}, "page"); });
    server.route("/missing", [](const RecordedRequest&) { return response(404, {}, "error page"); });
    server.route("/cut", [](const RecordedRequest&) {
        return Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"}};
    });

    HttpDownloaderHelper helper(context);
    EXPECT_TRUE(helper.DownloadPage(server.url("/page")));
    EXPECT_EQ(helper.content, "page");
    EXPECT_EQ(helper.GetCookies().GetValue("a"), "1");
    EXPECT_EQ(server.requests().back().fields["User-Agent"], "TestAgent/1.0");
    auto response = helper.GetResponse();
    EXPECT_FALSE(response.error);
    EXPECT_EQ(response.url, server.url("/page"));

    // By default the 404's error page is dropped; once interruptOnError(false) is set it is kept
    // in content, yet DownloadPage still returns false.
    EXPECT_FALSE(helper.DownloadPage(server.url("/missing")));
    EXPECT_EQ(helper.GetLastError(), httpStatus(404));
    EXPECT_TRUE(helper.content.empty());
    // The helper's response is expected to carry no httpError after the 404, unlike a response
    // fetched through the pool.
    EXPECT_FALSE(helper.GetResponse().httpError);
    helper.interruptOnError(false);
    EXPECT_FALSE(helper.DownloadPage(server.url("/missing")));
    EXPECT_EQ(helper.content, "error page");

    // Failures after a good open, and before any, are failures.
    EXPECT_FALSE(helper.DownloadPage(server.url("/cut")));
    // Without a reset the short body ends in partial_message, even though the open succeeded.
    EXPECT_EQ(helper.GetLastError(), boost::beast::http::error::partial_message);
    EXPECT_FALSE(helper.DownloadPage("not a url"));
    // A string that does not parse as a URL fails with invalid_argument.
    EXPECT_EQ(helper.GetLastError(), boost::system::errc::make_error_code(boost::system::errc::invalid_argument));

    // With true as the second argument the request goes out as HEAD, so the content stays empty.
    EXPECT_TRUE(helper.DownloadPage(server.url("/page"), true));
    EXPECT_EQ(server.requests().back().method, "HEAD");
    EXPECT_TRUE(helper.content.empty());
}

}  // namespace
}  // namespace marlo::http
