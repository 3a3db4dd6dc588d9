/*
 * Gives an application context a pool of HTTP requests on top of HttpRequestsPerformerQueue. Each
 * performer comes from the context's factory, and each response passes through the session's
 * header processing before the caller's callback runs. Synchronous requests force their way into
 * the queue and block on a promise. Asynchronous ones post their callback to the context's
 * executor. Stopping waits up to stopTimeoutMs for answers.
 */
#include <marlo/http/HttpRequestsPool.h>

#include <future>
#include <utility>

#include <boost/asio/executor.hpp>
#include <boost/asio/post.hpp>

#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpFactory.h>
#include <marlo/http/HttpSessionEmulator.h>

namespace marlo::http {

namespace {
// Five seconds; requests still unanswered by then get operation_canceled.
constexpr std::uint64_t stopTimeoutMs = 5000;
}  // namespace

std::shared_ptr<HttpRequestsPool> HttpRequestsPool::create(HttpApplicationContext& context, std::uint64_t limit)
{
    return std::shared_ptr<HttpRequestsPool>(new HttpRequestsPool(context, limit));
}

HttpRequestsPool::HttpRequestsPool(HttpApplicationContext& context, std::uint64_t limit)
    : m_context(context)
    , m_queue(
          [context = &context] {
              // Redirects always followed, bodies always read.
              return context->factory()->createHttpRequestPerformer(*context, {}, false);
          },
          static_cast<std::int64_t>(limit))
{
}

HttpRequestsPool::~HttpRequestsPool()
{
    stop();
}

void HttpRequestsPool::performRequest(const HttpSimpleRequest& request, bool async, Callback callback)
{
    // The synchronous path blocks the calling thread until the response arrives.
    if (!async) {
        performRequest(request, std::move(callback));
        return;
    }
    // The controller goes at once; the request runs on.
    performRequestAsync(request, makeAsioContextHandler(std::move(callback)));
}

void HttpRequestsPool::performRequest(const HttpSimpleRequest& request, Callback callback)
{
    // Shared: the queue may keep the setter after an answer given elsewhere.
    const auto promise = std::make_shared<std::promise<HttpSimpleResponse>>();
    auto future = promise->get_future();
    // If the queue is already stopped, the callback has run with operation_canceled and the
    // controller is null, so the wait below returns at once.
    auto controller = performRequestAsync(
        request, [promise](HttpSimpleResponse&& response) { promise->set_value(std::move(response)); });
    // A caller waiting gets ahead of the queue and past the limit.
    if (controller)
        controller->force();
    future.wait();
    if (!callback.empty())
        callback(future.get());
}

std::unique_ptr<HttpRequestsPool::Controller> HttpRequestsPool::performRequestAsync(
    const HttpSimpleRequest& request, Callback callback)
{
    // The session is updated only while the pool is alive; the caller's callback runs either way.
    auto delivery = [weak = weakFromThis(), callback = std::move(callback)](HttpSimpleResponse&& response) {
        if (const auto self = weak.lock())
            HttpSessionProcessHeaders(self->m_context.session(), response.url, response.headers);
        if (!callback.empty())
            callback(std::move(response));
    };
    return m_queue.perform(request, std::move(delivery), false);
}

HttpRequestsPool::Callback HttpRequestsPool::makeAsioContextHandler(Callback callback)
{
    // If the pool is gone when the response arrives, the caller's callback is dropped, not posted.
    return [weak = weakFromThis(), callback = std::move(callback)](HttpSimpleResponse&& response) {
        const auto self = weak.lock();
        if (!self)
            return;
        // The callback is copied into the posted task and the response is moved into it, so the
        // callback runs on the context's executor, not on the queue's thread.
        boost::asio::post(self->m_context.executor(), [callback, response = std::move(response)]() mutable {
            if (!callback.empty())
                callback(std::move(response));
        });
    };
}

// The queue's stop returns at once on every call after the first.
void HttpRequestsPool::stop() const
{
    m_queue.stop(stopTimeoutMs);
}

std::weak_ptr<HttpRequestsPool> HttpRequestsPool::weakFromThis()
{
    return shared_from_this();
}

}  // namespace marlo::http
