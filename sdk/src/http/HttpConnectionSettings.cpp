/*
 * Copies the proxy, the open and read time-outs, the pause, the redirect limit and the body cap
 * member by member; the destructor is the default.
 */
#include <marlo/http/HttpConnectionSettings.h>

namespace marlo::http {

HttpConnectionSettings::HttpConnectionSettings(const HttpConnectionSettings& other)
    : proxy(other.proxy)
    , openTimeoutMs(other.openTimeoutMs)
    , readTimeoutMs(other.readTimeoutMs)
    , pauseMs(other.pauseMs)
    , maxRedirects(other.maxRedirects)
    , maxBodyBytes(other.maxBodyBytes)
{
}

HttpConnectionSettings::~HttpConnectionSettings() = default;

}  // namespace marlo::http
