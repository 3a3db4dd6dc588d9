#pragma once

// What every HTTP connection of a transfer shares, and the coroutines that
// connect it, write the request, read the response header and read the body.
// Every step holds the connection's mutex and releases it before it calls its
// handler; coroutines keep only weak references to the connection.

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include <boost/asio/coroutine.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/async_base.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/span_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/optional/optional.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/lock_types.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/weak_ptr.hpp>

#include <marlo/Logger.h>
#include <marlo/http/HttpUtils.h>

namespace marlo::http::detail {

// Option keys compare without regard to case; "." separates levels.
using OptionTree = boost::property_tree::iptree;

using Request = boost::beast::http::request<boost::beast::http::span_body<const char>>;
using ResponseParser = boost::beast::http::parser<false, boost::beast::http::buffer_body>;
using HeaderParser = boost::beast::http::parser<false, boost::beast::http::empty_body>;

// Every connection runs on the HTTP context's type-erased executor.
using Executor = boost::asio::executor;
using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, Executor>;
using Resolver = boost::asio::ip::basic_resolver<boost::asio::ip::tcp, Executor>;

// Option holding the largest body the parser accepts.
inline constexpr const char* maxBodyOption = "max_body_bytes";

// The request for target as the options describe it. proxyAuthorization asks
// for the proxy's credentials (a connection to an HTTP proxy).
Request makeRequest(const std::string& target, const OptionTree& options, bool proxyAuthorization);

// "Host" value for the options' host and service: the port is added when it
// is not the scheme's own.
std::string hostField(const OptionTree& options);

// Immediate close of a connection: pending operations end with
// operation_aborted; each failing step is logged at debug.
void closeSocket(Socket& socket, boost::optional<Resolver>& resolver, const logger_t<false>& log,
                 boost::system::error_code& ec);

// Graceful close, around the wait for the peer: half-close first; once the
// peer's side is readable (or the wait failed), drop what it still sent and
// shut the receiving side too.
void shutdownSend(Socket& socket, const logger_t<false>& log);
void drainAfterHalfClose(Socket& socket, const logger_t<false>& log, const boost::system::error_code& waited);

// Headers as logged: the values of Cookie, Set-Cookie, Authorization and
// Proxy-Authorization read "<redacted>".
std::string serializedHeader(const boost::beast::http::request_header<>& header);
std::string serializedHeader(const boost::beast::http::response_header<>& header);

class HttpBase {
public:
    using Mutex = boost::mutex;
    using Lock = boost::unique_lock<boost::mutex>;

    HttpBase(const OptionTree& options, const void* tag);
    virtual ~HttpBase();
    HttpBase(const HttpBase&) = delete;
    HttpBase& operator=(const HttpBase&) = delete;

    // Null while the stream is being destroyed.
    virtual boost::shared_ptr<HttpBase> trackingPtr() = 0;

    // Copies: the fields may be asked for from another thread.
    boost::beast::http::fields headers();
    // The status number as received; 501 before a header was read.
    unsigned status();
    bool hasResponseHeader();

    // Defined in HttpConnect.h.
    template <bool Tunnel, class Handler>
    void asyncConnect(Lock& lock, Socket& socket, std::string host, std::string service,
                      Handler&& handler);

    template <class Stream, class Handler>
    void asyncReadSome(Lock& lock, Stream& stream, boost::asio::mutable_buffer buffer, Handler&& handler);

    template <class Stream, class Handler>
    class ReadHeadersCoro;
    template <class Stream, class Handler>
    class ReadCoro;

    OptionTree m_options;
    const void* m_tag;
    static constexpr std::size_t headerBufferBytes = 16384;
    static constexpr std::size_t bodyReadBufferBytes = 65536;
    boost::beast::flat_buffer m_buffer{headerBufferBytes};
    boost::optional<ResponseParser> m_parser;
    bool m_transparent = false;
    boost::optional<Resolver> m_resolver;
    Mutex m_mutex;
};

// The stream for a coroutine's next step, with its mutex locked; a stream
// gone meanwhile turns a clean result into bad_descriptor.
template <class Stream>
boost::shared_ptr<Stream> lockForStep(const boost::weak_ptr<Stream>& weak, HttpBase::Lock& lock,
                                      boost::system::error_code& ec)
{
    auto owner = weak.lock();
    if (owner)
        lock = HttpBase::Lock(owner->m_mutex);
    else if (!ec)
        ec = boost::asio::error::bad_descriptor;
    return owner;
}

namespace connect {

template <class Handler>
class DirectConnectCoro : public boost::beast::async_base<Handler, boost::asio::executor>,
                          public boost::asio::coroutine {
    using base = boost::beast::async_base<Handler, boost::asio::executor>;

public:
    using Lock = HttpBase::Lock;
    using tcp = boost::asio::ip::tcp;

    template <class H>
    DirectConnectCoro(H&& handler, boost::weak_ptr<void> owner, Lock& lock, Socket& socket, Resolver& resolver, std::string host, std::string service, const void* tag)
        : base(std::forward<H>(handler), socket.get_executor())
        , m_owner(std::move(owner))
        , m_mutex(lock.mutex())
        , m_socket(socket)
        , m_resolver(resolver)
        , m_host(std::move(host))
        , m_service(std::move(service))
        , m_log("http", "DirectConnect", tag ? tag : m_owner.lock().get())
    {
        m_log.trace_f("starting coro");
        if (!m_owner.lock()) {
            m_log.warning_f("bad owner, host = %1%, service = %2%", m_host, m_service);
            BOOST_ASIO_CORO_REENTER(*this) {}
            this->complete(false, boost::system::error_code(boost::asio::error::bad_descriptor));
            return;
        }
        step(lock, {});
    }

    DirectConnectCoro(DirectConnectCoro&&) = default;

    void operator()(boost::system::error_code ec, Resolver::results_type results)
    {
        resume(ec, &results);
    }
    void operator()(boost::system::error_code ec, const tcp::endpoint&) { resume(ec, nullptr); }

private:
    void resume(boost::system::error_code ec, Resolver::results_type* results)
    {
        auto owner = m_owner.lock();
        Lock lock;
        if (owner)
            lock = Lock(*m_mutex);
        else if (!ec)
            ec = boost::asio::error::bad_descriptor;
        if (results)
            m_results = std::move(*results);
        step(lock, ec);
    }

    void step(Lock& lock, boost::system::error_code ec)
    {
        BOOST_ASIO_CORO_REENTER(*this)
        {
            m_log.trace_f("starting async_resolve, host = %1%, service = %2%", m_host, m_service);
            BOOST_ASIO_CORO_YIELD
            {
                auto& resolver = m_resolver;
                auto host = m_host;
                auto service = m_service;
                resolver.async_resolve(host, service, std::move(*this));
            }
            if (ec)
                return finish(lock, ec);
            m_log.trace_f("starting async_connect, on %1% endpoints", m_results.size());
            BOOST_ASIO_CORO_YIELD
            {
                auto& socket = m_socket;
                auto results = m_results;
                boost::asio::async_connect(socket, results, std::move(*this));
            }
            if (ec)
                return finish(lock, ec);
            m_socket.set_option(tcp::no_delay(true), ec);
            return finish(lock, ec);
        }
    }

    void finish(Lock& lock, boost::system::error_code ec)
    {
        if (lock.owns_lock())
            lock.unlock();
        if (ec)
            m_log.warning_f("coro finished with ec = %1%, %2%, host = %3%, service = %4%", ec, ec.message(), m_host,
                            m_service);
        this->complete_now(ec);
    }

    boost::weak_ptr<void> m_owner;
    HttpBase::Mutex* m_mutex;
    Socket& m_socket;
    Resolver& m_resolver;
    std::string m_host;
    std::string m_service;
    Resolver::results_type m_results;
    logger_t<false> m_log;
};

}  // namespace connect

template <class Stream, class Handler>
class HttpBase::ReadHeadersCoro
    : public boost::beast::stable_async_base<Handler, typename Stream::executor_type>,
      public boost::asio::coroutine {
    using base = boost::beast::stable_async_base<Handler, typename Stream::executor_type>;

public:
    template <class H>
    ReadHeadersCoro(H&& handler, Stream& stream, boost::shared_ptr<HttpBase> owner, Lock& lock, std::string target,
                    const void* tag)
        : base(std::forward<H>(handler), stream.get_executor())
        , m_stream(stream)
        , m_owner(std::move(owner))
        , m_target(std::move(target))
        , m_request(boost::beast::allocate_stable<Request>(*this))
        , m_parser(boost::beast::allocate_stable<HeaderParser>(*this))
        , m_log("http", "ReadHeaders", tag ? tag : m_owner.get())
    {
        m_log.trace_f("starting coro");
        if (!m_owner) {
            m_log.warning_f("bad owner, target = %1%", m_target);
            BOOST_ASIO_CORO_REENTER(*this) {}
            this->complete(false, boost::system::error_code(boost::asio::error::bad_descriptor));
            return;
        }
        m_parser.header_limit(0x8000);
        m_parser.body_limit(bodyLimit());
        step(lock, {});
    }

    ReadHeadersCoro(ReadHeadersCoro&&) = default;

    void operator()(boost::system::error_code ec, std::size_t)
    {
        Lock lock(m_owner->m_mutex);
        step(lock, ec);
    }

private:
    void step(Lock& lock, boost::system::error_code ec)
    {
        BOOST_ASIO_CORO_REENTER(*this)
        {
            m_request = makeRequest(m_target, m_owner->m_options, !m_owner->m_transparent);
            // A HEAD response announces a body that never comes.
            m_parser.skip(m_request.method() == boost::beast::http::verb::head);
            m_log.trace_f("emitting request:\n%1%", serializedHeader(m_request));
            BOOST_ASIO_CORO_YIELD
            {
                auto& stream = m_stream;
                auto& request = m_request;
                boost::beast::http::async_write(stream, request, std::move(*this));
            }
            if (ec)
                return finish(lock, ec);
            m_owner->m_buffer.consume(m_owner->m_buffer.size());
            // Its argument is the buffer's limit, not its room: without room
            // reads would start at a few hundred bytes.
            m_owner->m_buffer.reserve(headerBufferBytes);
            BOOST_ASIO_CORO_YIELD
            {
                auto& stream = m_stream;
                auto& buffer = m_owner->m_buffer;
                auto& parser = m_parser;
                boost::beast::http::async_read_header(stream, buffer, parser, std::move(*this));
            }
            if (ec)
                return finish(lock, ec);
            m_log.trace_f("got response:\n%1%", serializedHeader(m_parser.get().base()));
            m_owner->m_parser.emplace(std::move(m_parser));
            m_owner->m_parser->body_limit(bodyLimit());
            // The header had to fit into the buffer's limit; the body passes
            // through in reads as large as Beast makes them.
            m_owner->m_buffer.max_size(bodyReadBufferBytes);
            m_owner->m_buffer.reserve(bodyReadBufferBytes);
            return finish(lock, ec);
        }
    }

    std::uint64_t bodyLimit() const
    {
        return m_owner->m_options.template get<std::uint64_t>(maxBodyOption,
                                                              std::numeric_limits<std::uint64_t>::max());
    }

    void finish(Lock& lock, boost::system::error_code ec)
    {
        if (lock.owns_lock())
            lock.unlock();
        if (ec)
            m_log.warning_f("coro finished with ec = %1%, %2%, target = %3%", ec, ec.message(), m_target);
        this->complete_now(ec);
    }

    Stream& m_stream;
    boost::shared_ptr<HttpBase> m_owner;
    std::string m_target;
    Request& m_request;
    HeaderParser& m_parser;
    logger_t<false> m_log;
};

template <class Stream, class Handler>
class HttpBase::ReadCoro : public boost::beast::async_base<Handler, typename Stream::executor_type>,
                           public boost::asio::coroutine {
    using base = boost::beast::async_base<Handler, typename Stream::executor_type>;

public:
    template <class H>
    ReadCoro(H&& handler, Stream& stream, boost::shared_ptr<HttpBase> owner, Lock& lock,
             boost::asio::mutable_buffer buffer)
        : base(std::forward<H>(handler), stream.get_executor())
        , m_stream(stream)
        , m_owner(std::move(owner))
        , m_buffer(buffer)
        , m_log("http", "ReadCoro", m_owner ? (m_owner->m_tag ? m_owner->m_tag : m_owner.get()) : nullptr)
    {
        boost::system::error_code early;
        if (!m_owner)
            early = boost::asio::error::bad_descriptor;
        else if (!m_owner->m_parser)
            early = boost::asio::error::not_connected;
        else if (m_owner->m_parser->is_done())
            early = boost::asio::error::eof;
        if (early) {
            BOOST_ASIO_CORO_REENTER(*this) {}
            this->complete(false, early, std::size_t{0});
            return;
        }
        step(lock, {});
    }

    ReadCoro(ReadCoro&&) = default;

    void operator()(boost::system::error_code ec, std::size_t)
    {
        Lock lock(m_owner->m_mutex);
        if (!m_owner->m_parser) {
            lock.unlock();
            const boost::system::error_code gone = boost::asio::error::not_connected;
            m_log.warning_f("coro finished with ec = %1%, %2%", gone, gone.message());
            this->complete_now(gone, m_count);
            return;
        }
        step(lock, ec);
    }

private:
    void step(Lock& lock, boost::system::error_code ec)
    {
        auto& parser = *m_owner->m_parser;
        BOOST_ASIO_CORO_REENTER(*this)
        {
            if (parser.is_done())
                return finish(lock, ec);
            if (!parser.get().body().data) {
                parser.get().body().data = m_buffer.data();
                parser.get().body().size = m_buffer.size();
                parser.get().body().more = true;
            }
            parser.eager(true);
            BOOST_ASIO_CORO_YIELD
            {
                auto& stream = m_stream;
                auto& buffer = m_owner->m_buffer;
                boost::beast::http::async_read(stream, buffer, parser, std::move(*this));
            }
            m_count += m_buffer.size() - parser.get().body().size;
            // A body delimited by the connection's close is whole when the
            // connection ends, with or without the TLS close alert; any
            // other framing cut that way is a cut body.
            if (isSslShortRead(ec) && parser.need_eof()) {
                boost::system::error_code end;
                parser.put_eof(end);
                if (!end)
                    ec = {};
            }
            if (ec == boost::beast::http::error::need_buffer) {
                parser.get().body().data = nullptr;
                parser.get().body().size = 0;
            }
            return finish(lock, ec);
        }
    }

    void finish(Lock& lock, boost::system::error_code ec)
    {
        const bool done = m_owner->m_parser->is_done();
        // The caller's buffer may go once this read is over.
        if (m_owner->m_parser->get().body().data) {
            m_owner->m_parser->get().body().data = nullptr;
            m_owner->m_parser->get().body().size = 0;
        }
        if (lock.owns_lock())
            lock.unlock();
        if (ec && ec != boost::beast::http::error::need_buffer)
            m_log.warning_f("coro finished with ec = %1%, %2%", ec, ec.message());
        this->complete_now(done ? boost::system::error_code(boost::asio::error::eof) : ec, m_count);
    }

    Stream& m_stream;
    boost::shared_ptr<HttpBase> m_owner;
    boost::asio::mutable_buffer m_buffer;
    std::size_t m_count = 0;
    logger_t<false> m_log;
};

template <class Stream, class Handler>
void HttpBase::asyncReadSome(Lock& lock, Stream& stream, boost::asio::mutable_buffer buffer, Handler&& handler)
{
    ReadCoro<Stream, std::decay_t<Handler>>(std::forward<Handler>(handler), stream, trackingPtr(), lock, buffer);
    if (lock.owns_lock())
        lock.unlock();
}

}  // namespace marlo::http::detail
