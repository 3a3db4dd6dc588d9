/*
 * Checks reachability by sending an HTTP HEAD, over TLS 1.2 for https, to the first listed URL
 * that resolves and connects, and noting whether a response header came back. Impl holds the
 * stream, TLS objects, timer, URL list and flags under one mutex. A LoopOp carries the cycle and
 * is moved into ConnectOp, TransactOp and WaitOp in turn; each step moves it back when it
 * completes, so one object holds the loop at a time. checkNow cancels the loop and starts one with
 * a higher number, and older loops end once they see they are no longer current. The destructor
 * cancels and waits for every loop's promise.
 */
#include "NetworkReachabilityProbe.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <netdb.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/url/parse.hpp>

#include <marlo/Logger.h>
#include <marlo/http/HttpApplicationContext.h>

namespace Base {

const char* const DefaultNetworkReachability::builtInUrl = "http://connectivitycheck.gstatic.com/generate_204";

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

using error_code = boost::system::error_code;
using tcp = asio::ip::tcp;
using Resolver = tcp::resolver;
using Stream = beast::tcp_stream;
using TlsStream = asio::ssl::stream<Stream&>;
using Clock = std::chrono::steady_clock;
using Timer = asio::steady_timer;
using WorkGuard = asio::executor_work_guard<asio::executor>;
using Lock = std::unique_lock<std::mutex>;
using Logger = marlo::logger_t<false>;
using boost::log::trivial::info;
using boost::log::trivial::trace;

constexpr const char* channel = "NetworkReachability";
// The largest size the read buffer may grow to; headerLimit caps the response header the parser
// accepts.
constexpr std::size_t readBufferLimit = 65536;
constexpr std::uint64_t headerLimit = 65535;

// Every step treats this one error as cancellation; any other error only means the probe failed.
const error_code aborted = asio::error::operation_aborted;

// The TLS stream needs a standard executor, while the context hands out the
// older type-erased kind; this forwards to the context's.
class ContextExecutor {
public:
    // With never set, execute posts, so it returns before the function runs; otherwise dispatch
    // may run the function at once when called on the executor's thread.
    explicit ContextExecutor(asio::executor inner, bool never = false) : m_inner(std::move(inner)), m_never(never) {}

    asio::execution_context& query(asio::execution::context_t) const noexcept { return m_inner.context(); }
    asio::execution::blocking_t query(asio::execution::blocking_t) const noexcept
    {
        return m_never ? asio::execution::blocking_t(asio::execution::blocking.never)
                       : asio::execution::blocking_t(asio::execution::blocking.possibly);
    }
    ContextExecutor require(asio::execution::blocking_t::never_t) const { return ContextExecutor(m_inner, true); }
    ContextExecutor require(asio::execution::blocking_t::possibly_t) const { return ContextExecutor(m_inner, false); }

    template <class F>
    void execute(F&& f) const
    {
        if (m_never)
            m_inner.post(std::forward<F>(f), std::allocator<void>());
        else
            m_inner.dispatch(std::forward<F>(f), std::allocator<void>());
    }

    bool operator==(const ContextExecutor& other) const noexcept
    {
        return m_inner == other.m_inner && m_never == other.m_never;
    }
    bool operator!=(const ContextExecutor& other) const noexcept { return !(*this == other); }

private:
    asio::executor m_inner;
    bool m_never;
};

// The stream and the timer are built on this executor, so their completions run on the context's
// executor.
asio::any_io_executor ioExecutor(const marlo::http::HttpApplicationContext& context)
{
    return asio::any_io_executor(ContextExecutor(context.executor()));
}

Logger makeLogger(const char* className, const void* tag)
{
    return Logger(channel, className, tag);
}

// The resolver and the certificate check want an IPv6 literal without brackets.
std::string bareHost(const std::string& host)
{
    // Example: "[::1]" becomes "::1"; names and IPv4 literals pass through unchanged.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        return host.substr(1, host.size() - 2);
    return host;
}

bool isIpAddress(const std::string& host)
{
    error_code ec;
    // Accepts IPv4 and IPv6 literals without brackets, which is how bareHost leaves them.
    asio::ip::make_address(host, ec);
    return !ec;
}

// The step waiting for a name lookup, resumed with its outcome.
struct LookupHandler {
    virtual ~LookupHandler() = default;
    virtual void run(error_code ec, Resolver::results_type results) = 0;
};

// Wraps the ConnectOp so that PendingLookup can hold it without knowing its type.
template <class Op>
struct LookupHandlerOf : LookupHandler {
    explicit LookupHandlerOf(Op&& step) : op(std::move(step)) {}
    void run(error_code ec, Resolver::results_type results) override { op(ec, std::move(results)); }
    Op op;
};

// A name lookup in flight. The C library's lookup cannot be cancelled and may
// hang for minutes, so it runs on a thread of its own that nobody waits for;
// whoever comes first, the lookup or a cancellation, takes the handler and
// posts it to the executor.
struct PendingLookup {
    std::mutex mutex;
    std::unique_ptr<LookupHandler> handler;
    asio::executor executor;

    void resume(error_code ec, Resolver::results_type results)
    {
        // Taking the handler under the mutex lets only the first caller resume it. The later
        // caller, whether the lookup thread after a cancellation or the other way round, finds it
        // empty and does nothing.
        std::shared_ptr<LookupHandler> taken;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            taken = std::move(handler);
        }
        if (taken)
            asio::post(executor, [taken, ec, results]() mutable { taken->run(ec, std::move(results)); });
    }
};

error_code lookupError(int code)
{
    switch (code) {
    case EAI_NONAME:
#ifdef EAI_NODATA
    case EAI_NODATA:
#endif
        return asio::error::host_not_found;
    case EAI_AGAIN:
        return asio::error::host_not_found_try_again;
    case EAI_SERVICE:
        return asio::error::service_not_found;
    case EAI_MEMORY:
        return asio::error::no_memory;
    case EAI_SYSTEM:
        // Called on the lookup thread right after the lookup, so errno still holds the lookup's
        // error.
        return error_code(errno, boost::system::system_category());
    default:
        // Any other code, such as a bad flag or family, counts as unrecoverable.
        return asio::error::no_recovery;
    }
}

}  // namespace

namespace detail {

bool pickOutHostService(const std::string& url, std::string& host, std::string& target, std::string& service,
                        bool& secure)
{
    const auto parsed = boost::urls::parse_uri(url);
    if (!parsed || !parsed->has_authority())
        return false;
    const auto& uri = *parsed;
    // As written: an IPv6 literal keeps its brackets, as in a Host field.
    const std::string parsedHost(uri.encoded_host());
    if (parsedHost.empty())
        return false;

    host = parsedHost;
    target = std::string(uri.encoded_path());
    // A "?" with nothing after it adds nothing to the target.
    const bool hasQuery = uri.has_query() && !uri.encoded_query().empty();
    // An origin-form target always starts with "/", also before a bare query.
    if (target.empty())
        target = "/";
    if (hasQuery)
        target += "?" + std::string(uri.encoded_query());
    // Without a port, the lowercased scheme serves as the service name, and the lookup resolves
    // that name to a port.
    service = !uri.port().empty() ? std::string(uri.port()) : boost::algorithm::to_lower_copy(std::string(uri.scheme()));
    secure = boost::algorithm::iequals(uri.scheme(), "https");
    return true;
}

namespace {
// These are function statics so tests can swap the timings and the lookup. A probe copies the
// timings when NetworkReachability builds it, and each lookup copies the lookup function when its
// thread starts.
NetworkReachabilityTimings& seamTimings()
{
    static NetworkReachabilityTimings timings;
    return timings;
}
}  // namespace

namespace {
NameLookup& seamLookup()
{
    static NameLookup lookup = [](const char* host, const char* service, const addrinfo* hints, addrinfo** result) {
        return ::getaddrinfo(host, service, hints, result);
    };
    return lookup;
}
}  // namespace

void setNameLookup(NameLookup lookup)
{
    // An empty function restores the system getaddrinfo.
    seamLookup() = lookup ? std::move(lookup)
                          : [](const char* host, const char* service, const addrinfo* hints, addrinfo** result) {
                                return ::getaddrinfo(host, service, hints, result);
                            };
}

NameLookup nameLookup()
{
    return seamLookup();
}

void setNetworkReachabilityTimings(const NetworkReachabilityTimings& timings)
{
    seamTimings() = timings;
}

NetworkReachabilityTimings networkReachabilityTimings()
{
    return seamTimings();
}

}  // namespace detail

// Shared by every loop, replaced or not, until the destructor has waited for them all.
struct DefaultNetworkReachability::Impl {
    Impl(const marlo::http::HttpApplicationContext& source, std::vector<std::string> urlList, std::string lastUrl,
         Callback onChanged, Callback onUpdated, const NetworkReachabilityTimings& waits)
        : context(source),
          urls(std::move(urlList)),
          changed(std::move(onChanged)),
          updated(std::move(onUpdated)),
          stream(ioExecutor(context)),
          timer(ioExecutor(context)),
          timings(waits),
          logger(makeLogger("Impl", this))
    {
        // The copy starts without the common headers.
        context.userAgent(source.userAgent());
        // The URL goes last in the list, which cycles try in order.
        urls.push_back(std::move(lastUrl));
    }

    void initiate(Lock& lock);
    void cancel(Lock& lock);
    void setIsReachable(bool outcome);
    TlsStream& tlsStream();
    void resetTlsStream();

    // Whether the loop numbered so may go on: not cancelled, and no newer
    // loop started by checkNow in the meantime.
    bool current(std::uint64_t number) const { return number == loop && !cancelled_.load(); }

    // A copy of the source context; its user agent is set in the body.
    marlo::http::HttpApplicationContext context;
    std::vector<std::string> urls;
    Callback changed;
    Callback updated;
    // The lookup of the running cycle, if one is in flight.
    std::shared_ptr<PendingLookup> lookup;
    Stream stream;
    std::optional<asio::ssl::context> tlsContext;
    std::optional<TlsStream> tls;
    Timer timer;
    // Starts true, so a first cycle that succeeds raises no change and a first cycle that fails
    // does.
    std::atomic<bool> reachable{true};
    std::atomic<bool> cancelled_{false};
    // The number of the newest loop; a step compares its own number with this to learn whether it
    // was replaced.
    std::uint64_t loop = 0;
    // Fulfilled when the newest loop ends; the destructor waits on it.
    std::future<void> completion;
    // Loops replaced by checkNow that may still have a step in flight.
    std::vector<std::future<void>> endingLoops;
    // Guards the state above: every completion handler takes it before touching anything, and
    // initiate, cancel and each step run under it.
    std::mutex mutex;
    NetworkReachabilityTimings timings;
    Logger logger;
};

namespace {

using Impl = DefaultNetworkReachability::Impl;

// The endless loop of cycles: connect, transact, record, wait.
class LoopOp {
public:
    LoopOp(Impl& impl, std::uint64_t number, std::promise<void> done)
        : m_impl(&impl),
          m_number(number),
          m_done(std::move(done)),
          m_work(impl.context.executor()),
          m_logger(makeLogger("Loop", this))
    {
        m_logger.write(trace, "starting loop");
    }
    LoopOp(LoopOp&&) = default;

    Impl& impl() const { return *m_impl; }
    std::uint64_t number() const { return m_number; }

    void operator()(error_code ec, Lock& lock, std::string host = {}, std::string target = {}, bool secure = false);

private:
    // The point names what the loop waits for: Connected waits on ConnectOp, Transacted on
    // TransactOp, and Waited on the timer.
    enum class Point { Start, Connected, Transacted, Waited };

    void end(Lock& lock)
    {
        m_logger.write(trace, "loop completed");
        // The caller's lock is released here and stays released, so nothing touches the mutex
        // after the promise lets the destructor go on.
        lock.unlock();
        m_work.reset();
        // Last: the destructor may free the record once this is set.
        m_done.set_value();
    }

    Impl* m_impl;
    std::uint64_t m_number;
    std::promise<void> m_done;
    // Keeps the executor counted as busy while the loop is alive, so its run doesn't return in the
    // middle of a cycle.
    std::optional<WorkGuard> m_work;
    Logger m_logger;
    Point m_point = Point::Start;
    bool m_reachable = false;
    std::string m_host;
    std::string m_target;
    bool m_secure = false;
};

// Base of the steps that complete into the loop.
class StepOp {
protected:
    // Takes the loop for as long as the step lasts; the loop goes back through resumeLoop when the
    // step completes.
    StepOp(LoopOp&& loop, const char* className)
        : m_loop(std::move(loop)),
          m_impl(&m_loop.impl()),
          m_number(m_loop.number()),
          m_work(m_impl->context.executor()),
          m_logger(makeLogger(className, this))
    {
    }
    StepOp(StepOp&&) = default;

    bool current() const { return m_impl->current(m_number); }
    // A loop replaced by checkNow leaves the stream and the TLS objects to
    // the newer one, which may be using them already.
    bool owner() const { return m_number == m_impl->loop; }

    template <class... Args>
    void resumeLoop(error_code ec, Lock& lock, Args&&... args)
    {
        m_work.reset();
        // The loop is moved into a local first, because the loop moves itself into the next step
        // and leaves this one an empty shell.
        LoopOp loop = std::move(m_loop);
        loop(ec, lock, std::forward<Args>(args)...);
    }

    LoopOp m_loop;
    Impl* m_impl;
    std::uint64_t m_number;
    std::optional<WorkGuard> m_work;
    Logger m_logger;
};

// Finds the first URL that resolves and connects, trying each endpoint of its lookup in turn and,
// for https, completing a TLS handshake. It then hands the host, target and secure flag to the
// loop.
class ConnectOp : public StepOp {
public:
    static void start(LoopOp&& loop, Lock& lock)
    {
        ConnectOp op(std::move(loop));
        op.m_logger.write(trace, "starting connect");
        op.nextUrl(lock);
    }

    ConnectOp(ConnectOp&&) = default;

    // The two overloads tell a lookup's completion from a connect or handshake one; m_point
    // separates the connect from the handshake.
    void operator()(error_code ec, Resolver::results_type results)
    {
        Lock lock(m_impl->mutex);
        resolved(ec, std::move(results), lock);
    }

    void operator()(error_code ec)
    {
        Lock lock(m_impl->mutex);
        if (m_point == Point::Connecting)
            connected(ec, lock);
        else
            handshaken(ec, lock);
    }

private:
    enum class Point { Resolving, Connecting, Handshaking };

    explicit ConnectOp(LoopOp&& loop) : StepOp(std::move(loop), "Connect") {}

    void nextUrl(Lock& lock)
    {
        // Tries each URL from m_index on. m_pending keeps the last failure, which the loop
        // receives when the list runs out. For example, with [a, b], a failed lookup of a is kept
        // in m_pending and b is tried next.
        for (;;) {
            if (m_index >= m_impl->urls.size())
                return complete(m_pending, lock);
            // A cancelled or replaced loop stops here, whatever failed before.
            if (!current())
                m_pending = aborted;
            if (m_pending == aborted) {
                m_logger.write(trace, "cancelled");
                return complete(m_pending, lock);
            }
            const std::string url = m_impl->urls[m_index++];
            if (!detail::pickOutHostService(url, m_host, m_target, m_service, m_secure)) {
                m_logger.error_f("can't parse url %1%", url);
                m_pending = asio::error::host_not_found;
                // A URL that can't be parsed is skipped for the rest of this cycle.
                continue;
            }
            m_logger.trace_f("resolving %1%@%2%", m_service, m_host);
            m_point = Point::Resolving;
            // startLookup moves this object away, so nothing may follow it but the return.
            startLookup();
            return;
        }
    }

    // Called with the mutex held.
    void startLookup()
    {
        auto pending = std::make_shared<PendingLookup>();
        pending->executor = m_impl->context.executor();
        // Stored so cancel can end this step without waiting for the lookup. It stays set after
        // the lookup resumes, and a later resume on it finds no handler.
        m_impl->lookup = pending;
        // Copied here because the move below empties m_host and m_service.
        const std::string host = bareHost(m_host);
        const std::string service = m_service;
        pending->handler = std::make_unique<LookupHandlerOf<ConnectOp>>(std::move(*this));
        // The thread holds the pending record rather than the step, and it copies the lookup
        // function, so a seam replaced later doesn't affect it.
        std::thread([pending, host, service, lookup = detail::nameLookup()] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            const int code = lookup(host.c_str(), service.c_str(), &hints, &found);
            Resolver::results_type results;
            error_code ec;
            // The results are built from the list before the list is freed.
            if (code == 0)
                results = Resolver::results_type::create(found, host, service);
            else
                ec = lookupError(code);
            if (found)
                ::freeaddrinfo(found);
            // Runs on the lookup thread without Impl's mutex. resume only posts, and the handler
            // takes the mutex on the executor.
            pending->resume(ec, std::move(results));
        }).detach();
    }

    void resolved(error_code ec, Resolver::results_type results, Lock& lock)
    {
        if (ec) {
            m_logger.warning_f("can't resolve %1%@%2%, ec = %3%, %4%", m_service, m_host, ec, ec.message());
            m_pending = ec;
            return nextUrl(lock);
        }
        // A lookup that finishes after a cancel, or after a newer loop has started, ends the step
        // here.
        if (!current()) {
            m_pending = aborted;
            return nextUrl(lock);
        }
        m_logger.trace_f("%1%@%2% resolved to %3% endpoints", m_service, m_host, results.size());
        if (results.empty()) {
            m_pending = asio::error::host_not_found;
            return nextUrl(lock);
        }
        m_endpoints = std::move(results);
        m_endpoint = 0;
        connectNext(lock);
    }

    void connectNext(Lock& lock)
    {
        if (m_endpoint >= m_endpoints.size())
            return nextUrl(lock);
        Stream& stream = m_impl->stream;
        // Closes the socket left by a failed endpoint or an earlier cycle before the next attempt.
        if (stream.socket().is_open())
            stream.close();
        // When this stream deadline runs out, the connect is cancelled with a timeout error.
        stream.expires_after(m_impl->timings.connectDeadline);
        m_point = Point::Connecting;
        const tcp::endpoint endpoint = std::next(m_endpoints.begin(), static_cast<std::ptrdiff_t>(m_endpoint))->endpoint();
        stream.async_connect(endpoint, std::move(*this));
    }

    void connected(error_code ec, Lock& lock)
    {
        if (!ec && !current())
            ec = aborted;
        // stream.cancel is called only from cancel, so an aborted connect belongs to a cancelled
        // or replaced loop; nextUrl then ends the step.
        if (ec == aborted) {
            m_pending = ec;
            return nextUrl(lock);
        }
        const auto entry = std::next(m_endpoints.begin(), static_cast<std::ptrdiff_t>(m_endpoint));
        if (ec) {
            // Any other error that arrives after a cancel also ends the step instead of trying the
            // next endpoint.
            if (!current()) {
                m_pending = aborted;
                return nextUrl(lock);
            }
            m_logger.warning_f("can't connect to %1%, ec = %2%, %3%", entry->endpoint(), ec, ec.message());
            m_pending = ec;
            // Each endpoint of the lookup is tried in order; when all of them fail, connectNext
            // moves on to the next URL.
            ++m_endpoint;
            return connectNext(lock);
        }
        if (!m_secure)
            return done(lock);

        // This deadline covers the handshake; TransactOp sets a fresh one for its write and for
        // its read.
        m_impl->stream.expires_after(m_impl->timings.transferDeadline);
        // Each handshake on TLS objects of its own, also when a replaced loop
        // left some behind.
        m_impl->resetTlsStream();
        TlsStream& tls = m_impl->tlsStream();
        const std::string name = bareHost(m_host);
        // The certificate must match the URL's host, given without brackets for an IPv6 literal.
        tls.set_verify_callback(asio::ssl::host_name_verification(name));
        // Servers that host several names refuse a handshake without one; an
        // address literal is never sent as a name.
        if (!isIpAddress(name) && !SSL_set_tlsext_host_name(tls.native_handle(), name.c_str())) {
            // A failure to set the name takes the same path as a failed handshake.
            return handshaken(error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()),
                              lock);
        }
        m_point = Point::Handshaking;
        tls.async_handshake(asio::ssl::stream_base::client, std::move(*this));
    }

    void handshaken(error_code ec, Lock& lock)
    {
        if (!ec && !current())
            ec = aborted;
        if (ec) {
            m_logger.warning_f("can't perform handshake ec = %1%, %2%", ec, ec.message());
            // A failed handshake moves to the next URL, not the next endpoint, and resets the TLS
            // objects only when this loop still owns them.
            if (owner())
                m_impl->resetTlsStream();
            m_pending = ec;
            return nextUrl(lock);
        }
        done(lock);
    }

    void done(Lock& lock)
    {
        const auto entry = std::next(m_endpoints.begin(), static_cast<std::ptrdiff_t>(m_endpoint));
        m_logger.trace_f("connected to %1% for %2%@%3%", entry->endpoint(), entry->service_name(), entry->host_name());
        complete(error_code(), lock);
    }

    void complete(error_code ec, Lock& lock)
    {
        m_logger.trace_f("connect completed, host = %1%, target = %2%, secure = %3%, ec = %4%, %5%", m_host, m_target,
                         m_secure, ec, ec.message());
        // The loop uses the host and target only when ec is clear; on failure it ignores them.
        resumeLoop(ec, lock, std::move(m_host), std::move(m_target), m_secure);
    }

    std::size_t m_index = 0;
    error_code m_pending;
    std::string m_host;
    std::string m_target;
    std::string m_service;
    bool m_secure = false;
    Resolver::results_type m_endpoints;
    std::size_t m_endpoint = 0;
    Point m_point = Point::Resolving;
};

// Sends the request over the connection that ConnectOp left and reads the response header.
class TransactOp : public StepOp {
public:
    static void start(LoopOp&& loop, Lock& lock, const std::string& host, const std::string& target, bool secure)
    {
        TransactOp op(std::move(loop), secure);
        op.m_logger.write(trace, "started");

        auto& request = op.m_storage->request;
        // Only the response header is read, each cycle connects anew, and the status code is never
        // looked at, so any header that arrives in time counts as reachable.
        request.method(http::verb::head);
        request.target(target);
        request.version(11);
        request.set(http::field::accept, "*/*");
        request.set(http::field::accept_encoding, "gzip, deflate");
        // This is the host as written in the URL, brackets included; no port is added.
        request.set(http::field::host, host);
        request.set(http::field::user_agent, op.m_impl->context.userAgent());
        request.set(http::field::connection, "close");
        op.m_storage->parser.header_limit(headerLimit);

        if (!op.current())
            return op.finish(aborted, lock);
        Impl& impl = *op.m_impl;
        impl.stream.expires_after(impl.timings.transferDeadline);
        op.m_point = Point::Writing;
        // ConnectOp built impl.tls for a secure URL; both kinds of stream use the deadline set
        // above.
        if (secure)
            http::async_write(*impl.tls, request, std::move(op));
        else
            http::async_write(impl.stream, request, std::move(op));
    }

    TransactOp(TransactOp&&) = default;

    void operator()(error_code ec, std::size_t = 0)
    {
        Lock lock(m_impl->mutex);
        if (!ec && !current())
            ec = aborted;
        // Each completion moves on according to m_point: the write is followed by the header read,
        // then for TLS by the shutdown, and then by finish.
        switch (m_point) {
        case Point::Writing:
            if (ec)
                return finish(ec, lock);
            return readHeader();
        case Point::Reading:
            // A plain connection, or any error, finishes here; an error marks the cycle
            // unreachable.
            if (ec || !m_secure)
                return finish(ec, lock);
            m_point = Point::ShuttingDown;
            // No deadline of its own: the header read's one still runs.
            return m_impl->tls->async_shutdown(std::move(*this));
        case Point::ShuttingDown:
            // A peer that just drops the connection is no failure here.
            return finish(ec == aborted ? ec : error_code(), lock);
        }
    }

private:
    enum class Point { Writing, Reading, ShuttingDown };

    // Stays in place while the operation moves from handler to handler.
    struct Storage {
        http::request<http::empty_body> request;
        beast::flat_buffer buffer{readBufferLimit};
        http::response_parser<http::empty_body> parser;
    };

    TransactOp(LoopOp&& loop, bool secure)
        : StepOp(std::move(loop), "Transact"), m_secure(secure), m_storage(std::make_unique<Storage>())
    {
    }

    void readHeader()
    {
        Impl& impl = *m_impl;
        impl.stream.expires_after(impl.timings.transferDeadline);
        m_point = Point::Reading;
        auto& buffer = m_storage->buffer;
        auto& parser = m_storage->parser;
        if (m_secure)
            http::async_read_header(*impl.tls, buffer, parser, std::move(*this));
        else
            http::async_read_header(impl.stream, buffer, parser, std::move(*this));
    }

    void finish(error_code ec, Lock& lock)
    {
        m_logger.write(trace, ec == aborted ? "cancelled" : "completed", ", ec = ", ec, ", ", ec.message());
        // Only a loop that still owns the stream closes it, since a replaced loop would otherwise
        // close the newer loop's connection.
        if (owner()) {
            if (m_secure)
                m_impl->resetTlsStream();
            m_impl->stream.close();
        }
        // The storage is freed before resuming, because the loop moves on and leaves this object
        // an empty shell.
        m_storage.reset();
        resumeLoop(ec, lock);
    }

    bool m_secure;
    std::unique_ptr<Storage> m_storage;
    Point m_point = Point::Writing;
};

// Holds the loop while the timer runs, then resumes it at Waited, where the next cycle starts.
class WaitOp {
public:
    static void start(LoopOp&& loop, Clock::duration wait)
    {
        Impl& impl = loop.impl();
        // Overwrites the min mark that cancel leaves. A late completion from a replaced loop is
        // then caught by the loop's number check instead.
        impl.timer.expires_after(wait);
        impl.timer.async_wait(WaitOp(std::move(loop)));
    }

    WaitOp(WaitOp&&) = default;

    void operator()(error_code ec)
    {
        Impl& impl = m_loop.impl();
        Lock lock(impl.mutex);
        // cancel() marks the timer; a completion queued before it sees the mark.
        if (impl.timer.expiry() == Clock::time_point::min())
            ec = aborted;
        m_work.reset();
        LoopOp loop = std::move(m_loop);
        loop(ec, lock);
    }

private:
    explicit WaitOp(LoopOp&& loop) : m_loop(std::move(loop)), m_work(m_loop.impl().context.executor()) {}

    LoopOp m_loop;
    std::optional<WorkGuard> m_work;
};

void LoopOp::operator()(error_code ec, Lock& lock, std::string host, std::string target, bool secure)
{
    Impl& impl = *m_impl;
    // Checked first on every entry, so a cancelled or replaced loop ends whichever step just
    // completed.
    if (!impl.current(m_number))
        ec = aborted;
    if (ec == aborted)
        return end(lock);

    switch (m_point) {
    case Point::Waited:
        m_logger.write(trace, "moving to next iteration");
        [[fallthrough]];
    case Point::Start:
        m_logger.write(trace, "connecting to host");
        // Set before the move, so the loop resumes at Connected.
        m_point = Point::Connected;
        return ConnectOp::start(std::move(*this), lock);
    case Point::Connected:
        if (!ec) {
            m_host = std::move(host);
            m_target = std::move(target);
            m_secure = secure;
            m_logger.write(trace, "emitting http request");
            m_point = Point::Transacted;
            // Copies: this operation moves into the next one.
            const std::string requestHost = m_host, requestTarget = m_target;
            return TransactOp::start(std::move(*this), lock, requestHost, requestTarget, secure);
        }
        // A connect failure means every URL was already tried, so the list is not rotated.
        m_reachable = false;
        break;
    case Point::Transacted:
        m_reachable = !ec;
        // After a failed request, the first URL moves to the back: [a, b, c] becomes [b, c, a], so
        // the next cycle starts with another URL.
        if (ec && impl.urls.size() >= 2) {
            m_logger.trace_f("rotate urls, ec = %1%, %2%", ec, ec.message());
            std::rotate(impl.urls.begin(), impl.urls.begin() + 1, impl.urls.end());
        }
        break;
    }

    m_logger.write(info, "network is ", m_reachable ? "reachable" : "unreachable");
    impl.setIsReachable(m_reachable);
    m_point = Point::Waited;
    // The wait follows the value just stored: reachableWait after a success and unreachableWait
    // after a failure.
    const auto wait = impl.reachable.load() ? impl.timings.reachableWait : impl.timings.unreachableWait;
    WaitOp::start(std::move(*this), wait);
}

}  // namespace

void DefaultNetworkReachability::Impl::initiate(Lock& lock)
{
    logger.write(trace, "initiate");
    // Cleared so the new loop counts as current; older loops still fail the check because their
    // numbers are now behind.
    cancelled_.store(false);
    ++loop;
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    LoopOp op(*this, loop, std::move(done));

    // The replaced loop ends on its own; only the destructor waits for it.
    std::erase_if(endingLoops, [](const std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // Ready futures of replaced loops have just been dropped, so repeated checkNow calls don't
    // pile them up; the loop being replaced joins the list.
    if (completion.valid())
        endingLoops.push_back(std::move(completion));
    completion = std::move(ended);

    // Runs at once under the caller's lock until the first lookup has been started.
    op(error_code(), lock);
}

void DefaultNetworkReachability::Impl::cancel(Lock&)
{
    logger.write(trace, "cancelled");
    bool expected = false;
    // A second cancel with no initiate in between only logs a warning.
    if (!cancelled_.compare_exchange_strong(expected, true))
        logger.write(boost::log::trivial::warning, "!cancelled_.compare_exchange_weak(expected, true)");
    // The lookup itself goes on unheard; its step ends now.
    if (lookup)
        std::exchange(lookup, nullptr)->resume(aborted, {});
    // Aborts any pending connect, handshake, write or read that goes through the stream.
    stream.cancel();
    // Setting the expiry cancels a pending wait, and the min value is the mark WaitOp looks for.
    timer.expires_at(Clock::time_point::min());
}

void DefaultNetworkReachability::Impl::setIsReachable(bool outcome)
{
    bool expected = !outcome;
    // changed fires only when the value flips, for example from true to false after a first
    // failure; updated fires after every cycle. Both callbacks run from the loop with the mutex
    // held.
    if (reachable.compare_exchange_strong(expected, outcome) && changed)
        changed();
    if (updated)
        updated();
}

TlsStream& DefaultNetworkReachability::Impl::tlsStream()
{
    // Built on first use after each reset, so every handshake gets a new context and a new stream.
    if (!tls) {
        tlsContext.reset();
        tlsContext.emplace(asio::ssl::context::tls_client);
        // Setting both the minimum and the maximum to TLS 1.2 allows only that version.
        SSL_CTX_set_min_proto_version(tlsContext->native_handle(), TLS1_2_VERSION);
        SSL_CTX_set_max_proto_version(tlsContext->native_handle(), TLS1_2_VERSION);
        tlsContext->set_options(asio::ssl::context::default_workarounds);
        // Peers are checked against the default certificate paths of the OpenSSL build.
        tlsContext->set_verify_mode(asio::ssl::verify_peer);
        tlsContext->set_default_verify_paths();
        tls.emplace(stream, *tlsContext);
    }
    return *tls;
}

void DefaultNetworkReachability::Impl::resetTlsStream()
{
    // The stream goes first because it was built on the context.
    tls.reset();
    tlsContext.reset();
}

DefaultNetworkReachability::DefaultNetworkReachability(const marlo::http::HttpApplicationContext& context,
                                                       std::vector<std::string> urls, std::string lastUrl,
                                                       Callback changed, Callback updated,
                                                       const NetworkReachabilityTimings& timings)
    : m_impl(std::make_unique<Impl>(context, std::move(urls), std::move(lastUrl), std::move(changed),
                                    std::move(updated), timings))
{
    // The first cycle starts while the object is still being built.
    Lock lock(m_impl->mutex);
    m_impl->initiate(lock);
}

DefaultNetworkReachability::~DefaultNetworkReachability()
{
    {
        // The lock is released before waiting, since the ending steps need the mutex to finish.
        Lock lock(m_impl->mutex);
        m_impl->cancel(lock);
    }
    // A step that threw leaves a broken promise: ready, and not rethrown here.
    if (m_impl->completion.valid())
        m_impl->completion.wait();
    // Replaced loops are waited for too, because their steps still use this Impl.
    for (auto& ending : m_impl->endingLoops)
        ending.wait();
}

bool DefaultNetworkReachability::isReachable() const
{
    return m_impl->reachable.load();
}

void DefaultNetworkReachability::checkNow()
{
    // Cancel and restart happen under one lock, so no step of the old loop runs between them.
    Lock lock(m_impl->mutex);
    m_impl->cancel(lock);
    m_impl->initiate(lock);
}

}  // namespace Base
