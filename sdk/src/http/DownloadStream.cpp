/*
 * Opens a URL as a local file or an HTTP or HTTPS stream and reads from whichever one it holds.
 * The current stream sits in a variant slot guarded by m_innerMutex, and readers take a copy.
 * open() starts an OpenCoro, which splits the URL into the option tree, replaces the slot with a
 * stream for the scheme, and opens it. It then follows redirects up to "max_redirects", retrying
 * once with TLS 1.3 on a connection reset. Caller headers are checked and stored under
 * "additional" in that option tree, which HTTP streams receive when made. close() sets m_closed,
 * which the coroutine checks on each turn.
 */
#include <marlo/http/DownloadStream.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include <boost/beast/core/string.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/system_executor.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/make_shared.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>
#include <boost/url/url_view.hpp>
#include <boost/variant/apply_visitor.hpp>
#include <boost/variant/get.hpp>

#include <marlo/MakeSharedHelper.h>
#include <marlo/http/HttpErrors.h>
#include <marlo/http/HttpUtils.h>
#include <marlo/http/detail/HttpSStream.h>
#include <marlo/http/detail/HttpStream.h>

namespace marlo::http {

using detail::Executor;
using detail::FileStream;
using detail::HttpSStream;
using detail::HttpStream;
using detail::OptionTree;

namespace {

const logger_t<false>& streamLog()
{
    // One logger, created on first use and shared by every stream.
    static const logger_t<false> log("http.download.stream", "DownloadStream");
    return log;
}

struct LessNoCase {
    // Orders names ignoring ASCII case, so "Content-Length" and "content-length" match the same
    // reserved entry.
    bool operator()(const std::string& a, const std::string& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
        });
    }
};

bool isTokenChar(char c)
{
    if (std::isalnum(static_cast<unsigned char>(c)))
        return true;
    // The HTTP token characters: "X-Id" passes, while a space, colon or line break fails.
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Scheme, host and port as a comparable origin; empty when url is no URI.
std::string origin(const std::string& url)
{
    auto parsed = boost::urls::parse_uri(url);
    if (!parsed)
        return {};
    std::string scheme(parsed->scheme());
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string host(parsed->encoded_host_address());
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string port(parsed->port());
    if (port.empty())
        port = scheme == "https" ? "443" : scheme == "http" ? "80" : "";
    return scheme + "://" + host + ":" + port;
}

// Calls f with the HTTP or TLS stream the slot holds; false for a file or an
// empty slot.
template <class F>
bool withHttp(const DownloadStream::Inner& inner, F&& f)
{
    // The pointer form of get returns null when the variant holds another alternative; a held but
    // empty pointer counts as empty too.
    if (auto* http = boost::get<boost::shared_ptr<HttpStream>>(&inner); http && *http) {
        f(**http);
        return true;
    }
    if (auto* https = boost::get<boost::shared_ptr<HttpSStream>>(&inner); https && *https) {
        f(**https);
        return true;
    }
    return false;
}

bool isHttpScheme(const std::string& url)
{
    auto parsed = boost::urls::parse_uri(url);
    return parsed && (boost::beast::iequals(parsed->scheme(), "http") || boost::beast::iequals(parsed->scheme(), "https")) &&
           parsed->has_authority() && !parsed->encoded_host().empty();
}

}  // namespace

// --- FileStream ---------------------------------------------------------------

namespace detail {

void FileStream::asyncOpen(const std::string& path, std::function<void(boost::system::error_code)> handler)
{
    boost::system::error_code ec;
    {
        std::lock_guard lock(m_mutex);
        m_file.clear();
        // clear() first drops the error flags of an earlier use so that the stream can be
        // reopened.
        m_file.open(path, std::ios::in | std::ios::binary);
        if (!m_file.is_open())
            ec = boost::system::errc::make_error_code(boost::system::errc::no_such_file_or_directory);
    }
    // The open runs at once, but the handler is posted, so it never runs inside the caller's own
    // call.
    boost::asio::post(m_executor, [handler = std::move(handler), ec] { handler(ec); });
}

void FileStream::asyncReadSome(boost::asio::mutable_buffer buffer,
                               std::function<void(boost::system::error_code, std::size_t)> handler)
{
    boost::system::error_code ec;
    std::size_t count = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!m_file.is_open() || m_file.bad() || m_file.fail()) {
            ec = boost::asio::error::not_connected;
        } else {
            m_file.read(static_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
            count = static_cast<std::size_t>(m_file.gcount());
            // For example, a 4096-byte buffer with 1000 bytes left completes with eof and 1000. A
            // full read returns need_buffer, meaning more may follow. The short read sets failbit,
            // so a further call reports not_connected.
            if (count < buffer.size())
                ec = boost::asio::error::eof;
            else
                ec = boost::beast::http::error::need_buffer;
        }
    }
    boost::asio::post(m_executor, [handler = std::move(handler), ec, count] { handler(ec, count); });
}

void FileStream::close(boost::system::error_code& ec)
{
    std::lock_guard lock(m_mutex);
    if (m_file.is_open())
        m_file.close();
    m_file.clear();
    // Closing a file never fails, and the cleared flags let it be reopened.
    ec = {};
}

bool FileStream::isOpen()
{
    std::lock_guard lock(m_mutex);
    return m_file.is_open();
}

}  // namespace detail

// --- DownloadStream -----------------------------------------------------------

DownloadStream::DownloadStream(const Executor& executor, const OptionTree& options, const void* tag)
    : m_executor(executor), m_inner(boost::shared_ptr<FileStream>()), m_options(options), m_tag(tag)
{
}

boost::shared_ptr<DownloadStream> DownloadStream::make(const Executor& executor, const void* tag)
{
    // Without options the stream starts from an empty option tree.
    return make(executor, OptionTree(), tag);
}

boost::shared_ptr<DownloadStream> DownloadStream::make(const Executor& executor, const OptionTree& options,
                                                       const void* tag)
{
    return boost::make_shared<MakeSharedHelper<DownloadStream>>(executor, options, tag);
}

bool DownloadStream::isReservedOption(const std::string& name)
{
    // These are the names that splitUrl writes, and callers must not set them.
    static const std::set<std::string, LessNoCase> names{"scheme", "host", "service", "target", "original_url"};
    return names.count(name) != 0;
}

bool DownloadStream::isReservedHeader(const std::string& name)
{
    // Headers that shape the message framing or the connection.
    static const std::set<std::string, LessNoCase> names{"connection", "proxy-connection", "content-length",
                                                         "transfer-encoding", "upgrade"};
    return names.count(name) != 0;
}

std::string DownloadStream::getOption(const std::string& name) const
{
    return m_options.get<std::string>(name);
}

std::string DownloadStream::getOption(const std::string& name, const std::string& fallback) const
{
    return m_options.get<std::string>(name, fallback);
}

void DownloadStream::addHeader(const std::string& name, const std::string& value)
{
    // The option tree reads a dot as a path separator, so such a name would land at the wrong
    // place in the tree.
    if (name.find('.') != std::string::npos)
        boost::throw_exception(std::logic_error("header name shouldn't contain dots"), BOOST_CURRENT_LOCATION);
    // Names and values go onto the wire as given: anything that could end a
    // line or the field would let a caller's text add request lines.
    if (name.empty() || !std::all_of(name.begin(), name.end(), isTokenChar))
        boost::throw_exception(std::logic_error("invalid header name " + name), BOOST_CURRENT_LOCATION);
    // The three-character view includes the NUL byte.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        boost::throw_exception(std::logic_error("invalid value of header " + name), BOOST_CURRENT_LOCATION);
    if (isReservedHeader(name))
        boost::throw_exception(std::logic_error("unexpected header " + name), BOOST_CURRENT_LOCATION);
    if (m_options.find("additional") == m_options.not_found())
        m_options.push_back({"additional", OptionTree()});
    m_options.get_child("additional").push_back({name, OptionTree(value)});
}

void DownloadStream::dropCredentials()
{
    auto additional = m_options.find("additional");
    if (additional == m_options.not_found())
        return;
    // Removes every Cookie and every Authorization entry that addHeader stored.
    additional->second.erase("Cookie");
    additional->second.erase("Authorization");
}

DownloadStream::Inner DownloadStream::inner() const
{
    std::lock_guard lock(m_innerMutex);
    // A copy, so callers use the stream without holding the lock.
    return m_inner;
}

void DownloadStream::setInner(Inner inner)
{
    Inner old;
    {
        std::lock_guard lock(m_innerMutex);
        old = std::exchange(m_inner, std::move(inner));
    }
    // The old stream goes here, outside the slot's lock.
}

boost::shared_ptr<detail::HttpBase> DownloadStream::httpInner() const
{
    boost::shared_ptr<detail::HttpBase> http;
    // Stays empty for a file stream or an empty slot.
    withHttp(inner(), [&http](auto& stream) { http = stream.trackingPtr(); });
    return http;
}

const void* DownloadStream::tag()
{
    // Null when the slot holds an empty pointer.
    return boost::apply_visitor([](const auto& stream) -> const void* { return stream.get(); }, inner());
}

bool DownloadStream::isOpen()
{
    return boost::apply_visitor([](const auto& stream) { return stream && stream->isOpen(); }, inner());
}

void DownloadStream::close(boost::system::error_code& ec)
{
    Inner current;
    {
        std::lock_guard lock(m_innerMutex);
        // Set under the same lock the coroutine checks, so an open in progress stops at its next
        // turn with operation_aborted.
        m_closed = true;
        current = m_inner;
    }
    boost::apply_visitor(
        [&ec](const auto& stream) {
            if (stream)
                stream->close(ec);
            else
                ec = boost::system::errc::make_error_code(boost::system::errc::owner_dead);
        },
        current);
}

boost::beast::http::fields DownloadStream::headers()
{
    if (auto http = httpInner())
        return http->headers();
    return {};
}

bool DownloadStream::hasResponseHeader()
{
    auto http = httpInner();
    return http && http->hasResponseHeader();
}

void DownloadStream::asyncReadSome(boost::asio::mutable_buffer buffer, ReadHandler handler)
{
    auto current = inner();
    if (withHttp(current, [&](auto& stream) { stream.asyncReadSome(buffer, std::move(handler)); }))
        return;
    // No HTTP stream was there, so the file alternative is read; an empty one gets not_connected,
    // posted rather than called inline.
    auto& file = boost::get<boost::shared_ptr<FileStream>>(current);
    if (file)
        file->asyncReadSome(buffer, std::move(handler));
    else
        boost::asio::post(m_executor, [handler = std::move(handler)] {
            handler(boost::asio::error::not_connected, 0);
        });
}

void DownloadStream::splitUrl(const std::string& url)
{
    auto parsed = boost::urls::parse_uri(url);
    std::string scheme, host, port, target, absolute = url;
    if (parsed) {
        // Schemes are case-insensitive; the lower-case name is also the
        // service looked up for the port.
        scheme = parsed->scheme();
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The absolute form an HTTP proxy receives: no credentials (they
        // would reach the proxy in clear) and no fragment (never sent).
        boost::urls::url copy(*parsed);
        copy.set_scheme(scheme);
        copy.remove_userinfo();
        copy.remove_fragment();
        absolute = copy.buffer();
        host = parsed->encoded_host_address();
        port = parsed->port();
        target = parsed->encoded_path();
        // An origin-form target starts with "/", also when only a query follows
        // the authority ("http://h?x=1").
        if (target.empty() && !parsed->encoded_query().empty())
            target = "/";
        if (!parsed->encoded_query().empty())
            target += "?" + std::string(parsed->encoded_query());
    }
    // An unparsable URL leaves scheme and service empty and target "/", and keeps the text itself
    // as original_url.
    putOption("scheme", scheme);
    // An empty host leaves any earlier host option in place.
    if (!host.empty())
        putOption("host", host);
    // With no port, the scheme name itself is the service, for example "https".
    putOption("service", port.empty() ? scheme : port);
    putOption("target", target.empty() ? std::string("/") : target);
    putOption("original_url", absolute);
}

bool DownloadStream::reset(const std::string& url)
{
    if (isOpen()) {
        streamLog().warning_f("expected closed stream, original = %1%, new = %2%",
                              RedactedUrl(m_options.get<std::string>("original_url", "(undefined)")), RedactedUrl(url));
        boost::system::error_code ec;
        boost::apply_visitor(
            [&ec](const auto& stream) {
                if (stream)
                    stream->close(ec);
            },
            inner());
        if (ec)
            streamLog().warning_f("close error, ec = %1%", ec);
    }
    // The scheme comes from the options that splitUrl has just written; any other scheme returns
    // false, and open ends with operation_not_supported.
    const auto scheme = m_options.get<std::string>("scheme", "");
    if (boost::beast::iequals(scheme, "file")) {
        setInner(boost::make_shared<FileStream>(m_executor));
        return true;
    }
    if (boost::beast::iequals(scheme, "http")) {
        setInner(HttpStream::make(m_executor, m_options, m_tag));
        return true;
    }
    if (boost::beast::iequals(scheme, "https")) {
        try {
            setInner(HttpSStream::make(m_executor, m_options, m_tag));
        } catch (const std::exception& error) {
            // No TLS context (an unknown "ssl.method", an unreadable
            // certificate store): refused like an unknown scheme.
            streamLog().warning_f("no TLS stream for %1%: %2%", RedactedUrl(url), error.what());
            return false;
        }
        return true;
    }
    return false;
}

DownloadStream::Redirect DownloadStream::decideRedirect(std::string& url)
{
    auto http = httpInner();
    // Only 3xx answers are redirects; any other status leaves the URL as it was.
    if (!http || http->status() / 100 != 3)
        return Redirect::None;
    const auto fields = http->headers();
    const auto location = fields.find(boost::beast::http::field::location);
    if (location == fields.end()) {
        streamLog().warning_f("redirect to nowhere from %1%",
                              RedactedUrl(m_options.get<std::string>("original_url", "(undefined)")));
        return Redirect::None;
    }
    std::string next;
    try {
        next = GetRedirectLocationUrl(url, std::string(location->value()));
    } catch (const std::exception&) {
        // A Location that cannot be resolved leaves next empty, which fails isHttpScheme and is
        // refused.
        next.clear();
    }
    // Only the web is followed: a server must not point a transfer at a local
    // file or at a scheme it was never meant to speak.
    if (!isHttpScheme(next)) {
        streamLog().warning_f("redirect refused from %1% to %2%", RedactedUrl(url), RedactedUrl(location->value()));
        return Redirect::Refused;
    }
    // Credentials meant for one origin do not travel to another.
    if (origin(next) != origin(url))
        dropCredentials();
    // url already holds the new target when the hook runs; if the hook declines, the 3xx status
    // becomes the result.
    const std::string previous = std::exchange(url, next);
    if (m_hook && !m_hook(previous, url))
        return Redirect::None;
    // "See other": the answer is fetched with GET (HEAD stays HEAD), and the
    // request body was meant for the first target only.
    if (http->status() == 303) {
        const auto head = static_cast<int>(boost::beast::http::verb::head);
        // An absent method reads as 0, which is not HEAD, so it becomes GET.
        if (m_options.get_optional<int>("method").value_or(0) != head)
            putOption("method", boost::beast::http::verb::get);
        m_options.erase("content");
    }
    return Redirect::Follow;
}

bool DownloadStream::needRedirect(std::string& url)
{
    // Refused and None both read as false here.
    return decideRedirect(url) == Redirect::Follow;
}

boost::system::error_code DownloadStream::statusAsErrorCode()
{
    // Any status other than 200, 206 included, becomes an error whose value is the status, for
    // example 404 in the HTTP category.
    auto current = inner();
    if (auto http = httpInner()) {
        const auto status = http->status();
        if (status == 200)
            return {};
        return {static_cast<int>(status), get_http_error_category()};
    }
    if (auto* file = boost::get<boost::shared_ptr<FileStream>>(&current); file && *file)
        boost::throw_exception(std::logic_error("a file has no HTTP status"), BOOST_CURRENT_LOCATION);
    // An empty slot reports owner_dead.
    return boost::system::errc::make_error_code(boost::system::errc::owner_dead);
}

// A server that resets the connection when offered TLS 1.2 gets one more try
// with TLS 1.3 only; the choice stays for the rest of the stream's life.
bool DownloadStream::tlsFallback(const boost::system::error_code& ec)
{
    // Only a reset in the system category qualifies, and only on an HTTPS stream.
    if (ec != boost::system::error_code(ECONNRESET, boost::system::system_category()))
        return false;
    const auto current = inner();
    if (!boost::get<boost::shared_ptr<HttpSStream>>(&current))
        return false;
    int method = detail::tlsMethodAny;
    try {
        const auto text = m_options.get<std::string>("ssl.method", std::to_string(detail::tlsMethodAny));
        method = boost::lexical_cast<int>(text);
    } catch (const boost::bad_lexical_cast&) {
        // An unreadable "ssl.method" counts as any method.
        method = detail::tlsMethodAny;
    }
    // Once the method is set to 1.3 this returns false, so at most one retry happens.
    if (method != detail::tlsMethodAny && method != detail::tlsMethod12)
        return false;
    m_options.put("ssl.method", std::to_string(detail::tlsMethod13));
    // Emptying the slot and storing the new method makes the next reset() build a TLS 1.3 stream.
    setInner(boost::shared_ptr<FileStream>());
    return true;
}

// --- OpenCoro -----------------------------------------------------------------

class DownloadStream::OpenCoro : public boost::enable_shared_from_this<OpenCoro>, public boost::asio::coroutine {
public:
    // Holds only a weak pointer, so a pending open does not keep the stream alive. If the stream
    // is gone, the handler gets owner_dead.
    OpenCoro(boost::weak_ptr<DownloadStream> stream, std::string url, OpenHandler handler)
        : m_stream(std::move(stream)), m_url(std::move(url)), m_handler(std::move(handler))
    {
    }

    void sequence(boost::system::error_code ec)
    {
        auto stream = m_stream.lock();
        if (!stream)
            return finalize(nullptr, boost::system::errc::make_error_code(boost::system::errc::owner_dead));
        // Each completion re-enters here. One turn of the loop checks for close, splits the URL,
        // resets the stream, opens it, then either finishes or closes the stream for the next
        // redirect.
        BOOST_ASIO_CORO_REENTER(*this)
        {
            for (;;) {
                {
                    std::lock_guard lock(stream->m_innerMutex);
                    if (stream->m_closed)
                        return finalize(stream.get(), boost::asio::error::operation_aborted);
                }
                stream->splitUrl(m_url);
                if (!stream->reset(m_url))
                    return finalize(stream.get(), boost::system::error_code(boost::asio::error::operation_not_supported));
                BOOST_ASIO_CORO_YIELD
                {
                    m_first = false;
                    auto next = [self = shared_from_this()](boost::system::error_code e) { self->sequence(e); };
                    auto current = stream->inner();
                    const bool http = withHttp(current, [&](auto& inner) {
                        inner.asyncOpen(stream->m_options.get<std::string>("host", ""),
                                        stream->m_options.get<std::string>("service"),
                                        stream->m_options.get<std::string>("target"), std::move(next));
                    });
                    if (!http) {
                        // A file URL opens its path part; an unparsable one gives an empty path,
                        // which fails to open.
                        auto parsed = boost::urls::parse_uri(m_url);
                        boost::get<boost::shared_ptr<FileStream>>(current)->asyncOpen(
                            parsed ? std::string(parsed->path()) : std::string(), std::move(next));
                    }
                }
                // The retry reruns the whole turn with the same URL.
                if (ec && stream->tlsFallback(ec))
                    continue;
                if (ec)
                    return finalize(stream.get(), ec);
                // A file has no status and no redirects: opening it is success.
                if (!stream->httpInner())
                    return finalize(stream.get(), {});
                {
                    std::string next = m_url;
                    const auto redirect = stream->decideRedirect(next);
                    if (redirect == Redirect::Refused)
                        return finalize(stream.get(),
                                        boost::system::error_code(boost::asio::error::operation_not_supported));
                    if (redirect == Redirect::None)
                        return finalize(stream.get(), stream->statusAsErrorCode());
                    // The count is read before it is increased. With "max_redirects" at 2, two
                    // redirects are followed and the third ends with the 3xx status. The default
                    // "0", or an unreadable value, follows none.
                    const auto count = m_redirects++;
                    std::uint64_t limit = 0;
                    try {
                        limit = boost::lexical_cast<std::uint64_t>(
                            trimmed(stream->m_options.get<std::string>("max_redirects", "0")));
                    } catch (const boost::bad_lexical_cast&) {
                        limit = 0;
                    }
                    if (count >= limit)
                        return finalize(stream.get(), stream->statusAsErrorCode());
                    m_url = std::move(next);
                }
                // The old connection is closed before the next turn opens the new URL.
                BOOST_ASIO_CORO_YIELD
                {
                    auto next = [self = shared_from_this()](boost::system::error_code e) { self->sequence(e); };
                    withHttp(stream->inner(), [&](auto& inner) { inner.asyncClose(std::move(next)); });
                }
            }
        }
    }

private:
    static std::string trimmed(std::string text)
    {
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string::npos)
            return {};
        // Strips spaces and tabs at both ends; an all-blank text gives "".
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

    void finalize(DownloadStream* stream, boost::system::error_code ec)
    {
        // The handler is moved out, so it runs at most once.
        auto handler = std::move(m_handler);
        m_handler = nullptr;
        if (!handler)
            return;
        // Never inside the caller's own call when nothing was started.
        if (m_first) {
            // If nothing async has started yet, the result is posted: to the stream's executor, or
            // to the system executor when the stream is gone.
            if (stream)
                boost::asio::post(stream->m_executor, [handler = std::move(handler), ec] { handler(ec); });
            else
                boost::asio::post(boost::asio::system_executor(), [handler = std::move(handler), ec] { handler(ec); });
            return;
        }
        handler(ec);
    }

    boost::weak_ptr<DownloadStream> m_stream;
    std::uint64_t m_redirects = 0;
    std::string m_url;
    bool m_first = true;
    OpenHandler m_handler;
};

void DownloadStream::open(const std::string& url, OpenHandler handler)
{
    {
        std::lock_guard lock(m_innerMutex);
        // Clears an earlier close, so a closed stream can be opened again.
        m_closed = false;
    }
    // The coroutine keeps itself alive through the shared_from_this captures in its completion
    // lambdas.
    auto coro = boost::make_shared<OpenCoro>(weak_from_this(), url, std::move(handler));
    coro->sequence({});
}

}  // namespace marlo::http
