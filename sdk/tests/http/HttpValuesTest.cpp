#include <marlo/http/HttpErrors.h>
#include <marlo/http/HttpSessionEmulator.h>
#include <marlo/http/HttpSimpleRequest.h>
#include <marlo/http/HttpSimpleResponse.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using marlo::http::HttpCookies;
using marlo::http::HttpHeaders;
using marlo::http::HttpSimpleRequest;
using marlo::http::HttpSimpleResponse;

TEST(HttpSimpleRequest, DefaultsToAnEmptyHttp11Get)
{
    const HttpSimpleRequest request;
    EXPECT_EQ(request.method, boost::beast::http::verb::get);
    EXPECT_EQ(request.version, 11);
    EXPECT_TRUE(request.url.empty());
    EXPECT_TRUE(request.content.empty());
    EXPECT_TRUE(request.headers.empty());
    EXPECT_TRUE(request.cookies.empty());
}

TEST(HttpSimpleResponse, MoveEmptiesTheContainersButKeepsTheErrors)
{
    HttpSimpleResponse response;
    EXPECT_FALSE(response.error.failed());
    EXPECT_FALSE(response.httpError);

    response.error = marlo::http::make_error_code(boost::beast::http::status::not_found);
    response.httpError = response.error;
    response.cookies.SetCookie("a", "1");
    response.headers.add("Server", "s");
    response.content = std::string(100, 'x');  // beyond the small-string buffer
    response.url = "http://127.0.0.1/some/long/enough/path/to/leave/the/small/buffer";

    const HttpSimpleResponse moved = std::move(response);
    EXPECT_EQ(moved.error.value(), 404);
    EXPECT_EQ(moved.content.size(), 100u);
    // NOLINTBEGIN(bugprone-use-after-move): the moved-from state is the point.
    EXPECT_TRUE(response.cookies.empty());
    EXPECT_TRUE(response.headers.empty());
    EXPECT_TRUE(response.content.empty());
    EXPECT_TRUE(response.url.empty());
    EXPECT_EQ(response.error, moved.error);
    ASSERT_TRUE(response.httpError);
    EXPECT_EQ(*response.httpError, moved.error);
    // NOLINTEND(bugprone-use-after-move)
}

// Records what the hooks see and optionally hands out a cookie.
class RecordingEmulator : public marlo::http::HttpSessionEmulator {
public:
    explicit RecordingEmulator(HttpCookies cookies = {}) : m_cookies(std::move(cookies)) {}

    std::vector<HttpSimpleResponse> responses;
    std::vector<std::string> requestedUrls;

protected:
    void processResponseImpl(const HttpSimpleResponse& response) override { responses.push_back(response); }
    void updateRequestImpl(HttpSimpleRequest& request) override
    {
        requestedUrls.push_back(request.url);
        request.cookies += m_cookies;
        // Ignored by the default header update: only cookies count.
        request.headers.add("X-Ignored", "1");
    }
    void resetImpl() override {}
    boost::shared_ptr<HttpSessionEmulator> clone() override { return boost::make_shared<RecordingEmulator>(m_cookies); }

private:
    HttpCookies m_cookies;
};

TEST(HttpSessionEmulator, UpdateHeadersAddsTheSessionCookies)
{
    struct Case {
        const char* what;
        HttpCookies cookies;
        HttpHeaders headers;
        HttpHeaders expected;
    };
    const HttpCookies sid(marlo::http::HttpCookie{"sid", "1"});
    const Case cases[] = {
        {"appended", sid, {{"Accept", "*/*"}}, {{"Accept", "*/*"}, {"Cookie", "sid=1"}}},
        {"joined", sid, {{"cookie", "a=2"}}, {{"cookie", "a=2; sid=1"}}},
        {"no cookies, unchanged", {}, {{"Accept", "*/*"}}, {{"Accept", "*/*"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto session = boost::make_shared<RecordingEmulator>(c.cookies);
        const boost::shared_ptr<marlo::http::HttpSessionEmulator> base = session;
        EXPECT_EQ(marlo::http::HttpSessionUpdateHeaders(base, "http://127.0.0.1/a", c.headers), c.expected);
        EXPECT_EQ(session->requestedUrls, std::vector<std::string>{"http://127.0.0.1/a"});
    }
    const auto session = boost::make_shared<RecordingEmulator>(sid);
    EXPECT_EQ(session->cookies("http://127.0.0.1/"), sid);
    EXPECT_TRUE(session->processRedirect("http://127.0.0.1/", {}));
}

TEST(HttpSessionEmulator, ProcessHeadersShowsASuccessfulResponse)
{
    const auto session = boost::make_shared<RecordingEmulator>();
    const HttpHeaders headers{{"Set-Cookie", "a=1"}, {"Server", "x"}};
    marlo::http::HttpSessionProcessHeaders(session, "http://127.0.0.1/p", headers);
    ASSERT_EQ(session->responses.size(), 1u);
    const auto& response = session->responses.front();
    EXPECT_EQ(response.error.value(), 0);
    EXPECT_FALSE(response.httpError);
    EXPECT_EQ(response.url, "http://127.0.0.1/p");
    EXPECT_EQ(response.headers, headers);
    EXPECT_TRUE(response.cookies.empty());
}

TEST(HttpSessionEmulator, NoSessionLeavesEverythingAlone)
{
    const boost::shared_ptr<marlo::http::HttpSessionEmulator> none;
    const HttpHeaders headers{{"Accept", "*/*"}, {"Cookie", "a=1"}};
    EXPECT_EQ(marlo::http::HttpSessionUpdateHeaders(none, "http://127.0.0.1/", headers), headers);
    marlo::http::HttpSessionProcessHeaders(none, "http://127.0.0.1/", headers);
}

}  // namespace
