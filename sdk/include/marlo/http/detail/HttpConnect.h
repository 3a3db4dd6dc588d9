/*
 * Connects a transfer's socket to its target, either directly or through a SOCKS4, SOCKS5 or HTTP
 * proxy. asyncConnect reads the proxy options, refuses a second connect while a resolver exists,
 * and starts one coroutine whose constructor runs its first step under the caller's lock. Each
 * proxy coroutine first runs DirectConnectCoro to reach the proxy, with itself as that coroutine's
 * handler, then resolves the target and speaks the proxy's protocol. Anything that must keep its
 * address while the coroutine is moved from one completion to the next (proxy data, buffers, the
 * tunnel exchange) lives in Beast's stable storage. Each resumption relocks the owner's mutex
 * through ProxyBase before the next step runs.
 */
#pragma once

// Connections through proxies: SOCKS4, SOCKS5 and HTTP CONNECT tunnels, and
// the choice between them and a direct connection. The proxies' replies are
// judged by small functions apart from the I/O, so they can be fed anything.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <boost/asio/buffer.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/message.hpp>

#include <marlo/http/HttpErrors.h>
#include <marlo/http/detail/HttpBase.h>

namespace marlo::http::detail {

namespace authorization {

// "Basic " and the Base64 of "user:password".
std::string createBasicToken(const std::string& user, const std::string& password);

}  // namespace authorization

namespace connect {

// The outcome of one SOCKS4 attempt; the coroutine ends on a verdict without tryNext, and
// otherwise keeps ec as the result to report if no later address is granted.
struct Socks4Verdict {
    boost::system::error_code ec;
    // A refusal for this address: the next one may still be granted.
    bool tryNext = false;
};

// Only 90 grants; 91-93 refuse this address; any other code or version ends.
Socks4Verdict checkSocks4Reply(const std::array<std::uint8_t, 8>& reply);
// Method 0 goes on, 2 asks for the user and password; anything else
// (255 or a method never offered) ends with no_protocol_option.
boost::system::error_code checkSocks5Method(std::uint8_t method, bool& authenticate);
// The status byte of the SOCKS5 user/password reply; a non-clean result ends the connect.
boost::system::error_code checkSocks5Auth(std::uint8_t status);
// The first two bytes of the SOCKS5 connect reply, its version and reply code; read before the
// rest of the reply so that a refusal ends the exchange before any address bytes are read.
boost::system::error_code checkSocks5ConnectHead(std::uint8_t version, std::uint8_t reply);
// What follows the address type byte: the whole rest for types 1 and 4, the
// name's length byte for type 3.
boost::system::error_code socks5AddressRemainder(std::uint8_t type, std::size_t& remainder);

// Built once from the user before the target is resolved; updateSocks4Request then rewrites it for
// each IPv4 endpoint that is tried.
std::vector<std::uint8_t> socks4Request(const std::string& user);
// Called before every write of the SOCKS4 request, so each retry after a refusal carries the next
// endpoint.
void updateSocks4Request(std::vector<std::uint8_t>& request, const boost::asio::ip::tcp::endpoint& endpoint);
// Sent only when the proxy chose method 2. The coroutine has already refused users and passwords
// longer than 255 bytes before calling it.
std::vector<std::uint8_t> socks5UserPasswordRequest(const std::string& user, const std::string& password);
// Carries the host name as given, not a resolved address; the port is taken from the first
// endpoint the coroutine resolved for the target.
std::vector<std::uint8_t> socks5ConnectRequest(const std::string& host, std::uint16_t port);
// The user/password request as it may be logged: the user and the length of
// the password only.
std::string socks5UserPasswordTrace(const std::string& user, const std::string& password);
// The proxy's raw status: 200 opens the tunnel, another 2xx is 417, 0 is
// Beast's bad_status.
boost::system::error_code tunnelStatus(unsigned status);

// Formats the raw protocol bytes for the trace log lines of both SOCKS coroutines.
std::string hexDump(const std::uint8_t* data, std::size_t size);

// The state shared by the three proxy coroutines: the socket and resolver, which belong to the
// connection, the owner's mutex, and the proxy data held in the coroutine's stable storage.
class ProxyBase {
public:
    // Allocated in the coroutine's stable storage, so the m_data pointer stays valid while the
    // coroutine object itself is moved into each pending operation.
    struct ProxyData {
        // The owner is weak, so a pending connect does not keep the stream alive; a stream
        // destroyed meanwhile shows up as bad_descriptor at the next resumption.
        ProxyData(boost::weak_ptr<void> o, std::string a, std::string p, std::string u)
            : owner(std::move(o)), address(std::move(a)), port(std::move(p)), user(std::move(u))
        {
        }
        boost::weak_ptr<void> owner;
        std::string address;
        std::string port;
        std::string user;
    };

    // Constructed after the stable_async_base base, which is declared first, so allocate_stable on
    // the coroutine can already supply data here. The mutex is the one the caller's lock holds.
    ProxyBase(HttpBase::Mutex* mutex, Socket& socket, Resolver& resolver, ProxyData* data, const void* tag)
        : m_mutex(mutex), m_socket(socket), m_resolver(resolver), m_data(data), m_tag(tag)
    {
    }
    ProxyBase(ProxyBase&&) = default;
    virtual ~ProxyBase() = default;

protected:
    // The owner and its mutex for a resumed step; a stream gone meanwhile
    // turns a clean result into bad_descriptor.
    boost::shared_ptr<void> lockStep(HttpBase::Lock& lock, boost::system::error_code& ec)
    {
        // The shared pointer is returned, so the caller keeps the owner and its mutex alive for
        // the whole step; the mutex is locked only when the owner still exists.
        auto owner = m_data->owner.lock();
        if (owner)
            lock = HttpBase::Lock(*m_mutex);
        else if (!ec)
            ec = boost::asio::error::bad_descriptor;
        return owner;
    }

    HttpBase::Mutex* m_mutex;
    Socket& m_socket;
    Resolver& m_resolver;
    ProxyData* m_data;
    const void* m_tag;
};

// Runs the body for every completion a proxy coroutine receives.
#define MARLO_PROXY_RESUMPTION(Class)                                                     \
    void operator()(boost::system::error_code ec) { resume(ec); }                         \
    void operator()(boost::system::error_code ec, Resolver::results_type results)         \
    {                                                                                     \
        m_results = std::move(results);                                                   \
        resume(ec);                                                                       \
    }                                                                                     \
    void operator()(boost::system::error_code ec, std::size_t) { resume(ec); }            \
                                                                                          \
private:                                                                                  \
    void resume(boost::system::error_code ec)                                             \
    {                                                                                     \
        HttpBase::Lock lock;                                                              \
        auto owner = lockStep(lock, ec);                                                  \
        step(lock, ec);                                                                   \
        if (lock.owns_lock())                                                             \
            lock.unlock();                                                                \
    }                                                                                     \
                                                                                          \
public:

// Connects through a SOCKS4 proxy. It reaches the proxy, resolves the target locally, and offers
// the proxy each IPv4 address of the target in turn until one is granted or the addresses run out.
template <class Handler>
class Socks4ConnectCoro : public boost::beast::stable_async_base<Handler, Executor>,
                          public boost::asio::coroutine,
                          public ProxyBase {
    using base = boost::beast::stable_async_base<Handler, Executor>;
    using Lock = HttpBase::Lock;

public:
    // Stable storage, because asio's buffers point into it while the coroutine is moved into the
    // write and read operations.
    struct Buffers {
        std::vector<std::uint8_t> request;
        // A SOCKS4 reply has a fixed eight bytes, so one async_read of the whole array takes
        // exactly one reply.
        std::array<std::uint8_t, 8> reply{};
    };

    template <class H>
    Socks4ConnectCoro(H&& handler, boost::weak_ptr<void> owner, Lock& lock, Socket& socket, Resolver& resolver,
                      std::string proxyAddress, std::string proxyPort, std::string user, std::string host,
                      std::string service, const void* tag)
        : base(std::forward<H>(handler), socket.get_executor())
        , ProxyBase(lock.mutex(), socket, resolver,
                    &boost::beast::allocate_stable<ProxyData>(*this, std::move(owner), std::move(proxyAddress),
                                                              std::move(proxyPort), std::move(user)),
                    tag)
        , m_host(std::move(host))
        , m_service(std::move(service))
        , m_buffers(&boost::beast::allocate_stable<Buffers>(*this))
        , m_log("http", "Socks4Connect", tag ? tag : m_data->owner.lock().get())
    {
        m_log.trace_f("starting coro");
        if (!m_data->owner.lock()) {
            m_log.warning_f("bad owner, proxy = %1%:%2%, host = %3%, service = %4%", m_data->address, m_data->port,
                            m_host, m_service);
            // An empty reenter marks the coroutine as finished, so no later completion can run its
            // step. complete(false, ...) delivers bad_descriptor through the executor instead of
            // inside the constructor.
            BOOST_ASIO_CORO_REENTER(*this) {}
            this->complete(false, boost::system::error_code(boost::asio::error::bad_descriptor));
            return;
        }
        step(lock, {});
    }

    Socks4ConnectCoro(Socks4ConnectCoro&&) = default;

    MARLO_PROXY_RESUMPTION(Socks4ConnectCoro)

private:
    void step(Lock& lock, boost::system::error_code ec)
    {
        BOOST_ASIO_CORO_REENTER(*this)
        {
            // The proxy is reached by a nested DirectConnectCoro with this coroutine as its
            // handler; its one-argument completion resumes here. Values are copied out first,
            // because the order in which call arguments are evaluated is unspecified and *this is
            // moved by one of them.
            BOOST_ASIO_CORO_YIELD
            {
                auto& socket = m_socket;
                auto& resolver = m_resolver;
                auto owner = m_data->owner;
                auto address = m_data->address;
                auto port = m_data->port;
                auto tag = m_tag;
                DirectConnectCoro<Socks4ConnectCoro>(std::move(*this), owner, lock, socket, resolver, address, port,
                                                     tag);
            }
            if (ec)
                return finish(lock, ec);
            // Built after the connection to the proxy, before the target is resolved; only the
            // endpoint part changes between attempts.
            m_buffers->request = socks4Request(m_data->user);
            BOOST_ASIO_CORO_YIELD
            {
                auto& resolver = m_resolver;
                auto host = m_host;
                auto service = m_service;
                resolver.async_resolve(host, service, std::move(*this));
            }
            if (ec)
                return finish(lock, ec);
            // A worked trace for results [IPv6 a, IPv4 b, IPv4 c]: a is skipped; b refused with
            // code 91 keeps that refusal in ec; c granted ends with c's verdict. If c were refused
            // too, the loop would run past the end and report c's refusal.
            m_position = m_results.begin();
            for (;;) {
                while (m_position != m_results.end() && !m_position->endpoint().address().is_v4())
                    ++m_position;
                // Nothing was sent when the target has no IPv4 address at
                // all; after a refusal the refusal stands.
                if (m_position == m_results.end())
                    return finish(lock, ec ? ec : boost::asio::error::address_family_not_supported);
                updateSocks4Request(m_buffers->request, m_position->endpoint());
                m_log.trace_f("emitting connect request: %1%",
                              hexDump(m_buffers->request.data(), m_buffers->request.size()));
                BOOST_ASIO_CORO_YIELD
                {
                    auto& socket = m_socket;
                    auto buffer = boost::asio::buffer(m_buffers->request);
                    boost::asio::async_write(socket, buffer, std::move(*this));
                }
                if (ec)
                    return finish(lock, ec);
                BOOST_ASIO_CORO_YIELD
                {
                    auto& socket = m_socket;
                    auto buffer = boost::asio::buffer(m_buffers->reply);
                    boost::asio::async_read(socket, buffer, std::move(*this));
                }
                if (ec)
                    return finish(lock, ec);
                m_log.trace_f("got connect response: %1%",
                              hexDump(m_buffers->reply.data(), m_buffers->reply.size()));
                {
                    const auto verdict = checkSocks4Reply(m_buffers->reply);
                    // A grant, or a reply that ends the exchange, finishes with the verdict's
                    // error code; only a refusal of this one address continues the loop.
                    if (!verdict.tryNext)
                        return finish(lock, verdict.ec);
                    ec = verdict.ec;
                }
                // The next attempt reuses the same connection to the proxy; the request buffer is
                // rewritten for the next endpoint at the top of the loop.
                ++m_position;
            }
        }
    }

    // Unlocks before completing, so the handler never runs under the connection's mutex.
    void finish(Lock& lock, boost::system::error_code ec)
    {
        if (lock.owns_lock())
            lock.unlock();
        this->complete_now(ec);
    }

    std::string m_host;
    std::string m_service;
    Resolver::results_type m_results;
    Resolver::results_type::const_iterator m_position;
    Buffers* m_buffers;
    logger_t<false> m_log;
};

// Connects through a SOCKS5 proxy. It offers the no-authentication and user/password methods,
// authenticates if the proxy asks for it, then requests the target by name and reads the
// variable-length reply in pieces.
template <class Handler>
class Socks5ConnectCoro : public boost::beast::stable_async_base<Handler, Executor>,
                          public boost::asio::coroutine,
                          public ProxyBase {
    using base = boost::beast::stable_async_base<Handler, Executor>;
    using Lock = HttpBase::Lock;

public:
    // request and chunk are reused for every write and read; reply gathers the connect reply's
    // pieces so that its address type and the full bytes can be logged.
    struct Buffers {
        std::vector<std::uint8_t> request;
        std::vector<std::uint8_t> reply;
        std::vector<std::uint8_t> chunk;
    };

    template <class H>
    Socks5ConnectCoro(H&& handler, boost::weak_ptr<void> owner, Lock& lock, Socket& socket, Resolver& resolver,
                      std::string proxyAddress, std::string proxyPort, std::string user, std::string password,
                      std::string host, std::string service, const void* tag)
        : base(std::forward<H>(handler), socket.get_executor())
        , ProxyBase(lock.mutex(), socket, resolver,
                    &boost::beast::allocate_stable<ProxyData>(*this, std::move(owner), std::move(proxyAddress),
                                                              std::move(proxyPort), std::move(user)),
                    tag)
        , m_password(std::move(password))
        , m_host(std::move(host))
        , m_service(std::move(service))
        , m_buffers(&boost::beast::allocate_stable<Buffers>(*this))
        , m_log("http", "Socks5Connect", tag ? tag : m_data->owner.lock().get())
    {
        m_log.trace_f("starting coro");
        if (!m_data->owner.lock()) {
            m_log.trace_f("bad owner");
            BOOST_ASIO_CORO_REENTER(*this) {}
            this->complete(false, boost::system::error_code(boost::asio::error::bad_descriptor));
            return;
        }
        step(lock, {});
    }

    Socks5ConnectCoro(Socks5ConnectCoro&&) = default;

    MARLO_PROXY_RESUMPTION(Socks5ConnectCoro)

private:
    // Binds the socket before moving self into the operation, which makes the order of evaluation
    // irrelevant; the bytes live in stable storage.
    template <class Self>
    static void write(Self&& self, std::vector<std::uint8_t>& bytes)
    {
        auto& socket = self.m_socket;
        boost::asio::async_write(socket, boost::asio::buffer(bytes), std::move(self));
    }
    // chunk is resized to exactly count bytes, so async_read finishes only once that many have
    // arrived, and each read replaces the previous chunk.
    template <class Self>
    static void read(Self&& self, std::size_t count)
    {
        auto& socket = self.m_socket;
        auto& chunk = self.m_buffers->chunk;
        chunk.assign(count, 0);
        boost::asio::async_read(socket, boost::asio::buffer(chunk), std::move(self));
    }

    void step(Lock& lock, boost::system::error_code ec)
    {
        auto& b = *m_buffers;
        BOOST_ASIO_CORO_REENTER(*this)
        {
            // Each of these travels behind a one-byte length in the SOCKS5 messages, so a value
            // longer than 255 bytes is refused before anything is sent.
            if (m_data->user.size() > 255 || m_password.size() > 255 || m_host.size() > 255)
                return finish(lock, boost::asio::error::no_protocol_option);
            BOOST_ASIO_CORO_YIELD
            {
                auto& socket = m_socket;
                auto& resolver = m_resolver;
                auto owner = m_data->owner;
                auto address = m_data->address;
                auto port = m_data->port;
                auto tag = m_tag;
                DirectConnectCoro<Socks5ConnectCoro>(std::move(*this), owner, lock, socket, resolver, address, port,
                                                     tag);
            }
            if (ec)
                return finish(lock, ec);
            // Version 5, two methods offered: 0 (no authentication) and 2 (user and password).
            b.request = {5, 2, 0, 2};
            m_log.trace_f("emitting method selection request: %1%", hexDump(b.request.data(), b.request.size()));
            BOOST_ASIO_CORO_YIELD write(std::move(*this), b.request);
            if (ec)
                return finish(lock, ec);
            BOOST_ASIO_CORO_YIELD read(std::move(*this), 2);
            if (ec)
                return finish(lock, ec);
            m_log.trace_f("got method selection response: %1%", hexDump(b.chunk.data(), b.chunk.size()));
            {
                bool authenticate = false;
                // The reply is version and method; only the method byte is judged here.
                if (auto refused = checkSocks5Method(b.chunk[1], authenticate))
                    return finish(lock, refused);
                m_authenticate = authenticate;
            }
            // When the proxy chooses method 0, the user/password exchange is skipped and the
            // coroutine goes straight to resolving the target.
            if (m_authenticate) {
                b.request = socks5UserPasswordRequest(m_data->user, m_password);
                m_log.trace_f("emitting user/password request: %1%", socks5UserPasswordTrace(m_data->user, m_password));
                BOOST_ASIO_CORO_YIELD write(std::move(*this), b.request);
                if (ec)
                    return finish(lock, ec);
                BOOST_ASIO_CORO_YIELD read(std::move(*this), 2);
                if (ec)
                    return finish(lock, ec);
                m_log.trace_f("got user/password response: %1%", hexDump(b.chunk.data(), b.chunk.size()));
                if (auto refused = checkSocks5Auth(b.chunk[1]))
                    return finish(lock, refused);
            }
            // The target is resolved locally only to obtain its numeric port for the connect
            // request; the name itself is sent to the proxy.
            BOOST_ASIO_CORO_YIELD
            {
                auto& resolver = m_resolver;
                auto host = m_host;
                auto service = m_service;
                resolver.async_resolve(host, service, std::move(*this));
            }
            if (ec)
                return finish(lock, ec);
            if (!m_results.empty())
                m_port = m_results.begin()->endpoint().port();
            b.request = socks5ConnectRequest(m_host, m_port);
            m_log.trace_f("emitting connect request: %1%", hexDump(b.request.data(), b.request.size()));
            BOOST_ASIO_CORO_YIELD write(std::move(*this), b.request);
            if (ec)
                return finish(lock, ec);
            // Cleared because the connect reply is collected here across several reads of the
            // chunk.
            b.reply.clear();
            BOOST_ASIO_CORO_YIELD read(std::move(*this), 2);
            if (ec)
                return finish(lock, ec);
            if (auto refused = checkSocks5ConnectHead(b.chunk[0], b.chunk[1]))
                return finish(lock, refused);
            b.reply.insert(b.reply.end(), b.chunk.begin(), b.chunk.end());
            // Reserved byte and address type; after this read, reply[3] holds the type that
            // determines the rest.
            BOOST_ASIO_CORO_YIELD read(std::move(*this), 2);
            if (ec)
                return finish(lock, ec);
            b.reply.insert(b.reply.end(), b.chunk.begin(), b.chunk.end());
            {
                std::size_t remainder = 0;
                if (auto unknown = socks5AddressRemainder(b.reply[3], remainder))
                    return finish(lock, unknown);
                m_remainder = remainder;
            }
            // For a name, one length byte comes first; the rest is that many bytes plus two for
            // the port. For example, a length of 11 gives a final read of 13 bytes.
            if (b.reply[3] == 3) {
                BOOST_ASIO_CORO_YIELD read(std::move(*this), 1);
                if (ec)
                    return finish(lock, ec);
                b.reply.push_back(b.chunk[0]);
                m_remainder = std::size_t{b.chunk[0]} + 2;
            }
            // The bound address and port are read only to consume them from the stream and log
            // them; their values are not used.
            BOOST_ASIO_CORO_YIELD read(std::move(*this), m_remainder);
            if (ec)
                return finish(lock, ec);
            b.reply.insert(b.reply.end(), b.chunk.begin(), b.chunk.end());
            m_log.trace_f("got connect response: %1%", hexDump(b.reply.data(), b.reply.size()));
            return finish(lock, ec);
        }
    }

    // Logs only failures; the lock is released before the handler runs.
    void finish(Lock& lock, boost::system::error_code ec)
    {
        if (lock.owns_lock())
            lock.unlock();
        if (ec)
            m_log.warning_f("coro finished with ec = %1%, %2%, proxy = %3%:%4%, host = %5%, service = %6%", ec,
                            ec.message(), m_data->address, m_data->port, m_host, m_service);
        this->complete_now(ec);
    }

    std::string m_password;
    std::string m_host;
    std::string m_service;
    std::uint16_t m_port = 0;
    bool m_authenticate = false;
    std::size_t m_remainder = 0;
    Resolver::results_type m_results;
    Buffers* m_buffers;
    logger_t<false> m_log;
};

// Opens an HTTP CONNECT tunnel: it reaches the proxy, sends CONNECT host:port, reads only the
// reply header, and maps its status to the result.
template <class Handler>
class TunnelConnectCoro : public boost::beast::stable_async_base<Handler, Executor>,
                          public boost::asio::coroutine,
                          public ProxyBase {
    using base = boost::beast::stable_async_base<Handler, Executor>;
    using Lock = HttpBase::Lock;

public:
    // Stable storage for the request, the read buffer and the parser, which the HTTP write and
    // read operations reference while the coroutine is moved.
    struct Exchange {
        boost::beast::http::request<boost::beast::http::empty_body> request;
        // The constructor argument is the buffer's limit, so the proxy's reply header must fit
        // into 4096 bytes.
        boost::beast::flat_buffer buffer{4096};
        boost::beast::http::response_parser<boost::beast::http::empty_body> parser;
    };

    template <class H>
    TunnelConnectCoro(H&& handler, boost::weak_ptr<void> owner, Lock& lock, Socket& socket, Resolver& resolver,
                      std::string proxyAddress, std::string proxyPort, std::string user, std::string password,
                      std::string host, std::string service, const void* tag)
        : base(std::forward<H>(handler), socket.get_executor())
        , ProxyBase(lock.mutex(), socket, resolver,
                    &boost::beast::allocate_stable<ProxyData>(*this, std::move(owner), std::move(proxyAddress),
                                                              std::move(proxyPort), std::move(user)),
                    tag)
        , m_password(std::move(password))
        , m_host(std::move(host))
        , m_service(std::move(service))
        , m_exchange(&boost::beast::allocate_stable<Exchange>(*this))
        , m_log("http", "TunnelConnect", tag ? tag : m_data->owner.lock().get())
    {
        m_log.trace_f("starting coro");
        if (!m_data->owner.lock()) {
            m_log.warning_f("bad owner, proxy = %1%:%2%, host = %3%, service = %4%", m_data->address, m_data->port,
                            m_host, m_service);
            BOOST_ASIO_CORO_REENTER(*this) {}
            this->complete(false, boost::system::error_code(boost::asio::error::bad_descriptor));
            return;
        }
        step(lock, {});
    }

    TunnelConnectCoro(TunnelConnectCoro&&) = default;

    MARLO_PROXY_RESUMPTION(TunnelConnectCoro)

private:
    void step(Lock& lock, boost::system::error_code ec)
    {
        namespace http = boost::beast::http;
        BOOST_ASIO_CORO_REENTER(*this)
        {
            // As in the SOCKS coroutines, reaching the proxy is delegated to a DirectConnectCoro
            // whose completion resumes this one.
            BOOST_ASIO_CORO_YIELD
            {
                auto& socket = m_socket;
                auto& resolver = m_resolver;
                auto owner = m_data->owner;
                auto address = m_data->address;
                auto port = m_data->port;
                auto tag = m_tag;
                DirectConnectCoro<TunnelConnectCoro>(std::move(*this), owner, lock, socket, resolver, address, port,
                                                     tag);
            }
            if (ec)
                return finish(lock, ec);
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
            // An IPv6 literal is bracketed, or its colons would run into the port's.
            m_target = m_host.find(':') != std::string::npos ? "[" + m_host + "]" : m_host;
            // The target gets the resolved port in numbers. For example, host "::1" with service
            // "https" gives "[::1]:443".
            if (!m_results.empty())
                m_target += ":" + std::to_string(m_results.begin()->endpoint().port());
            {
                auto& request = m_exchange->request;
                request.method(http::verb::connect);
                request.target(m_target);
                request.version(11);
                request.keep_alive(true);
                request.set(http::field::host, m_target);
                request.set(http::field::proxy_connection, "keep-alive");
                // Credentials are sent only when a user is configured; an empty password still
                // produces a token.
                if (!m_data->user.empty())
                    request.set(http::field::proxy_authorization,
                                authorization::createBasicToken(m_data->user, m_password));
                request.prepare_payload();
                m_log.trace_f("emitting connect request:\n%1%", serializedHeader(request.base()));
            }
            BOOST_ASIO_CORO_YIELD
            {
                auto& socket = m_socket;
                auto& request = m_exchange->request;
                http::async_write(socket, request, std::move(*this));
            }
            if (ec)
                return finish(lock, ec);
            BOOST_ASIO_CORO_YIELD
            {
                auto& socket = m_socket;
                auto& buffer = m_exchange->buffer;
                auto& parser = m_exchange->parser;
                http::async_read_header(socket, buffer, parser, std::move(*this));
            }
            if (ec)
                return finish(lock, ec);
            m_log.trace_f("got connect response:\n%1%", serializedHeader(m_exchange->parser.get().base()));
            // Only the header is read; the socket then carries the tunnelled stream, and
            // tunnelStatus decides whether the tunnel opened.
            return finish(lock, tunnelStatus(m_exchange->parser.get().result_int()));
        }
    }

    // Releases the mutex before completing, as every step of the connection does.
    void finish(Lock& lock, boost::system::error_code ec)
    {
        if (lock.owns_lock())
            lock.unlock();
        if (ec)
            m_log.warning_f("coro finished with ec = %1%, %2%, proxy = %3%:%4%, host = %5%, service = %6%", ec,
                            ec.message(), m_data->address, m_data->port, m_host, m_service);
        this->complete_now(ec);
    }

    std::string m_password;
    std::string m_host;
    std::string m_service;
    std::string m_target;
    Resolver::results_type m_results;
    Exchange* m_exchange;
    logger_t<false> m_log;
};

#undef MARLO_PROXY_RESUMPTION

}  // namespace connect

// Starts the one connect a connection makes. Every refusal is posted, so the handler never runs
// inside this call.
template <bool Tunnel, class Handler>
void HttpBase::asyncConnect(Lock& lock, Socket& socket, std::string host, std::string service, Handler&& handler)
{
    using H = std::decay_t<Handler>;
    // Used only on paths where the handler has not already been handed to a coroutine.
    auto refuse = [&](boost::system::error_code ec) {
        boost::asio::post(socket.get_executor(), boost::beast::bind_front_handler(std::forward<Handler>(handler), ec));
    };
    // An existing resolver means a connect has already started on this connection.
    if (m_resolver)
        return refuse(boost::asio::error::in_progress);
    m_resolver.emplace(socket.get_executor());
    // True means requests name only the path; it stays false only for a plain HTTP proxy, and
    // ReadHeadersCoro then asks makeRequest to add the proxy's credentials.
    m_transparent = true;
    boost::weak_ptr<void> owner = trackingPtr();
    // Without proxy options the socket connects straight to host and service.
    if (!m_options.get<bool>("proxy", false)) {
        connect::DirectConnectCoro<H>(std::forward<Handler>(handler), owner, lock, socket, *m_resolver,
                                      std::move(host), std::move(service), m_tag);
        return;
    }
    auto address = m_options.get<std::string>("proxy.address", "localhost");
    auto port = m_options.get<std::string>("proxy.port", "http");
    auto user = m_options.get<std::string>("proxy.user", "");
    auto password = m_options.get<std::string>("proxy.password", "");
    // 0 is an HTTP proxy, 1 SOCKS4 and 2 SOCKS5; any other value is refused with
    // operation_not_supported.
    const auto type = m_options.get_optional<int>("proxy.type").value_or(0);
    switch (type) {
    case 0:
        if constexpr (Tunnel) {
            connect::TunnelConnectCoro<H>(std::forward<Handler>(handler), owner, lock, socket, *m_resolver,
                                          std::move(address), std::move(port), std::move(user), std::move(password),
                                          std::move(host), std::move(service), m_tag);
        } else {
            // Requests then name the whole URL and carry the proxy's credentials.
            m_transparent = false;
            // Without a tunnel, the socket connects to the proxy itself, and host and service go
            // unused here.
            connect::DirectConnectCoro<H>(std::forward<Handler>(handler), owner, lock, socket, *m_resolver,
                                          std::move(address), std::move(port), m_tag);
        }
        return;
    // SOCKS4 takes no password; only the user is passed on.
    case 1:
        connect::Socks4ConnectCoro<H>(std::forward<Handler>(handler), owner, lock, socket, *m_resolver,
                                      std::move(address), std::move(port), std::move(user), std::move(host),
                                      std::move(service), m_tag);
        return;
    case 2:
        connect::Socks5ConnectCoro<H>(std::forward<Handler>(handler), owner, lock, socket, *m_resolver,
                                      std::move(address), std::move(port), std::move(user), std::move(password),
                                      std::move(host), std::move(service), m_tag);
        return;
    default:
        return refuse(boost::asio::error::operation_not_supported);
    }
}

}  // namespace marlo::http::detail
