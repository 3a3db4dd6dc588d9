#include <marlo/http/HttpApplicationContext.h>

#include <string>
#include <utility>
#include <vector>

#include <boost/asio/thread_pool.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <marlo/ExceptionCapturingExecutor.h>
#include <marlo/http/HttpBandwidth.h>
#include <marlo/http/HttpConnectionSettings.h>
#include <marlo/http/HttpFactory.h>
#include <marlo/http/HttpHeaders.h>
#include <marlo/http/HttpSessionEmulator.h>

using marlo::http::HttpApplicationContext;
using marlo::http::HttpConnectionSettings;
using marlo::http::HttpHeader;
using marlo::http::HttpHeaders;
using marlo::http::HttpProxySettings;

namespace {

using Executor = marlo::ExceptionCapturingExecutor<boost::asio::thread_pool::executor_type>;

class CountingSession : public marlo::http::HttpSessionEmulator {
public:
    explicit CountingSession(int generation = 0) : generation(generation) {}

    boost::shared_ptr<HttpSessionEmulator> clone() override
    {
        return boost::make_shared<CountingSession>(generation + 1);
    }

    const int generation;

protected:
    void processResponseImpl(const marlo::http::HttpSimpleResponse&) override {}
    void updateRequestImpl(marlo::http::HttpSimpleRequest&) override {}
    void resetImpl() override {}
};

std::vector<std::pair<std::string, std::string>> fields(const HttpHeaders& headers)
{
    std::vector<std::pair<std::string, std::string>> result;
    for (const HttpHeader& header : headers)
        result.emplace_back(header.name, header.value);
    return result;
}

class HttpContextTest : public ::testing::Test {
protected:
    ~HttpContextTest() override { m_pool.join(); }

    boost::asio::thread_pool m_pool{1};
    HttpApplicationContext m_context{Executor(m_pool.get_executor())};
};

TEST_F(HttpContextTest, FreshContextHasTheDefaults)
{
    const auto settings = m_context.connectionSettings();
    ASSERT_NE(settings, nullptr);
    const HttpProxySettings& proxy = settings->proxy;
    EXPECT_EQ(proxy.type, 0);
    EXPECT_EQ(proxy.type, static_cast<int>(marlo::http::ProxyType::Http));
    EXPECT_EQ(proxy.address, "");
    EXPECT_EQ(proxy.port, "https");
    EXPECT_EQ(proxy.user, "");
    EXPECT_EQ(proxy.password, "");
    EXPECT_TRUE(proxy.enabled);
    EXPECT_EQ(settings->openTimeoutMs, 600000);
    EXPECT_EQ(settings->readTimeoutMs, 600000);
    EXPECT_EQ(settings->pauseMs, 600);
    EXPECT_EQ(settings->maxRedirects, -1);
    EXPECT_TRUE(settings->proxyChanged.empty());
    EXPECT_EQ(settings->maxBodyBytes, 64u << 20);

    EXPECT_TRUE(fields(m_context.commonHeaders()).empty());
    EXPECT_EQ(m_context.userAgent(), "");
    EXPECT_EQ(m_context.session(), nullptr);
    ASSERT_NE(m_context.factory(), nullptr);
    ASSERT_NE(m_context.bandwidth(), nullptr);
    EXPECT_FALSE(m_context.bandwidth()->doesExceedBandwidth());
    EXPECT_EQ(m_context.executor(), boost::asio::executor(Executor(m_pool.get_executor())));

    // The enumeration matches the numbers stored in the settings.
    EXPECT_EQ(static_cast<int>(marlo::http::ProxyType::Socks4), 1);
    EXPECT_EQ(static_cast<int>(marlo::http::ProxyType::Socks5), 2);
}

TEST_F(HttpContextTest, UserAgentLivesInTheCommonHeaders)
{
    using Fields = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* name;
        Fields before;
        std::vector<std::string> agents;
        Fields after;
    } cases[] = {
        {"set twice", {}, {"A", "B"}, {{"User-Agent", "B"}}},
        {"lower-case name kept in place", {{"user-agent", "X"}, {"Accept", "*/*"}}, {"Y"},
            {{"user-agent", "Y"}, {"Accept", "*/*"}}},
        {"appended after others", {{"Accept", "*/*"}}, {"Z"}, {{"Accept", "*/*"}, {"User-Agent", "Z"}}},
        {"only the first of two", {{"USER-AGENT", "1"}, {"User-Agent", "2"}}, {"3"},
            {{"USER-AGENT", "3"}, {"User-Agent", "2"}}},
        {"set empty", {{"Accept", "*/*"}}, {""}, {{"Accept", "*/*"}, {"User-Agent", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpHeaders headers;
        for (const auto& [name, value] : c.before)
            headers.add(name, value);
        m_context.commonHeaders(headers);
        for (const auto& agent : c.agents)
            m_context.userAgent(agent);
        EXPECT_EQ(fields(m_context.commonHeaders()), c.after);
        EXPECT_EQ(m_context.userAgent(), c.agents.back());
    }
}

TEST_F(HttpContextTest, CopySharesOnlyExecutorLimiterAndFactory)
{
    m_context.userAgent("Agent/1.0");
    m_context.session(boost::make_shared<CountingSession>());
    const auto settings = m_context.connectionSettings();
    settings->proxy.address = "127.0.0.1";
    settings->proxy.type = static_cast<int>(marlo::http::ProxyType::Socks5);
    settings->openTimeoutMs = 1000;
    settings->maxRedirects = 3;
    settings->maxBodyBytes = 12345;
    int signalled = 0;
    settings->proxyChanged.connect([&](const HttpProxySettings&) { ++signalled; });

    const auto check = [&](const HttpApplicationContext& copy) {
        EXPECT_TRUE(fields(copy.commonHeaders()).empty());
        EXPECT_EQ(copy.userAgent(), "");
        EXPECT_EQ(copy.executor(), m_context.executor());
        EXPECT_EQ(copy.bandwidth(), m_context.bandwidth());
        EXPECT_EQ(copy.factory(), m_context.factory());

        const auto copied = copy.connectionSettings();
        ASSERT_NE(copied, settings);
        EXPECT_EQ(copied->proxy.address, "127.0.0.1");
        EXPECT_EQ(copied->proxy.type, 2);
        EXPECT_EQ(copied->openTimeoutMs, 1000);
        EXPECT_EQ(copied->readTimeoutMs, 600000);
        EXPECT_EQ(copied->maxRedirects, 3);
        EXPECT_EQ(copied->maxBodyBytes, 12345u);
        EXPECT_TRUE(copied->proxyChanged.empty());
        copied->proxy.address = "127.0.0.2";
        copied->proxyChanged(copied->proxy);
        EXPECT_EQ(settings->proxy.address, "127.0.0.1");
        EXPECT_EQ(signalled, 0);

        const auto* session = dynamic_cast<const CountingSession*>(copy.session().get());
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->generation, 1);
    };

    const HttpApplicationContext constructed(m_context);
    check(constructed);

    HttpApplicationContext assigned{Executor(m_pool.get_executor())};
    assigned.userAgent("old");
    assigned = m_context;
    check(assigned);

    // Replacing the factory of a copy leaves the source's in place.
    constructed.factory(marlo::http::HttpFactory::create());
    EXPECT_NE(constructed.factory(), m_context.factory());
    EXPECT_EQ(m_context.userAgent(), "Agent/1.0");
}

TEST_F(HttpContextTest, MovedFromHandleOnlyDestructs)
{
    m_context.userAgent("Agent/1.0");
    const auto factory = m_context.factory();

    HttpApplicationContext moved(std::move(m_context));
    EXPECT_EQ(moved.userAgent(), "Agent/1.0");
    EXPECT_EQ(moved.factory(), factory);

    HttpApplicationContext assigned{Executor(m_pool.get_executor())};
    assigned = std::move(moved);
    EXPECT_EQ(assigned.userAgent(), "Agent/1.0");
    EXPECT_EQ(assigned.factory(), factory);

    // The moved-from handles may still be assigned and then used.
    m_context = assigned;
    EXPECT_EQ(m_context.factory(), factory);
}

}  // namespace
