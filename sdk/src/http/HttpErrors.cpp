/*
 * Defines the error categories of the HTTP layer. HTTP status numbers and client error values
 * share one category, and TLS certificate verification results, SOCKS4 replies and SOCKS5 replies
 * each have their own. Each category is a function-local static returned by reference, and the
 * make_error_code overloads pair a value with the matching category. default_error_condition maps
 * selected codes onto generic errc conditions, so callers can compare against permission_denied or
 * connection_refused without knowing the category. Unmapped values stay in their own category.
 */
#include <marlo/http/HttpErrors.h>

#include <string>

#include <openssl/x509.h>

namespace marlo::http {

namespace detail {

class http_category : public boost::system::error_category {
public:
    const char* name() const noexcept override { return "marlo.http"; }

    // 401 and 403 compare equal to errc::permission_denied and 404 to no_such_file_or_directory.
    // Any other value, client error values included, matches only its own category.
    boost::system::error_condition default_error_condition(int ev) const noexcept override
    {
        switch (ev) {
        case 401:
        case 403:
            return boost::system::errc::make_error_condition(boost::system::errc::permission_denied);
        case 404:
            return boost::system::errc::make_error_condition(boost::system::errc::no_such_file_or_directory);
        default:
            return {ev, *this};
        }
    }

    std::string message(int ev) const override
    {
        // Client error values share this category with status numbers, so bad_content_coding is
        // checked before the value is read as a status.
        if (ev == static_cast<int>(error::client::bad_content_coding))
            return "compressed body corrupt or cut short";
        // Any exception from the status lookup or from the copy gives the fixed text below.
        try {
            const auto reason = boost::beast::http::obsolete_reason(static_cast<boost::beast::http::status>(ev));
            return std::string(reason.data(), reason.size());
        } catch (...) {
            return "Unknown HTTP error";
        }
    }
};

class tls_verify_category : public boost::system::error_category {
public:
    const char* name() const noexcept override { return "marlo.tls.verify"; }

    std::string message(int ev) const override
    {
        // ev is an OpenSSL X509 verification result, and OpenSSL's own text for it follows the
        // prefix.
        return std::string("certificate verify failed: ") + X509_verify_cert_error_string(ev);
    }
};

}  // namespace detail

const boost::system::error_category& get_tls_verify_error_category()
{
    // There is one instance per category, because error codes compare their categories by
    // identity. A function-local static is initialised once, even when first calls run
    // concurrently.
    static const detail::tls_verify_category category;
    return category;
}

const boost::system::error_category& get_http_error_category()
{
    static const detail::http_category obj;
    return obj;
}

// Status numbers go in unchanged, so 404 becomes value 404 of the http category.
boost::system::error_code make_error_code(boost::beast::http::status status)
{
    return {static_cast<int>(status), get_http_error_category()};
}

namespace error {

boost::system::error_code make_error_code(client value)
{
    return {static_cast<int>(value), get_http_error_category()};
}

class socks4_category : public boost::system::error_category {
public:
    const char* name() const noexcept override { return "marlo.http.socks4"; }

    boost::system::error_condition default_error_condition(int ev) const noexcept override
    {
        switch (ev) {
        // 90 maps to an empty condition, so a granted reply compares like success. 92 and 93 both
        // compare as permission_denied.
        case 90:
            return {};
        case 92:
        case 93:
            return boost::system::errc::make_error_condition(boost::system::errc::permission_denied);
        default:
            return {ev, *this};
        }
    }

    std::string message(int ev) const override
    {
        switch (ev) {
        case 90:
            return "request granted";
        case 91:
            return "request rejected or failed";
        case 92:
            return "server can't connect to identd on the client";
        case 93:
            return "client program and identd report different user-ids";
        default:
            return "general socks4 error";
        }
    }
};

class socks5_category : public boost::system::error_category {
public:
    const char* name() const noexcept override { return "marlo.http.socks5"; }

    boost::system::error_condition default_error_condition(int ev) const noexcept override
    {
        using boost::system::errc::make_error_condition;
        namespace errc = boost::system::errc;
        // The cast to unsigned sends negative values to the default branch. 0 compares like
        // success, and 7 and 8 both compare as no_protocol_option.
        switch (static_cast<unsigned>(ev)) {
        case 0:
            return {};
        case 2:
            return make_error_condition(errc::permission_denied);
        case 3:
            return make_error_condition(errc::network_unreachable);
        case 4:
            return make_error_condition(errc::host_unreachable);
        case 5:
            return make_error_condition(errc::connection_refused);
        case 6:
            return make_error_condition(errc::stream_timeout);
        case 7:
        case 8:
            return make_error_condition(errc::no_protocol_option);
        default:
            return {ev, *this};
        }
    }

    std::string message(int ev) const override
    {
        switch (static_cast<unsigned>(ev)) {
        case 0:
            return "succeeded";
        case 1:
            return "general server failure";
        case 2:
            return "connection not allowed by ruleset";
        case 3:
            return "network unreachable";
        case 4:
            return "host unreachable";
        case 5:
            return "connection refused";
        case 6:
            return "TTL expired";
        case 7:
            return "command not supported";
        case 8:
            return "address type not supported";
        default:
            return "socks5 error";
        }
    }
};

const boost::system::error_category& get_socks4_error_category()
{
    static const socks4_category obj;
    return obj;
}

const boost::system::error_category& get_socks5_error_category()
{
    static const socks5_category obj;
    return obj;
}

// The enum's numeric value becomes the code value unchanged, so message and
// default_error_condition see it as listed in the switches above.
boost::system::error_code make_error_code(socks4 value)
{
    return {static_cast<int>(value), get_socks4_error_category()};
}

boost::system::error_code make_error_code(socks5 value)
{
    return {static_cast<int>(value), get_socks5_error_category()};
}

}  // namespace error

}  // namespace marlo::http
