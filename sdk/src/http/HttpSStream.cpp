#include <marlo/http/detail/HttpSStream.h>

#include <boost/asio/ip/address.hpp>
#include <boost/make_shared.hpp>

#include <openssl/ssl.h>

#include <marlo/MakeSharedHelper.h>

namespace marlo::http::detail {

boost::asio::ssl::context makeClientContext(int method)
{
    boost::asio::ssl::context context(static_cast<boost::asio::ssl::context::method>(method));
    // OpenSSL's own interoperability workarounds, and nothing more: talking
    // to servers without secure renegotiation stays off.
    context.set_options(boost::asio::ssl::context::default_workarounds);
    context.clear_options(SSL_OP_LEGACY_SERVER_CONNECT);
    context.set_verify_mode(boost::asio::ssl::verify_peer);
    context.set_default_verify_paths();
    SSL_CTX_set_mode(context.native_handle(), SSL_MODE_AUTO_RETRY);
    return context;
}

bool sendsServerName(const std::string& host)
{
    boost::system::error_code ec;
    boost::asio::ip::make_address(host, ec);
    return !host.empty() && ec;
}

namespace {

int methodOption(const OptionTree& options)
{
    try {
        return options.get<int>("ssl.method", tlsMethod12);
    } catch (const boost::property_tree::ptree_bad_data&) {
        return tlsMethod12;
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

boost::shared_ptr<HttpSStream> HttpSStream::make(const Executor& executor, const OptionTree& options, const void* tag)
{
    boost::shared_ptr<HttpSStream> stream = boost::make_shared<MakeSharedHelper<HttpSStream>>(executor, options, tag);
    stream->m_self = stream;
    return stream;
}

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
