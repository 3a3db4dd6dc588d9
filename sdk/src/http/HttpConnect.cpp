/*
 * Helpers for proxy handshakes: a Basic authorization value, checks of SOCKS4 and SOCKS5 replies
 * turned into error codes, builders for the byte requests those handshakes send, a mapping of a
 * CONNECT response status to an error, and a hex dump for traces. All of them are pure functions
 * over their arguments.
 */
#include <marlo/http/detail/HttpConnect.h>

#include <iterator>

#include <boost/asio/ip/address.hpp>
#include <boost/beast/http/error.hpp>

#include <marlo/DTStringUtils.h>

namespace marlo::http::detail {

namespace authorization {

// Base64 of "user:password" after the "Basic " prefix, for example user "a", password "b" encodes
// "a:b".
std::string createBasicToken(const std::string& user, const std::string& password)
{
    const auto credentials = user + ":" + password;
    std::string token = "Basic ";
    utils::to_base64(credentials.begin(), credentials.end(), std::back_inserter(token));
    return token;
}

}  // namespace authorization

namespace connect {

namespace {

boost::system::error_code noProtocolOption()
{
    return boost::asio::error::no_protocol_option;
}

}  // namespace

// The second field is true only for refusal codes 91 to 93; any other refusal, such as 95, gives
// false, and so do a nonzero first byte and code 0.
Socks4Verdict checkSocks4Reply(const std::array<std::uint8_t, 8>& reply)
{
    if (reply[0] != 0)
        return {noProtocolOption(), false};
    const int code = reply[1];
    if (code == static_cast<int>(error::socks4::request_granted))
        return {};
    // Zero would read as success; the reply is as malformed as a wrong version.
    if (code == 0)
        return {noProtocolOption(), false};
    const boost::system::error_code refused(code, error::get_socks4_error_category());
    // A broken proxy's odd code is no grant, and another address would not help.
    return {refused, code >= 91 && code <= 93};
}

// authenticate is written on every path, false for anything but method 2; only method 0 (no
// authentication) and method 2 (username and password) are accepted.
boost::system::error_code checkSocks5Method(std::uint8_t method, bool& authenticate)
{
    authenticate = method == 2;
    if (method == 0 || method == 2)
        return {};
    return noProtocolOption();
}

boost::system::error_code checkSocks5Auth(std::uint8_t status)
{
    if (status == 0)
        return {};
    return boost::system::errc::make_error_code(boost::system::errc::permission_denied);
}

// Reply codes above 8 are reported as a protocol error rather than mapped into the SOCKS5
// category.
boost::system::error_code checkSocks5ConnectHead(std::uint8_t version, std::uint8_t reply)
{
    if (version != 5 || reply > 8)
        return noProtocolOption();
    if (reply == 0)
        return {};
    return {reply, error::get_socks5_error_category()};
}

// remainder is the number of bytes left to read after the address type: the address plus a
// two-byte port, or for a domain name only its length byte, after which the name and port follow.
boost::system::error_code socks5AddressRemainder(std::uint8_t type, std::size_t& remainder)
{
    switch (type) {
    case 1:
        remainder = 4 + 2;
        return {};
    case 4:
        remainder = 16 + 2;
        return {};
    case 3:
        remainder = 1;
        return {};
    default:
        remainder = 0;
        return boost::asio::error::operation_not_supported;
    }
}

// Version 4 and command 1 (CONNECT); port and address stay zero until updateSocks4Request fills
// bytes 2 to 7, and the user id is NUL-terminated.
std::vector<std::uint8_t> socks4Request(const std::string& user)
{
    std::vector<std::uint8_t> request(8, 0);
    request[0] = 4;
    request[1] = 1;
    request.insert(request.end(), user.begin(), user.end());
    request.push_back(0);
    return request;
}

// Port in network byte order, for example 8080 becomes 0x1f, 0x90; to_v4 throws for an IPv6
// endpoint.
void updateSocks4Request(std::vector<std::uint8_t>& request, const boost::asio::ip::tcp::endpoint& endpoint)
{
    const auto port = endpoint.port();
    request[2] = static_cast<std::uint8_t>(port >> 8);
    request[3] = static_cast<std::uint8_t>(port & 0xff);
    const auto address = endpoint.address().to_v4().to_bytes();
    std::copy(address.begin(), address.end(), request.begin() + 4);
}

// Sub-negotiation version 1, with the user and the password each preceded by a one-byte length.
std::vector<std::uint8_t> socks5UserPasswordRequest(const std::string& user, const std::string& password)
{
    std::vector<std::uint8_t> request{1, static_cast<std::uint8_t>(user.size())};
    request.insert(request.end(), user.begin(), user.end());
    request.push_back(static_cast<std::uint8_t>(password.size()));
    request.insert(request.end(), password.begin(), password.end());
    return request;
}

// Shows only the password's length, never the password.
std::string socks5UserPasswordTrace(const std::string& user, const std::string& password)
{
    return "user = " + user + ", password length = " + std::to_string(password.size());
}

// Version 5, CONNECT, reserved byte, then address type 1 for IPv4, 4 for IPv6 or 3 for a name, for
// example "example.com" port 443 ends with 3, 11, the name bytes, 0x01, 0xbb.
std::vector<std::uint8_t> socks5ConnectRequest(const std::string& host, std::uint16_t port)
{
    std::vector<std::uint8_t> request{5, 1, 0};
    boost::system::error_code ec;
    const auto v4 = boost::asio::ip::make_address_v4(host, ec);
    if (!ec) {
        request.push_back(1);
        const auto bytes = v4.to_bytes();
        request.insert(request.end(), bytes.begin(), bytes.end());
    } else if (const auto v6 = boost::asio::ip::make_address_v6(host, ec); !ec) {
        request.push_back(4);
        const auto bytes = v6.to_bytes();
        request.insert(request.end(), bytes.begin(), bytes.end());
    } else {
        request.push_back(3);
        request.push_back(static_cast<std::uint8_t>(host.size()));
        request.insert(request.end(), host.begin(), host.end());
    }
    request.push_back(static_cast<std::uint8_t>(port >> 8));
    request.push_back(static_cast<std::uint8_t>(port & 0xff));
    return request;
}

// Only 200 counts as success. Another 2xx becomes 417 so it still reads as a failure, and any
// other status, such as 407, is passed on as its own code.
boost::system::error_code tunnelStatus(unsigned status)
{
    if (status == 200)
        return {};
    // "000" parses, but as a code it would read as success.
    if (status == 0)
        return boost::beast::http::error::bad_status;
    if (status >= 200 && status < 300)
        return {417, get_http_error_category()};
    return {static_cast<int>(status), get_http_error_category()};
}

// Two lowercase hex digits per byte separated by spaces, for example bytes 0x0a, 0xff give "0a
// ff".
std::string hexDump(const std::uint8_t* data, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 3);
    for (std::size_t i = 0; i < size; ++i) {
        if (i)
            out += ' ';
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xf];
    }
    return out;
}

}  // namespace connect

}  // namespace marlo::http::detail
