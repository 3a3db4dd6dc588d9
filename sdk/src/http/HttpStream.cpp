/*
 * Plain TCP counterpart of HttpSStream: it owns one socket, sets its weak self pointer in make,
 * and closes an open socket under m_mutex on destruction.
 */
#include <marlo/http/detail/HttpStream.h>

#include <marlo/MakeSharedHelper.h>

#include <boost/make_shared.hpp>

namespace marlo::http::detail {

HttpStream::HttpStream(const Executor& executor, const OptionTree& options, const void* tag)
    : HttpBase(options, tag), m_log("http", "HttpStream", tag), m_socket(executor)
{
    m_log.trace_f("new stream");
}

// make is the only shown path that sets m_self, which trackingPtr and shared_from_this depend on.
boost::shared_ptr<HttpStream> HttpStream::make(const Executor& executor, const OptionTree& options, const void* tag)
{
    boost::shared_ptr<HttpStream> stream = boost::make_shared<MakeSharedHelper<HttpStream>>(executor, options, tag);
    stream->m_self = stream;
    return stream;
}

// Any error from closing the socket is ignored.
HttpStream::~HttpStream()
{
    Lock lock(m_mutex);
    const bool open = m_socket.is_open();
    m_log.trace_f("destroying %1% stream", open ? "active" : "closed");
    if (open) {
        boost::system::error_code ec;
        close(lock, ec);
    }
}

boost::shared_ptr<HttpBase> HttpStream::trackingPtr()
{
    return m_self.lock();
}

boost::shared_ptr<HttpStream> HttpStream::shared_from_this()
{
    return m_self.lock();
}

bool HttpStream::isOpen()
{
    Lock lock(m_mutex);
    return isOpen(lock);
}

bool HttpStream::isOpen(Lock&)
{
    return m_socket.is_open();
}

void HttpStream::close(boost::system::error_code& ec)
{
    Lock lock(m_mutex);
    close(lock, ec);
}

void HttpStream::close(Lock&, boost::system::error_code& ec)
{
    closeSocket(m_socket, m_resolver, m_log, ec);
}

}  // namespace marlo::http::detail
