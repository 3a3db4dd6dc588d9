#pragma once

// TLS for the transfer tests: a CA and server certificates made at run time,
// a TLS server that terminates each connection and passes the plain bytes to
// a TestServer behind it (so every scripted reply works over TLS too), and two
// relays that misbehave at the start of a handshake. All on loopback.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include "TestServer.h"

using EVP_PKEY = struct evp_pkey_st;
using X509 = struct x509_st;

namespace marlo::http::test {

struct Identity {
    std::string certPem;
    std::string keyPem;
};

// An EC P-256 certificate authority that lives in memory.
class TestCa {
public:
    explicit TestCa(const std::string& commonName = "Marlo Test CA");
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    const std::string& pem() const { return m_pem; }
    // A server certificate for names such as "DNS:localhost,IP:127.0.0.1",
    // valid from notBefore to notAfter seconds from now.
    Identity issue(const std::string& subjectAltNames, long notBefore = -3600, long notAfter = 30L * 24 * 3600) const;
    // The authority's own certificate and key, as a server would show a
    // self-signed certificate.
    Identity self() const;
    void writePem(const std::string& path) const;

private:
    EVP_PKEY* m_key;
    X509* m_cert;
    std::string m_pem;
};

// The suite's CA, trusted by every TLS context of a process that links this
// kit: its certificate goes to a temporary file named by SSL_CERT_FILE, set
// before main. The system's store is never touched.
const TestCa& trustedCa();
// Certificates of the trusted CA, made once.
const Identity& localhostAndLoopback();  // DNS:localhost, IP:127.0.0.1
const Identity& localhostOnly();         // DNS:localhost

enum class TlsVersions { Tls12, Tls13, Both };

struct TlsOptions {
    TlsVersions versions = TlsVersions::Both;
    // How the connection ends once the backend is done (or cut below): with
    // a close_notify alert, or by closing the TCP connection without one.
    bool closeNotify = true;
    // Response bytes passed to the client before the connection is ended.
    std::optional<std::size_t> cutAfter;
};

class TlsServer {
public:
    // Port 0 takes an ephemeral one.
    explicit TlsServer(const Identity& identity, TlsOptions options = {}, const std::string& address = "127.0.0.1",
                       unsigned short port = 0);
    ~TlsServer();
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    // The plain server that answers the requests.
    TestServer& backend() { return m_backend; }
    void setOptions(TlsOptions options);

    unsigned short port() const { return m_port; }
    std::string url(const std::string& target, const std::string& host = "localhost") const;

    // Per accepted connection: the server name the client sent ("" without
    // one), filled once the handshake is through.
    std::vector<std::string> serverNames() const;
    // Protocol versions of the completed handshakes (TLS1_2_VERSION, ...).
    std::vector<int> versions() const;
    std::vector<std::string> handshakeErrors() const;
    // Waits until count handshakes have ended, through or failed: the server
    // records each on its own thread, after the client has seen the outcome.
    // False on the hang guard.
    bool waitForHandshakes(std::size_t count) const;
    std::size_t connections() const;
    // Decrypted bytes received from clients.
    std::size_t requestBytes() const;
    // Waits until count bytes of the answers have been encrypted and written
    // to the clients. False on the hang guard.
    bool waitForReplyBytes(std::size_t count) const;

    void stop();

private:
    struct Session;
    void accept();

    TestServer m_backend;
    boost::asio::io_context m_io;
    boost::asio::ssl::context m_context;
    boost::asio::ip::tcp::acceptor m_acceptor;
    unsigned short m_port = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_handshaken;
    TlsOptions m_options;
    std::vector<std::string> m_serverNames;
    std::vector<int> m_versions;
    std::vector<std::string> m_handshakeErrors;
    std::size_t m_connections = 0;
    std::size_t m_requestBytes = 0;
    mutable std::condition_variable m_replied;
    std::size_t m_replyBytes = 0;
    std::vector<std::weak_ptr<Session>> m_sessions;
    std::thread m_thread;
};

// Passes TCP connections on to a target port on 127.0.0.1, misbehaving on the
// first ones:
// - Reset: the first `count` connections are reset (SO_LINGER 0) as soon as
//   the ClientHello arrives;
// - Inject: in the first `count` connections an application-data record is
//   slipped in right after the server's first TLS record.
class TlsRelay {
public:
    enum class Mode { Reset, Inject };

    TlsRelay(Mode mode, unsigned short target, int count);
    ~TlsRelay();
    TlsRelay(const TlsRelay&) = delete;
    TlsRelay& operator=(const TlsRelay&) = delete;

    unsigned short port() const { return m_port; }
    std::string url(const std::string& target, const std::string& host = "localhost") const;
    std::size_t connections() const;
    std::size_t misbehaved() const;

    void stop();

private:
    struct Pipe;
    void accept();

    Mode m_mode;
    unsigned short m_target;
    boost::asio::io_context m_io;
    boost::asio::ip::tcp::acceptor m_acceptor;
    unsigned short m_port = 0;
    mutable std::mutex m_mutex;
    int m_remaining;
    std::size_t m_connections = 0;
    std::size_t m_misbehaved = 0;
    std::vector<std::weak_ptr<Pipe>> m_pipes;
    std::thread m_thread;
};

}  // namespace marlo::http::test
