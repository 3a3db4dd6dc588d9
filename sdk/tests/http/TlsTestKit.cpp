/*
 * Builds an EC certificate authority with OpenSSL at run time, issues leaf certificates from it,
 * and makes it trusted process-wide by writing its PEM to a per-process temporary file named by
 * SSL_CERT_FILE. TlsServer accepts connections on its own io thread. Each Session pins the
 * protocol versions, runs the server handshake and records its outcome, then opens a plain
 * connection to the backend TestServer and pumps bytes both ways. Depending on the options it ends
 * with close_notify, a bare close or a reset, and may cut the reply short. TlsRelay forwards raw
 * TCP to a loopback port, resetting or corrupting the first connections. Both classes keep weak
 * pointers to their live connections, so that stop() can close them on the io thread before it
 * joins.
 */
#include "TlsTestKit.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/write.hpp>

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "support/EnvironmentChange.h"
#include "support/LogCapture.h"

namespace marlo::http::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;
using marlo::test::hangGuard;

namespace {

// Throws with the oldest error in OpenSSL's thread-local error queue; ERR_get_error also removes
// that error from the queue.
void check(bool ok, const char* what)
{
    if (!ok) {
        char text[256] = {};
        ERR_error_string_n(ERR_get_error(), text, sizeof text);
        throw std::runtime_error(std::string(what) + ": " + text);
    }
}

// The caller owns the returned key and frees it with EVP_PKEY_free.
EVP_PKEY* newKey()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    check(key != nullptr, "EVP_EC_gen");
    return key;
}

// Both issuer and subject go into the context because the "hash" subject key identifier and the
// "keyid:always" authority key identifier are computed from them. X509_add_ext stores its own
// copy, so the local extension is freed right after.
void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "X509V3_EXT_conf_nid");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Version value 2 means X.509 v3, since the field counts from zero. The certificate has neither an
// issuer name nor a signature yet; the caller must set both and owns the result.
X509* newCertificate(EVP_PKEY* key, const std::string& commonName, long serial)
{
    X509* cert = X509_new();
    check(cert != nullptr, "X509_new");
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 30L * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}

// write must return 1 for success. BIO_get_mem_data points into the BIO's own buffer, so the text
// is copied before the BIO is freed.
template <class Write>
std::string pemOf(Write write)
{
    BIO* bio = BIO_new(BIO_s_mem());
    check(bio != nullptr && write(bio) == 1, "PEM_write");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return text;
}

// Serial 1 is taken by the CA itself in its constructor, so issued certificates get 2, 3 and so
// on. The counter is atomic because issue may run on several threads.
std::atomic<long> nextSerial{2};

}  // namespace

// Self-signed: the issuer name is copied from its own subject, and the certificate is signed with
// its own key. All extensions are added before X509_sign, because the signature covers them.
TestCa::TestCa(const std::string& commonName) : m_key(newKey()), m_cert(newCertificate(m_key, commonName, 1))
{
    X509_set_issuer_name(m_cert, X509_get_subject_name(m_cert));
    addExtension(m_cert, m_cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(m_cert, m_cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(m_cert, m_cert, NID_subject_key_identifier, "hash");
    check(X509_sign(m_cert, m_key, EVP_sha256()) > 0, "X509_sign");
    // The CA certificate never changes after signing, so its PEM is made once here and shared by
    // pem(), self() and writePem().
    m_pem = pemOf([this](BIO* bio) { return PEM_write_bio_X509(bio, m_cert); });
}

TestCa::~TestCa()
{
    X509_free(m_cert);
    EVP_PKEY_free(m_key);
}

// The private key is written unencrypted, with no cipher and no passphrase, so a server context
// can load it directly.
Identity TestCa::self() const
{
    Identity identity;
    identity.certPem = m_pem;
    identity.keyPem = pemOf([this](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, m_key, nullptr, nullptr, 0, nullptr, nullptr);
    });
    return identity;
}

// Each call makes a fresh key and signs with the CA key. notBefore and notAfter are offsets in
// seconds from now, so for example notBefore -7200 with notAfter -3600 gives a certificate that
// expired an hour ago. subjectAltNames uses OpenSSL's configuration syntax.
Identity TestCa::issue(const std::string& subjectAltNames, long notBefore, long notAfter) const
{
    EVP_PKEY* key = newKey();
    X509* cert = newCertificate(key, "marlo test server", nextSerial++);
    // These overwrite the default validity set by newCertificate.
    X509_gmtime_adj(X509_getm_notBefore(cert), notBefore);
    X509_gmtime_adj(X509_getm_notAfter(cert), notAfter);
    X509_set_issuer_name(cert, X509_get_subject_name(m_cert));
    addExtension(cert, m_cert, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert, m_cert, NID_key_usage, "critical,digitalSignature");
    addExtension(cert, m_cert, NID_ext_key_usage, "serverAuth");
    addExtension(cert, m_cert, NID_subject_alt_name, subjectAltNames.c_str());
    addExtension(cert, m_cert, NID_authority_key_identifier, "keyid:always");
    check(X509_sign(cert, m_key, EVP_sha256()) > 0, "X509_sign");
    Identity identity;
    identity.certPem = pemOf([cert](BIO* bio) { return PEM_write_bio_X509(bio, cert); });
    identity.keyPem = pemOf([key](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    });
    // Only the PEM text leaves this function, so the OpenSSL objects are freed here.
    X509_free(cert);
    EVP_PKEY_free(key);
    return identity;
}

// Truncates any existing file; a failed write shows up at flush and is thrown.
void TestCa::writePem(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << m_pem;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

// The function-local static is initialized once, even with concurrent callers. The CA is never
// deleted, so the reference stays valid through static destruction. The directory name carries the
// process id, so parallel test processes never share a file.
const TestCa& trustedCa()
{
    static const TestCa* ca = [] {
        auto* made = new TestCa();
        static const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("marlo-test-ca-" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::create_directories(dir);
        const auto path = (dir / "ca.pem").string();
        made->writePem(path);
        // Set before any TLS context loads its default verify paths, since those read this
        // variable.
        marlo::test::setEnvironment("SSL_CERT_FILE", path);
        // The file goes with the process.
        std::atexit([] {
            // Removal errors at exit are swallowed rather than thrown from an atexit handler.
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        });
        return made;
    }();
    return *ca;
}

namespace {

// The CA is trusted before main, while the process has one thread: setenv
// beside a thread that reads the environment (a log record's local time, a
// TLS context) may read an array it frees.
[[maybe_unused]] const bool trustedAtStart = (trustedCa(), true);

}  // namespace

const Identity& localhostAndLoopback()
{
    // Issued on first use. It carries both names, so clients verify whether they connect by
    // "localhost" or by 127.0.0.1.
    static const Identity identity = trustedCa().issue("DNS:localhost,IP:127.0.0.1");
    return identity;
}

const Identity& localhostOnly()
{
    static const Identity identity = trustedCa().issue("DNS:localhost");
    return identity;
}

// --- TlsServer -------------------------------------------------------------

struct TlsServer::Session : std::enable_shared_from_this<TlsServer::Session> {
    // Tls13 pins 1.3 to 1.3, Tls12 pins 1.2 to 1.2, and Both allows 1.2 to 1.3. The bounds are set
    // on this connection's SSL object, so each connection keeps the options copied when it was
    // accepted. back shares the server's io_context, so every handler of a session runs on the one
    // server thread and its fields need no lock.
    Session(TlsServer& owner, tcp::socket socket, TlsOptions opts)
        : server(owner), tls(std::move(socket), owner.m_context), back(owner.m_io), options(std::move(opts))
    {
        const int low = options.versions == TlsVersions::Tls13 ? TLS1_3_VERSION : TLS1_2_VERSION;
        const int high = options.versions == TlsVersions::Tls12 ? TLS1_2_VERSION : TLS1_3_VERSION;
        SSL_set_min_proto_version(tls.native_handle(), low);
        SSL_set_max_proto_version(tls.native_handle(), high);
    }

    // The shared_ptr captured in each handler keeps the session alive; it is destroyed once no
    // handler is pending.
    void start()
    {
        tls.async_handshake(asio::ssl::stream_base::server,
                            [self = shared_from_this()](const error_code& ec) { self->handshaken(ec); });
    }

    // The outcome is recorded under the lock before notifying, so waitForHandshakes sees it. A
    // client that sent no server name is recorded as "".
    void handshaken(const error_code& ec)
    {
        {
            std::lock_guard lock(server.m_mutex);
            if (ec) {
                server.m_handshakeErrors.push_back(ec.message());
            } else {
                const char* name = SSL_get_servername(tls.native_handle(), TLSEXT_NAMETYPE_host_name);
                server.m_serverNames.push_back(name ? name : "");
                server.m_versions.push_back(SSL_version(tls.native_handle()));
            }
        }
        server.m_handshaken.notify_all();
        if (ec)
            return closeAll();
        // Each TLS connection gets its own backend connection, opened only after a successful
        // handshake. Both directions are then pumped at once.
        back.async_connect(tcp::endpoint(asio::ip::make_address(server.m_backend.address()), server.m_backend.port()),
                           [self = shared_from_this()](const error_code& e) {
                               if (e)
                                   return self->closeAll();
                               self->readClient();
                               self->readBackend();
                           });
    }

    void readClient()
    {
        // The flag tells end() whether a client read is in flight and must be cancelled before the
        // close alert is sent.
        readingClient = true;
        tls.async_read_some(asio::buffer(up), [self = shared_from_this()](const error_code& ec, std::size_t n) {
            self->readingClient = false;
            // When end() cancelled this read, its completion lands here and finishes the close.
            if (self->ending)
                return self->endClient();
            error_code ignored;
            if (ec) {
                // Client EOF or error half-closes toward the backend, so the backend sees the
                // request end while its reply can still come back.
                self->back.shutdown(tcp::socket::shutdown_send, ignored);
                return;
            }
            {
                std::lock_guard lock(self->server.m_mutex);
                self->server.m_requestBytes += n;
            }
            // The next client read starts only after this write completes, because the up buffer
            // is reused.
            asio::async_write(self->back, asio::buffer(self->up.data(), n),
                              [self](const error_code& e, std::size_t) {
                                  if (!e && !self->ending)
                                      self->readClient();
                              });
        });
    }

    void readBackend()
    {
        back.async_read_some(asio::buffer(down), [self = shared_from_this()](const error_code& ec, std::size_t n) {
            // Backend EOF ends the client side gracefully, while a backend reset is passed on as a
            // client reset.
            if (ec)
                return self->end(ec == asio::error::connection_reset);
            std::size_t pass = n;
            bool cut = false;
            // With cutAfter 100, forwarded 60 and n 70, pass is 40 and the connection is cut. The
            // remaining 30 bytes are dropped. A sum that lands exactly on cutAfter also cuts.
            if (self->options.cutAfter && self->forwarded + n >= *self->options.cutAfter) {
                pass = *self->options.cutAfter - self->forwarded;
                cut = true;
            }
            auto after = [self, cut](const error_code& e, std::size_t written) {
                // Bytes written are counted even when the write failed partway.
                self->forwarded += written;
                {
                    std::lock_guard lock(self->server.m_mutex);
                    self->server.m_replyBytes += written;
                }
                self->server.m_replied.notify_all();
                if (e)
                    return self->closeAll();
                if (cut)
                    return self->end(false);
                self->readBackend();
            };
            // With cutAfter 0, the first read gives pass 0; the handler then runs synchronously
            // and ends the connection without writing anything.
            if (pass == 0)
                return after({}, 0);
            asio::async_write(self->tls, asio::buffer(self->down.data(), pass), after);
        });
    }

    // No more bytes go to the client; a read of its side in flight is
    // cancelled first, since the close alert needs the stream to itself.
    void end(bool reset)
    {
        // Repeated calls are ignored, so only the first reason (reset or not) counts.
        if (ending)
            return;
        ending = true;
        resetClient = reset;
        error_code ignored;
        // Closing back stops readBackend, since its next completion or pending read fails.
        back.close(ignored);
        if (readingClient) {
            // Cancelling the socket makes readClient's completion see ending and call endClient
            // there instead.
            tls.next_layer().cancel(ignored);
            return;
        }
        endClient();
    }

    void endClient()
    {
        error_code ignored;
        auto& socket = tls.next_layer();
        // Linger on with a zero timeout makes close send an RST instead of a FIN.
        if (resetClient) {
            socket.set_option(asio::socket_base::linger(true, 0), ignored);
            socket.close(ignored);
        } else if (!options.closeNotify) {
            socket.close(ignored);
        } else {
            // Sends close_notify and waits for the peer's reply or an error. The socket is closed
            // on either outcome.
            tls.async_shutdown([self = shared_from_this()](const error_code&) {
                error_code e;
                self->tls.next_layer().close(e);
            });
        }
    }

    // Pending operations then complete with errors and release their references to the session.
    void closeAll()
    {
        error_code ignored;
        back.close(ignored);
        tls.next_layer().close(ignored);
    }

    TlsServer& server;
    asio::ssl::stream<tcp::socket> tls;
    tcp::socket back;
    TlsOptions options;
    // Each buffer serves at most one outstanding operation at a time.
    std::array<char, 16384> up{};
    std::array<char, 16384> down{};
    // Reply bytes already written to the client, compared against cutAfter.
    std::size_t forwarded = 0;
    bool readingClient = false;
    bool ending = false;
    bool resetClient = false;
};

// m_backend is declared first, so the backend is listening on the same address before this
// server's acceptor binds.
TlsServer::TlsServer(const Identity& identity, TlsOptions options, const std::string& address, unsigned short port)
    : m_backend(address)
    , m_context(asio::ssl::context::tls_server)
    , m_acceptor(m_io, tcp::endpoint(asio::ip::make_address(address), port))
    , m_options(std::move(options))
{
    m_context.use_certificate_chain(asio::buffer(identity.certPem));
    m_context.use_private_key(asio::buffer(identity.keyPem), asio::ssl::context::pem);
    // Read after binding, so port 0 yields the ephemeral port actually chosen.
    m_port = m_acceptor.local_endpoint().port();
    // The accept is queued before run() starts, so run() has work to do and does not return at
    // once.
    accept();
    m_thread = std::thread([this] { m_io.run(); });
}

TlsServer::~TlsServer()
{
    stop();
}

void TlsServer::setOptions(TlsOptions options)
{
    // Only connections accepted afterwards see the new options, because accept copies them under
    // this lock.
    std::lock_guard lock(m_mutex);
    m_options = std::move(options);
}

std::string TlsServer::url(const std::string& target, const std::string& host) const
{
    // The host is independent of the bound address. Clients use it for SNI and name verification,
    // so it picks which certificate name is checked.
    return "https://" + host + ":" + std::to_string(m_port) + target;
}

void TlsServer::accept()
{
    m_acceptor.async_accept([this](const error_code& ec, tcp::socket socket) {
        // An accept error, such as the one raised when stop closes the acceptor, ends the accept
        // loop.
        if (ec)
            return;
        TlsOptions options;
        {
            std::lock_guard lock(m_mutex);
            ++m_connections;
            options = m_options;
        }
        auto session = std::make_shared<Session>(*this, std::move(socket), options);
        {
            std::lock_guard lock(m_mutex);
            // Held weakly so the list never keeps a session alive. Expired entries stay until
            // stop.
            m_sessions.push_back(session);
        }
        session->start();
        accept();
    });
}

std::vector<std::string> TlsServer::serverNames() const
{
    std::lock_guard lock(m_mutex);
    return m_serverNames;
}

std::vector<int> TlsServer::versions() const
{
    std::lock_guard lock(m_mutex);
    return m_versions;
}

std::vector<std::string> TlsServer::handshakeErrors() const
{
    std::lock_guard lock(m_mutex);
    return m_handshakeErrors;
}

bool TlsServer::waitForHandshakes(std::size_t count) const
{
    std::unique_lock lock(m_mutex);
    // Failed and successful handshakes both count toward count. Returns false if hangGuard elapses
    // first.
    return m_handshaken.wait_for(lock, hangGuard,
                                 [&] { return m_versions.size() + m_handshakeErrors.size() >= count; });
}

std::size_t TlsServer::connections() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

std::size_t TlsServer::requestBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_requestBytes;
}

bool TlsServer::waitForReplyBytes(std::size_t count) const
{
    std::unique_lock lock(m_mutex);
    return m_replied.wait_for(lock, hangGuard, [&] { return m_replyBytes >= count; });
}

void TlsServer::stop()
{
    // After the first call joins, the thread is no longer joinable, so later calls and the
    // destructor return at once.
    if (!m_thread.joinable())
        return;
    // The closing runs on the io thread, because the sockets are used only from there.
    asio::post(m_io, [this] {
        error_code ignored;
        m_acceptor.close(ignored);
        std::vector<std::weak_ptr<Session>> sessions;
        {
            std::lock_guard lock(m_mutex);
            sessions.swap(m_sessions);
        }
        for (auto& weak : sessions) {
            if (auto session = weak.lock())
                session->closeAll();
        }
        // Handlers still queued are abandoned by stop; run() then returns and the join completes.
        m_io.stop();
    });
    m_thread.join();
    // The backend is stopped only after this server's thread has ended, so no session still writes
    // to it.
    m_backend.stop();
}

// --- TlsRelay ----------------------------------------------------------------

struct TlsRelay::Pipe : std::enable_shared_from_this<TlsRelay::Pipe> {
    // Whether this connection misbehaves is decided once, at accept.
    Pipe(TlsRelay& owner, tcp::socket socket, bool bad)
        : relay(owner), client(std::move(socket)), server(owner.m_io), misbehave(bad)
    {
    }

    void start()
    {
        // Nothing is sent to the target until the client's first bytes arrive, so Reset mode can
        // abort before any connection is made.
        client.async_read_some(asio::buffer(up), [self = shared_from_this()](const error_code& ec, std::size_t n) {
            if (ec)
                return self->closeAll();
            if (self->misbehave && self->relay.m_mode == Mode::Reset) {
                error_code ignored;
                self->client.set_option(asio::socket_base::linger(true, 0), ignored);
                self->client.close(ignored);
                return;
            }
            // Those first bytes go to the target before pumpUp reuses the buffer; pumpDown starts
            // as soon as the connection is up.
            self->server.async_connect(
                tcp::endpoint(asio::ip::address_v4::loopback(), self->relay.m_target), [self, n](const error_code& e) {
                    if (e)
                        return self->closeAll();
                    asio::async_write(self->server, asio::buffer(self->up.data(), n),
                                      [self](const error_code& w, std::size_t) {
                                          if (w)
                                              return self->closeAll();
                                          self->pumpUp();
                                      });
                    self->pumpDown();
                });
        });
    }

    void pumpUp()
    {
        client.async_read_some(asio::buffer(up), [self = shared_from_this()](const error_code& ec, std::size_t n) {
            error_code ignored;
            if (ec) {
                // Client EOF half-closes toward the target so it can still answer.
                self->server.shutdown(tcp::socket::shutdown_send, ignored);
                return;
            }
            asio::async_write(self->server, asio::buffer(self->up.data(), n), [self](const error_code& e, std::size_t) {
                if (!e)
                    self->pumpUp();
            });
        });
    }

    void pumpDown()
    {
        server.async_read_some(asio::buffer(down), [self = shared_from_this()](const error_code& ec, std::size_t n) {
            error_code ignored;
            if (ec) {
                if (ec == asio::error::connection_reset)
                    self->client.set_option(asio::socket_base::linger(true, 0), ignored);
                self->client.shutdown(tcp::socket::shutdown_send, ignored);
                return;
            }
            if (self->misbehave && self->relay.m_mode == Mode::Inject && !self->injected) {
                // Bytes are held until the whole first server record has arrived. Its length is
                // the big-endian value in header bytes 3 and 4.
                self->held.append(self->down.data(), n);
                if (self->held.size() < 5)
                    return self->pumpDown();
                // For example, length bytes 0x00 and 0x7a give 122, so first is 127.
                const std::size_t first =
                    5 + (static_cast<unsigned char>(self->held[3]) << 8 | static_cast<unsigned char>(self->held[4]));
                if (self->held.size() < first)
                    return self->pumpDown();
                // An application-data record where the handshake must go on.
                std::string record("\x17\x03\x03\x00\x20", 5);
                record.append(32, 'A');
                // Anything held past the first record follows the injected record unchanged. out
                // is a member so the buffer outlives the async write.
                self->out = self->held.substr(0, first) + record + self->held.substr(first);
                // Injection happens at most once per pipe, and later reads are passed straight
                // through.
                self->injected = true;
                return asio::async_write(self->client, asio::buffer(self->out), [self](const error_code& e, std::size_t) {
                    if (!e)
                        self->pumpDown();
                });
            }
            asio::async_write(self->client, asio::buffer(self->down.data(), n), [self](const error_code& e, std::size_t) {
                if (!e)
                    self->pumpDown();
            });
        });
    }

    void closeAll()
    {
        error_code ignored;
        client.close(ignored);
        server.close(ignored);
    }

    TlsRelay& relay;
    tcp::socket client;
    tcp::socket server;
    bool misbehave;
    bool injected = false;
    std::string held;
    std::string out;
    std::array<char, 16384> up{};
    std::array<char, 16384> down{};
};

// count 2 makes the first two connections misbehave. Zero makes none misbehave, and a negative
// count makes every connection misbehave, since m_remaining is then never decremented.
TlsRelay::TlsRelay(Mode mode, unsigned short target, int count)
    : m_mode(mode)
    , m_target(target)
    , m_acceptor(m_io, tcp::endpoint(asio::ip::address_v4::loopback(), 0))
    , m_remaining(count)
{
    m_port = m_acceptor.local_endpoint().port();
    accept();
    m_thread = std::thread([this] { m_io.run(); });
}

TlsRelay::~TlsRelay()
{
    stop();
}

std::string TlsRelay::url(const std::string& target, const std::string& host) const
{
    return "https://" + host + ":" + std::to_string(m_port) + target;
}

void TlsRelay::accept()
{
    m_acceptor.async_accept([this](const error_code& ec, tcp::socket socket) {
        if (ec)
            return;
        bool bad = false;
        {
            std::lock_guard lock(m_mutex);
            ++m_connections;
            // The count is consumed under the lock, so concurrent connections never both take the
            // last remaining slot.
            if (m_remaining != 0) {
                bad = true;
                if (m_remaining > 0)
                    --m_remaining;
                ++m_misbehaved;
            }
        }
        auto pipe = std::make_shared<Pipe>(*this, std::move(socket), bad);
        {
            std::lock_guard lock(m_mutex);
            m_pipes.push_back(pipe);
        }
        pipe->start();
        accept();
    });
}

std::size_t TlsRelay::connections() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

std::size_t TlsRelay::misbehaved() const
{
    std::lock_guard lock(m_mutex);
    return m_misbehaved;
}

// Shuts down like TlsServer::stop but leaves the target alone; it belongs to the caller.
void TlsRelay::stop()
{
    if (!m_thread.joinable())
        return;
    asio::post(m_io, [this] {
        error_code ignored;
        m_acceptor.close(ignored);
        std::vector<std::weak_ptr<Pipe>> pipes;
        {
            std::lock_guard lock(m_mutex);
            pipes.swap(m_pipes);
        }
        for (auto& weak : pipes) {
            if (auto pipe = weak.lock())
                pipe->closeAll();
        }
        m_io.stop();
    });
    m_thread.join();
}

}  // namespace marlo::http::test
