/*
 * Runs a loopback HTTP server on a thread of its own, together with helpers that build response
 * text, chunked and compressed bodies, and test data. Each accepted connection runs a coroutine
 * that parses requests with Beast, records them, picks a handler by exact target or falls back,
 * and writes the Reply pieces with an optional gap before closing, resetting or keeping the
 * connection. Routes, recorded requests, the connection count, the reply byte count and the live
 * sockets are shared between the test thread and the io thread under m_mutex. stop posts the
 * shutdown onto the io thread and joins it, and the destructor calls stop.
 */
#include "TestServer.h"

#include <sstream>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/iostreams/device/back_inserter.hpp>
#include <boost/iostreams/filter/gzip.hpp>
#include <boost/iostreams/filter/zlib.hpp>
#include <boost/iostreams/filtering_stream.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/make_shared.hpp>

#include "support/LogCapture.h"

namespace marlo::http::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

namespace {

// With a sink of its own the logging core stops printing every trace record
// of the transfers to the console; suites that look at records add theirs.
class NullBackend : public boost::log::sinks::basic_sink_backend<boost::log::sinks::concurrent_feeding> {
public:
    // Every record is dropped.
    void consume(const boost::log::record_view&) {}
};

// A namespace-scope initializer, so the sink is added once, at program start.
const bool quietLogging = [] {
    boost::log::core::get()->add_sink(
        boost::make_shared<boost::log::sinks::synchronous_sink<NullBackend>>());
    return true;
}();

// Reason phrases for the statuses the tests use; any other status gets "Status".
const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
    }
}

// Header names are compared without regard to case.
bool hasHeader(const Headers& headers, const std::string& name)
{
    for (const auto& [n, v] : headers) {
        if (beast::iequals(n, name))
            return true;
    }
    return false;
}

template <class Filter>
std::string filtered(const std::string& text, Filter filter)
{
    std::string out;
    {
        // The stream is scoped so that destroying it closes the filter chain, which finishes the
        // compressor's output before out is returned.
        boost::iostreams::filtering_ostream stream;
        stream.push(filter);
        stream.push(boost::iostreams::back_inserter(out));
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return out;
}

}  // namespace

std::string responseText(int status, const Headers& headers, const std::string& body)
{
    std::ostringstream out;
    out << "HTTP/1.1 " << status << " " << reason(status) << "\r\n";
    for (const auto& [name, value] : headers)
        out << name << ": " << value << "\r\n";
    // A length is added only when the caller gave neither header. For example, responseText(200,
    // {}, "abc") gives "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc".
    if (!hasHeader(headers, "Content-Length") && !hasHeader(headers, "Transfer-Encoding"))
        out << "Content-Length: " << body.size() << "\r\n";
    out << "\r\n" << body;
    return out.str();
}

Reply response(int status, const Headers& headers, const std::string& body)
{
    // A reply made of a single piece.
    return Reply{{responseText(status, headers, body)}};
}

std::string chunked(const std::string& body, std::size_t chunkSize)
{
    std::ostringstream out;
    // Sizes are written in hex, each followed by a ";ext=1" extension. A 10-byte body with
    // chunkSize 3 gives chunks of 3, 3, 3 and 1, followed by the terminating zero chunk.
    for (std::size_t at = 0; at < body.size(); at += chunkSize) {
        const auto piece = body.substr(at, chunkSize);
        out << std::hex << piece.size() << ";ext=1\r\n" << piece << "\r\n";
    }
    out << "0\r\n\r\n";
    return out.str();
}

std::vector<Reply> splitAtEveryOffset(const std::string& text)
{
    std::vector<Reply> replies;
    // Gives one two-piece reply for each split point from 1 to size − 1, with 2 ms between the
    // pieces. A text of n bytes yields n − 1 replies, and none when n ≤ 1.
    for (std::size_t at = 1; at < text.size(); ++at)
        replies.push_back(Reply{{text.substr(0, at), text.substr(at)}, std::chrono::milliseconds(2)});
    return replies;
}

std::string gzipped(const std::string& text)
{
    return filtered(text, boost::iostreams::gzip_compressor());
}

std::string zlibbed(const std::string& text)
{
    return filtered(text, boost::iostreams::zlib_compressor());
}

std::string rawDeflated(const std::string& text)
{
    boost::iostreams::zlib_params params;
    // With noheader the output is raw deflate, without the zlib header and trailer.
    params.noheader = true;
    return filtered(text, boost::iostreams::zlib_compressor(params));
}

std::string patternBytes(std::size_t size, unsigned seed)
{
    std::string out(size, '\0');
    // A fixed linear congruential sequence, so the same size and seed always give the same bytes,
    // all lowercase letters.
    unsigned state = seed * 2654435761u + 1;
    for (auto& c : out) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>('a' + (state >> 16) % 26);
    }
    return out;
}

// The socket is held by a shared_ptr so the server can keep weak references to it and close it
// from stop.
struct TestServer::Connection : std::enable_shared_from_this<TestServer::Connection> {
    Connection(TestServer& server, tcp::socket socket)
        : server(server), socket(std::make_shared<tcp::socket>(std::move(socket)))
    {
    }

    asio::awaitable<void> run()
    {
        // Holds the connection alive while the detached coroutine runs.
        auto self = shared_from_this();
        // pending is declared outside the request loop, so bytes read past the end of one request
        // are carried over to the next.
        std::string pending;
        char chunk[4096];
        for (;;) {
            beast::http::request_parser<beast::http::string_body> parser;
            parser.header_limit(1 << 20);
            parser.body_limit(1 << 30);
            RecordedRequest request;
            boost::system::error_code ec;
            while (!parser.is_done()) {
                if (!pending.empty()) {
                    // need_more only means the parser wants more input; any other error ends the
                    // connection. Consumed bytes are moved from pending into raw, and the
                    // remainder is offered again if the parser used something, otherwise more is
                    // read.
                    const auto used = parser.put(asio::buffer(pending), ec);
                    if (ec == beast::http::error::need_more)
                        ec = {};
                    if (ec)
                        co_return;
                    request.raw += pending.substr(0, used);
                    pending.erase(0, used);
                    if (parser.is_done())
                        break;
                    if (used > 0)
                        continue;
                }
                const auto n = co_await socket->async_read_some(asio::buffer(chunk),
                                                                asio::redirect_error(asio::use_awaitable, ec));
                if (ec)
                    co_return;
                pending.append(chunk, n);
            }
            auto& message = parser.get();
            request.method = std::string(message.method_string());
            request.target = std::string(message.target());
            request.fields = message.base();
            request.body = message.body();
            // The handler is looked up, and the request recorded, before the handler runs; an
            // unrouted target gets 404 "no route".
            const auto handler = server.handlerFor(request.target);
            server.recordRequest(request);
            const Reply reply = handler ? handler(request) : response(404, {}, "no route");

            asio::steady_timer timer(socket->get_executor());
            for (std::size_t i = 0; i < reply.pieces.size(); ++i) {
                // The gap applies only between pieces, never before the first.
                if (i > 0 && reply.gap.count() > 0) {
                    timer.expires_after(reply.gap);
                    co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
                }
                const std::size_t written = co_await asio::async_write(
                    *socket, asio::buffer(reply.pieces[i]), asio::redirect_error(asio::use_awaitable, ec));
                // Bytes are counted even for a failed write, and then the connection ends.
                server.recordReplyBytes(written);
                if (ec)
                    co_return;
            }
            switch (reply.end) {
            case Reply::End::Close: {
                // Sends FIN, then drains reads until the client closes or an error occurs, and
                // only then closes.
                socket->shutdown(tcp::socket::shutdown_send, ec);
                // Let the client read everything before the descriptor goes.
                while (!ec)
                    co_await socket->async_read_some(asio::buffer(chunk), asio::redirect_error(asio::use_awaitable, ec));
                socket->close(ec);
                co_return;
            }
            case Reply::End::Reset:
                // Linger with zero timeout makes the close send a reset rather than an orderly
                // close.
                socket->set_option(asio::socket_base::linger(true, 0), ec);
                socket->close(ec);
                co_return;
            // The loop then parses the next request on the same connection.
            case Reply::End::KeepOpen:
                break;
            }
        }
    }

    TestServer& server;
    std::shared_ptr<tcp::socket> socket;
};

// Binds an ephemeral loopback port without listening, so the port stays taken while connections to
// it are refused.
ClosedPort::ClosedPort() : m_socket(m_io)
{
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    m_socket.open(endpoint.protocol());
    m_socket.bind(endpoint);
    m_port = m_socket.local_endpoint().port();
}

namespace {

// Lets a socket that never listens bind the port beside its listener, and
// keep it when the listener goes.
using ReusePort = asio::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>;

}  // namespace

TestServer::TestServer(const std::string& address, unsigned short port)
    : m_address(address), m_acceptor(m_io), m_stopped(m_io)
{
    // Port 0 picks an ephemeral port, so m_port is read after bind. The first accept is armed
    // before the thread starts, so run has work and does not return at once.
    const tcp::endpoint endpoint(asio::ip::make_address(address), port);
    m_acceptor.open(endpoint.protocol());
    m_acceptor.set_option(asio::socket_base::reuse_address(true));
    m_acceptor.set_option(ReusePort(true));
    m_acceptor.bind(endpoint);
    m_acceptor.listen();
    m_port = m_acceptor.local_endpoint().port();
    accept();
    m_thread = std::thread([this] { m_io.run(); });
}

TestServer::~TestServer()
{
    stop();
}

// A thread that is no longer joinable makes a second call, such as the destructor's after an
// explicit stop, do nothing. On the io thread, m_stopped binds the listener's endpoint before the
// acceptor closes, then every live socket is closed and the loop stops; join waits for that work
// to finish.
void TestServer::stop()
{
    if (!m_thread.joinable())
        return;
    asio::post(m_io, [this] {
        boost::system::error_code ec;
        m_stopped.open(m_acceptor.local_endpoint().protocol(), ec);
        m_stopped.set_option(ReusePort(true), ec);
        m_stopped.bind(m_acceptor.local_endpoint(), ec);
        m_acceptor.close(ec);
        {
            std::lock_guard lock(m_mutex);
            for (auto& weak : m_sockets) {
                if (auto socket = weak.lock())
                    socket->close(ec);
            }
        }
        m_io.stop();
    });
    m_thread.join();
}

void TestServer::accept()
{
    m_acceptor.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
        // An accept error, such as the one after the acceptor closes, stops re-arming accepts.
        if (ec)
            return;
        auto connection = std::make_shared<Connection>(*this, std::move(socket));
        bool silent = false;
        {
            std::lock_guard lock(m_mutex);
            ++m_connections;
            m_sockets.push_back(connection->socket);
            silent = m_silent;
        }
        if (silent) {
            // Held open, never read: the client's writes fill the buffers.
            auto held = connection->socket;
            // The socket is kept alive only through the timer handler's capture, for an hour.
            auto timer = std::make_shared<asio::steady_timer>(m_io, std::chrono::hours(1));
            timer->async_wait([held, timer](boost::system::error_code) {});
        } else {
            asio::co_spawn(m_io, connection->run(), asio::detached);
        }
        accept();
    });
}

void TestServer::route(const std::string& target, Handler handler)
{
    std::lock_guard lock(m_mutex);
    // A route for the same target replaces the earlier handler.
    m_routes[target] = std::move(handler);
}

void TestServer::fallback(Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_fallback = std::move(handler);
}

void TestServer::setSilent(bool silent)
{
    std::lock_guard lock(m_mutex);
    m_silent = silent;
}

std::string TestServer::url(const std::string& target) const
{
    return "http://" + m_address + ":" + std::to_string(m_port) + target;
}

std::vector<RecordedRequest> TestServer::requests() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy taken under the lock.
    return m_requests;
}

std::size_t TestServer::connections() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

// An exact target match wins; otherwise the fallback is used, which is empty if none was set.
TestServer::Handler TestServer::handlerFor(const std::string& target) const
{
    std::lock_guard lock(m_mutex);
    if (auto it = m_routes.find(target); it != m_routes.end())
        return it->second;
    return m_fallback;
}

void TestServer::recordRequest(RecordedRequest request)
{
    std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(request));
}

void TestServer::recordReplyBytes(std::size_t count)
{
    {
        std::lock_guard lock(m_mutex);
        m_replyBytes += count;
    }
    // Waiters are notified after the lock is released.
    m_replied.notify_all();
}

bool TestServer::waitForReplyBytes(std::size_t count) const
{
    std::unique_lock lock(m_mutex);
    // Waits at most hangGuard and returns false if the count has not been reached by then.
    return m_replied.wait_for(lock, marlo::test::hangGuard, [&] { return m_replyBytes >= count; });
}

}  // namespace marlo::http::test
