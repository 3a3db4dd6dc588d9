/*
 * Creates the factory and, on each call, a request performer bound to the given application
 * context. The redirect callback and the interrupt-on-headers flag are passed straight to
 * HttpRequestPerformImpl::create.
 */
#include <marlo/http/HttpFactory.h>

#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpRequestPerformImpl.h>

namespace marlo::http {

std::shared_ptr<HttpFactory> HttpFactory::create()
{
    return std::make_shared<HttpFactory>();
}

HttpFactory::~HttpFactory() = default;

std::shared_ptr<HttpRequestPerform> HttpFactory::createHttpRequestPerformer(HttpApplicationContext& context,
                                                                           RedirectCallback redirect,
                                                                           bool interruptOnHeaders)
{
    return HttpRequestPerformImpl::create(context, std::move(redirect), interruptOnHeaders);
}

}  // namespace marlo::http
