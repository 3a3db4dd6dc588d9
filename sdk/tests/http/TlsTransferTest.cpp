/*
 * Exercises the client's TLS layer against a local TLS test server and a relay placed in front of
 * it. The cases cover the client context's settings and when a server name is sent, and how a
 * close without the close-notify alert shows up as a short read. They also cover certificate
 * verification failures, the choice of protocol version, fallback, handshake restarts on a stray
 * record, and how body framing decides whether a reply that ends without the alert counts as
 * whole. Transfers go through TlsTransferTest::get on an executor thread of their own. Pool and
 * page-downloader cases share one HttpApplicationContext, and the close case drives HttpSStream
 * directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <marlo/ExceptionCapturingExecutor.h>
#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpErrors.h>
#include <marlo/http/HttpRequest.h>
#include <marlo/http/HttpRequestsPool.h>
#include <marlo/http/HttpUtils.h>
#include <marlo/http/detail/HttpSStream.h>

#include "TlsTestKit.h"
#include "support/LogCapture.h"
#include "TransferFixture.h"

namespace marlo::http {
namespace {

using namespace test;
using namespace std::chrono_literals;
namespace asio = boost::asio;
using boost::system::error_code;

// True only when the code is in Asio's SSL category and its packed OpenSSL value names the SSL
// library with the given reason. A code from another category with the same number fails the
// category check first. For example, a value built as ERR_PACK(ERR_LIB_SSL, 0,
// SSL_R_UNEXPECTED_RECORD) passes for SSL_R_UNEXPECTED_RECORD and fails for any other reason.
bool hasSslReason(const error_code& ec, int reason)
{
    // The error_code keeps the packed OpenSSL error as an int; converting it back to unsigned long
    // lets the ERR_GET macros split it into its library and reason fields.
    const auto code = static_cast<unsigned long>(ec.value());
    return ec.category() == asio::error::get_ssl_category() && ERR_GET_LIB(code) == ERR_LIB_SSL &&
           ERR_GET_REASON(code) == reason;
}

// The system-category code a reset connection reports; the relay cases compare both the open
// result and the final result against it.
const error_code connectionReset{ECONNRESET, boost::system::system_category()};

// The body whose framing each case varies.
const std::string kBody = patternBytes(70000);

// Has neither Content-Length nor chunked encoding, so the body ends only where the connection
// closes; the short-read probes and the framing cases both rely on that.
std::string closeDelimited(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n" + body;
}

// Each of the two methods must give a context pinned to exactly one version (minimum equal to
// maximum), with peer verification, all of SSL_OP_ALL, auto-retry, and no legacy server connect.
TEST(TlsContextTest, OneVersionVerifiedPeerAndNoLegacyRenegotiation)
{
    for (const auto& [method, version] : {std::pair{detail::tlsMethod12, TLS1_2_VERSION},
                                          std::pair{detail::tlsMethod13, TLS1_3_VERSION}}) {
        SCOPED_TRACE(method);
        auto context = detail::makeClientContext(method);
        SSL_CTX* native = context.native_handle();
        const auto options = SSL_CTX_get_options(native);
        EXPECT_EQ(options & SSL_OP_LEGACY_SERVER_CONNECT, 0u);
        // Masking and comparing with the whole mask demands every bit of SSL_OP_ALL, not just some
        // of them.
        EXPECT_EQ(options & SSL_OP_ALL, static_cast<std::uint64_t>(SSL_OP_ALL));
        // A close without the alert must stay visible as such.
        EXPECT_EQ(options & SSL_OP_IGNORE_UNEXPECTED_EOF, 0u);
        EXPECT_EQ(SSL_CTX_get_min_proto_version(native), version);
        EXPECT_EQ(SSL_CTX_get_max_proto_version(native), version);
        EXPECT_EQ(SSL_CTX_get_verify_mode(native), SSL_VERIFY_PEER);
        EXPECT_NE(SSL_CTX_get_mode(native) & SSL_MODE_AUTO_RETRY, 0u);
    }
}

// A server name goes only with host names; literal IPv4 and IPv6 addresses and an empty host send
// none.
TEST(TlsContextTest, ServerNameOnlyForHostNames)
{
    for (const auto& [host, sends] : {std::pair{"localhost", true}, std::pair{"example.test", true},
                                      std::pair{"127.0.0.1", false}, std::pair{"::1", false}, std::pair{"", false}}) {
        EXPECT_EQ(detail::sendsServerName(host), sends) << host;
    }
}

// Only the two forms of a truncated TLS stream count as a short read: Asio's stream_truncated and
// an SSL-library code packed with the unexpected-EOF reason. Another SSL reason, a plain eof and
// success are all rejected.
TEST(TlsShortReadTest, RecognisesTruncationOnly)
{
    // Builds an SSL-category code the way OpenSSL reports one, with library and reason packed into
    // one value and the function field zero.
    const auto packed = [](int reason) {
        return error_code(static_cast<int>(ERR_PACK(ERR_LIB_SSL, 0, reason)), asio::error::get_ssl_category());
    };
    EXPECT_TRUE(isSslShortRead(asio::ssl::error::stream_truncated));
    EXPECT_TRUE(isSslShortRead(packed(SSL_R_UNEXPECTED_EOF_WHILE_READING)));
    EXPECT_FALSE(isSslShortRead(packed(SSL_R_UNEXPECTED_RECORD)));
    EXPECT_FALSE(isSslShortRead(asio::error::eof));
    EXPECT_FALSE(isSslShortRead({}));
}

// What a real server's close looks like to Asio's TLS stream, with and
// without the close alert.
TEST(TlsShortReadTest, RealCloseWithoutAlertIsAShortRead)
{
    // The same exchange runs over a bare Asio TLS stream, once with the server sending the close
    // alert and once without. It shows the two end codes the transfer code has to tell apart.
    for (const bool closeNotify : {false, true}) {
        SCOPED_TRACE(closeNotify);
        TlsOptions options;
        options.closeNotify = closeNotify;
        TlsServer server(localhostAndLoopback(), options);
        server.backend().route("/", [](const RecordedRequest&) { return Reply{{closeDelimited("x")}}; });

        asio::io_context io;
        auto context = detail::makeClientContext(detail::tlsMethod12);
        asio::ssl::stream<asio::ip::tcp::socket> tls(io, context);
        // Connects by address but checks the certificate against the name localhost, which the
        // identity from localhostAndLoopback covers.
        tls.next_layer().connect({asio::ip::make_address("127.0.0.1"), server.port()});
        tls.set_verify_callback(asio::ssl::host_name_verification("localhost"));
        tls.handshake(asio::ssl::stream_base::client);
        asio::write(tls, asio::buffer(std::string("GET / HTTP/1.1\r\nHost: localhost\r\n\r\n")));
        std::string received;
        error_code ec;
        // The reply has no framing, so read only stops when the connection ends and ec is always
        // set. The received bytes are complete in both runs; only ec shows whether the close was
        // announced.
        asio::read(tls, asio::dynamic_buffer(received), ec);
        EXPECT_EQ(received, closeDelimited("x"));
        // With the alert the stream reports a plain eof. Without it the stream reports
        // stream_truncated, which isSslShortRead accepts.
        if (closeNotify) {
            EXPECT_EQ(ec, asio::error::eof) << ec.message();
            EXPECT_FALSE(isSslShortRead(ec));
        } else {
            EXPECT_EQ(ec, asio::ssl::error::stream_truncated) << ec.message();
            EXPECT_TRUE(isSslShortRead(ec));
        }
    }
}

// Runs one Transfer at a time on the fixture's own executor thread. get builds it with
// shortSettings, lets the case adjust it before Start, and blocks until Finished.
class TlsTransferTest : public ::testing::Test {
protected:
    TransferResult get(const std::string& url, std::function<void(Transfer&)> configure = {})
    {
        Transfer transfer(executor, shortSettings(), url);
        // configure runs before run(), so options such as ssl.method are in place for the first
        // open.
        if (configure)
            configure(transfer);
        return transfer.run();
    }

    ExecutorThread executor;
};

// A certificate naming both the host and the loopback address verifies under either. A complete
// body then ends with eof, exactly as over plain TCP.
TEST_F(TlsTransferTest, TrustedCertificateNamingTheHostSucceeds)
{
    TlsServer server(localhostAndLoopback());
    server.backend().route("/page", [](const RecordedRequest&) { return response(200, {}, kBody); });
    for (const std::string host : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        const auto result = get(server.url("/page", host));
        EXPECT_FALSE(result.openCode) << result.openCode.message();
        EXPECT_EQ(result.code, asio::error::eof) << result.code.message();
        EXPECT_EQ(result.output->data, kBody);
        EXPECT_EQ(result.finishedCount, 1);
    }
    // The ClientHello names the URL's host; an address is never sent as one.
    EXPECT_EQ(server.serverNames(), (std::vector<std::string>{"localhost", ""}));
}

// Each case serves a certificate the client must reject for its own reason. The open fails with
// the X509 verify result in the TLS verify category, and the message carries a fixed prefix plus a
// reason-specific word. The server records a finished handshake but no request bytes, so
// verification happens before anything is sent.
TEST_F(TlsTransferTest, UnverifiedPeerFailsTheHandshakeBeforeAnyRequest)
{
    const TestCa stranger("Stranger CA");
    // Both offsets are negative, which puts the whole validity window in the past; the case table
    // expects the expired result from it.
    const Identity expired = trustedCa().issue("DNS:localhost,IP:127.0.0.1", -7200, -3600);
    const Identity selfSigned = stranger.self();
    const Identity unknownIssuer = stranger.issue("DNS:localhost,IP:127.0.0.1");
    struct Case {
        const char* name;
        const Identity& identity;
        const char* host;
        long reason;
        const char* text;  // in the error's message
    };
    const Case cases[] = {
        {"expired", expired, "localhost", X509_V_ERR_CERT_HAS_EXPIRED, "expired"},
        {"self-signed", selfSigned, "localhost", X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT, "self-signed"},
        {"unknown issuer", unknownIssuer, "localhost", X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY, "issuer"},
        {"another name", localhostOnly(), "127.0.0.1", X509_V_ERR_IP_ADDRESS_MISMATCH, "mismatch"},
        {"another host", trustedCa().issue("DNS:other.test"), "localhost", X509_V_ERR_HOSTNAME_MISMATCH, "mismatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A server per case keeps the handshake count, byte count and recorded requests to that
        // case alone.
        TlsServer server(c.identity);
        server.backend().fallback([](const RecordedRequest&) { return response(200, {}, "secret"); });
        const auto result = get(server.url("/", c.host));
        // The open code is the X509 verify result itself, not a generic handshake failure.
        EXPECT_EQ(result.openCode, error_code(static_cast<int>(c.reason), get_tls_verify_error_category()))
            << result.openCode.message();
        EXPECT_NE(result.openCode.message().find("certificate verify failed: "), std::string::npos);
        EXPECT_NE(result.openCode.message().find(c.text), std::string::npos) << result.openCode.message();
        // The transfer finishes with the same code it opened with, and no body is read.
        EXPECT_EQ(result.code, result.openCode);
        EXPECT_EQ(result.output->data, "");
        // The server's side of the handshake has ended too: nothing came after it.
        ASSERT_TRUE(server.waitForHandshakes(1));
        EXPECT_EQ(server.requestBytes(), 0u);
        EXPECT_TRUE(server.backend().requests().empty());
    }
}

// A URL without a host reaches the local machine; with no name to hold the
// certificate to, nothing it says may be trusted.
TEST_F(TlsTransferTest, NoHostToCheckTheCertificateAgainstIsRefused)
{
    TlsServer server(localhostAndLoopback());
    server.backend().fallback([](const RecordedRequest&) { return response(200, {}, "secret"); });
    // The URL has an empty host. The open fails with host_not_found before any TLS exchange, and
    // the server sees no request.
    const auto result = get("https://:" + std::to_string(server.port()) + "/");
    EXPECT_EQ(result.openCode, asio::error::host_not_found) << result.openCode.message();
    EXPECT_EQ(result.output->data, "");
    EXPECT_TRUE(server.backend().requests().empty());
}

// An absent method leaves the option unset, and the default handshake offers both versions. As the
// table shows, "15" restricts the offer to TLS 1.2 and "18" to TLS 1.3; against a server of the
// other version only, the handshake fails.
TEST_F(TlsTransferTest, MethodOptionChoosesTheVersionsOffered)
{
    struct Case {
        const char* method;  // nullptr: option absent
        TlsVersions server;
        int negotiated;      // 0: the handshake fails
    };
    const Case cases[] = {
        // By default one handshake offers both: a server of either version
        // is reached.
        {nullptr, TlsVersions::Both, TLS1_3_VERSION},
        {nullptr, TlsVersions::Tls13, TLS1_3_VERSION},
        {nullptr, TlsVersions::Tls12, TLS1_2_VERSION},
        {"15", TlsVersions::Both, TLS1_2_VERSION},
        {"15", TlsVersions::Tls13, 0},
        {"18", TlsVersions::Both, TLS1_3_VERSION},
        {"18", TlsVersions::Tls12, 0},
    };
    for (const auto& c : cases) {
        // The enum value is printed as a number for the trace.
        SCOPED_TRACE(std::string(c.method ? c.method : "absent") + " against " +
                     std::to_string(static_cast<int>(c.server)));
        TlsOptions options;
        options.versions = c.server;
        TlsServer server(localhostAndLoopback(), options);
        server.backend().fallback([](const RecordedRequest&) { return response(200, {}, "ok"); });
        const auto result = get(server.url("/"), [&](Transfer& transfer) {
            if (c.method)
                transfer->setOption("ssl.method", c.method);
        });
        // Waits for the server's side of the single handshake to end before reading versions and
        // errors, so a failed handshake is counted rather than raced.
        ASSERT_TRUE(server.waitForHandshakes(1));
        if (c.negotiated) {
            EXPECT_EQ(result.code, asio::error::eof) << result.code.message();
            EXPECT_EQ(server.versions(), std::vector<int>{c.negotiated});
        } else {
            // A version mismatch fails in the SSL category, with no negotiated version and exactly
            // one handshake error on the server.
            EXPECT_EQ(result.openCode.category(), asio::error::get_ssl_category()) << result.openCode.message();
            EXPECT_TRUE(server.versions().empty());
            EXPECT_EQ(server.handshakeErrors().size(), 1u);
        }
    }
}

// The relay resets the first connections, as many as its count. At 1 the second connection
// succeeds, and the server negotiates TLS 1.3. At 2 the retry is reset too, and the open fails
// after still only two connections, so there is one retry and no more.
TEST_F(TlsTransferTest, ResetUnderTls12IsRetriedOnceWithTls13)
{
    TlsServer server(localhostAndLoopback());
    server.backend().fallback([](const RecordedRequest&) { return response(200, {}, "ok"); });
    {
        TlsRelay relay(TlsRelay::Mode::Reset, server.port(), 1);
        const auto result = get(relay.url("/"));
        EXPECT_EQ(result.code, asio::error::eof) << result.code.message();
        EXPECT_EQ(result.output->data, "ok");
        EXPECT_EQ(relay.connections(), 2u);
        // The attempt that reached the server offered TLS 1.3 only.
        EXPECT_EQ(server.versions(), std::vector<int>{TLS1_3_VERSION});
    }
    {
        TlsRelay relay(TlsRelay::Mode::Reset, server.port(), 2);
        const auto result = get(relay.url("/"));
        EXPECT_EQ(result.openCode, connectionReset) << result.openCode.message();
        EXPECT_EQ(result.code, connectionReset);
        EXPECT_EQ(relay.connections(), 2u);
    }
    {
        // A transfer that asked for TLS 1.3 itself has nothing to fall back to.
        TlsRelay relay(TlsRelay::Mode::Reset, server.port(), 1);
        const auto result = get(relay.url("/"), [](Transfer& transfer) { transfer->setOption("ssl.method", "18"); });
        EXPECT_EQ(result.openCode, connectionReset) << result.openCode.message();
        EXPECT_EQ(relay.connections(), 1u);
    }
}

// With a count of -1 no attempt gets through. The open is tried 16 times, the first try plus
// fifteen restarts, and takes at least 15 × 500 ms, so each restart waits at least half a second.
TEST_F(TlsTransferTest, UnexpectedRecordRestartsTheOpenFifteenTimes)
{
    // The relay's stray record is an unexpected one in a TLS 1.2 handshake.
    TlsOptions options;
    options.versions = TlsVersions::Tls12;
    TlsServer server(localhostAndLoopback(), options);
    server.backend().fallback([](const RecordedRequest&) { return response(200, {}, "ok"); });
    {
        TlsRelay relay(TlsRelay::Mode::Inject, server.port(), -1);
        const auto started = std::chrono::steady_clock::now();
        const auto result = get(relay.url("/"));
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_TRUE(hasSslReason(result.openCode, SSL_R_UNEXPECTED_RECORD)) << result.openCode.message();
        // Restarts stay inside the transfer; the owner sees one Opened carrying the last error,
        // then Finished.
        EXPECT_EQ(result.events,
                  (std::vector<HttpDownloaderEvent::Event>{HttpDownloaderEvent::Opened, HttpDownloaderEvent::Finished}));
        EXPECT_EQ(relay.connections(), 16u);
        EXPECT_GE(took, 15 * 500ms);
    }
    {
        // Two attempts get the stray record and the third succeeds, so a restart that works
        // delivers the normal body.
        TlsRelay relay(TlsRelay::Mode::Inject, server.port(), 2);
        const auto result = get(relay.url("/"));
        EXPECT_FALSE(result.openCode) << result.openCode.message();
        EXPECT_EQ(result.code, asio::error::eof) << result.code.message();
        EXPECT_EQ(result.output->data, "ok");
        EXPECT_EQ(relay.connections(), 3u);
    }
}

// One way for a reply to end. closeNotify says whether the server sends the close alert, and
// cutAfter, when set, is passed to the server as the byte count at which the reply stops; empty
// sends it whole.
struct Ending {
    const char* name;
    std::string reply;
    bool closeNotify;
    std::optional<std::size_t> cutAfter;
    bool whole;  // the body arrived complete and counts as such
};

// How the connection ends after (or inside) a response, against what the
// transfer, the pool's response and the page downloader make of it.
std::vector<Ending> endings()
{
    const auto withLength = responseText(200, {}, kBody);
    const auto withChunks = responseText(200, {{"Transfer-Encoding", "chunked"}}, chunked(kBody, 4096));
    // The length of the header alone; the header cut case stops at half of it, so the cut falls
    // inside the header.
    const auto headerSize = withLength.size() - kBody.size();
    // Only the uncut replies are whole. Length and chunked framing show the end from the bytes,
    // and a close-delimited body counts as whole with or without the alert. A cut 1000 bytes
    // before the end, or inside the header, is never whole, even when the alert follows.
    return {
        {"length, no alert", withLength, false, {}, true},
        {"chunked, no alert", withChunks, false, {}, true},
        {"close-delimited, no alert", closeDelimited(kBody), false, {}, true},
        {"close-delimited, alert", closeDelimited(kBody), true, {}, true},
        {"length cut, no alert", withLength, false, withLength.size() - 1000, false},
        {"chunked cut, no alert", withChunks, false, withChunks.size() - 1000, false},
        {"length cut, alert", withLength, true, withLength.size() - 1000, false},
        {"header cut, no alert", withLength, false, headerSize / 2, false},
    };
}

// A whole body ends in eof with every byte; a cut one ends in some other error. Either way,
// Finished comes exactly once.
TEST_F(TlsTransferTest, BodyEndsWholeOnlyWhenItsFramingSaysSo)
{
    for (const auto& ending : endings()) {
        SCOPED_TRACE(ending.name);
        TlsServer server(localhostAndLoopback(), TlsOptions{TlsVersions::Both, ending.closeNotify, ending.cutAfter});
        server.backend().fallback([&](const RecordedRequest&) { return Reply{{ending.reply}}; });
        const auto result = get(server.url("/"));
        EXPECT_EQ(result.finishedCount, 1);
        if (ending.whole) {
            EXPECT_EQ(result.code, asio::error::eof) << result.code.message();
            EXPECT_EQ(result.output->data, kBody);
        } else {
            // Set and not eof: a cut body must not pass for a normal end.
            EXPECT_TRUE(result.code && result.code != asio::error::eof) << result.code.message();
        }
    }
}

// Drives a 4-connection request pool over a one-thread Asio pool. The context's open and read
// timeouts are long, so a slow machine cannot turn a case into a timeout.
class TlsPoolTest : public ::testing::Test {
protected:
    TlsPoolTest() : context(ExceptionCapturingExecutor(threads.get_executor()))
    {
        context.connectionSettings()->openTimeoutMs = 60000;
        context.connectionSettings()->readTimeoutMs = 60000;
        pool = HttpRequestsPool::create(context, 4);
    }

    ~TlsPoolTest() override
    {
        // The pool is stopped and released before the thread pool is joined, because join waits
        // until the queued work has run out.
        pool->stop();
        pool.reset();
        threads.join();
    }

    // Returns whatever the callback stored in response, so the response is only filled if
    // performRequest has called back before it returns.
    HttpSimpleResponse fetch(const std::string& url)
    {
        HttpSimpleRequest request;
        request.url = url;
        HttpSimpleResponse response;
        pool->performRequest(request, [&](HttpSimpleResponse&& r) { response = std::move(r); });
        return response;
    }

    asio::thread_pool threads{1};
    // Declared after threads because its initializer takes threads' executor, and members are
    // built in declaration order.
    HttpApplicationContext context;
    std::shared_ptr<HttpRequestsPool> pool;
};

// The pool's response and HttpDownloaderHelper::DownloadPage must both agree with the transfer:
// success and the full body for whole endings, an error for cut ones.
TEST_F(TlsPoolTest, CutBodyIsAnErrorForThePoolAndThePageDownloader)
{
    for (const auto& ending : endings()) {
        SCOPED_TRACE(ending.name);
        TlsServer server(localhostAndLoopback(), TlsOptions{TlsVersions::Both, ending.closeNotify, ending.cutAfter});
        server.backend().fallback([&](const RecordedRequest&) { return Reply{{ending.reply}}; });

        const auto response = fetch(server.url("/"));
        // A new helper per ending, so its content and GetLastError belong to this fetch only.
        HttpDownloaderHelper page(context);
        // Passes false here; the HEAD test passes true and the server records a HEAD.
        const bool downloaded = page.DownloadPage(server.url("/"), false);
        if (ending.whole) {
            EXPECT_FALSE(response.error) << response.error.message();
            EXPECT_EQ(response.content, kBody);
            EXPECT_TRUE(downloaded) << page.GetLastError().message();
            EXPECT_EQ(page.content, kBody);
        } else {
            EXPECT_TRUE(response.error);
            EXPECT_FALSE(downloaded);
            EXPECT_TRUE(page.GetLastError());
        }
    }
}

// A HEAD reply announcing Content-Length 5000 carries no body. Ended without the alert, it still
// succeeds, with empty content and exactly one request, the HEAD.
TEST_F(TlsPoolTest, HeadEndedWithoutAlertIsSuccess)
{
    TlsServer server(localhostAndLoopback(), TlsOptions{TlsVersions::Both, false, {}});
    server.backend().fallback([](const RecordedRequest& request) {
        return Reply{{request.method == "HEAD" ? "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n"
                                               : responseText(200, {}, "no")}};
    });
    HttpDownloaderHelper page(context);
    EXPECT_TRUE(page.DownloadPage(server.url("/"), true)) << page.GetLastError().message();
    EXPECT_EQ(page.content, "");
    ASSERT_EQ(server.backend().requests().size(), 1u);
    EXPECT_EQ(server.backend().requests()[0].method, "HEAD");
}

// The graceful close of an open TLS stream, with the server quiet and with
// bytes still coming from it.
TEST(TlsCloseTest, CloseCoroutineEndsTheConnection)
{
    // Without pending, the server stays quiet after the reply. With pending, it keeps the
    // connection open and sends 3000 more bytes, so the close meets unread data.
    for (const bool pending : {false, true}) {
        SCOPED_TRACE(pending);
        TlsServer server(localhostAndLoopback());
        server.backend().fallback([&](const RecordedRequest&) {
            Reply reply{{responseText(200, {}, "ok")}, 20ms, Reply::End::KeepOpen};
            if (pending)
                reply.pieces.push_back(std::string(3000, 'z'));
            return reply;
        });
        ExecutorThread executor;
        detail::OptionTree options;
        options.put("host", "localhost");
        // The stream is built straight from an option tree whose host is localhost, with no
        // further callback.
        auto stream = detail::HttpSStream::make(executor.executor(), options, nullptr);
        std::promise<error_code> opened;
        stream->asyncOpen("localhost", std::to_string(server.port()), "/",
                          [&](error_code ec) { opened.set_value(ec); });
        // Blocks the test thread until the open handler has run on the executor; the close is only
        // tested on a stream that opened.
        ASSERT_FALSE(opened.get_future().get());
        // The close then finds the bytes waiting on its socket.
        if (pending) {
            // Waits until the server has written the whole reply plus the extra 3000 bytes, so
            // they are waiting on the socket when the close starts.
            ASSERT_TRUE(server.waitForReplyBytes(responseText(200, {}, "ok").size() + 3000));
        }
        std::promise<error_code> closed;
        int calls = 0;
        stream->asyncClose([&](error_code ec) {
            ++calls;
            closed.set_value(ec);
        });
        auto future = closed.get_future();
        // hangGuard bounds the wait, so a close that never completes fails the test instead of
        // hanging it. The handler must then report success exactly once and leave the stream
        // closed.
        ASSERT_EQ(future.wait_for(marlo::test::hangGuard), std::future_status::ready);
        EXPECT_FALSE(future.get());
        EXPECT_FALSE(stream->isOpen());
        EXPECT_EQ(calls, 1);
    }
}

}  // namespace
}  // namespace marlo::http
