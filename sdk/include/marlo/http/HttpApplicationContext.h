#pragma once

// The HTTP client's shared configuration, reached through one handle: the
// executor on which every transfer and completion handler runs, the
// bandwidth limiter, the performer factory, the connection settings, the
// header fields sent with every request and the optional session emulator.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <boost/asio/executor.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

namespace marlo::http {

class HttpBandwidth;
class HttpConnectionSettings;
class HttpFactory;
class HttpHeaders;
class HttpSessionEmulator;

class HttpApplicationContext {
public:
    // Takes an exception-capturing executor or a strand over one.
    template <class Executor>
        requires(!std::is_same_v<std::remove_cvref_t<Executor>, HttpApplicationContext>)
    explicit HttpApplicationContext(Executor&& executor)
    {
        makeImpl(boost::asio::executor(std::forward<Executor>(executor)));
    }

    // A copy shares the executor, limiter and factory, gets its own copy of
    // the connection settings and session, and starts without common
    // headers, so without a user agent.
    HttpApplicationContext(const HttpApplicationContext& other);
    HttpApplicationContext& operator=(const HttpApplicationContext& other);
    // The source keeps no state: it may only be destroyed or assigned.
    HttpApplicationContext(HttpApplicationContext&&) noexcept = default;
    HttpApplicationContext& operator=(HttpApplicationContext&&) noexcept = default;
    ~HttpApplicationContext();

    boost::asio::executor executor() const;

    // The shared object itself, not a copy.
    std::shared_ptr<HttpConnectionSettings> connectionSettings() const;
    void connectionSettings(std::shared_ptr<HttpConnectionSettings> settings);

    const boost::shared_ptr<HttpSessionEmulator>& session() const;
    void session(boost::shared_ptr<HttpSessionEmulator> session);

    const HttpHeaders& commonHeaders() const;
    void commonHeaders(HttpHeaders headers);

    // Kept in the common headers as "User-Agent"; a header of that name in
    // any case keeps its spelling and place.
    std::string userAgent() const;
    void userAgent(const std::string& value);

    std::shared_ptr<HttpBandwidth> bandwidth() const;

    std::shared_ptr<HttpFactory> factory() const;
    // Const: it replaces what the handle points at, not the handle.
    void factory(std::shared_ptr<HttpFactory> factory) const;

private:
    struct Impl;

    void makeImpl(boost::asio::executor executor);
    static Impl* copyImpl(const Impl& source);
    Impl& impl() const;
    static void deleteImpl(Impl* impl) noexcept;

    // The state and the function that destroys it.
    std::unique_ptr<Impl, void (*)(Impl*)> m_impl{nullptr, &deleteImpl};
};

}  // namespace marlo::http
