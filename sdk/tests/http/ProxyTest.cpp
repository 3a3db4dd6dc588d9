#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <boost/asio/error.hpp>
#include <boost/asio/ssl/error.hpp>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <boost/beast/http/error.hpp>

#include <marlo/http/HttpErrors.h>
#include <marlo/http/detail/HttpConnect.h>

#include "ProxyKit.h"
#include "TlsTestKit.h"
#include "TransferFixture.h"
#include "support/LogCapture.h"

namespace marlo::http {
namespace {

using namespace test;
namespace asio = boost::asio;
using boost::system::error_code;

const std::string kBody = "through the proxy";

std::string portBytes(unsigned short port)
{
    return bytes({port >> 8, port & 0xff});
}

std::string loopback(unsigned short port)
{
    return bytes({127, 0, 0, 1}) + portBytes(port);
}

std::shared_ptr<HttpConnectionSettings> proxied(int type, unsigned short port, const std::string& user = {},
                                                const std::string& password = {})
{
    auto settings = shortSettings();
    settings->proxy.type = type;
    settings->proxy.address = "127.0.0.1";
    settings->proxy.port = std::to_string(port);
    settings->proxy.user = user;
    settings->proxy.password = password;
    settings->proxy.enabled = true;
    return settings;
}

error_code socks4Code(int value)
{
    return {value, error::get_socks4_error_category()};
}

error_code socks5Code(int value)
{
    return {value, error::get_socks5_error_category()};
}

error_code httpCode(int value)
{
    return {value, get_http_error_category()};
}

bool certificateRefused(const error_code& ec)
{
    const auto code = static_cast<unsigned long>(ec.value());
    return (ec.category() == asio::error::get_ssl_category() &&
            ERR_GET_REASON(code) == SSL_R_CERTIFICATE_VERIFY_FAILED) ||
           ec.category() == get_tls_verify_error_category();
}

class ProxyTest : public ::testing::Test {
protected:
    ProxyTest()
    {
        server.route("/page", [](const RecordedRequest&) { return response(200, {}, kBody); });
    }

    TransferResult get(std::shared_ptr<HttpConnectionSettings> settings, const std::string& url)
    {
        Transfer transfer(executor, std::move(settings), url);
        return transfer.run();
    }

    ExecutorThread executor;
    TestServer server;
};

// SOCKS4: the request's exact bytes, and which reply codes grant.
TEST_F(ProxyTest, Socks4RequestAndReplyCodes)
{
    struct Case {
        const char* name;
        std::string user;
        int version;
        int code;
        error_code expected;
    };
    const Case cases[] = {
        {"granted, no user", "", 0, 90, {}},
        {"granted, user id", "alice", 0, 90, {}},
        {"rejected", "", 0, 91, socks4Code(91)},
        {"identd unreachable", "", 0, 92, socks4Code(92)},
        {"identd mismatch", "", 0, 93, socks4Code(93)},
        // A broken proxy's codes are no grant.
        {"code 0", "", 0, 0, asio::error::no_protocol_option},
        {"code 100", "", 0, 100, socks4Code(100)},
        {"version 4 in the reply", "", 4, 90, asio::error::no_protocol_option},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProxy proxy([&](ProxySession& session) {
            session.read(9 + c.user.size());
            session.write(bytes({c.version, c.code, 0, 0, 0, 0, 0, 0}));
            if (c.version == 0 && c.code == 90)
                session.forward(server.port());
        });
        const auto before = server.requests().size();
        const auto result = get(proxied(1, proxy.port(), c.user, "unused"), server.url("/page"));
        EXPECT_EQ(result.openCode, c.expected) << result.openCode.message();
        ASSERT_EQ(proxy.received().size(), 1u);
        EXPECT_EQ(proxy.received()[0], bytes({4, 1}) + portBytes(server.port()) + bytes({127, 0, 0, 1}) + c.user +
                                           bytes({0}));
        if (!c.expected) {
            EXPECT_EQ(result.output->data, kBody);
            ASSERT_EQ(server.requests().size(), before + 1);
            // A SOCKS peer is no HTTP proxy: origin-form target, no proxy credentials.
            EXPECT_EQ(server.requests().back().target, "/page");
            EXPECT_EQ(server.requests().back().fields.count("Proxy-Authorization"), 0u);
        } else {
            EXPECT_EQ(server.requests().size(), before);
        }
    }
}

TEST_F(ProxyTest, Socks4ShortReplyAndUnreachableProxy)
{
    ScriptedProxy proxy([](ProxySession& session) {
        session.read(9);
        session.write(bytes({0, 90, 0}));
    });
    auto result = get(proxied(1, proxy.port()), server.url("/page"));
    EXPECT_EQ(result.openCode, asio::error::eof) << result.openCode.message();

    const ClosedPort gone;
    result = get(proxied(1, gone.port()), server.url("/page"));
    EXPECT_EQ(result.openCode, asio::error::connection_refused) << result.openCode.message();
}

// A target without an IPv4 address leaves nothing a SOCKS4 proxy could
// connect to: the request is never sent.
TEST_F(ProxyTest, Socks4TargetWithoutIpv4Address)
{
    ScriptedProxy proxy([](ProxySession& session) {
        session.read(9);
        session.write(bytes({0, 90, 0, 0, 0, 0, 0, 0}));
    });
    const auto result = get(proxied(1, proxy.port()), "http://[::1]:" + std::to_string(server.port()) + "/page");
    EXPECT_EQ(result.openCode, asio::error::address_family_not_supported) << result.openCode.message();
    ASSERT_TRUE(proxy.waitForScripts(1)) << "the proxy never saw the client leave";
    ASSERT_EQ(proxy.received().size(), 1u);
    EXPECT_EQ(proxy.received()[0], "");
}

// The suite's hosts table names 127.0.0.3 and then 127.0.0.2 for
// "two.proxy.test": a refusal of the first address sends the request again
// with the second on the same connection.
TEST_F(ProxyTest, Socks4RefusalTriesTheNextAddressOnTheSameConnection)
{
    ASSERT_NE(std::getenv("NSS_WRAPPER_HOSTS"), nullptr) << "run through ctest";
    struct Case {
        int second;
        error_code expected;
    };
    for (const auto& c : {Case{90, {}}, Case{92, socks4Code(92)}}) {
        SCOPED_TRACE(c.second);
        ScriptedProxy proxy([&](ProxySession& session) {
            session.read(9);
            session.write(bytes({0, 91, 0, 0, 0, 0, 0, 0}));
            session.read(9);
            session.write(bytes({0, c.second, 0, 0, 0, 0, 0, 0}));
            if (c.second == 90)
                session.forward(server.port());
        });
        const auto result =
            get(proxied(1, proxy.port()), "http://two.proxy.test:" + std::to_string(server.port()) + "/page");
        EXPECT_EQ(result.openCode, c.expected) << result.openCode.message();
        ASSERT_EQ(proxy.connections(), 1u);
        const auto request = [&](int last) {
            return bytes({4, 1}) + portBytes(server.port()) + bytes({127, 0, 0, last, 0});
        };
        EXPECT_EQ(proxy.received()[0], request(3) + request(2));
        if (!c.expected) {
            EXPECT_EQ(result.output->data, kBody);
        }
    }
}

// SOCKS5: every message's exact bytes through a whole transfer.
TEST_F(ProxyTest, Socks5HandshakeBytes)
{
    struct Case {
        const char* name;
        std::string user, password;
        int method;
        std::string host;  // in the URL
        std::string addressField;
        std::string expectedAuth;
    };
    const Case cases[] = {
        {"user and password", "user", "pass", 2, "127.0.0.1", bytes({1, 127, 0, 0, 1}),
         bytes({1, 4}) + "user" + bytes({4}) + "pass"},
        {"empty credentials, method 2", "", "", 2, "127.0.0.1", bytes({1, 127, 0, 0, 1}), bytes({1, 0, 0})},
        {"method 0 although a user is set", "user", "pass", 0, "127.0.0.1", bytes({1, 127, 0, 0, 1}), ""},
        {"a name goes to the proxy", "", "", 0, "localhost", bytes({3, 9}) + "localhost", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProxy proxy([&](ProxySession& session) {
            session.read(4);
            session.write(bytes({5, c.method}));
            if (c.method == 2) {
                session.read(3 + c.user.size() + c.password.size());
                session.write(bytes({1, 0}));
            }
            session.read(3 + c.addressField.size() + 2);
            session.write(bytes({5, 0, 0, 1}) + loopback(4321));
            session.forward(server.port());
        });
        const auto result = get(proxied(2, proxy.port(), c.user, c.password),
                                "http://" + c.host + ":" + std::to_string(server.port()) + "/page");
        EXPECT_FALSE(result.openCode) << result.openCode.message();
        EXPECT_EQ(result.output->data, kBody);
        ASSERT_EQ(proxy.received().size(), 1u);
        EXPECT_EQ(proxy.received()[0], bytes({5, 2, 0, 2}) + c.expectedAuth + bytes({5, 1, 0}) + c.addressField +
                                           portBytes(server.port()));
        ASSERT_FALSE(server.requests().empty());
        EXPECT_EQ(server.requests().back().target, "/page");
        EXPECT_EQ(server.requests().back().fields.count("Proxy-Authorization"), 0u);
    }
}

TEST_F(ProxyTest, Socks5RefusalsAndBrokenReplies)
{
    struct Case {
        const char* name;
        std::string methodReply;
        std::string authReply;  // empty: no authentication expected
        std::string connectReply;
        error_code expected;
    };
    const auto bound = bytes({1}) + loopback(1);
    const Case cases[] = {
        {"no acceptable method", bytes({5, 255}), "", "", asio::error::no_protocol_option},
        {"a method never offered", bytes({5, 1}), "", "", asio::error::no_protocol_option},
        {"wrong password", bytes({5, 2}), bytes({1, 1}), "",
         boost::system::errc::make_error_code(boost::system::errc::permission_denied)},
        {"connection refused", bytes({5, 0}), "", bytes({5, 5}) + "trailing junk", socks5Code(5)},
        {"reply code above 8", bytes({5, 0}), "", bytes({5, 9, 0}) + bound, asio::error::no_protocol_option},
        {"reply version 4", bytes({5, 0}), "", bytes({4, 0, 0}) + bound, asio::error::no_protocol_option},
        {"unknown address type", bytes({5, 0}), "", bytes({5, 0, 0, 9}) + loopback(1),
         asio::error::operation_not_supported},
        {"closed inside the bound address", bytes({5, 0}), "", bytes({5, 0, 0, 1, 127, 0}), asio::error::eof},
        {"closed before the method reply", bytes({5}), "", "", asio::error::eof},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProxy proxy([&](ProxySession& session) {
            session.read(4);
            session.write(c.methodReply);
            if (c.methodReply.size() < 2 || (c.methodReply[1] != 0 && c.methodReply[1] != 2))
                return;
            if (!c.authReply.empty()) {
                session.read(3 + 4 + 5);
                session.write(c.authReply);
                return;
            }
            session.read(10);
            session.write(c.connectReply);
        });
        const auto before = server.requests().size();
        const auto result = get(proxied(2, proxy.port(), "user", "wrong"), server.url("/page"));
        EXPECT_EQ(result.openCode, c.expected) << result.openCode.message();
        EXPECT_EQ(server.requests().size(), before);
    }
}

TEST_F(ProxyTest, Socks5BoundAddressForms)
{
    struct Case {
        const char* name;
        std::string tail;  // after 5, 0, 0
    };
    const Case cases[] = {
        {"IPv4", bytes({1}) + loopback(80)},
        {"IPv6", bytes({4}) + std::string(15, '\0') + bytes({1}) + portBytes(80)},
        {"name of 7", bytes({3, 7}) + "example" + portBytes(80)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A client reading too much or too little of the bound address
        // breaks the response that follows it.
        ScriptedProxy proxy([&](ProxySession& session) {
            session.read(4);
            session.write(bytes({5, 0}));
            session.read(10);
            session.write(bytes({5, 0, 0}) + c.tail);
            session.forward(server.port());
        });
        const auto result = get(proxied(2, proxy.port()), server.url("/page"));
        EXPECT_FALSE(result.openCode) << result.openCode.message();
        EXPECT_EQ(result.output->data, kBody);
    }
}

TEST_F(ProxyTest, Socks5OverlongCredentialsNeverReachTheProxy)
{
    ScriptedProxy proxy([](ProxySession& session) { session.read(4); });
    for (const auto& [user, password] : {std::pair{std::string(256, 'u'), std::string("p")},
                                         std::pair{std::string("u"), std::string(256, 'p')}}) {
        const auto result = get(proxied(2, proxy.port(), user, password), server.url("/page"));
        EXPECT_EQ(result.openCode, asio::error::no_protocol_option) << result.openCode.message();
    }
    EXPECT_EQ(proxy.connections(), 0u);
}

// An HTTP proxy for plain http takes the whole URL and is the only peer that
// sees the proxy's credentials.
TEST_F(ProxyTest, HttpProxyGetsAbsoluteTargetAndCredentials)
{
    TestServer proxy;
    proxy.fallback([](const RecordedRequest&) { return response(200, {}, "from the proxy"); });
    struct Case {
        std::string user, password;
        std::optional<std::string> authorization;
    };
    const Case cases[] = {
        {"alice", "s3cret", "Basic YWxpY2U6czNjcmV0"},
        {"alice", "", "Basic YWxpY2U6"},
        {"", "ignored", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user + ":" + c.password);
        const auto url = server.url("/page?x=1");
        const auto result = get(proxied(0, proxy.port(), c.user, c.password), url);
        EXPECT_FALSE(result.openCode) << result.openCode.message();
        EXPECT_EQ(result.output->data, "from the proxy");
        ASSERT_FALSE(proxy.requests().empty());
        const auto seen = proxy.requests().back();
        EXPECT_EQ(seen.target, url) << seen.raw;
        EXPECT_EQ(seen.fields["Host"], "127.0.0.1:" + std::to_string(server.port()));
        if (c.authorization)
            EXPECT_EQ(seen.fields["Proxy-Authorization"], *c.authorization);
        else
            EXPECT_EQ(seen.fields.count("Proxy-Authorization"), 0u);
    }
    // The URL's own credentials and fragment stay out of the request line:
    // the proxy would read the password in clear.
    const auto decorated = "http://bob:hunter2@127.0.0.1:" + std::to_string(server.port()) + "/page?x=1#part";
    const auto result = get(proxied(0, proxy.port()), decorated);
    EXPECT_FALSE(result.openCode) << result.openCode.message();
    const auto seen = proxy.requests().back();
    EXPECT_EQ(seen.target, server.url("/page?x=1")) << seen.raw;
    EXPECT_EQ(seen.raw.find("hunter2"), std::string::npos) << seen.raw;
    EXPECT_EQ(seen.raw.find("part"), std::string::npos) << seen.raw;
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ProxyTest, UnknownProxyTypeIsRefused)
{
    for (int type : {3, -1}) {
        SCOPED_TRACE(type);
        const auto result = get(proxied(type, server.port()), server.url("/page"));
        EXPECT_EQ(result.openCode, asio::error::operation_not_supported) << result.openCode.message();
        EXPECT_EQ(result.finishedCount, 1);
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(server.connections(), 0u);
}

class TunnelTest : public ProxyTest {};

std::string connectRequest(const std::string& target, const std::string& authorization)
{
    std::string text = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\nProxy-Connection: keep-alive\r\n";
    if (!authorization.empty())
        text += "Proxy-Authorization: " + authorization + "\r\n";
    return text + "\r\n";
}

// HTTPS through CONNECT: the exact request, and the origin's certificate is
// checked across the tunnel.
TEST_F(TunnelTest, HttpsThroughConnect)
{
    struct Case {
        const char* name;
        const Identity& identity;
        std::string host;
        std::string user;
        bool verifies;
    };
    const Identity ipv6 = trustedCa().issue("IP:::1");
    const Case cases[] = {
        {"with credentials", localhostAndLoopback(), "localhost", "alice", true},
        // An IPv6 literal keeps its brackets before the port.
        {"IPv6 literal", ipv6, "[::1]", "", true},
        {"without credentials", localhostAndLoopback(), "localhost", "", true},
        {"certificate for another name", localhostOnly(), "127.0.0.1", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TlsServer origin(c.identity);
        origin.backend().route("/page", [](const RecordedRequest&) { return response(200, {}, kBody); });
        ScriptedProxy proxy([&](ProxySession& session) {
            session.readUntil("\r\n\r\n");
            session.write("HTTP/1.1 200 Connection established\r\n\r\n");
            session.forward(origin.port());
        });
        const auto result = get(proxied(0, proxy.port(), c.user, "pw"), origin.url("/page", c.host));
        const auto target = c.host + ":" + std::to_string(origin.port());
        ASSERT_EQ(proxy.received().size(), 1u);
        EXPECT_EQ(proxy.received()[0], connectRequest(target, c.user.empty() ? "" : "Basic YWxpY2U6cHc="));
        if (c.verifies) {
            EXPECT_FALSE(result.openCode) << result.openCode.message();
            EXPECT_EQ(result.output->data, kBody);
            ASSERT_EQ(origin.backend().requests().size(), 1u);
            EXPECT_EQ(origin.backend().requests()[0].target, "/page");
            EXPECT_EQ(origin.backend().requests()[0].fields.count("Proxy-Authorization"), 0u);
        } else {
            EXPECT_TRUE(certificateRefused(result.openCode)) << result.openCode.message();
            EXPECT_TRUE(origin.backend().requests().empty());
        }
    }
}

TEST_F(TunnelTest, ConnectReplyStatuses)
{
    struct Case {
        const char* name;
        std::string reply;
        error_code expected;
    };
    const Case cases[] = {
        {"credentials wanted", "HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 0\r\n\r\n", httpCode(407)},
        {"another 2xx", "HTTP/1.1 204 No Content\r\n\r\n", httpCode(417)},
        {"a 2xx outside the known list", "HTTP/1.1 299 Odd\r\n\r\n", httpCode(417)},
        {"a status outside the known list", "HTTP/1.1 520 Odd\r\n\r\n", httpCode(520)},
        // Zero is no grant, although it would read as success.
        {"status 000", "HTTP/1.1 000 OK\r\n\r\n", boost::beast::http::error::bad_status},
        {"reply header over 4096 bytes",
         "HTTP/1.1 200 OK\r\nX-Filler: " + std::string(5000, 'f') + "\r\n\r\n",
         boost::beast::http::error::buffer_overflow},
        {"closed before a reply", "", boost::beast::http::error::end_of_stream},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProxy proxy([&](ProxySession& session) {
            session.readUntil("\r\n\r\n");
            session.write(c.reply);
        });
        const auto result = get(proxied(0, proxy.port()), "https://localhost:" + std::to_string(server.port()) + "/");
        EXPECT_EQ(result.openCode, c.expected) << result.openCode.message();
        EXPECT_TRUE(server.requests().empty());
    }
}

// No credential appears in any record, even at trace level.
TEST_F(TunnelTest, CredentialsNeverReachTheLog)
{
    marlo::test::LogCapture capture;
    // As an HTTP proxy the server sees absolute targets: its fallback answers.
    server.fallback([](const RecordedRequest&) {
        return response(200, {{"Set-Cookie", "session=SETCOOKIESECRET"}}, kBody);
    });
    // The password, its Basic token, its bytes as a dump would show them.
    const std::vector<std::string> secrets = {"PROXYSECRET", "YWxpY2U6UFJPWFlTRUNSRVQ", "50 52 4f 58 59",
                                              "COOKIESECRET", "AUTHSECRET"};
    HttpHeaders headers;
    headers.add("Cookie", "id=COOKIESECRET");
    headers.add("Authorization", "Bearer AUTHSECRET");

    // Plain http through an HTTP proxy (the test server plays it).
    {
        Transfer transfer(executor, proxied(0, server.port(), "alice", "PROXYSECRET"), server.url("/cookie"));
        transfer->SetHeaders(headers);
        const auto result = transfer.run();
        EXPECT_FALSE(result.openCode) << result.openCode.message();
        ASSERT_FALSE(server.requests().empty());
        EXPECT_EQ(server.requests().back().fields.count("Proxy-Authorization"), 1u);
    }
    // SOCKS5 with a password.
    {
        ScriptedProxy proxy([&](ProxySession& session) {
            session.read(4);
            session.write(bytes({5, 2}));
            session.read(3 + 5 + 11);
            session.write(bytes({1, 0}));
            session.read(10);
            session.write(bytes({5, 0, 0, 1}) + loopback(1));
            session.forward(server.port());
        });
        const auto result = get(proxied(2, proxy.port(), "alice", "PROXYSECRET"), server.url("/page"));
        EXPECT_FALSE(result.openCode) << result.openCode.message();
    }
    // A CONNECT tunnel with Basic credentials.
    {
        TlsServer origin(localhostAndLoopback());
        origin.backend().route("/", [](const RecordedRequest&) { return response(200, {}, kBody); });
        ScriptedProxy proxy([&](ProxySession& session) {
            session.readUntil("\r\n\r\n");
            session.write("HTTP/1.1 200 Connection established\r\n\r\n");
            session.forward(origin.port());
        });
        const auto result = get(proxied(0, proxy.port(), "alice", "PROXYSECRET"), origin.url("/"));
        EXPECT_FALSE(result.openCode) << result.openCode.message();
    }
    const auto records = capture.records();
    // The exchanges were logged, only without their secrets.
    for (const auto* logged : {"emitting request:", "got response:", "emitting connect request:",
                               "emitting user/password request: "}) {
        EXPECT_FALSE(capture.containing(logged).empty()) << logged;
    }
    EXPECT_FALSE(capture.containing("<redacted>").empty());
    EXPECT_FALSE(capture.containing("password length = 11").empty());
    for (const auto& record : records) {
        for (const auto& secret : secrets)
            EXPECT_EQ(record.message.find(secret), std::string::npos) << record.message;
    }
}

}  // namespace
}  // namespace marlo::http
