/*
 * Tests HttpDownloaderImpl over plain HTTP, local files and failing connections against a loopback
 * TestServer. The cases cover request bytes on the wire, header checks, body framings, content
 * decoding, status mapping, redirects and their limits, timeouts, early stops, pause and resume,
 * bandwidth-sized reads and file URLs. Each case builds a Transfer from TransferFixture, starts it
 * on the fixture's executor thread, and inspects the TransferResult. That result holds the code
 * given with Opened, the code given with Finished, how many Finished events came, and what the
 * RecordingOutput received. Because one server serves every case of a test, request checks count
 * from a size taken before the case.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <future>
#include <utility>

#include <boost/asio/error.hpp>
#include <boost/beast/http/error.hpp>

#include <marlo/http/HttpBandwidth.h>
#include <marlo/http/HttpErrors.h>

#include "TransferFixture.h"

namespace marlo::http {
namespace {

using namespace test;
using namespace std::chrono_literals;
using Event = HttpDownloaderEvent::Event;

// A transfer whose response was read to its end finishes with this code.
const boost::system::error_code eof = boost::asio::error::eof;

// A status that is not accepted arrives as an error in the HTTP category whose value is the status
// number itself; 404, for example, becomes {404, HTTP category}.
boost::system::error_code httpStatus(int status)
{
    return {status, get_http_error_category()};
}

// A system-category code from a raw number, compared exactly; each case names the number it
// expects.
boost::system::error_code sys(int value)
{
    return {value, boost::system::system_category()};
}

// A generic-category code; it differs from sys of the same number because the categories differ.
boost::system::error_code gen(boost::system::errc::errc_t value)
{
    return boost::system::errc::make_error_code(value);
}

// A new server and executor for each test; get turns a target into the server's URL and defaults
// to shortSettings.
class TransferTest : public ::testing::Test {
protected:
    TransferResult get(const std::string& target, std::shared_ptr<HttpConnectionSettings> settings = shortSettings())
    {
        Transfer transfer(executor, std::move(settings), server.url(target));
        return transfer.run();
    }

    ExecutorThread executor;
    TestServer server;
};

// Each case configures the transfer and compares the raw request text exactly. Accept and
// Accept-Encoding are sent by default, unless the caller gives the same name in any letter case.
// Caller headers keep their order and repeats, a body on GET gets Content-Length, an empty POST
// gets Content-Length: 0, and the version line follows setHttpVersion.
TEST_F(TransferTest, WritesTheRequestAsConfigured)
{
    const std::string host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
    struct Case {
        const char* name;
        std::function<void(HttpDownloaderImpl&)> configure;
        std::string expected;
    };
    const Case cases[] = {
        {"plain GET", [](HttpDownloaderImpl&) {},
         "GET /a/b?x=1 HTTP/1.1\r\n" + host + "Accept: */*\r\nAccept-Encoding: gzip, deflate\r\n\r\n"},
        {"headers in order, twice when given twice, defaults suppressed by any case",
         [](HttpDownloaderImpl& t) {
             t.SetHeaders({{"User-Agent", "ua"}, {"Cookie", "a=1"}, {"Cookie", "b=2"}, {"accept-encoding", "identity"},
                           {"ACCEPT", "text/html"}});
         },
         "GET /a/b?x=1 HTTP/1.1\r\n" + host +
             "User-Agent: ua\r\nCookie: a=1\r\nCookie: b=2\r\naccept-encoding: identity\r\nACCEPT: text/html\r\n\r\n"},
        {"body on GET",
         [](HttpDownloaderImpl& t) { t.SetContent("hello"); },
         "GET /a/b?x=1 HTTP/1.1\r\n" + host + "Accept: */*\r\nAccept-Encoding: gzip, deflate\r\nContent-Length: 5\r\n\r\nhello"},
        {"empty POST",
         [](HttpDownloaderImpl& t) { t.method(boost::beast::http::verb::post); },
         "POST /a/b?x=1 HTTP/1.1\r\n" + host + "Accept: */*\r\nAccept-Encoding: gzip, deflate\r\nContent-Length: 0\r\n\r\n"},
        {"HTTP/1.0",
         [](HttpDownloaderImpl& t) { t.setHttpVersion(10); },
         "GET /a/b?x=1 HTTP/1.0\r\n" + host + "Accept: */*\r\nAccept-Encoding: gzip, deflate\r\n\r\n"},
    };
    server.route("/a/b?x=1", [](const RecordedRequest&) { return response(200, {}, "ok"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting first lets the check look only at the request this case caused.
        const auto before = server.requests().size();
        // The URL carries a fragment that no expected target contains, so the fragment is never
        // sent.
        Transfer transfer(executor, shortSettings(), server.url("/a/b?x=1#fragment"));
        c.configure(*transfer);
        const auto result = transfer.run();
        EXPECT_EQ(result.code, eof);
        ASSERT_EQ(server.requests().size(), before + 1);
        EXPECT_EQ(server.requests().back().raw, c.expected);
    }

    // A query right after the authority still gets an origin-form target.
    server.route("/?q=1", [](const RecordedRequest&) { return response(200, {}, "ok"); });
    // The URL has a query but no path, and the target becomes /?q=1.
    Transfer query(executor, shortSettings(), "http://127.0.0.1:" + std::to_string(server.port()) + "?q=1");
    EXPECT_EQ(query.run().code, eof);
    // rfind at position 0 returning 0 means the raw request starts with that line.
    EXPECT_EQ(server.requests().back().raw.rfind("GET /?q=1 HTTP/1.1\r\n", 0), 0u);
}

// Each refused header throws logic_error. Refused are names with a space, a CR/LF, a dot or no
// text at all, and values with CR, LF or NUL. Content-Length and Transfer-Encoding are refused in
// any letter case, since the transfer frames the body itself. Underscores and digits in names, and
// spaces and tabs in values, pass.
TEST_F(TransferTest, RefusesHeadersThatWouldChangeTheRequest)
{
    Transfer transfer(executor, shortSettings(), server.url("/"));
    const HttpHeader refused[] = {
        {"Bad Name", "x"},        {"X-A\r\nX-B", "x"},        {"", "x"},
        {"X-A", "x\r\nX-B: y"},   {"X-A", "x\ny"},            {"X-A", std::string("x\0y", 3)},
        {"Content-Length", "1"},  {"transfer-encoding", "x"}, {"X.Y", "dots"},
    };
    for (const auto& header : refused) {
        SCOPED_TRACE(header.name + ": " + header.value);
        // One header per call, so each throw belongs to that header alone.
        EXPECT_THROW(transfer->SetHeaders({header}), std::logic_error);
    }
    EXPECT_NO_THROW(transfer->SetHeaders({{"X-Fine_1", "value with spaces\tand tab"}}));
}

// Every framing must give exactly the body, one flush, no close and one Finished. The 32768 and
// 32769 cases put the body at one buffer and one byte past it, the same size the range stop in
// StopsEarlyWhenAsked yields.
TEST_F(TransferTest, ReadsEveryBodyFraming)
{
    const std::string body = patternBytes(70000);
    const std::string small = "0123456789";
    struct Case {
        const char* name;
        std::string reply;
        std::string expected;
    };
    const Case cases[] = {
        {"content length", responseText(200, {}, body), body},
        {"chunked with extensions", responseText(200, {{"Transfer-Encoding", "chunked"}}, chunked(body, 5000)), body},
        {"until close", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + small, small},
        {"empty", responseText(200, {}, ""), ""},
        {"exactly one buffer", responseText(200, {}, body.substr(0, 32768)), body.substr(0, 32768)},
        {"one buffer and a byte", responseText(200, {}, body.substr(0, 32769)), body.substr(0, 32769)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/", [&](const RecordedRequest&) { return Reply{{c.reply}}; });
        const auto result = get("/");
        EXPECT_EQ(result.code, eof);
        EXPECT_FALSE(result.openCode);
        EXPECT_EQ(result.output->data, c.expected);
        EXPECT_EQ(result.output->flushes, 1);
        EXPECT_EQ(result.output->closes, 0);
        EXPECT_EQ(result.finishedCount, 1);
    }
}

// The reply is chunked in 16-byte pieces and gzipped, and it is sent split at each possible
// offset. Splits therefore land inside the header, the chunk sizes and the compressed data; the
// trace shows the first piece's size.
TEST_F(TransferTest, ReplySplitAtEveryOffset)
{
    const std::string text = "hello, split world";
    const std::string reply =
        responseText(200, {{"Transfer-Encoding", "chunked"}, {"Content-Encoding", "gzip"}, {"X-A", "b"}},
                     chunked(gzipped(text), 16));
    for (auto& piecewise : splitAtEveryOffset(reply)) {
        SCOPED_TRACE(piecewise.pieces.front().size());
        server.route("/", [&](const RecordedRequest&) { return piecewise; });
        const auto result = get("/");
        // ASSERT stops at the first failing offset instead of reporting every later one.
        ASSERT_EQ(result.code, eof);
        ASSERT_EQ(result.output->data, text);
    }
}

// Only 200 opens cleanly. 206, 500 and unregistered numbers such as 299 and 520 open with their
// status as an error, yet the body is still read to eof. 204 is checked apart because it has no
// body.
TEST_F(TransferTest, MapsTheFinalStatus)
{
    struct Case {
        int status;
        boost::system::error_code open;
    };
    const Case cases[] = {
        {200, {}}, {404, httpStatus(404)}, {206, httpStatus(206)}, {500, httpStatus(500)},
        // Numbers outside the registered list are failures too.
        {299, httpStatus(299)}, {520, httpStatus(520)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server.route("/", [&](const RecordedRequest&) { return response(c.status, {}, "page"); });
        const auto result = get("/");
        EXPECT_EQ(result.openCode, c.open);
        // The body of an error page is still read.
        EXPECT_EQ(result.code, eof);
        EXPECT_EQ(result.output->data, "page");
    }
    server.route("/", [&](const RecordedRequest&) { return response(204); });
    const auto noContent = get("/");
    EXPECT_EQ(noContent.openCode, httpStatus(204));
    EXPECT_EQ(noContent.code, eof);
}

TEST_F(TransferTest, FollowsRedirects)
{
    TestServer other("127.0.0.2");
    other.route("/final", [](const RecordedRequest&) { return response(200, {}, "other"); });
    server.route("/final", [](const RecordedRequest&) { return response(200, {}, "here"); });
    struct Case {
        const char* name;
        std::string location;
        std::string body;
    };
    const Case cases[] = {
        {"absolute", server.url("/final"), "here"},
        {"relative path", "final", "here"},
        {"absolute path", "/final", "here"},
        {"other origin", other.url("/final"), "other"},
        {"scheme-relative", "//127.0.0.2:" + std::to_string(other.port()) + "/final", "other"},
        // A scheme is a scheme in any letter case.
        {"upper-case scheme", "HTTP://127.0.0.2:" + std::to_string(other.port()) + "/final", "other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/start", [&](const RecordedRequest&) { return response(302, {{"Location", c.location}}); });
        const auto result = get("/start");
        EXPECT_FALSE(result.openCode) << result.openCode.message();
        EXPECT_EQ(result.output->data, c.body);
        EXPECT_EQ(std::count(result.events.begin(), result.events.end(), HttpDownloaderEvent::Redirect), 1);
    }
}

// url starts with "http"; substr(4) keeps the rest, so only the scheme's letter case changes.
TEST_F(TransferTest, UpperCaseSchemeIsTheSameScheme)
{
    server.route("/page", [](const RecordedRequest&) { return response(200, {}, "page"); });
    const std::string url = server.url("/page");
    for (const std::string scheme : {"HTTP", "Http"}) {
        SCOPED_TRACE(scheme);
        Transfer transfer(executor, shortSettings(), scheme + url.substr(4));
        const auto result = transfer.run();
        EXPECT_EQ(result.code, eof) << result.code.message();
        EXPECT_EQ(result.output->data, "page");
    }
}

// 303 turns POST and PUT into GET without a body, while HEAD stays HEAD. 307 repeats the POST with
// its body. The followed request has Content-Length only when it has a body.
TEST_F(TransferTest, SeeOtherIsFetchedWithGetAndNoBody)
{
    server.route("/answer", [](const RecordedRequest&) { return response(200, {}, "answer"); });
    struct Case {
        int status;
        boost::beast::http::verb method;
        std::string followed;  // the method of the second request
        std::string body;      // the body of the second request
    };
    const Case cases[] = {
        {303, boost::beast::http::verb::post, "GET", ""},
        {303, boost::beast::http::verb::put, "GET", ""},
        {303, boost::beast::http::verb::head, "HEAD", ""},
        {307, boost::beast::http::verb::post, "POST", "form=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " after " + std::string(boost::beast::http::to_string(c.method)));
        server.route("/form", [&](const RecordedRequest&) { return response(c.status, {{"Location", "/answer"}}); });
        const auto before = server.requests().size();
        Transfer transfer(executor, shortSettings(), server.url("/form"));
        transfer->method(c.method);
        transfer->SetContent("form=1");
        transfer.run();
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), before + 2);
        // The first request of each case always carries the form body, whatever the redirect does
        // to the second.
        EXPECT_EQ(requests[before].body, "form=1");
        EXPECT_EQ(requests.back().target, "/answer");
        EXPECT_EQ(requests.back().method, c.followed);
        EXPECT_EQ(requests.back().body, c.body);
        EXPECT_EQ(requests.back().fields.count(boost::beast::http::field::content_length) != 0, !c.body.empty());
    }
}

TEST_F(TransferTest, CredentialsStayWithTheirOrigin)
{
    TestServer other("127.0.0.2");
    other.route("/final", [](const RecordedRequest&) { return response(200, {}, "other"); });
    server.route("/final", [](const RecordedRequest&) { return response(200, {}, "here"); });
    for (bool crossOrigin : {false, true}) {
        SCOPED_TRACE(crossOrigin);
        const auto target = crossOrigin ? other.url("/final") : server.url("/final");
        server.route("/start", [&](const RecordedRequest&) { return response(302, {{"Location", target}}); });
        Transfer transfer(executor, shortSettings(), server.url("/start"));
        transfer->SetHeaders({{"Cookie", "id=1"}, {"authorization", "Basic eA=="}, {"X-Keep", "1"}});
        EXPECT_EQ(transfer.run().code, eof);
        const auto last = crossOrigin ? other.requests().back() : server.requests().back();
        EXPECT_EQ(last.target, "/final");
        EXPECT_EQ(last.fields.count("Cookie"), crossOrigin ? 0u : 1u);
        EXPECT_EQ(last.fields.count("Authorization"), crossOrigin ? 0u : 1u);
        EXPECT_EQ(last.fields.count("X-Keep"), 1u);
    }
}

// The default limit stops a loop at 21 requests, the original plus twenty follows, with the last
// 302 as the open code. A limit of 2 stops the /a chain at /c after 3 requests, 3 reaches /d, and
// 0 follows nothing. File, unparsable and non-HTTP locations are refused after one request, and no
// Location leaves the 303.
TEST_F(TransferTest, RedirectLimitsAndRefusals)
{
    const std::string secret = ::testing::TempDir() + "/transfer-secret.txt";
    std::ofstream(secret) << "local secret";
    server.route("/loop", [&](const RecordedRequest&) { return response(302, {{"Location", "/loop"}}); });
    server.route("/file", [&](const RecordedRequest&) { return response(302, {{"Location", "file://" + secret}}); });
    server.route("/bad", [&](const RecordedRequest&) { return response(301, {{"Location", "http://[bad"}}); });
    server.route("/ftp", [&](const RecordedRequest&) { return response(301, {{"Location", "ftp://127.0.0.1/x"}}); });
    server.route("/nowhere", [&](const RecordedRequest&) { return response(303); });
    server.route("/a", [&](const RecordedRequest&) { return response(302, {{"Location", "/b"}}); });
    server.route("/b", [&](const RecordedRequest&) { return response(302, {{"Location", "/c"}}); });
    server.route("/c", [&](const RecordedRequest&) { return response(302, {{"Location", "/d"}}); });
    server.route("/d", [&](const RecordedRequest&) { return response(200, {}, "d"); });
    struct Case {
        const char* name;
        std::string target;
        std::int64_t maxRedirects;
        boost::system::error_code open;
        std::size_t requests;
    };
    const Case cases[] = {
        {"a loop stops at twenty by default", "/loop", -1, httpStatus(302), 21},
        {"a chain past the limit", "/a", 2, httpStatus(302), 3},
        {"a chain within the limit", "/a", 3, {}, 4},
        {"no redirects", "/a", 0, httpStatus(302), 1},
        {"a local file", "/file", -1, sys(95), 1},
        {"an unparsable location", "/bad", -1, sys(95), 1},
        {"another scheme", "/ftp", -1, sys(95), 1},
        {"no location", "/nowhere", -1, httpStatus(303), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = server.requests().size();
        auto settings = shortSettings();
        settings->maxRedirects = c.maxRedirects;
        const auto result = get(c.target, settings);
        EXPECT_EQ(result.openCode, c.open);
        EXPECT_EQ(server.requests().size() - before, c.requests);
        EXPECT_EQ(result.output->data.find("local secret"), std::string::npos);
    }
    std::remove(secret.c_str());
}

// Answering false to Redirect refuses it. The transfer ends with the 302 as its open code, and the
// output is the redirect's own body.
TEST_F(TransferTest, OwnerCanRefuseARedirect)
{
    server.route("/a", [&](const RecordedRequest&) { return response(302, {{"Location", "/d"}}, "moved"); });
    Transfer transfer(executor, shortSettings(), server.url("/a"),
                      [](Event event, const boost::system::error_code&) { return event != HttpDownloaderEvent::Redirect; });
    const auto result = transfer.run();
    EXPECT_EQ(result.openCode, httpStatus(302));
    EXPECT_EQ(result.output->data, "moved");
}

// Codings are undone from the last listed to the first. The nested case wraps a raw deflate in
// gzip and then zlib, so both forms of deflate are read. Separate field lines join into one list
// in their order. Three codings decode, six are refused, and a body that fails to decode ends with
// bad_content_coding.
TEST_F(TransferTest, DecodesContentCodings)
{
    const std::string text = patternBytes(100000, 9);
    const std::string gz = gzipped(text);
    struct Case {
        const char* name;
        Headers headers;
        std::string body;
        boost::system::error_code code;
        std::string expected;
    };
    const Case cases[] = {
        {"gzip", {{"Content-Encoding", "gzip"}}, gz, eof, text},
        {"deflate", {{"Content-Encoding", "deflate"}}, zlibbed(text), eof, text},
        {"empty gzip body", {{"Content-Encoding", "gzip"}}, "", eof, ""},
        {"unsupported coding", {{"Content-Encoding", "br"}}, "xx", sys(92), ""},
        {"nested", {{"Content-Encoding", "deflate, gzip, deflate"}}, zlibbed(gzipped(rawDeflated(text))), eof, text},
        // Several field lines are one list, in their order.
        {"split", {{"Content-Encoding", "deflate"}, {"Content-Encoding", "gzip"}}, gzipped(zlibbed(text)), eof, text},
        {"too many", {{"Content-Encoding", "gzip, gzip, gzip"}, {"Content-Encoding", "gzip, gzip, gzip"}}, "xx",
         sys(92), ""},
        // A body that does not decode says so, in the HTTP category.
        {"gzip cut short", {{"Content-Encoding", "gzip"}}, gz.substr(0, gz.size() - 8), error::client::bad_content_coding,
         ""},
        {"corrupt gzip", {{"Content-Encoding", "gzip"}}, "not gzip at all", error::client::bad_content_coding, ""},
        {"deflate cut short", {{"Content-Encoding", "deflate"}}, zlibbed(text).substr(0, 1000),
         error::client::bad_content_coding, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/", [&](const RecordedRequest&) { return response(200, c.headers, c.body); });
        const auto result = get("/");
        EXPECT_EQ(result.code, c.code) << result.code.message();
        // Output is only checked where a text is expected; the failing cases may have written
        // partial data.
        if (!c.expected.empty()) {
            EXPECT_EQ(result.output->data, c.expected);
        }
    }
}

// With maxBodyBytes at 100000, a 300000-byte body in each framing ends with body_limit. So does a
// 4 MiB run of 'z' whose gzipped form is small, since the limit counts decoded bytes. The output
// never exceeds the limit.
TEST_F(TransferTest, BodiesAreBounded)
{
    const std::string big = patternBytes(300000);
    struct Case {
        const char* name;
        std::string reply;
    };
    const Case cases[] = {
        {"length", responseText(200, {}, big)},
        {"chunked", responseText(200, {{"Transfer-Encoding", "chunked"}}, chunked(big, 10000))},
        {"until close", "HTTP/1.1 200 OK\r\n\r\n" + big},
        {"decoded", responseText(200, {{"Content-Encoding", "gzip"}}, gzipped(std::string(1 << 22, 'z')))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/", [&](const RecordedRequest&) { return Reply{{c.reply}}; });
        auto settings = shortSettings();
        settings->maxBodyBytes = 100000;
        const auto result = get("/", settings);
        EXPECT_EQ(result.code, boost::beast::http::error::body_limit) << result.code.message();
        EXPECT_LE(result.output->data.size(), 100000u);
    }
}

// A 17000-byte header overflows the read buffer before the open completes. A reset or close before
// any reply fails the open, while a body cut short opens cleanly and ends with partial_message on
// close or the reset code on reset. Each ends with one Finished.
TEST_F(TransferTest, ConnectionFailures)
{
    const std::string longHeader(17000, 'h');
    struct Case {
        const char* name;
        Reply reply;
        boost::system::error_code open;
        boost::system::error_code code;
    };
    const Case cases[] = {
        {"header over the read buffer", response(200, {{"X-Long", longHeader}}, "x"),
         boost::beast::http::error::buffer_overflow, boost::beast::http::error::buffer_overflow},
        {"reset before any reply", Reply{}.then(Reply::End::Reset), sys(104), sys(104)},
        {"closed before any reply", Reply{}, boost::beast::http::error::end_of_stream,
         boost::beast::http::error::end_of_stream},
        {"body cut by close", Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"}}, {},
         boost::beast::http::error::partial_message},
        {"body cut by reset", Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"}}.then(Reply::End::Reset), {},
         sys(104)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/", [&](const RecordedRequest&) { return c.reply; });
        const auto result = get("/");
        EXPECT_EQ(result.openCode, c.open) << result.openCode.message();
        EXPECT_EQ(result.code, c.code) << result.code.message();
        EXPECT_EQ(result.finishedCount, 1);
    }
}

// A port a test counts on being closed stays closed while the test runs: no
// server of another test is given it, which would answer in its place.
TEST(ClosedPortTest, RefusesAndIsGivenToNoOtherSocket)
{
    // ClosedPort and a stopped TestServer must both refuse connections, and both must still hold
    // the port, so a bind with reuse_address fails with address_in_use.
    const ClosedPort closed;
    TestServer stopped;
    stopped.stop();
    const std::pair<const char*, unsigned short> cases[] = {{"closed port", closed.port()},
                                                            {"stopped server", stopped.port()}};
    for (const auto& [name, port] : cases) {
        SCOPED_TRACE(name);
        namespace asio = boost::asio;
        asio::io_context io;
        const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), port);
        boost::system::error_code ec;
        asio::ip::tcp::socket client(io);
        client.connect(at, ec);
        EXPECT_EQ(ec, asio::error::connection_refused) << ec.message();
        // As another test's server would ask for it.
        asio::ip::tcp::acceptor other(io);
        other.open(at.protocol());
        // Set as a test server would set it; the bind still fails, so the port cannot be handed to
        // another server.
        other.set_option(asio::socket_base::reuse_address(true));
        other.bind(at, ec);
        EXPECT_EQ(ec, asio::error::address_in_use) << ec.message();
    }
}

TEST_F(TransferTest, OpenFailuresEndWithTheOpenResult)
{
    const ClosedPort closed;
    const auto closedPort = closed.port();
    auto proxied = shortSettings();
    // The proxy points at the test server, so any request sent through it would appear in
    // server.requests().
    proxied->proxy.address = "127.0.0.1";
    proxied->proxy.port = std::to_string(server.port());
    proxied->proxy.type = 3;  // no such kind of proxy
    struct Case {
        const char* name;
        std::string url;
        std::shared_ptr<HttpConnectionSettings> settings;
        bool opened;
        boost::system::error_code code;
    };
    // opened says whether the Opened event carries the failure. An unparsable URL finishes with
    // invalid_argument but an empty open code, while the other failures report the same code with
    // both events.
    const Case cases[] = {
        {"unparsable", "http://[bad/", shortSettings(), false, gen(boost::system::errc::invalid_argument)},
        {"closed port", "http://127.0.0.1:" + std::to_string(closedPort) + "/", shortSettings(), true, sys(111)},
        {"unknown scheme", "ftp://127.0.0.1/x", shortSettings(), true, sys(95)},
        {"unknown proxy type", server.url("/"), proxied, true, sys(95)},
        {"missing file", "file:///nonexistent/transfer-test", shortSettings(), true, gen(boost::system::errc::no_such_file_or_directory)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transfer transfer(executor, c.settings, c.url);
        const auto result = transfer.run();
        EXPECT_EQ(result.code, c.code) << result.code.message();
        EXPECT_EQ(result.openCode, c.opened ? c.code : boost::system::error_code());
        EXPECT_EQ(result.finishedCount, 1);
    }
    // None of these failures reaches the server, not even the proxied one.
    EXPECT_TRUE(server.requests().empty());
}

// Start on an unparsable URL must not call back inline. Finished arrives on the executor's thread,
// whose id ExecutorThread exposes, and the mutex guards finishedOn across the two threads.
TEST_F(TransferTest, UnparsableUrlFinishesOnTheExecutorNotInsideStart)
{
    std::mutex mutex;
    std::thread::id finishedOn;
    Transfer transfer(executor, shortSettings(), "not a url", [&](Event event, const boost::system::error_code&) {
        if (event == HttpDownloaderEvent::Finished) {
            std::lock_guard lock(mutex);
            finishedOn = std::this_thread::get_id();
        }
        return true;
    });
    EXPECT_EQ(transfer.run().code, gen(boost::system::errc::invalid_argument));
    std::lock_guard lock(mutex);
    EXPECT_EQ(finishedOn, executor.id());
    EXPECT_TRUE(server.requests().empty());
}

// With both timeouts at 300 ms, a silent server and a body that stalls after its header both end
// with the same system code and one Finished.
TEST_F(TransferTest, TimeOuts)
{
    struct Case {
        const char* name;
        Reply reply;
    };
    const Case cases[] = {
        {"no reply", Reply{}.then(Reply::End::KeepOpen)},
        {"header, then silence", Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"}}.then(Reply::End::KeepOpen)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/", [&](const RecordedRequest&) { return c.reply; });
        const auto result = get("/", shortSettings(300));
        EXPECT_EQ(result.code, sys(110));
        EXPECT_EQ(result.finishedCount, 1);
    }
}

// Four early stops, all with no body written. HEAD ends without an error code. interruptOnHeaders
// ends with eof and keeps the parsed headers. interruptOnFinishRange accepts spaces around its
// number and keeps exactly the first 32768 bytes, so it stops after the read that passes the
// range. Answering false to Opened ends without an error code.
TEST_F(TransferTest, StopsEarlyWhenAsked)
{
    const std::string body = patternBytes(100000);
    server.route("/", [&](const RecordedRequest&) { return response(200, {}, body); });

    Transfer head(executor, shortSettings(), server.url("/"));
    head->method(boost::beast::http::verb::head);
    auto result = head.run();
    EXPECT_FALSE(result.code);
    EXPECT_EQ(result.output->writes, 0);
    EXPECT_EQ(server.requests().back().method, "HEAD");

    // Headers are still parsed; the header says 100000 though nothing of the body was written.
    Transfer headers(executor, shortSettings(), server.url("/"));
    headers->setOption("interruptOnHeaders", "1");
    result = headers.run();
    EXPECT_EQ(result.code, eof);
    EXPECT_EQ(result.output->writes, 0);
    EXPECT_EQ(result.headers.GetHeader("Content-Length"), "100000");

    Transfer range(executor, shortSettings(), server.url("/"));
    range->setOption("interruptOnFinishRange", " 1000 ");
    result = range.run();
    EXPECT_EQ(result.code, eof);
    EXPECT_EQ(result.output->data, body.substr(0, 32768));

    Transfer opened(executor, shortSettings(), server.url("/"),
                    [](Event event, const boost::system::error_code&) { return event != HttpDownloaderEvent::Opened; });
    result = opened.run();
    EXPECT_FALSE(result.code);
    EXPECT_EQ(result.output->writes, 0);
}

// The reply comes in two pieces with a delay between them. pauseWhenOpened pauses the transfer
// from inside its Opened notification, and the test waits until the server has written every byte.
// The second piece has thus arrived while paused, and after Resume both pieces appear in order,
// with exactly the four events listed.
TEST_F(TransferTest, PauseHoldsTheCompletedReadUntilResume)
{
    const std::string first = patternBytes(1000, 1), second = patternBytes(1000, 2);
    server.route("/", [&](const RecordedRequest&) {
        return Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 2000\r\n\r\n" + first, second}, 300ms};
    });
    Transfer transfer(executor, shortSettings(), server.url("/"));
    auto paused = transfer.pauseWhenOpened();
    transfer->Start();
    ASSERT_EQ(paused.wait_for(marlo::test::hangGuard), std::future_status::ready);
    EXPECT_TRUE(transfer->paused());
    // The second piece reaches the paused transfer before the resume.
    ASSERT_TRUE(server.waitForReplyBytes(2000 + std::string("HTTP/1.1 200 OK\r\nContent-Length: 2000\r\n\r\n").size()));
    // Resume must deliver the read that completed during the pause, not lose it.
    transfer->Resume();
    const auto result = transfer.wait();
    EXPECT_EQ(result.code, eof);
    EXPECT_EQ(result.output->data, first + second);
    const std::vector<Event> expected{HttpDownloaderEvent::Opened, HttpDownloaderEvent::Paused,
                                      HttpDownloaderEvent::Resumed, HttpDownloaderEvent::Finished};
    EXPECT_EQ(result.events, expected);
}

TEST_F(TransferTest, ResumeRightAfterThePausedNotification)
{
    const std::string body = patternBytes(5000);
    server.route("/", [&](const RecordedRequest&) { return response(200, {}, body); });
    // Set after the Transfer is built, because the callback is created first; no event can arrive
    // before Start.
    HttpDownloaderImpl* running = nullptr;
    // The owner resumes from inside the notification, before the transfer
    // has started waiting for it.
    Transfer transfer(executor, shortSettings(), server.url("/"), [&](Event event, const boost::system::error_code&) {
        if (event == HttpDownloaderEvent::Paused)
            running->Resume();
        return true;
    });
    running = &*transfer;
    transfer.pauseWhenOpened();
    const auto result = transfer.run(marlo::test::hangGuard);
    EXPECT_EQ(result.code, eof) << result.code.message();
    EXPECT_EQ(result.output->data, body);
    const std::vector<Event> expected{HttpDownloaderEvent::Opened, HttpDownloaderEvent::Paused,
                                      HttpDownloaderEvent::Resumed, HttpDownloaderEvent::Finished};
    EXPECT_EQ(result.events, expected);
}

// pauseMs is set to 10, and the limiter decides how large each read is. The same 5000-byte body
// arrives whole either way, in 5 writes at 80000 bit/s and in 10 at 1000 bit/s.
TEST_F(TransferTest, LimiterSizesTheReads)
{
    const std::string body = patternBytes(5000);
    server.route("/", [&](const RecordedRequest&) { return response(200, {}, body); });
    for (double bits : {80000.0, 1000.0}) {
        SCOPED_TRACE(bits);
        auto limiter = HttpBandwidth::create();
        limiter->setMaxBandwidthBitPerSec(bits);
        auto settings = shortSettings();
        settings->pauseMs = 10;
        Transfer transfer(executor, settings, server.url("/"));
        transfer->setBandwidth(limiter);
        const auto result = transfer.run();
        EXPECT_EQ(result.code, eof);
        EXPECT_EQ(result.output->data, body);
        EXPECT_EQ(result.output->writes, bits == 80000.0 ? 5 : 10);
    }
}

TEST_F(TransferTest, ReadsLocalFiles)
{
    const std::string path = ::testing::TempDir() + "/transfer file.bin";
    const std::string content = patternBytes(40000);
    std::ofstream(path, std::ios::binary) << content;
    // The space in the path is written as %20 in the URL and must be decoded back to the real file
    // name.
    Transfer transfer(executor, shortSettings(), "file://" + std::string(path).replace(path.find(' '), 1, "%20"));
    const auto result = transfer.run();
    // A file opens cleanly and ends with eof, the same as an HTTP body read to its end.
    EXPECT_FALSE(result.openCode);
    EXPECT_EQ(result.code, eof);
    EXPECT_EQ(result.output->data, content);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace marlo::http
