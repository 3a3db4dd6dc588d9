#include <marlo/http/HttpApplicationContext.h>

#include <stdexcept>

#include <boost/throw_exception.hpp>

namespace marlo::http {

struct HttpApplicationContext::Impl {
    explicit Impl(boost::asio::executor executor) : executor(std::move(executor)) {}

    boost::asio::executor executor;
};

HttpApplicationContext::~HttpApplicationContext() = default;

boost::asio::executor HttpApplicationContext::executor() const
{
    // Only a moved-from handle has no state.
    if (!m_impl)
        boost::throw_exception(std::runtime_error("HttpApplicationContext: no state"), BOOST_CURRENT_LOCATION);
    return m_impl->executor;
}

void HttpApplicationContext::makeImpl(boost::asio::executor executor)
{
    m_impl = std::unique_ptr<Impl, void (*)(Impl*)>(new Impl(std::move(executor)), &deleteImpl);
}

void HttpApplicationContext::deleteImpl(Impl* impl) noexcept
{
    delete impl;
}

}  // namespace marlo::http
