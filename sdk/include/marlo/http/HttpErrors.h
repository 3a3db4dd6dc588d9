#pragma once

// Error categories of the HTTP client: "marlo.http" carries HTTP status
// numbers and, above them, the client's own failures of a response;
// "marlo.http.socks4" and "marlo.http.socks5" the proxies' reply codes.

#include <type_traits>

#include <boost/beast/http/status.hpp>
#include <boost/system/error_code.hpp>

namespace marlo::http {

const boost::system::error_category& get_http_error_category();

// "marlo.tls.verify": why a server's certificate was refused, as OpenSSL's
// verification result (X509_V_ERR_...); the message names the reason.
const boost::system::error_category& get_tls_verify_error_category();

// The status number as a "marlo.http" code.
boost::system::error_code make_error_code(boost::beast::http::status status);

namespace error {

// The client's own failures of a response, in "marlo.http" above every status.
enum class client : int {
    // A compressed body that does not decode, or that ends before its
    // compressed data do.
    bad_content_coding = 1001,
};

boost::system::error_code make_error_code(client value);

// SOCKS4 reply codes.
enum class socks4 : int {
    request_granted = 90,
    request_rejected = 91,
    identd_unreachable = 92,
    identd_user_mismatch = 93,
};

// SOCKS5 REP values.
enum class socks5 : int {
    succeeded = 0,
    general_failure = 1,
    not_allowed = 2,
    network_unreachable = 3,
    host_unreachable = 4,
    connection_refused = 5,
    ttl_expired = 6,
    command_not_supported = 7,
    address_type_not_supported = 8,
};

const boost::system::error_category& get_socks4_error_category();
const boost::system::error_category& get_socks5_error_category();

boost::system::error_code make_error_code(socks4 value);
boost::system::error_code make_error_code(socks5 value);

}  // namespace error

}  // namespace marlo::http

template <>
struct boost::system::is_error_code_enum<marlo::http::error::client> : std::true_type {};
template <>
struct boost::system::is_error_code_enum<marlo::http::error::socks4> : std::true_type {};
template <>
struct boost::system::is_error_code_enum<marlo::http::error::socks5> : std::true_type {};
