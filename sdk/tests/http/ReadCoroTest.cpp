/*
 * Tests the coroutines in HttpBase that read a response header and its body, using readThrough to
 * play a canned response over an in-memory stream. The cases cover every way of splitting a reply
 * into reads, the exact code and byte count of each body read, failures while reading the header,
 * a body limit taken from the options, reading before any header, and HEAD responses. The code
 * that ends the header stage and the codes returned by the body reads are checked separately.
 */
#include <gtest/gtest.h>

#include <boost/beast/http/error.hpp>

#include "ReadThrough.h"
#include "TestServer.h"

namespace marlo::http {
namespace {

using namespace test;
namespace http = boost::beast::http;

// eof marks the read that ends the body, and need_buffer marks a read that filled the caller's
// buffer while more body remains.
const boost::system::error_code eof = boost::asio::error::eof;
const boost::system::error_code full = http::error::need_buffer;

// The same 300-byte body is sent three ways: with a length, chunked in 70-byte chunks, and ended
// by closing the connection. Each is fed at every read size from 1 byte up to the whole reply.
// With 128-byte buffers the body arrives as 128, 128 and 44 bytes.
TEST(ReadCoro, EveryReplyParsesTheSameWhateverItsSplitting)
{
    const std::string body = patternBytes(300);
    const std::string replies[] = {
        responseText(200, {{"X-A", "1"}}, body),
        responseText(200, {{"Transfer-Encoding", "chunked"}}, chunked(body, 70)),
        "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body,
    };
    for (const auto& reply : replies) {
        for (std::size_t readSize = 1; readSize <= reply.size(); ++readSize) {
            SCOPED_TRACE(readSize);
            const auto outcome = readThrough(reply, readSize, 128);
            ASSERT_FALSE(outcome.header) << outcome.header.message();
            ASSERT_EQ(outcome.status, 200u);
            ASSERT_EQ(outcome.body, body);
            // Whatever the framing, the last body read ends with eof.
            ASSERT_EQ(outcome.reads.back().first, eof);
        }
    }
}

TEST(ReadCoro, ReportsEachReadExactly)
{
    using Reads = std::vector<std::pair<boost::system::error_code, std::size_t>>;
    struct Case {
        const char* name;
        std::string reply;
        std::size_t buffer;
        Reads reads;
    };
    // 65540 is 2 × 32768 + 4, so that case gives two full buffers and then eof with 4 bytes. Ten
    // chunked bytes in 4-byte buffers give 4, 4 and 2. A Content-Length of 10 with only 3 bytes
    // before the peer closes delivers those 3 bytes along with partial_message.
    const Case cases[] = {
        {"no body", responseText(200, {}, ""), 32768, {{eof, 0}}},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", 32768, {{eof, 0}}},
        {"small body", responseText(200, {}, patternBytes(100)), 32768, {{eof, 100}}},
        {"exactly one buffer", responseText(200, {}, patternBytes(32768)), 32768, {{eof, 32768}}},
        {"two buffers and four bytes", responseText(200, {}, patternBytes(65540)), 32768,
         {{full, 32768}, {full, 32768}, {eof, 4}}},
        {"chunked", responseText(200, {{"Transfer-Encoding", "chunked"}}, chunked(patternBytes(10), 3)), 4,
         {{full, 4}, {full, 4}, {eof, 2}}},
        {"cut by the peer", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", 32768, {{http::error::partial_message, 3}}},
        {"bad chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 32768,
         {{http::error::bad_chunk, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A read size of 0 hands the whole reply over in one read.
        const auto outcome = readThrough(c.reply, 0, c.buffer);
        ASSERT_FALSE(outcome.header);
        EXPECT_EQ(outcome.reads, c.reads);
    }
}

TEST(ReadCoro, HeaderFailures)
{
    struct Case {
        const char* name;
        std::string reply;
        boost::system::error_code code;
    };
    // A 17000-byte field is larger than the header read buffer and fails with buffer_overflow. An
    // empty reply fails with end_of_stream.
    const Case cases[] = {
        {"over the read buffer", responseText(200, {{"X-Long", std::string(17000, 'x')}}, ""),
         http::error::buffer_overflow},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", http::error::bad_version},
        {"nothing", "", http::error::end_of_stream},
        {"cut header", "HTTP/1.1 200 OK\r\nX-A: ", http::error::partial_message},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readThrough(c.reply, 0, 32768).header, c.code);
    }
}

TEST(ReadCoro, ParserBodyLimitComesFromTheOptions)
{
    detail::OptionTree options;
    options.put(detail::maxBodyOption, "50");
    // A length over the limit fails with the header, a chunked body once it
    // grows past it.
    const auto announced = readThrough(responseText(200, {}, patternBytes(100)), 0, 32768, options);
    EXPECT_EQ(announced.header, http::error::body_limit);
    const auto grown =
        readThrough(responseText(200, {{"Transfer-Encoding", "chunked"}}, chunked(patternBytes(100), 10)), 0, 32768,
                    options);
    // A chunked body passes the header stage, and only its body reads hit the limit; no more than
    // 50 body bytes are delivered before that.
    ASSERT_FALSE(grown.header);
    ASSERT_FALSE(grown.reads.empty());
    EXPECT_EQ(grown.reads.back().first, http::error::body_limit);
    EXPECT_LE(grown.body.size(), 50u);
}

TEST(ReadCoro, ReadBeforeAnyHeaderIsNotConnected)
{
    boost::asio::io_context io;
    boost::beast::test::stream client(io);
    // Setting self lets trackingPtr lock a live pointer. asyncReadSome is then called before any
    // header coroutine has run.
    auto owner = boost::make_shared<MemoryOwner>(detail::OptionTree());
    owner->self = owner;
    boost::system::error_code result;
    char buffer[16];
    detail::HttpBase::Lock lock(owner->m_mutex);
    owner->asyncReadSome(lock, client, boost::asio::buffer(buffer),
                         [&](boost::system::error_code ec, std::size_t) { result = ec; });
    EXPECT_FALSE(result);  // posted, never inline
    io.run();
    EXPECT_EQ(result, boost::asio::error::not_connected);
}

TEST(ReadCoro, HeadResponsesHaveNoBody)
{
    detail::OptionTree options;
    // The method option holds the verb as an integer. A HEAD reply that announces 1000 bytes has
    // no body, so the first read already ends with eof, and the request line the client wrote
    // starts with HEAD.
    options.put("method", static_cast<int>(http::verb::head));
    const auto outcome = readThrough("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", 0, 32768, options);
    ASSERT_FALSE(outcome.header);
    EXPECT_EQ(outcome.reads.front().first, eof);
    EXPECT_EQ(outcome.written.rfind("HEAD / HTTP/1.1\r\n", 0), 0u);
}

}  // namespace
}  // namespace marlo::http
