/*
 * Runs one HTTP exchange over a plain TCP socket. asyncOpen and asyncClose take the shared_ptr and
 * the mutex, then build an OpenCoro or CloseCoro that runs its first step while that lock is held.
 * OpenCoro connects through asyncConnect, then reads the response headers through
 * HttpBase::ReadHeadersCoro. CloseCoro cancels the resolver, half-closes, waits for the peer and
 * then closes. Each coroutine keeps only a weak_ptr to the stream and gets the owner and the lock
 * again through lockForStep on every resumption, so the stream may be gone by the time it resumes.
 */
#pragma once

// One plain HTTP connection over TCP; each object serves exactly one open.

#include <string>
#include <utility>

#include <boost/asio/coroutine.hpp>
#include <boost/asio/socket_base.hpp>
#include <boost/beast/core/async_base.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

#include <marlo/http/detail/HttpBase.h>
#include <marlo/http/detail/HttpConnect.h>

namespace marlo::http::detail {

class HttpStream : public HttpBase {
public:
    static boost::shared_ptr<HttpStream> make(const Executor& executor, const OptionTree& options, const void* tag);
    ~HttpStream() override;

    boost::shared_ptr<HttpBase> trackingPtr() override;
    boost::shared_ptr<HttpStream> shared_from_this();

    bool isOpen();
    bool isOpen(Lock& lock);
    // Immediate close: pending operations end with operation_aborted.
    void close(boost::system::error_code& ec);
    void close(Lock& lock, boost::system::error_code& ec);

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

    Socket& socket() { return m_socket; }
    const logger_t<false>& log() const { return m_log; }

protected:
    HttpStream(const Executor& executor, const OptionTree& options, const void* tag);

private:
    logger_t<false> m_log;
    Socket m_socket;
    boost::weak_ptr<HttpStream> m_self;
};

template <class Handler>
class HttpStream::OpenCoro : public boost::beast::stable_async_base<Handler, Executor>,
                             public boost::asio::coroutine {
    using base = boost::beast::stable_async_base<Handler, Executor>;

public:
    // Rejects a null stream with bad_descriptor and an open socket with already_open. The three
    // strings go into stable storage, which stays at one address while the operation object is
    // moved into each async call, so m_strings as a reference stays valid.
    template <class H>
    OpenCoro(H&& handler, const boost::shared_ptr<HttpStream>& stream, Lock& lock, Socket& socket, std::string host,
             std::string service, std::string target, const void* tag)
        : base(std::forward<H>(handler), socket.get_executor())
        , m_owner(stream)
        , m_socket(socket)
        , m_strings(boost::beast::allocate_stable<Strings>(*this, std::move(host), std::move(service),
                                                           std::move(target)))
        , m_log("http", "HttpOpen", tag ? tag : static_cast<const void*>(stream.get()))
    {
        m_log.trace_f("starting coro");
        boost::system::error_code ec;
        if (!stream)
            ec = boost::asio::error::bad_descriptor;
        else if (m_socket.is_open())
            ec = boost::asio::error::already_open;
        if (ec) {
            m_log.warning_f("bad owner or stream was already opened, host = %1%, service = %2%, target = %3%",
                            m_strings.host, m_strings.service, m_strings.target);
            // Entering and leaving an empty coroutine body marks the coroutine complete before the
            // handler is run.
            BOOST_ASIO_CORO_REENTER(*this) {}
            // Passing false for the continuation flag makes beast post the handler through the
            // executor instead of calling it inside asyncOpen.
            this->complete(false, ec);
            return;
        }
        step(stream, lock, {});
    }

    OpenCoro(OpenCoro&&) = default;

    // The resumption entry point: the owner may come back null, which step turns into
    // bad_descriptor.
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

    void step(const boost::shared_ptr<HttpStream>& owner, Lock& lock, boost::system::error_code ec)
    {
        BOOST_ASIO_CORO_REENTER(*this)
        {
            m_log.trace_f("connection to %1%@%2%", m_strings.service, m_strings.host);
            // The socket and the strings are copied into locals first, so no argument reads a
            // member of the object that is being moved into the call.
            BOOST_ASIO_CORO_YIELD
            {
                auto& socket = m_socket;
                auto host = m_strings.host;
                auto service = m_strings.service;
                owner->template asyncConnect<false>(lock, socket, std::move(host), std::move(service),
                                                    std::move(*this));
            }
            // A null owner here means the stream was destroyed while connecting, even when the
            // connect itself succeeded.
            if (ec || !owner)
                return finish(lock, ec ? ec : boost::asio::error::bad_descriptor);
            // m_transparent is read only after the connect, because the connect step is what
            // settles it.
            m_log.trace_f("%1% connection", owner->m_transparent ? "transparent" : "opaque");
            // Behind an HTTP proxy the request names the whole URL.
            if (!owner->m_transparent)
                m_strings.target = owner->m_options.template get<std::string>("original_url", "/");
            m_log.trace_f("reading headers, url = %1%", m_strings.target);
            BOOST_ASIO_CORO_YIELD
            {
                auto& socket = m_socket;
                auto target = m_strings.target;
                const void* tag = owner->m_tag;
                HttpBase::ReadHeadersCoro<Socket, OpenCoro>(std::move(*this), socket, owner->trackingPtr(), lock,
                                                            std::move(target), tag);
            }
            // ec here is the result reported by the headers-read coroutine.
            return finish(lock, ec);
        }
    }

    void finish(Lock& lock, boost::system::error_code ec)
    {
        // The lock is released before the handler runs, so the handler can start new operations on
        // the stream.
        if (lock.owns_lock())
            lock.unlock();
        if (ec)
            m_log.warning_f("coro finished with ec = %1%, %2%, host = %3%, service = %4%, target = %5%", ec,
                            ec.message(), m_strings.host, m_strings.service, m_strings.target);
        // finish is reached only after at least one yield, so the handler is already running from
        // an async completion and is invoked at once.
        this->complete_now(ec);
    }

    boost::weak_ptr<HttpStream> m_owner;
    Socket& m_socket;
    Strings& m_strings;
    logger_t<false> m_log;
};

// Graceful close before a redirect: half-close, let the peer finish, close.
template <class Handler>
class HttpStream::CloseCoro : public boost::beast::async_base<Handler, Executor>, public boost::asio::coroutine {
    using base = boost::beast::async_base<Handler, Executor>;

public:
    template <class H>
    CloseCoro(H&& handler, const boost::shared_ptr<HttpStream>& stream, Lock& lock, Socket& socket, const void* tag)
        : base(std::forward<H>(handler), socket.get_executor())
        , m_owner(stream)
        , m_socket(socket)
        , m_log("http", "HttpClose", tag ? tag : static_cast<const void*>(stream.get()))
    {
        m_log.trace_f("starting coro");
        if (!stream) {
            BOOST_ASIO_CORO_REENTER(*this) {}
            this->complete(false, boost::system::error_code(boost::asio::error::bad_descriptor));
            return;
        }
        // first is true only on this call, and only this path can finish without having yielded.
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
    void step(const boost::shared_ptr<HttpStream>& owner, Lock& lock, boost::system::error_code ec, bool first)
    {
        BOOST_ASIO_CORO_REENTER(*this)
        {
            // owner is dereferenced unchecked. On the first entry the constructor has checked it,
            // and on resumption control jumps past this line.
            if (owner->m_resolver)
                owner->m_resolver->cancel();
            // An unopened socket completes at once without error, through the posted path.
            if (!m_socket.is_open())
                return finish(lock, {}, first);
            // After sending FIN, waiting until the socket is readable gives the peer time to send
            // its last bytes or close its side.
            shutdownSend(m_socket, m_log);
            BOOST_ASIO_CORO_YIELD
            {
                auto& socket = m_socket;
                socket.async_wait(boost::asio::socket_base::wait_read, std::move(*this));
            }
            if (!owner)
                return finish(lock, ec, false);
            // ec is overwritten by close, so the result reported to the handler is that of close.
            drainAfterHalfClose(m_socket, m_log, ec);
            m_socket.close(ec);
            return finish(lock, ec, false);
        }
    }

    void finish(Lock& lock, boost::system::error_code ec, bool first)
    {
        if (lock.owns_lock())
            lock.unlock();
        if (ec)
            m_log.warning_f("coro finished with ec = %1%, %2%", ec, ec.message());
        // first selects posting, so the handler never runs inside asyncClose, while resumptions
        // call it directly.
        if (first)
            this->complete(false, ec);
        else
            this->complete_now(ec);
    }

    boost::weak_ptr<HttpStream> m_owner;
    Socket& m_socket;
    logger_t<false> m_log;
};

template <class Handler>
void HttpStream::asyncOpen(std::string host, std::string service, std::string target, Handler&& handler)
{
    // The coroutine holds only a weak_ptr, so this strong reference keeps the stream alive while
    // the first step runs.
    auto self = shared_from_this();
    // The lock lives until the constructor returns. The first step runs under it, and finish
    // releases it if the operation ends early.
    Lock lock(m_mutex);
    OpenCoro<std::decay_t<Handler>>(std::forward<Handler>(handler), self, lock, m_socket, std::move(host),
                                    std::move(service), std::move(target), m_tag);
}

template <class Handler>
void HttpStream::asyncClose(Handler&& handler)
{
    auto self = shared_from_this();
    Lock lock(m_mutex);
    CloseCoro<std::decay_t<Handler>>(std::forward<Handler>(handler), self, lock, m_socket, m_tag);
}

template <class Handler>
void HttpStream::asyncReadSome(boost::asio::mutable_buffer buffer, Handler&& handler)
{
    // Unlike open and close, a read takes no strong reference; it only holds the mutex while the
    // base class starts the read.
    Lock lock(m_mutex);
    HttpBase::asyncReadSome(lock, m_socket, buffer, std::forward<Handler>(handler));
}

}  // namespace marlo::http::detail
