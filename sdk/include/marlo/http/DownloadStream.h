#pragma once

// The URL-level stream of one transfer: configured through an option tree,
// opened for a URL (choosing a local file or an HTTP connection by scheme,
// following redirects), then read from.

#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>

#include <boost/asio/buffer.hpp>
#include <boost/asio/coroutine.hpp>
#include <boost/beast/http/fields.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>
#include <boost/throw_exception.hpp>
#include <boost/variant/variant.hpp>
#include <boost/weak_ptr.hpp>

#include <marlo/http/detail/HttpBase.h>

namespace marlo::http {

namespace detail {

class HttpStream;
class HttpSStream;

// A local file read as a response body; results are always posted.
class FileStream {
public:
    explicit FileStream(const Executor& executor) : m_executor(executor) {}

    void asyncOpen(const std::string& path, std::function<void(boost::system::error_code)> handler);
    void asyncReadSome(boost::asio::mutable_buffer buffer,
                       std::function<void(boost::system::error_code, std::size_t)> handler);
    void close(boost::system::error_code& ec);
    bool isOpen();

private:
    Executor m_executor;
    std::mutex m_mutex;
    std::ifstream m_file;
};

}  // namespace detail

class DownloadStream : public boost::enable_shared_from_this<DownloadStream> {
public:
    using Inner = boost::variant<boost::shared_ptr<detail::FileStream>, boost::shared_ptr<detail::HttpStream>,
                                 boost::shared_ptr<detail::HttpSStream>>;
    using RedirectHook = boost::function<bool(const std::string& currentUrl, const std::string& newUrl)>;
    using OpenHandler = std::function<void(boost::system::error_code)>;
    using ReadHandler = std::function<void(boost::system::error_code, std::size_t)>;

    static boost::shared_ptr<DownloadStream> make(const detail::Executor& executor, const void* tag);
    static boost::shared_ptr<DownloadStream> make(const detail::Executor& executor, const detail::OptionTree& options,
                                                  const void* tag);

    template <class T>
    void setOption(const std::string& name, const T& value)
    {
        if (isReservedOption(name))
            boost::throw_exception(std::logic_error("reserved option " + name), BOOST_CURRENT_LOCATION);
        putOption(name, value);
    }
    std::string getOption(const std::string& name) const;
    std::string getOption(const std::string& name, const std::string& fallback) const;
    const detail::OptionTree& options() const { return m_options; }

    // Appends a request header. Throws std::logic_error for a name that is not
    // a token, for a value holding CR, LF or NUL, and for the names the request
    // writer owns (Content-Length, Connection, ...).
    void addHeader(const std::string& name, const std::string& value);

    void onRedirect(RedirectHook hook) { m_hook = std::move(hook); }
    const RedirectHook& onRedirect() const { return m_hook; }

    // Opens url (and the redirects it leads to); handler is called once.
    void open(const std::string& url, OpenHandler handler);

    bool isOpen();
    void close(boost::system::error_code& ec);
    boost::beast::http::fields headers();
    bool hasResponseHeader();
    // Identity of the current inner stream, for log records; null before the
    // first open.
    const void* tag();

    void asyncReadSome(boost::asio::mutable_buffer buffer, ReadHandler handler);

    // Steps of the open sequence.
    void splitUrl(const std::string& url);
    bool reset(const std::string& url);
    bool needRedirect(std::string& url);
    boost::system::error_code statusAsErrorCode();

    static bool isReservedOption(const std::string& name);
    static bool isReservedHeader(const std::string& name);

    class OpenCoro;

protected:
    DownloadStream(const detail::Executor& executor, const detail::OptionTree& options, const void* tag);

private:
    enum class Redirect { None, Follow, Refused };

    template <class T>
    void putOption(const std::string& name, const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            m_options.put(name, value ? "true" : "false");
        else if constexpr (std::is_enum_v<T>)
            m_options.put(name, std::to_string(static_cast<long long>(value)));
        else if constexpr (std::is_arithmetic_v<T>)
            m_options.put(name, std::to_string(value));
        else
            m_options.put(name, std::string(value));
    }

    Redirect decideRedirect(std::string& url);
    void dropCredentials();
    Inner inner() const;
    void setInner(Inner inner);
    boost::shared_ptr<detail::HttpBase> httpInner() const;
    bool tlsFallback(const boost::system::error_code& ec);

    detail::Executor m_executor;
    // Guards the slot while it is copied or replaced, never while a stream
    // is waited on: a cancel from another thread closes what the slot holds.
    mutable std::mutex m_innerMutex;
    Inner m_inner;
    bool m_closed = false;
    detail::OptionTree m_options;
    RedirectHook m_hook;
    const void* m_tag;
};

}  // namespace marlo::http
