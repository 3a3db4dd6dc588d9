#pragma once

// The reachability probe loop, free of Qt: the QObject front hands it
// callbacks that queue its signals; the tests drive it with plain ones.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct addrinfo;

namespace marlo::http {
class HttpApplicationContext;
}

namespace Base {

struct NetworkReachabilityTimings {
    std::chrono::steady_clock::duration reachableWait = std::chrono::seconds(60);
    std::chrono::steady_clock::duration unreachableWait = std::chrono::seconds(10);
    std::chrono::steady_clock::duration connectDeadline = std::chrono::seconds(4);
    // Each of handshake, request write and header read.
    std::chrono::steady_clock::duration transferDeadline = std::chrono::seconds(8);
};

class DefaultNetworkReachability {
public:
    using Callback = std::function<void()>;

    // Probed after the given URLs, always last.
    static const char* const builtInUrl;

    // Starts the first cycle before returning. lastUrl takes the built-in
    // URL's place at the end of the list.
    DefaultNetworkReachability(const marlo::http::HttpApplicationContext& context, std::vector<std::string> urls,
                               std::string lastUrl, Callback changed, Callback updated,
                               const NetworkReachabilityTimings& timings = {});
    DefaultNetworkReachability(const DefaultNetworkReachability&) = delete;
    DefaultNetworkReachability& operator=(const DefaultNetworkReachability&) = delete;
    // Cancels and waits for every loop to end; the context's executor must run.
    virtual ~DefaultNetworkReachability();

    bool isReachable() const;
    // Abandons the running cycle or wait and starts a new cycle at once.
    void checkNow();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

namespace detail {

// Splits a probe URL; false when it cannot be probed. service is the port
// when there is one, else the scheme, which the resolver turns into a port.
bool pickOutHostService(const std::string& url, std::string& host, std::string& target, std::string& service,
                        bool& secure);

// Test seam: the name lookup of later cycles, getaddrinfo's signature; empty
// restores getaddrinfo.
using NameLookup = std::function<int(const char* host, const char* service, const addrinfo* hints, addrinfo** result)>;
void setNameLookup(NameLookup lookup);
NameLookup nameLookup();

// Test seam: the waits and deadlines of the probes created afterwards.
void setNetworkReachabilityTimings(const NetworkReachabilityTimings& timings);
NetworkReachabilityTimings networkReachabilityTimings();

}  // namespace detail

}  // namespace Base
