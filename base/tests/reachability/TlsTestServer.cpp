/*
 * Generates a throwaway certificate authority and a leaf certificate it signs, writes the
 * authority's certificate as PEM, and serves HTTPS on loopback with the leaf. TestCa's constructor
 * builds both P-256 keys and certificates, and useLeaf hands the leaf and its key to any server
 * context. TlsTestServer loads that leaf, records each client's SNI name through an OpenSSL
 * callback, and runs its io_context on one thread. Each connection handshakes, reads one request
 * header, replies 204 and counts it. The mutex guards the names and the count, because the io
 * thread writes them while the test thread reads them.
 */
#include "TlsTestServer.h"

#include <stdexcept>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

namespace Base::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Turns any OpenSSL failure into an exception, with the step named after "test CA: ".
void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test CA: ") + what);
}

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

// Each call makes a new EC key on curve P-256.
Key newKey()
{
    Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    check(key != nullptr, "key");
    return key;
}

// The issuer goes into the context so that extensions such as the authority key identifier can
// read from the issuer's certificate; -1 appends the extension at the end.
void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// issuer null: self-signed.
Cert newCert(EVP_PKEY* key, const char* commonName, long serial, X509* issuer)
{
    // Version value 2 is X.509 v3, which extensions need; validity runs from an hour before now to
    // a day after.
    Cert cert(X509_new(), &X509_free);
    check(cert != nullptr, "certificate");
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Only the names are set here; the signature is added by sign() after the extensions, since it
    // covers them.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    return cert;
}

// SHA-256 signature; must be the last change to the certificate.
void sign(X509* cert, EVP_PKEY* key)
{
    check(X509_sign(cert, key, EVP_sha256()) > 0, "sign");
}

// The name is null when the client sent no SNI; a refusal aborts the handshake with an
// unrecognized_name alert.
int onServerName(SSL* ssl, int* alert, void* arg)
{
    const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name);
    if (static_cast<TlsTestServer*>(arg)->acceptName(name))
        return SSL_TLSEXT_ERR_OK;
    *alert = SSL_AD_UNRECOGNIZED_NAME;
    return SSL_TLSEXT_ERR_ALERT_FATAL;
}

}  // namespace

// Both keys come from the default initializers when Keys is built; the certificates stay null
// until TestCa's constructor fills them.
struct TestCa::Keys {
    Key caKey = newKey();
    Cert caCert{nullptr, &X509_free};
    Key leafKey = newKey();
    Cert leafCert{nullptr, &X509_free};
};

TestCa::TestCa(const std::string& folder, const std::string& host)
    : m_keys(std::make_unique<Keys>()), m_caFile(folder + "/test-ca.pem")
{
    Keys& k = *m_keys;
    k.caCert = newCert(k.caKey.get(), "Probe Test CA", 1, nullptr);
    // The CA is its own issuer, and its subject key identifier is what the leaf's "keyid"
    // authority identifier refers to.
    addExtension(k.caCert.get(), k.caCert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(k.caCert.get(), k.caCert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(k.caCert.get(), k.caCert.get(), NID_subject_key_identifier, "hash");
    sign(k.caCert.get(), k.caKey.get());

    // CN and the DNS subject alternative name both carry host; serial 2 keeps it distinct from the
    // CA's serial 1.
    k.leafCert = newCert(k.leafKey.get(), host.c_str(), 2, k.caCert.get());
    addExtension(k.leafCert.get(), k.caCert.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(k.leafCert.get(), k.caCert.get(), NID_ext_key_usage, "serverAuth");
    addExtension(k.leafCert.get(), k.caCert.get(), NID_subject_alt_name, ("DNS:" + host).c_str());
    addExtension(k.leafCert.get(), k.caCert.get(), NID_authority_key_identifier, "keyid");
    // Signed with the CA key, so a client that trusts caFile accepts this leaf.
    sign(k.leafCert.get(), k.caKey.get());

    FILE* file = std::fopen(m_caFile.c_str(), "w");
    check(file != nullptr, "CA file");
    // The file is closed before the result is checked, so a failed write does not leave it open.
    const bool written = PEM_write_X509(file, k.caCert.get()) == 1;
    std::fclose(file);
    check(written, "CA file");
}

// Defined here, where Keys is complete, as the unique_ptr needs to destroy it.
TestCa::~TestCa() = default;

void TestCa::useLeaf(asio::ssl::context& context) const
{
    check(SSL_CTX_use_certificate(context.native_handle(), m_keys->leafCert.get()) == 1, "use certificate");
    check(SSL_CTX_use_PrivateKey(context.native_handle(), m_keys->leafKey.get()) == 1, "use key");
}

TlsTestServer::TlsTestServer(const TestCa& ca, std::string requiredName)
    : m_requiredName(std::move(requiredName)), m_context(asio::ssl::context::tls_server), m_acceptor(m_io)
{
    ca.useLeaf(m_context);
    // The callback gets this server as its argument, so acceptName runs inside every handshake.
    SSL_CTX_set_tlsext_servername_callback(m_context.native_handle(), &onServerName);
    SSL_CTX_set_tlsext_servername_arg(m_context.native_handle(), this);

    // Port 0 lets the system pick a free port, which is read back right after listen.
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    m_acceptor.open(endpoint.protocol());
    m_acceptor.bind(endpoint);
    m_acceptor.listen();
    m_port = m_acceptor.local_endpoint().port();
    // The first accept is queued before run starts, so run has work and does not return at once.
    accept();
    m_thread = std::thread([this] { m_io.run(); });
}

TlsTestServer::~TlsTestServer()
{
    // stop runs on the io thread; join then waits for run to return, and unfinished connections
    // are dropped.
    asio::post(m_io, [this] { m_io.stop(); });
    m_thread.join();
}

// Every try is recorded, refused ones too. An empty required name accepts anything, including no
// name; with "a.test" required, a client sending none records "" and is refused.
bool TlsTestServer::acceptName(const char* name)
{
    std::lock_guard lock(m_mutex);
    m_names.emplace_back(name ? name : "");
    return m_requiredName.empty() || m_names.back() == m_requiredName;
}

std::size_t TlsTestServer::answered() const
{
    std::lock_guard lock(m_mutex);
    return m_answered;
}

std::vector<std::string> TlsTestServer::names() const
{
    std::lock_guard lock(m_mutex);
    return m_names;
}

void TlsTestServer::accept()
{
    // Each accepted socket re-arms the accept; an accept error ends the chain.
    m_acceptor.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
        if (ec)
            return;
        // Detached, so connections are served side by side and their outcome is not reported.
        asio::co_spawn(m_io, serve(std::move(socket)), asio::detached);
        accept();
    });
}

asio::awaitable<void> TlsTestServer::serve(tcp::socket plain)
{
    asio::ssl::stream<tcp::socket> stream(std::move(plain), m_context);
    boost::system::error_code ec;
    // redirect_error puts failures in ec rather than throwing; a failed or refused handshake ends
    // the connection without counting it.
    co_await stream.async_handshake(asio::ssl::stream_base::server, asio::redirect_error(asio::use_awaitable, ec));
    if (ec)
        co_return;
    boost::beast::flat_buffer buffer;
    // Only the header is read; any body is left unread.
    boost::beast::http::request_parser<boost::beast::http::empty_body> parser;
    co_await boost::beast::http::async_read_header(stream, buffer, parser,
                                                   asio::redirect_error(asio::use_awaitable, ec));
    if (ec)
        co_return;
    static const std::string reply = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
    co_await asio::async_write(stream, asio::buffer(reply), asio::redirect_error(asio::use_awaitable, ec));
    if (ec)
        co_return;
    {
        // Counted once the reply is written, so a later shutdown failure does not undo the count.
        std::lock_guard lock(m_mutex);
        ++m_answered;
    }
    co_await stream.async_shutdown(asio::redirect_error(asio::use_awaitable, ec));
}

}  // namespace Base::test
