// A SOCKS proxy's replies, and the requests built for any user, password and
// host, through the judging functions the handshakes call. The first byte
// picks the exchange: SOCKS4 replies (one per address tried), a SOCKS5
// handshake, or the request builders; the rest is what the proxy sends.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <boost/asio/error.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <marlo/http/detail/HttpConnect.h>

#include "FuzzCheck.h"

namespace {

namespace connect = marlo::http::detail::connect;
using boost::system::error_code;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // False once the proxy has nothing more to say (the connection closed).
    bool take(std::size_t count, std::vector<std::uint8_t>& out)
    {
        if (count > m_size - m_used)
            return false;
        out.assign(m_data + m_used, m_data + m_used + count);
        m_used += count;
        return true;
    }

    std::string rest()
    {
        std::string text(reinterpret_cast<const char*>(m_data + m_used), m_size - m_used);
        m_used = m_size;
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_used = 0;
};

void checkHexDump(const std::vector<std::uint8_t>& bytes)
{
    const std::string dump = connect::hexDump(bytes.data(), bytes.size());
    FUZZ_CHECK(dump.size() <= 3 * bytes.size());
    for (char c : dump)
        FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ' ');
}

// Each reply judged as the SOCKS4 handshake does, over as many addresses as
// there are replies: only 90 with version 0 grants, only 91-93 move on.
void socks4(Reader& proxy)
{
    std::vector<std::uint8_t> chunk;
    while (proxy.take(8, chunk)) {
        std::array<std::uint8_t, 8> reply{};
        std::copy(chunk.begin(), chunk.end(), reply.begin());
        const auto verdict = connect::checkSocks4Reply(reply);
        const bool granted = reply[0] == 0 && reply[1] == 90;
        FUZZ_CHECK(!verdict.ec == granted);
        FUZZ_CHECK(!verdict.tryNext || (!granted && reply[0] == 0 && reply[1] >= 91 && reply[1] <= 93));
        checkHexDump(chunk);
        if (!verdict.tryNext)
            return;
    }
}

// The SOCKS5 handshake's reads in order: the chosen method, the
// authentication status when asked for, the reply's head, the address type
// and what it announces. Every read is the exact count the handshake asks for.
void socks5(Reader& proxy)
{
    std::vector<std::uint8_t> chunk;
    if (!proxy.take(2, chunk))
        return;
    bool authenticate = false;
    const error_code method = connect::checkSocks5Method(chunk[1], authenticate);
    FUZZ_CHECK(!method == (chunk[1] == 0 || chunk[1] == 2));
    if (method)
        return;
    FUZZ_CHECK(authenticate == (chunk[1] == 2));
    if (authenticate) {
        if (!proxy.take(2, chunk))
            return;
        const error_code status = connect::checkSocks5Auth(chunk[1]);
        FUZZ_CHECK(!status == (chunk[1] == 0));
        if (status)
            return;
    }
    if (!proxy.take(2, chunk))
        return;
    const error_code head = connect::checkSocks5ConnectHead(chunk[0], chunk[1]);
    FUZZ_CHECK(!head == (chunk[0] == 5 && chunk[1] == 0));
    if (head)
        return;
    std::vector<std::uint8_t> reply = chunk;
    if (!proxy.take(2, chunk))
        return;
    reply.insert(reply.end(), chunk.begin(), chunk.end());
    std::size_t remainder = 0;
    const error_code type = connect::socks5AddressRemainder(reply[3], remainder);
    FUZZ_CHECK(!type == (reply[3] == 1 || reply[3] == 3 || reply[3] == 4));
    if (type) {
        FUZZ_CHECK(remainder == 0);
        return;
    }
    FUZZ_CHECK(remainder == (reply[3] == 1 ? 6u : reply[3] == 4 ? 18u : 1u));
    if (reply[3] == 3) {
        if (!proxy.take(1, chunk))
            return;
        reply.push_back(chunk[0]);
        remainder = std::size_t{chunk[0]} + 2;
    }
    if (!proxy.take(remainder, chunk))
        return;
    reply.insert(reply.end(), chunk.begin(), chunk.end());
    // Exactly the bound address and port: the tunnel's first byte is never eaten.
    const std::size_t expected = reply[3] == 1 ? 10 : reply[3] == 4 ? 22 : 7 + std::size_t{reply[4]};
    FUZZ_CHECK(reply.size() == expected);
    checkHexDump(reply);
}

// Requests for any user, password and host: lengths fit their bytes, and the
// trace of the user/password request never shows the password.
void builders(Reader& input)
{
    const std::string text = input.rest();
    const auto first = text.find('\0');
    const auto second = first == std::string::npos ? std::string::npos : text.find('\0', first + 1);
    if (second == std::string::npos)
        return;
    const std::string user = text.substr(0, first).substr(0, 255);
    const std::string password = text.substr(first + 1, second - first - 1).substr(0, 255);
    const std::string host = text.substr(second + 1).substr(0, 255);

    const auto auth = connect::socks5UserPasswordRequest(user, password);
    FUZZ_CHECK(auth.size() == 3 + user.size() + password.size());
    FUZZ_CHECK(auth[0] == 1 && auth[1] == user.size() && auth[2 + user.size()] == password.size());
    const std::string trace = connect::socks5UserPasswordTrace(user, "\x01" + password);
    FUZZ_CHECK(user.find('\x01') != std::string::npos || trace.find("\x01" + password) == std::string::npos);

    const std::uint16_t port = static_cast<std::uint16_t>(host.size() * 257);
    const auto request = connect::socks5ConnectRequest(host, port);
    FUZZ_CHECK(request.size() >= 7 && request[0] == 5 && request[1] == 1 && request[2] == 0);
    const std::size_t address = request[3] == 1 ? 4 : request[3] == 4 ? 16 : 1 + std::size_t{request[4]};
    FUZZ_CHECK(request[3] == 1 || request[3] == 3 || request[3] == 4);
    FUZZ_CHECK(request.size() == 4 + address + 2);
    FUZZ_CHECK(request[request.size() - 2] == (port >> 8) && request.back() == (port & 0xff));
    if (request[3] == 3)
        FUZZ_CHECK(std::string(request.begin() + 5, request.end() - 2) == host);

    auto socks4 = connect::socks4Request(user);
    FUZZ_CHECK(socks4.size() == 9 + user.size() && socks4.back() == 0);
    const boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address_v4("127.0.0.2"), port);
    connect::updateSocks4Request(socks4, endpoint);
    FUZZ_CHECK(socks4[2] == (port >> 8) && socks4[3] == (port & 0xff) && socks4[7] == 2);
    FUZZ_CHECK(socks4.size() == 9 + user.size());

    const unsigned status = port % 1000;
    FUZZ_CHECK(!connect::tunnelStatus(status) == (status == 200));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Reader input(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        socks4(input);
        break;
    case 1:
        socks5(input);
        break;
    default:
        builders(input);
        break;
    }
    return 0;
}
