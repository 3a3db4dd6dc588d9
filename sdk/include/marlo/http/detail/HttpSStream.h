/*
 * Runs one HTTP connection over TLS on top of a TCP socket. TlsIoExecutor adapts the HTTP
 * context's executor to the standard execution model that Asio's ssl::stream needs, and
 * TlsTransport wraps the socket with that executor as the stream's next layer. HttpSStream owns
 * the SSL context and stream: asyncOpen runs OpenCoro (connect, host check, server name,
 * handshake, header read) and asyncClose runs CloseCoro, each starting under m_mutex taken by the
 * initiating call. Both coroutines hold the owner only weakly, re-obtain it with lockForStep on
 * every resumption, and check it after each yield.
 */
#pragma once

// One HTTP connection over TLS; each object serves exactly one open. The peer
// and its host name are always verified against the system's certificate
// store (SSL_CERT_FILE and SSL_CERT_DIR move it, as everywhere in OpenSSL).

#include <string>
#include <utility>

#include <boost/asio/coroutine.hpp>
#include <boost/asio/execution.hpp>
#include <boost/asio/socket_base.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/async_base.hpp>
#include <boost/weak_ptr.hpp>

#include <marlo/http/detail/HttpBase.h>
#include <marlo/http/detail/HttpConnect.h>

namespace marlo::http::detail {

// Asio's TLS layer keeps timers that take an executor of the standard
// execution model; the HTTP context hands out the older polymorphic kind.
// This one posts through the context's executor.
class TlsIoExecutor {
public:
    explicit TlsIoExecutor(Executor inner) : m_inner(std::move(inner)) {}

    // Reports the wrapped executor's context, so Asio finds its services, such as timers, in the
    // same context the socket uses.
    boost::asio::execution_context& query(boost::asio::execution::context_t) const noexcept
    {
        return m_inner.context();
    }
    // Always answers blocking.never, which matches execute: it only posts and never runs the
    // function inline.
    static constexpr boost::asio::execution::blocking_t query(boost::asio::execution::blocking_t) noexcept
    {
        return boost::asio::execution::blocking.never;
    }
    // The adapter is already non-blocking, so requiring blocking.never returns an unchanged copy.
    TlsIoExecutor require(boost::asio::execution::blocking_t::never_t) const { return *this; }

    template <class F>
    void execute(F&& f) const
    {
        // Posts with the default allocator, so f runs later on the context's executor and never
        // inside execute.
        m_inner.post(std::forward<F>(f), std::allocator<void>());
    }

    // Two adapters are equal exactly when their wrapped executors are.
    bool operator==(const TlsIoExecutor& other) const noexcept { return m_inner == other.m_inner; }
    bool operator!=(const TlsIoExecutor& other) const noexcept { return !(*this == other); }

private:
    Executor m_inner;
};

// The TCP connection under the TLS layer, presented with that executor.
class TlsTransport {
public:
    using executor_type = TlsIoExecutor;
    using lowest_layer_type = TlsTransport;

    // The socket is created on the given executor but is not opened here; opening happens in the
    // connect step of OpenCoro.
    explicit TlsTransport(const Executor& executor) : m_socket(executor) {}

    // Builds a fresh adapter around the socket's executor on each call; ssl::stream takes its
    // executor from here.
    executor_type get_executor() noexcept { return TlsIoExecutor(m_socket.get_executor()); }
    // Returning itself makes ssl::stream's lowest_layer() resolve to this wrapper rather than to
    // the bare socket.
    lowest_layer_type& lowest_layer() noexcept { return *this; }
    const lowest_layer_type& lowest_layer() const noexcept { return *this; }
    Socket& socket() noexcept { return m_socket; }

    // The synchronous and asynchronous reads and writes all forward to the socket unchanged.
    template <class Buffers>
    std::size_t read_some(const Buffers& buffers, boost::system::error_code& ec)
    {
        return m_socket.read_some(buffers, ec);
    }
    template <class Buffers>
    std::size_t write_some(const Buffers& buffers, boost::system::error_code& ec)
    {
        return m_socket.write_some(buffers, ec);
    }
    template <class Buffers, class Handler>
    auto async_read_some(const Buffers& buffers, Handler&& handler)
    {
        return m_socket.async_read_some(buffers, std::forward<Handler>(handler));
    }
    template <class Buffers, class Handler>
    auto async_write_some(const Buffers& buffers, Handler&& handler)
    {
        return m_socket.async_write_some(buffers, std::forward<Handler>(handler));
    }

private:
    Socket m_socket;
};

using TlsStream = boost::asio::ssl::stream<TlsTransport>;

// The "ssl.method" values: TLS 1.2 and 1.3 in one handshake (the default),
// TLS 1.2 only, TLS 1.3 only.
inline constexpr int tlsMethodAny = boost::asio::ssl::context::tls_client;
inline constexpr int tlsMethod12 = boost::asio::ssl::context::tlsv12;
inline constexpr int tlsMethod13 = boost::asio::ssl::context::tlsv13;

// The client context of every TLS connection: the method's versions, never
// below TLS 1.2, OpenSSL's own workarounds without the legacy renegotiation
// allowance, peer verification against the default locations.
boost::asio::ssl::context makeClientContext(int method);

// Whether the server name may go into the ClientHello: literal addresses may
// not.
bool sendsServerName(const std::string& host);

// Makes the connection's certificate check require host (a name or an
// address literal); false when it cannot, and then nothing may be trusted.
bool verifyHost(SSL* ssl, const std::string& host);

// A handshake refused for the server's certificate becomes the verification
// result in "marlo.tls.verify", whose text says why; other codes stay.
boost::system::error_code withVerifyReason(SSL* ssl, const boost::system::error_code& ec);

// Connection object for one open; its constructor is protected, so instances come from make, which
// yields the shared_ptr that asyncOpen and asyncClose need.
class HttpSStream : public HttpBase {
public:
    static boost::shared_ptr<HttpSStream> make(const Executor& executor, const OptionTree& options, const void* tag);
    ~HttpSStream() override;

    boost::shared_ptr<HttpBase> trackingPtr() override;
    boost::shared_ptr<HttpSStream> shared_from_this();

    bool isOpen();
    // The overloads taking a Lock act under the caller's lock on m_mutex instead of taking their
    // own.
    bool isOpen(Lock& lock);
    // Immediate close of the TCP connection; no close alert is sent.
    void close(boost::system::error_code& ec);
    void close(Lock& lock, boost::system::error_code& ec);

    // A second open on an already open socket completes with already_open instead of reconnecting.
    template <class Handler>
    void asyncOpen(std::string host, std::string service, std::string target, Handler&& handler);
    template <class Handler>
    void asyncClose(Handler&& handler);
    template <class Handler>
    void asyncReadSome(boost::asio::mutable_buffer buffer, Handler&& handler);

    template <class Handler>
    class OpenCoro;
    template <class Handler>
    class CloseCoro;

    // Raw access to the TLS stream and SSL context, bypassing m_mutex.
    TlsStream& stream() { return m_stream; }
    boost::asio::ssl::context& context() { return m_context; }

protected:
    HttpSStream(const Executor& executor, const OptionTree& options, const void* tag);

private:
    logger_t<false> m_log;
    // Declared before m_stream, so it is constructed first; the stream is built from this context.
    boost::asio::ssl::context m_context;
    TlsStream m_stream;
    // Weak reference to this object.
    boost::weak_ptr<HttpSStream> m_self;
};

// Deriving from stable_async_base lets Strings live in storage that stays put while *this is moved
// into each next handler, so the m_strings reference stays valid across yields.
template <class Handler>
class HttpSStream::OpenCoro : public boost::beast::stable_async_base<Handler, Executor>,
                              public boost::asio::coroutine {
    using base = boost::beast::stable_async_base<Handler, Executor>;

public:
    // Fails early with bad_descriptor for a null owner or already_open for an open socket; the
    // empty reenter marks the coroutine complete, and complete(false, ec) posts the handler rather
    // than calling it inside asyncOpen.
    template <class H>
    OpenCoro(H&& handler, const boost::shared_ptr<HttpSStream>& stream, Lock& lock, TlsStream& tls, std::string host,
             std::string service, std::string target, const void* tag)
        : base(std::forward<H>(handler), tls.next_layer().socket().get_executor())
        , m_owner(stream)
        , m_tls(tls)
        , m_strings(boost::beast::allocate_stable<Strings>(*this, std::move(host), std::move(service),
                                                           std::move(target)))
        , m_log("http", "HttpSOpen", tag ? tag : static_cast<const void*>(stream.get()))
    {
        m_log.trace_f("starting coro");
        boost::system::error_code ec;
        if (!stream)
            ec = boost::asio::error::bad_descriptor;
        else if (m_tls.next_layer().socket().is_open())
            ec = boost::asio::error::already_open;
        if (ec) {
            m_log.warning_f("bad owner or stream was already opened, host = %1%, service = %2%, target = %3%",
                            m_strings.host, m_strings.service, m_strings.target);
            BOOST_ASIO_CORO_REENTER(*this) {}
            this->complete(false, ec);
            return;
        }
        // The first step runs under the lock taken in asyncOpen, with no error.
        step(stream, lock, {});
    }

    OpenCoro(OpenCoro&&) = default;

    // Each resumption starts with an empty lock; lockForStep re-obtains the owner from the weak
    // pointer and fills the lock, and the owner may come back null.
    void operator()(boost::system::error_code ec)
    {
        Lock lock;
        const auto owner = lockForStep(m_owner, lock, ec);
        step(owner, lock, ec);
    }

private:
    struct Strings {
        Strings(std::string h, std::string s, std::string t)
            : host(std::move(h)), service(std::move(s)), target(std::move(t))
        {
        }
        std::string host, service, target;
    };

    void step(const boost::shared_ptr<HttpSStream>& owner, Lock& lock, boost::system::error_code ec)
    {
        BOOST_ASIO_CORO_REENTER(*this)
        {
            m_log.trace_f("connecting to %1%@%2%", m_strings.service, m_strings.host);
            BOOST_ASIO_CORO_YIELD
            {
                auto& socket = m_tls.next_layer().socket();
                auto host = m_strings.host;
                auto service = m_strings.service;
                owner->template asyncConnect<true>(lock, socket, std::move(host), std::move(service),
                                                   std::move(*this));
            }
            // A null owner after the connect means the HttpSStream is gone, reported as
            // bad_descriptor.
            if (ec || !owner)
                return finish(lock, ec ? ec : boost::asio::error::bad_descriptor);
            m_log.trace_f("%1% connection", owner->m_transparent ? "transparent" : "opaque");
            // The certificate must name the host the URL names: DNS names
            // and addresses both. OpenSSL checks it with the chain, so a
            // mismatch has its own verification result.
            if (!verifyHost(m_tls.native_handle(), m_strings.host))
                return finish(lock, boost::asio::error::host_not_found);
            // Server name indication is sent only for names; for an address literal
            // sendsServerName is false and the ClientHello carries no name.
            if (sendsServerName(m_strings.host))
                SSL_set_tlsext_host_name(m_tls.native_handle(), m_strings.host.c_str());
            m_log.trace_f("making handshake");
            BOOST_ASIO_CORO_YIELD
            {
                auto& tls = m_tls;
                tls.async_handshake(boost::asio::ssl::stream_base::client, std::move(*this));
            }
            // Certificate refusals are turned into "marlo.tls.verify" codes whose message explains
            // the result; other errors pass through.
            if (ec)
                ec = withVerifyReason(m_tls.native_handle(), ec);
            if (ec || !owner)
                return finish(lock, ec ? ec : boost::asio::error::bad_descriptor);
            m_log.trace_f("reading headers, url = %1%", m_strings.target);
            // ReadHeadersCoro takes *this as its handler, so its completion resumes here via
            // operator() and reaches finish with its error.
            BOOST_ASIO_CORO_YIELD
            {
                auto& tls = m_tls;
                auto target = m_strings.target;
                const void* tag = owner->m_tag;
                HttpBase::ReadHeadersCoro<TlsStream, OpenCoro>(std::move(*this), tls, owner->trackingPtr(), lock,
                                                               std::move(target), tag);
            }
            return finish(lock, ec);
        }
    }

    // Every finish in OpenCoro comes after a yield, so it runs inside a completion and can invoke
    // the handler at once.
    void finish(Lock& lock, boost::system::error_code ec)
    {
        // Unlocking first keeps m_mutex released while the user's handler runs.
        if (lock.owns_lock())
            lock.unlock();
        // Logged before complete_now because completing destroys the stable Strings that m_strings
        // refers to.
        if (ec)
            m_log.warning_f("coro finished with ec = %1%, %2%, host = %3%, service = %4%, target = %5%", ec,
                            ec.message(), m_strings.host, m_strings.service, m_strings.target);
        this->complete_now(ec);
    }

    // Weak, so a pending open does not keep the HttpSStream alive.
    boost::weak_ptr<HttpSStream> m_owner;
    // Refers into the owner's m_stream.
    TlsStream& m_tls;
    Strings& m_strings;
    logger_t<false> m_log;
};

// Graceful close: the close alert both ways, then half-close, let the peer
// finish, close.
template <class Handler>
class HttpSStream::CloseCoro : public boost::beast::async_base<Handler, Executor>, public boost::asio::coroutine {
    using base = boost::beast::async_base<Handler, Executor>;

public:
    // A null owner completes with bad_descriptor, posted rather than invoked inside asyncClose.
    template <class H>
    CloseCoro(H&& handler, const boost::shared_ptr<HttpSStream>& stream, Lock& lock, TlsStream& tls, const void* tag)
        : base(std::forward<H>(handler), tls.next_layer().socket().get_executor())
        , m_owner(stream)
        , m_tls(tls)
        , m_log("http", "HttpSClose", tag ? tag : static_cast<const void*>(stream.get()))
    {
        m_log.trace_f("starting coro");
        if (!stream) {
            BOOST_ASIO_CORO_REENTER(*this) {}
            this->complete(false, boost::system::error_code(boost::asio::error::bad_descriptor));
            return;
        }
        // first = true marks that no yield has happened yet, so a finish reached now must post the
        // handler.
        step(stream, lock, {}, true);
    }

    CloseCoro(CloseCoro&&) = default;

    void operator()(boost::system::error_code ec)
    {
        Lock lock;
        const auto owner = lockForStep(m_owner, lock, ec);
        step(owner, lock, ec, false);
    }

private:
    void step(const boost::shared_ptr<HttpSStream>& owner, Lock& lock, boost::system::error_code ec, bool first)
    {
        BOOST_ASIO_CORO_REENTER(*this)
        {
            // Stops any name lookup still pending from an open, so it cannot race the close.
            if (owner->m_resolver)
                owner->m_resolver->cancel();
            // An unopened or already closed socket counts as a successful close.
            if (!m_tls.next_layer().socket().is_open())
                return finish(lock, {}, first);
            // The TLS close alerts are exchanged only on a transparent connection; otherwise the
            // close starts from the TCP half-close.
            if (owner->m_transparent) {
                BOOST_ASIO_CORO_YIELD
                {
                    auto& tls = m_tls;
                    tls.async_shutdown(std::move(*this));
                }
                if (!owner)
                    return finish(lock, ec, false);
                // A peer that drops TCP without its own close alert yields stream_truncated, which
                // counts as a normal close.
                if (ec == boost::asio::ssl::error::stream_truncated)
                    ec = {};
                if (ec)
                    m_log.debug_f("ssl::async_shutdown finished with ec = %1%, %2%", ec, ec.message());
                // After a reset there is no peer to half-close toward, so the wait and drain are
                // skipped.
                m_reset = ec == boost::asio::error::connection_reset;
            }
            if (!m_reset) {
                // Sends FIN, then waits until the socket is readable, giving the peer time to see
                // it and finish.
                shutdownSend(m_tls.next_layer().socket(), m_log);
                BOOST_ASIO_CORO_YIELD
                {
                    auto& s = m_tls.next_layer().socket();
                    s.async_wait(boost::asio::socket_base::wait_read, std::move(*this));
                }
                if (!owner)
                    return finish(lock, ec, false);
                drainAfterHalfClose(m_tls.next_layer().socket(), m_log, ec);
            }
            // ec is overwritten here, so the handler receives only the socket close's result;
            // earlier shutdown errors are only logged.
            m_tls.next_layer().socket().close(ec);
            return finish(lock, ec, false);
        }
    }

    void finish(Lock& lock, boost::system::error_code ec, bool first)
    {
        if (lock.owns_lock())
            lock.unlock();
        if (ec)
            m_log.warning_f("coro finished with ec = %1%, %2%", ec, ec.message());
        // Invoking inline is allowed only after a yield; on the first pass the handler is posted
        // instead.
        if (first)
            this->complete(false, ec);
        else
            this->complete_now(ec);
    }

    boost::weak_ptr<HttpSStream> m_owner;
    TlsStream& m_tls;
    // Set when the TLS shutdown failed with connection_reset.
    bool m_reset = false;
    logger_t<false> m_log;
};

// The strong self keeps the object alive while the coroutine's first step runs under the lock;
// finish may release the lock early, otherwise it is released when asyncOpen returns.
template <class Handler>
void HttpSStream::asyncOpen(std::string host, std::string service, std::string target, Handler&& handler)
{
    auto self = shared_from_this();
    Lock lock(m_mutex);
    OpenCoro<std::decay_t<Handler>>(std::forward<Handler>(handler), self, lock, m_stream, std::move(host),
                                    std::move(service), std::move(target), m_tag);
}

template <class Handler>
void HttpSStream::asyncClose(Handler&& handler)
{
    auto self = shared_from_this();
    Lock lock(m_mutex);
    CloseCoro<std::decay_t<Handler>>(std::forward<Handler>(handler), self, lock, m_stream, m_tag);
}

// A transparent connection is read through the TLS layer; an opaque one is read straight from the
// TCP socket.
template <class Handler>
void HttpSStream::asyncReadSome(boost::asio::mutable_buffer buffer, Handler&& handler)
{
    Lock lock(m_mutex);
    // Behind an HTTP proxy that is not tunnelled the bytes come in clear.
    if (m_transparent)
        HttpBase::asyncReadSome(lock, m_stream, buffer, std::forward<Handler>(handler));
    else
        HttpBase::asyncReadSome(lock, m_stream.next_layer().socket(), buffer, std::forward<Handler>(handler));
}

}  // namespace marlo::http::detail
