// A loopback HTTP server for trying the client by hand:
//   /bytes/N     N bytes
//   /gzip/N      N bytes sent gzip-encoded
//   /redirect/K  K redirects, then /bytes/16
//   /status/CODE that status with a short body

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include "TestServer.h"

using namespace marlo::http::test;

namespace {

bool numberAfter(const std::string& target, const std::string& prefix, unsigned long& value)
{
    if (target.rfind(prefix, 0) != 0 || target.size() == prefix.size() || target.size() > prefix.size() + 10)
        return false;
    const auto digits = target.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoul(digits);
    return true;
}

Reply answer(const RecordedRequest& request)
{
    constexpr unsigned long maxBytes = 1ul << 30;
    unsigned long n = 0;
    if (numberAfter(request.target, "/bytes/", n) && n <= maxBytes)
        return response(200, {{"Content-Type", "application/octet-stream"}}, patternBytes(n));
    if (numberAfter(request.target, "/gzip/", n) && n <= maxBytes)
        return response(200, {{"Content-Type", "application/octet-stream"}, {"Content-Encoding", "gzip"}},
                        gzipped(patternBytes(n)));
    if (numberAfter(request.target, "/redirect/", n)) {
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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = static_cast<unsigned short>(std::atoi(argv[++i]));
        } else {
            std::cerr << "usage: marlo-http-testserver [--port N]\n";
            return 2;
        }
    }
    TestServer server("127.0.0.1", port);
    server.fallback(answer);
    std::cout << "listening on " << server.url("/") << std::endl;

    boost::asio::io_context io;
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([](const boost::system::error_code&, int) {});
    io.run();
    server.stop();
    return 0;
}
