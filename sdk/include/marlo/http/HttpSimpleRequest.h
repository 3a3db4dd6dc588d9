#pragma once

// What a service asks the HTTP client to send.

#include <cstdint>
#include <string>

#include <boost/beast/http/verb.hpp>

#include <marlo/http/HttpHeaders.h>

namespace marlo::http {

struct HttpSimpleRequest {
    // Absolute: http, https or file.
    std::string url;
    // Sent as the "Cookie" header.
    HttpCookies cookies;
    // Applied over the context's common headers (a name replaces its namesake).
    HttpHeaders headers;
    boost::beast::http::verb method = boost::beast::http::verb::get;
    // Empty: no body is set.
    std::string content;
    // Ten times the major plus the minor number.
    int version = 11;
    // The largest body this request accepts, below the context's cap; 0: the
    // context's cap.
    std::uint64_t maxBodyBytes = 0;
};

}  // namespace marlo::http
