#pragma once

// Time-outs, pause, redirect limit and proxy shared by every transfer of a
// context. Transfers read them while they run: change them only while none
// runs.

#include <cstdint>
#include <string>

#include <boost/signals2/signal.hpp>

namespace marlo::http {

// The values of HttpProxySettings::type.
enum class ProxyType : int {
    Http = 0,  // plain forwarding for http, a CONNECT tunnel for https
    Socks4 = 1,
    Socks5 = 2,
};

struct HttpProxySettings {
    int type = static_cast<int>(ProxyType::Http);
    std::string address;  // no proxy while empty
    std::string port = "https";  // a number or a service name
    std::string user;  // no authentication while empty
    std::string password;
    bool enabled = true;
};

class HttpConnectionSettings {
public:
    HttpConnectionSettings() = default;
    // The values only: a copy starts with a change signal of its own.
    HttpConnectionSettings(const HttpConnectionSettings& other);
    HttpConnectionSettings& operator=(const HttpConnectionSettings&) = delete;
    virtual ~HttpConnectionSettings();

    HttpProxySettings proxy;
    std::int64_t openTimeoutMs = 600000;
    std::int64_t readTimeoutMs = 600000;
    std::int64_t pauseMs = 600;
    // Negative: the transfer's own limit of 20.
    std::int64_t maxRedirects = -1;
    boost::signals2::signal<void(const HttpProxySettings&)> proxyChanged;
    // The largest body a transfer accepts, as received and as decoded.
    std::uint64_t maxBodyBytes = 64ull << 20;
};

}  // namespace marlo::http
