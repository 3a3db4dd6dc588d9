// A loopback HTTP server for trying the client by hand:
//   /bytes/N     N bytes
//   /gzip/N      N bytes sent gzip-encoded
//   /redirect/K  K redirects, then /bytes/16
//   /status/CODE that status with a short body
// With --tls --cert-dir DIR it serves https with a certificate for localhost
// and 127.0.0.1 from a CA made at start, whose certificate goes to DIR/ca.pem.

#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include "TestServer.h"
#include "TlsTestKit.h"

using namespace marlo::http::test;

namespace {

// Succeeds only when the target starts with the prefix and is followed by 1 to 10 decimal digits.
// For example, "/bytes/42" with prefix "/bytes/" sets value to 42, while "/bytes/" or "/bytes/4x"
// returns false and leaves value unchanged.
bool numberAfter(const std::string& target, const std::string& prefix, unsigned long& value)
{
    // rfind(prefix, 0) is a starts-with test, and the size bounds reject an empty number or one
    // longer than 10 digits before any parsing.
    if (target.rfind(prefix, 0) != 0 || target.size() == prefix.size() || target.size() > prefix.size() + 10)
        return false;
    const auto digits = target.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoul(digits);
    return true;
}

// Large bodies are made once: repeated downloads (the benchmark) then time
// the transfer, not the making of the body.
Reply remembered(const std::string& target, const std::function<Reply()>& make)
{
    // The mutex and map are shared by every call. The lock stays held while make() runs, so two
    // first requests for the same target build the body only once. Entries are never removed, so
    // each distinct path stays in memory until the process ends.
    static std::mutex mutex;
    static std::map<std::string, Reply> replies;
    std::lock_guard lock(mutex);
    auto found = replies.find(target);
    if (found == replies.end())
        found = replies.emplace(target, make()).first;
    return found->second;
}

Reply answer(const RecordedRequest& request)
{
    constexpr unsigned long maxBytes = 1ul << 30;
    unsigned long n = 0;
    if (numberAfter(request.target, "/bytes/", n) && n <= maxBytes)
        return remembered(request.target, [n] {
            return response(200, {{"Content-Type", "application/octet-stream"}}, patternBytes(n));
        });
    if (numberAfter(request.target, "/gzip/", n) && n <= maxBytes)
        return remembered(request.target, [n] {
            return response(200, {{"Content-Type", "application/octet-stream"}, {"Content-Encoding", "gzip"}},
                            gzipped(patternBytes(n)));
        });
    if (numberAfter(request.target, "/redirect/", n)) {
        // Each hop counts down by one: /redirect/3 goes to /redirect/2, then /redirect/1, then
        // /bytes/16. /redirect/0 and /redirect/1 both send straight to /bytes/16.
        const auto next = n <= 1 ? std::string("/bytes/16") : "/redirect/" + std::to_string(n - 1);
        return response(302, {{"Location", next}});
    }
    if (numberAfter(request.target, "/status/", n) && n >= 100 && n <= 999)
        return response(static_cast<int>(n), {{"Content-Type", "text/plain"}}, "status " + std::to_string(n) + "\n");
    return response(404, {{"Content-Type", "text/plain"}}, "unknown path\n");
}

}  // namespace

int main(int argc, char** argv)
{
    unsigned short port = 0;
    bool tls = false;
    std::string certDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            // A value that is not a number becomes 0 through atoi, and the cast keeps only the low
            // 16 bits, so 65537 becomes 1.
            port = static_cast<unsigned short>(std::atoi(argv[++i]));
        } else if (arg == "--tls") {
            tls = true;
        } else if (arg == "--cert-dir" && i + 1 < argc) {
            certDir = argv[++i];
        } else {
            std::cerr << "usage: marlo-http-testserver [--port N] [--tls --cert-dir DIR]\n";
            return 2;
        }
    }
    if (tls && certDir.empty()) {
        std::cerr << "marlo-http-testserver: --tls needs --cert-dir DIR\n";
        return 2;
    }

    std::unique_ptr<TestServer> plain;
    std::unique_ptr<TestCa> ca;
    std::unique_ptr<TlsServer> secure;
    if (tls) {
        // The CA is made and its PEM written before any server exists, so a failed write exits
        // with status 1 without listening.
        ca = std::make_unique<TestCa>();
        const auto caFile = certDir + "/ca.pem";
        try {
            ca->writePem(caFile);
        } catch (const std::exception& error) {
            std::cerr << "marlo-http-testserver: " << error.what() << "\n";
            return 1;
        }
        secure = std::make_unique<TlsServer>(ca->issue("DNS:localhost,IP:127.0.0.1"), TlsOptions{}, "127.0.0.1",
                                             port);
        // The TLS server hands every request to its backend, whose fallback is the same router the
        // plain server uses.
        secure->backend().fallback(answer);
        std::cout << "CA certificate in " << caFile << std::endl;
        std::cout << "listening on " << secure->url("/") << std::endl;
    } else {
        plain = std::make_unique<TestServer>("127.0.0.1", port);
        plain->fallback(answer);
        std::cout << "listening on " << plain->url("/") << std::endl;
    }

    // The io_context only waits for SIGINT or SIGTERM. The handler is empty, and run() returns
    // once that single wait completes, after which each server that was created is stopped.
    boost::asio::io_context io;
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([](const boost::system::error_code&, int) {});
    io.run();
    if (secure)
        secure->stop();
    if (plain)
        plain->stop();
    return 0;
}
