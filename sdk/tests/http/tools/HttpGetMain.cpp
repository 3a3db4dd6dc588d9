// One blocking request through the request pool, on a context built like the
// application's, optionally through a proxy; prints the result in one line.
// Exits 0 only for status 200.

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include <boost/asio/thread_pool.hpp>
#include <boost/log/core/core.hpp>
#include <boost/url/parse.hpp>
#include <openssl/evp.h>

#include <marlo/ExceptionCapturingExecutor.h>
#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpConnectionSettings.h>
#include <marlo/http/HttpErrors.h>
#include <marlo/http/HttpRequestsPool.h>

namespace {

std::string sha256(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    std::ostringstream out;
    for (unsigned int i = 0; i < length; ++i)
        out << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(digest[i]);
    return out.str();
}

int usage()
{
    std::cerr << "usage: marlo-http-get [--head] [--max-body N] [--no-digest]\n"
                 "                      [--proxy http|socks4|socks5://[user:pass@]host:port] URL\n";
    return 2;
}

// "socks5://user:pass@127.0.0.1:1080" into the settings' proxy; user and
// password are percent-decoded, a bracketed IPv6 host loses its brackets.
bool parseProxy(const std::string& text, marlo::http::HttpProxySettings& proxy)
{
    const auto parsed = boost::urls::parse_uri(text);
    if (!parsed)
        return false;
    const auto& url = *parsed;
    const std::string scheme = url.scheme();
    if (scheme == "http")
        proxy.type = static_cast<int>(marlo::http::ProxyType::Http);
    else if (scheme == "socks4")
        proxy.type = static_cast<int>(marlo::http::ProxyType::Socks4);
    else if (scheme == "socks5")
        proxy.type = static_cast<int>(marlo::http::ProxyType::Socks5);
    else
        return false;
    if (!url.has_authority() || url.host_address().empty() || !url.has_port() || url.port_number() == 0 ||
        !(url.path().empty() || url.path() == "/") || url.has_query() || url.has_fragment())
        return false;
    proxy.address = url.host_address();
    proxy.port = std::to_string(url.port_number());
    proxy.user = url.has_userinfo() ? std::string(url.user()) : std::string();
    proxy.password = url.has_password() ? std::string(url.password()) : std::string();
    proxy.enabled = true;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bool head = false;
    bool digest = true;
    long long maxBody = -1;
    std::optional<marlo::http::HttpProxySettings> proxy;
    std::string url;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--head")
            head = true;
        else if (arg == "--no-digest")
            digest = false;
        else if (arg == "--max-body" && i + 1 < argc)
            maxBody = std::atoll(argv[++i]);
        else if (arg == "--proxy" && i + 1 < argc) {
            proxy.emplace();
            if (!parseProxy(argv[++i], *proxy)) {
                std::cerr << "marlo-http-get: not a proxy address: " << argv[i] << "\n";
                return usage();
            }
        }
        else if (!arg.empty() && arg[0] != '-' && url.empty())
            url = arg;
        else
            return usage();
    }
    if (url.empty())
        return usage();

    // The one line below is the output; the client's records would bury it.
    boost::log::core::get()->set_logging_enabled(false);

    boost::asio::thread_pool threads(1);
    marlo::ExceptionCapturingExecutor executor(threads.get_executor());
    marlo::http::HttpApplicationContext context(executor);
    context.userAgent("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                      "Chrome/120.0.0.0 Safari/537.36");
    if (maxBody >= 0)
        context.connectionSettings()->maxBodyBytes = static_cast<std::uint64_t>(maxBody);
    if (proxy)
        context.connectionSettings()->proxy = *proxy;
    auto pool = marlo::http::HttpRequestsPool::create(context, 20);

    marlo::http::HttpSimpleRequest request;
    request.url = url;
    if (head)
        request.method = boost::beast::http::verb::head;
    marlo::http::HttpSimpleResponse response;
    pool->performRequest(request, [&](marlo::http::HttpSimpleResponse&& r) { response = std::move(r); });
    pool->stop();
    threads.join();

    int status = 0;
    if (!response.error)
        status = 200;
    else if (response.httpError && response.error == *response.httpError)
        status = response.httpError->value();
    if (status != 0) {
        std::cout << "status=" << status << " url=" << response.url << " bytes=" << response.content.size()
                  << " sha256=" << (digest ? sha256(response.content) : std::string("-")) << std::endl;
    } else {
        std::cout << "error=" << response.error.category().name() << ":" << response.error.value() << " "
                  << response.error.message() << std::endl;
    }
    return status == 200 ? 0 : 1;
}
