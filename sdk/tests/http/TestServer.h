#pragma once

// An in-process HTTP/1.1 server on a loopback address and an ephemeral port,
// for the transfer tests. It records the exact bytes of every request and
// answers with scripted replies: any status, header or framing, replies cut
// into pieces with pauses between them, stalls and resets.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/fields.hpp>

namespace marlo::http::test {

struct RecordedRequest {
    // Exactly what the client sent for this request.
    std::string raw;
    std::string method;
    std::string target;
    boost::beast::http::fields fields;
    std::string body;
};

struct Reply {
    enum class End {
        Close,     // half-close after the last piece, then close
        KeepOpen,  // wait for the client to go (a stall when nothing was sent)
        Reset,     // abortive close (RST)
    };

    // Written in order, with gap between two pieces.
    std::vector<std::string> pieces;
    std::chrono::milliseconds gap{0};
    End end = End::Close;

    Reply& then(End e)
    {
        end = e;
        return *this;
    }
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// A whole response with Content-Length (unless the headers frame it
// themselves) as one piece.
Reply response(int status, const Headers& headers = {}, const std::string& body = {});
std::string responseText(int status, const Headers& headers, const std::string& body);
// The body in chunked coding, chunkSize bytes a chunk.
std::string chunked(const std::string& body, std::size_t chunkSize);
// Every byte offset: the text cut in two there.
std::vector<Reply> splitAtEveryOffset(const std::string& text);
// Compressed forms for Content-Encoding tests.
std::string gzipped(const std::string& text);
std::string zlibbed(const std::string& text);
std::string rawDeflated(const std::string& text);
// Deterministic bytes that do not compress to nothing.
std::string patternBytes(std::size_t size, unsigned seed = 1);

// A loopback port on which nothing listens, for the object's life: bound, so
// that no server of another test is given it meanwhile, and never listening,
// so that a connection there is refused.
class ClosedPort {
public:
    ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    unsigned short port() const { return m_port; }

private:
    boost::asio::io_context m_io;
    boost::asio::ip::tcp::socket m_socket;
    unsigned short m_port = 0;
};

class TestServer {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;

    // Port 0 takes an ephemeral one.
    explicit TestServer(const std::string& address = "127.0.0.1", unsigned short port = 0);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Exact target match ("/a?x=1"); unknown targets get 404.
    void route(const std::string& target, Handler handler);
    // Answers every target without a route of its own.
    void fallback(Handler handler);
    // Accepted connections are then held without reading a byte.
    void setSilent(bool silent);

    unsigned short port() const { return m_port; }
    const std::string& address() const { return m_address; }
    std::string url(const std::string& target) const;

    std::vector<RecordedRequest> requests() const;
    std::size_t connections() const;
    // Waits until count bytes of the replies have been written to the
    // clients. False on the hang guard.
    bool waitForReplyBytes(std::size_t count) const;

    // Nothing listens on the port any more, and it stays this server's
    // until the server goes, so that a connection there is refused.
    void stop();

private:
    struct Connection;
    void accept();
    Handler handlerFor(const std::string& target) const;
    void recordRequest(RecordedRequest request);
    void recordReplyBytes(std::size_t count);

    std::string m_address;
    boost::asio::io_context m_io;
    boost::asio::ip::tcp::acceptor m_acceptor;
    // Holds the port once the server stops.
    boost::asio::ip::tcp::socket m_stopped;
    unsigned short m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, Handler> m_routes;
    Handler m_fallback;
    bool m_silent = false;
    std::vector<RecordedRequest> m_requests;
    std::size_t m_connections = 0;
    mutable std::condition_variable m_replied;
    std::size_t m_replyBytes = 0;
    std::vector<std::weak_ptr<boost::asio::ip::tcp::socket>> m_sockets;
    std::thread m_thread;
};

}  // namespace marlo::http::test
