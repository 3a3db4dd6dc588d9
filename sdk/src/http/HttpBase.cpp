/*
 * Builds Beast requests from an option tree, filling in Host, extra headers, proxy credentials,
 * default Accept headers and a body. It also serializes headers for logging with credentials and
 * cookies masked. HttpBase reports the parsed response header under its mutex and falls back to
 * empty fields or 501 before a header has arrived. Free helpers cancel, shut down and close
 * sockets, logging each failing step at debug level.
 */
#include <marlo/http/detail/HttpBase.h>

#include <marlo/http/detail/HttpConnect.h>

#include <sstream>

#include <boost/beast/http/field.hpp>

namespace marlo::http::detail {

namespace http = boost::beast::http;

namespace {

// A function-local static gives headers() an empty set to copy before a response header exists.
const http::fields& emptyFields()
{
    static const http::fields fields;
    return fields;
}

// Lowercases ASCII only. A scheme other than http or https yields an empty string, so any numeric
// service is then appended to the host.
std::string defaultPort(const std::string& scheme)
{
    auto lower = scheme;
    for (auto& c : lower)
        c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    if (lower == "http")
        return "80";
    if (lower == "https")
        return "443";
    return {};
}

}  // namespace

// Hosts containing ':' are treated as IPv6 literals and bracketed, for example host "::1", service
// "8080", scheme "http" gives "[::1]:8080", while scheme "HTTPS" with service "443" leaves the
// port off. A non-numeric service is never appended.
std::string hostField(const OptionTree& options)
{
    auto host = options.get<std::string>("host", "");
    if (host.find(':') != std::string::npos)
        host = "[" + host + "]";
    const auto service = options.get<std::string>("service", "");
    const auto scheme = options.get<std::string>("scheme", "");
    // A port other than the scheme's own is part of the authority the server
    // needs to tell its sites apart.
    if (!service.empty() && service.find_first_not_of("0123456789") == std::string::npos &&
        service != defaultPort(scheme))
        host += ":" + service;
    return host;
}

Request makeRequest(const std::string& target, const OptionTree& options, bool proxyAuthorization)
{
    // The method is stored as the integer value of a Beast verb and defaults to GET; version 11 is
    // Beast's encoding of HTTP/1.1, and an empty target becomes "/".
    const auto method = static_cast<http::verb>(options.get<int>("method", static_cast<int>(http::verb::get)));
    Request request{method, target.empty() ? std::string("/") : target, options.get<int>("version", 11)};
    // Left unset when the option is missing, so Beast's default for the version applies.
    if (auto keepAlive = options.get_optional<bool>("keep_alive"))
        request.keep_alive(*keepAlive);
    if (options.get_optional<std::string>("host"))
        request.set(http::field::host, hostField(options));
    if (auto additional = options.get_child_optional("additional")) {
        // insert keeps duplicates. These run before the Accept defaults, so an Accept or
        // Accept-Encoding given here is never overridden.
        for (const auto& [name, value] : *additional)
            request.insert(name, value.data());
    }
    // Only an HTTP proxy that forwards the request itself sees its credentials.
    if (proxyAuthorization) {
        const auto user = options.get<std::string>("proxy.user", "");
        if (!user.empty())
            request.set(http::field::proxy_authorization,
                        authorization::createBasicToken(user, options.get<std::string>("proxy.password", "")));
    }
    if (request.find(http::field::accept) == request.end())
        request.set(http::field::accept, "*/*");
    if (request.find(http::field::accept_encoding) == request.end())
        request.set(http::field::accept_encoding, "gzip, deflate");
    // The body is a span over the option's string storage, so the request must not outlive the
    // options it was built from.
    if (auto content = options.find("content"); content != options.not_found()) {
        const auto& text = content->second.data();
        request.body() = boost::beast::span<const char>(text.data(), text.size());
    }
    // Sets Content-Length or chunked encoding to match the body and method.
    request.prepare_payload();
    return request;
}

namespace {

// The header is taken by value so the masking never alters the caller's header.
template <bool isRequest>
std::string redacted(http::header<isRequest> header)
{
    for (const auto name : {http::field::cookie, http::field::set_cookie, http::field::authorization,
                            http::field::proxy_authorization}) {
        if (header.find(name) != header.end())
            header.set(name, "<redacted>");
    }
    std::ostringstream out;
    out << header;
    return out.str();
}

}  // namespace

std::string serializedHeader(const http::request_header<>& header)
{
    return redacted(header);
}

std::string serializedHeader(const http::response_header<>& header)
{
    return redacted(header);
}

HttpBase::HttpBase(const OptionTree& options, const void* tag) : m_options(options), m_tag(tag) {}

HttpBase::~HttpBase() = default;

http::fields HttpBase::headers()
{
    Lock lock(m_mutex);
    if (m_parser && m_parser->is_header_done())
        return m_parser->get().base();
    return emptyFields();
}

unsigned HttpBase::status()
{
    Lock lock(m_mutex);
    if (m_parser && m_parser->is_header_done())
        return m_parser->get().result_int();
    // 501 stands in until a response header has been parsed.
    return 501;
}

bool HttpBase::hasResponseHeader()
{
    Lock lock(m_mutex);
    return m_parser && m_parser->is_header_done();
}

// Cancels resolution and pending socket operations before shutdown and close; every step runs even
// after an earlier one fails, and ec ends up holding the error of the last step.
void closeSocket(Socket& socket, boost::optional<Resolver>& resolver, const logger_t<false>& log,
                 boost::system::error_code& ec)
{
    if (resolver)
        resolver->cancel();
    socket.cancel(ec);
    if (ec)
        log.debug_f("socket::cancel finished with ec = %1%, %2%", ec, ec.message());
    socket.shutdown(boost::asio::socket_base::shutdown_both, ec);
    if (ec)
        log.debug_f("socket::shutdown finished with ec = %1%, %2%", ec, ec.message());
    socket.close(ec);
    if (ec)
        log.debug_f("socket::close finished with ec = %1%, %2%", ec, ec.message());
}

void shutdownSend(Socket& socket, const logger_t<false>& log)
{
    boost::system::error_code ec;
    socket.shutdown(boost::asio::socket_base::shutdown_send, ec);
    if (ec)
        log.debug_f("socket::shutdown.send finished with ec = %1%, %2%", ec, ec.message());
}

// Handles the end of a wait on a half-closed socket: a failed wait, such as a cancelled one, is
// only logged. Unread data cancels pending operations before the receive side is shut down.
void drainAfterHalfClose(Socket& socket, const logger_t<false>& log, const boost::system::error_code& waited)
{
    if (waited) {
        log.debug_f("socket::async_wait finished with ec = %1%, %2%", waited, waited.message());
        return;
    }
    boost::system::error_code ec;
    const auto waiting = socket.available(ec);
    if (waiting > 0) {
        log.debug_f("socket::read_buffer length = %1%", waiting);
        socket.cancel(ec);
        if (ec)
            log.debug_f("socket::cancel finished with ec = %1%, %2%", ec, ec.message());
    }
    socket.shutdown(boost::asio::socket_base::shutdown_receive, ec);
    if (ec)
        log.debug_f("socket::shutdown.receive finished with ec = %1%, %2%", ec, ec.message());
}

}  // namespace marlo::http::detail
