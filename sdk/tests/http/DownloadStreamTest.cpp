#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include <marlo/http/DownloadStream.h>
#include <marlo/http/detail/HttpBase.h>

namespace marlo::http {
namespace {

class DownloadStreamTest : public ::testing::Test {
protected:
    boost::asio::io_context io;
    boost::shared_ptr<DownloadStream> stream = DownloadStream::make(detail::Executor(io.get_executor()), nullptr);
};

TEST_F(DownloadStreamTest, SplitsUrlsIntoTheConnectionOptions)
{
    struct Case {
        std::string url;
        std::string scheme, host, service, target;
        std::string absolute;  // the target an HTTP proxy receives
    };
    const Case cases[] = {
        {"http://example.test", "http", "example.test", "http", "/", "http://example.test"},
        {"http://example.test:8080/a/b?x=1#frag", "http", "example.test", "8080", "/a/b?x=1",
         "http://example.test:8080/a/b?x=1"},
        {"http://example.test?x=1", "http", "example.test", "http", "/?x=1", "http://example.test?x=1"},
        // The scheme in any case is the same scheme, and its service.
        {"HTTPS://Example.test/p%20q", "https", "Example.test", "https", "/p%20q", "https://Example.test/p%20q"},
        {"hTtP://example.test/", "http", "example.test", "http", "/", "http://example.test/"},
        // Credentials and fragment never travel in the request line.
        {"http://user:secret@example.test/a?b=1#top", "http", "example.test", "http", "/a?b=1",
         "http://example.test/a?b=1"},
        {"http://user@example.test/", "http", "example.test", "http", "/", "http://example.test/"},
        {"http://[::1]:81/", "http", "::1", "81", "/", "http://[::1]:81/"},
        // An empty host keeps the earlier one.
        {"file:///tmp/a.bin", "file", "::1", "file", "/tmp/a.bin", "file:///tmp/a.bin"},
        {"not a url", "", "::1", "", "/", "not a url"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        stream->splitUrl(c.url);
        EXPECT_EQ(stream->getOption("scheme"), c.scheme);
        EXPECT_EQ(stream->getOption("host", ""), c.host);
        EXPECT_EQ(stream->getOption("service"), c.service);
        EXPECT_EQ(stream->getOption("target"), c.target);
        EXPECT_EQ(stream->getOption("original_url"), c.absolute);
    }
}

TEST_F(DownloadStreamTest, ReservedNamesAreRefused)
{
    for (const char* name : {"scheme", "Target", "HOST", "service", "original_url"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(stream->setOption(name, std::string("x")), std::logic_error);
    }
    for (const char* name : {"Content-Length", "connection", "Transfer-Encoding", "UPGRADE", "proxy-connection"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(stream->addHeader(name, "1"), std::logic_error);
    }
    EXPECT_NO_THROW(stream->setOption("method", 3));
    EXPECT_EQ(stream->getOption("METHOD"), "3");
    EXPECT_THROW(stream->getOption("absent"), std::exception);
    EXPECT_EQ(stream->getOption("absent", "fallback"), "fallback");
}

TEST_F(DownloadStreamTest, ClosedBeforeAnyOpen)
{
    EXPECT_FALSE(stream->isOpen());
    EXPECT_EQ(stream->tag(), nullptr);
    boost::system::error_code ec;
    stream->close(ec);
    EXPECT_EQ(ec, boost::system::errc::owner_dead);
    EXPECT_FALSE(stream->hasResponseHeader());
    EXPECT_EQ(stream->statusAsErrorCode(), boost::system::errc::owner_dead);
}

TEST(MakeRequest, HeaderFieldsFollowTheOptions)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> options;
        std::string expected;
    };
    const std::string defaults = "Accept: */*\r\nAccept-Encoding: gzip, deflate\r\n";
    const Case cases[] = {
        {"host only", {{"host", "h.test"}}, "GET / HTTP/1.1\r\nHost: h.test\r\n" + defaults + "\r\n"},
        {"port not the scheme's", {{"host", "h.test"}, {"scheme", "http"}, {"service", "8080"}},
         "GET / HTTP/1.1\r\nHost: h.test:8080\r\n" + defaults + "\r\n"},
        {"the scheme's port", {{"host", "h.test"}, {"scheme", "http"}, {"service", "80"}},
         "GET / HTTP/1.1\r\nHost: h.test\r\n" + defaults + "\r\n"},
        {"keep-alive off", {{"keep_alive", "false"}}, "GET / HTTP/1.1\r\nConnection: close\r\n" + defaults + "\r\n"},
        {"HTTP/1.0 keep-alive on", {{"version", "10"}, {"keep_alive", "true"}},
         "GET / HTTP/1.0\r\nConnection: keep-alive\r\n" + defaults + "\r\n"},
        {"empty POST", {{"method", "4"}, {"content", ""}},
         "POST / HTTP/1.1\r\n" + defaults + "Content-Length: 0\r\n\r\n"},
        {"empty GET body", {{"content", ""}}, "GET / HTTP/1.1\r\n" + defaults + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        detail::OptionTree options;
        for (const auto& [key, value] : c.options)
            options.put(key, value);
        EXPECT_EQ(detail::serializedHeader(detail::makeRequest("", options, false)), c.expected);
    }
}

}  // namespace
}  // namespace marlo::http
