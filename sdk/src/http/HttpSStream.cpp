/*
 * Builds the TLS client side of HTTP streams. The OpenSSL context has a TLS 1.2 floor, peer
 * verification and the default trust paths. Helpers choose between a host name check and an IP
 * address check, and replace a generic verify failure with OpenSSL's detailed verify result.
 * HttpSStream owns its context and TLS stream over a socket. It keeps a weak pointer to itself set
 * by make, and guards its open and close calls with m_mutex.
 */
#include <marlo/http/detail/HttpSStream.h>

#include <boost/asio/ip/address.hpp>
#include <boost/make_shared.hpp>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <marlo/http/HttpErrors.h>

#include <marlo/MakeSharedHelper.h>

namespace marlo::http::detail {

// method is the ssl.method option cast to a context method. The minimum version is raised only
// when the method allows something older than TLS 1.2.
boost::asio::ssl::context makeClientContext(int method)
{
    boost::asio::ssl::context context(static_cast<boost::asio::ssl::context::method>(method));
    if (SSL_CTX_get_min_proto_version(context.native_handle()) < TLS1_2_VERSION)
        SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
    // OpenSSL's own interoperability workarounds, and nothing more: talking
    // to servers without secure renegotiation stays off.
    context.set_options(boost::asio::ssl::context::default_workarounds);
    context.clear_options(SSL_OP_LEGACY_SERVER_CONNECT);
    context.set_verify_mode(boost::asio::ssl::verify_peer);
    context.set_default_verify_paths();
    // With SSL_MODE_AUTO_RETRY, OpenSSL retries a read internally instead of reporting that it
    // wants to be retried.
    SSL_CTX_set_mode(context.native_handle(), SSL_MODE_AUTO_RETRY);
    return context;
}

bool sendsServerName(const std::string& host)
{
    boost::system::error_code ec;
    boost::asio::ip::make_address(host, ec);
    return !host.empty() && ec;
}

bool verifyHost(SSL* ssl, const std::string& host)
{
    // OpenSSL takes an empty name as "check no name": refuse it instead.
    if (host.empty())
        return false;
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    // An IP literal is checked against the certificate's IP addresses, not its DNS names.
    if (!sendsServerName(host))
        return X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
    return X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size()) == 1;
}

// Only an SSL-category error whose reason is certificate verify failed is replaced, and only when
// the session holds a verify result other than X509_V_OK. That result becomes the code in the TLS
// verify category, and every other error is returned unchanged.
boost::system::error_code withVerifyReason(SSL* ssl, const boost::system::error_code& ec)
{
    const auto code = static_cast<unsigned long>(ec.value());
    if (ec.category() != boost::asio::error::get_ssl_category() || ERR_GET_LIB(code) != ERR_LIB_SSL ||
        ERR_GET_REASON(code) != SSL_R_CERTIFICATE_VERIFY_FAILED)
        return ec;
    const long result = SSL_get_verify_result(ssl);
    if (result == X509_V_OK)
        return ec;
    return {static_cast<int>(result), get_tls_verify_error_category()};
}

namespace {

// A missing ssl.method gives tlsMethodAny, and so does a value that does not read as an int.
int methodOption(const OptionTree& options)
{
    try {
        return options.get<int>("ssl.method", tlsMethodAny);
    } catch (const boost::property_tree::ptree_bad_data&) {
        return tlsMethodAny;
    }
}

}  // namespace

HttpSStream::HttpSStream(const Executor& executor, const OptionTree& options, const void* tag)
    : HttpBase(options, tag)
    , m_log("http", "HttpSStream", tag)
    , m_context(makeClientContext(methodOption(options)))
    , m_stream(executor, m_context)
{
    m_log.trace_f("new stream");
}

// make is the only shown path that sets m_self; without it, trackingPtr and shared_from_this
// return null.
boost::shared_ptr<HttpSStream> HttpSStream::make(const Executor& executor, const OptionTree& options, const void* tag)
{
    boost::shared_ptr<HttpSStream> stream = boost::make_shared<MakeSharedHelper<HttpSStream>>(executor, options, tag);
    stream->m_self = stream;
    return stream;
}

// An open socket is closed under the lock, and any close error is ignored.
HttpSStream::~HttpSStream()
{
    Lock lock(m_mutex);
    const bool open = m_stream.next_layer().socket().is_open();
    m_log.trace_f("destroying %1% stream", open ? "active" : "closed");
    if (open) {
        boost::system::error_code ec;
        close(lock, ec);
    }
}

boost::shared_ptr<HttpBase> HttpSStream::trackingPtr()
{
    return m_self.lock();
}

boost::shared_ptr<HttpSStream> HttpSStream::shared_from_this()
{
    return m_self.lock();
}

bool HttpSStream::isOpen()
{
    Lock lock(m_mutex);
    return isOpen(lock);
}

bool HttpSStream::isOpen(Lock&)
{
    return m_stream.next_layer().socket().is_open();
}

void HttpSStream::close(boost::system::error_code& ec)
{
    Lock lock(m_mutex);
    close(lock, ec);
}

void HttpSStream::close(Lock&, boost::system::error_code& ec)
{
    closeSocket(m_stream.next_layer().socket(), m_resolver, m_log, ec);
}

}  // namespace marlo::http::detail
