/*
 * Holds the HTTP state an application shares, such as executor, bandwidth meter, factory,
 * connection settings, common headers and session, behind a heap-allocated Impl released through
 * deleteImpl. makeImpl builds fresh state and starts the bandwidth meter. Copying goes through
 * copyImpl: bandwidth meter and factory stay shared between copies, connection settings are
 * duplicated and the session is cloned. Every accessor goes through impl(), which throws when the
 * handle holds no state.
 */
#include <marlo/http/HttpApplicationContext.h>

#include <stdexcept>

#include <boost/throw_exception.hpp>

#include <marlo/http/HttpBandwidth.h>
#include <marlo/http/HttpConnectionSettings.h>
#include <marlo/http/HttpFactory.h>
#include <marlo/http/HttpHeaders.h>
#include <marlo/http/HttpSessionEmulator.h>

namespace marlo::http {

// Destroyed in reverse order: session first, executor last.
struct HttpApplicationContext::Impl {
    explicit Impl(boost::asio::executor executor) : executor(std::move(executor)) {}

    boost::asio::executor executor;
    std::shared_ptr<HttpBandwidth> bandwidth;
    std::shared_ptr<HttpFactory> factory;
    std::shared_ptr<HttpConnectionSettings> connectionSettings;
    HttpHeaders commonHeaders;
    boost::shared_ptr<HttpSessionEmulator> session;
};

// Throws the logic_error from impl() when other holds no state, so a moved-from handle cannot be
// copied.
HttpApplicationContext::HttpApplicationContext(const HttpApplicationContext& other)
    : m_impl(copyImpl(other.impl()), &deleteImpl)
{
}

// Self-assignment works: copyImpl duplicates the current state before reset destroys it, and reset
// keeps the deleteImpl deleter already stored.
HttpApplicationContext& HttpApplicationContext::operator=(const HttpApplicationContext& other)
{
    // The new state is complete before the old one goes.
    m_impl.reset(copyImpl(other.impl()));
    return *this;
}

HttpApplicationContext::~HttpApplicationContext() = default;

boost::asio::executor HttpApplicationContext::executor() const
{
    return impl().executor;
}

std::shared_ptr<HttpConnectionSettings> HttpApplicationContext::connectionSettings() const
{
    return impl().connectionSettings;
}

void HttpApplicationContext::connectionSettings(std::shared_ptr<HttpConnectionSettings> settings)
{
    impl().connectionSettings = std::move(settings);
}

const boost::shared_ptr<HttpSessionEmulator>& HttpApplicationContext::session() const
{
    return impl().session;
}

void HttpApplicationContext::session(boost::shared_ptr<HttpSessionEmulator> session)
{
    impl().session = std::move(session);
}

const HttpHeaders& HttpApplicationContext::commonHeaders() const
{
    return impl().commonHeaders;
}

void HttpApplicationContext::commonHeaders(HttpHeaders headers)
{
    impl().commonHeaders = std::move(headers);
}

std::string HttpApplicationContext::userAgent() const
{
    // Reads from the same commonHeaders that commonHeaders(HttpHeaders) replaces, so installing a
    // new header set also changes the user agent reported here.
    return GetHttpHeaderValue(impl().commonHeaders, "user-agent");
}

void HttpApplicationContext::userAgent(const std::string& value)
{
    // Finds the first header of that name in any case, or appends one.
    impl().commonHeaders["User-Agent"] = value;
}

std::shared_ptr<HttpBandwidth> HttpApplicationContext::bandwidth() const
{
    return impl().bandwidth;
}

std::shared_ptr<HttpFactory> HttpApplicationContext::factory() const
{
    return impl().factory;
}

// Compiles as a const member because impl() returns a mutable Impl from a const call.
void HttpApplicationContext::factory(std::shared_ptr<HttpFactory> factory) const
{
    impl().factory = std::move(factory);
}

// The deleter-owning unique_ptr frees the partly built state if any create() call or start()
// throws; m_impl only changes after every step has succeeded.
void HttpApplicationContext::makeImpl(boost::asio::executor executor)
{
    std::unique_ptr<Impl, void (*)(Impl*)> state(new Impl(std::move(executor)), &deleteImpl);
    state->bandwidth = HttpBandwidth::create();
    state->factory = HttpFactory::create();
    state->connectionSettings = std::make_shared<HttpConnectionSettings>();
    state->bandwidth->start();
    m_impl = std::move(state);
}

// Both copies feed one bandwidth meter and one factory, while connection settings and session are
// per copy, so a setting changed on the copy leaves the source untouched; a null settings or
// session pointer stays null. The caller takes ownership of the returned pointer, and the local
// unique_ptr frees the copy if the settings copy or clone() throws.
HttpApplicationContext::Impl* HttpApplicationContext::copyImpl(const Impl& source)
{
    std::unique_ptr<Impl> copy(new Impl(source.executor));
    copy->bandwidth = source.bandwidth;
    copy->factory = source.factory;
    if (source.connectionSettings)
        copy->connectionSettings = std::make_shared<HttpConnectionSettings>(*source.connectionSettings);
    if (source.session)
        copy->session = source.session->clone();
    return copy.release();
}

// Returns a mutable reference even from const members, which is how the const setter above can
// change the factory.
HttpApplicationContext::Impl& HttpApplicationContext::impl() const
{
    // Only a moved-from handle has no state.
    if (!m_impl)
        boost::throw_exception(std::logic_error("HttpApplicationContext: no state"), BOOST_CURRENT_LOCATION);
    return *m_impl;
}

// Defined here, where Impl is a complete type, so the delete runs the member destructors.
void HttpApplicationContext::deleteImpl(Impl* impl) noexcept
{
    delete impl;
}

}  // namespace marlo::http
