#pragma once

// A test certificate authority made at run time, and a loopback HTTPS server
// whose certificate it signed. The probe finds the authority through
// SSL_CERT_FILE, so nothing outside the test is trusted or touched.

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

namespace Base::test {

class TestCa {
public:
    // The leaf certificate names only host (a DNS name).
    TestCa(const std::string& folder, const std::string& host);
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    // PEM file of the authority's certificate.
    const std::string& caFile() const { return m_caFile; }
    // Loads the leaf certificate and its key into a server context.
    void useLeaf(boost::asio::ssl::context& context) const;

private:
    struct Keys;
    std::unique_ptr<Keys> m_keys;
    std::string m_caFile;
};

class TlsTestServer {
public:
    // With requiredName set, a handshake that does not name it is refused.
    TlsTestServer(const TestCa& ca, std::string requiredName = {});
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    unsigned short port() const { return m_port; }
    // Requests answered after a completed handshake.
    std::size_t answered() const;
    // The server names the clients sent ("" for none), one per handshake try.
    std::vector<std::string> names() const;

    // Called from the handshake.
    bool acceptName(const char* name);

private:
    void accept();
    boost::asio::awaitable<void> serve(boost::asio::ip::tcp::socket plain);

    std::string m_requiredName;
    boost::asio::io_context m_io;
    boost::asio::ssl::context m_context;
    boost::asio::ip::tcp::acceptor m_acceptor;
    unsigned short m_port = 0;
    mutable std::mutex m_mutex;
    std::size_t m_answered = 0;
    std::vector<std::string> m_names;
    std::thread m_thread;
};

}  // namespace Base::test
