#pragma once

// The one door through which the services send HTTP requests: a queue with a
// concurrency limit, a fresh performer per request, answers in a blocking or
// an asynchronous form.

#include <cstdint>
#include <memory>

#include <marlo/http/HttpRequestsPerformerQueue.h>

namespace marlo::http {

class HttpApplicationContext;

class HttpRequestsPool : public std::enable_shared_from_this<HttpRequestsPool> {
public:
    using Callback = HttpRequestsPerformerQueue::Callback;
    using Controller = HttpRequestsPerformerQueue::Controller;

    // The context must outlive the pool.
    static std::shared_ptr<HttpRequestsPool> create(HttpApplicationContext& context, std::uint64_t limit);

    HttpRequestsPool(const HttpRequestsPool&) = delete;
    HttpRequestsPool& operator=(const HttpRequestsPool&) = delete;
    ~HttpRequestsPool();

    // async: callback runs later on the context's executor; otherwise as the
    // blocking form.
    void performRequest(const HttpSimpleRequest& request, bool async, Callback callback);

    // Blocks until the answer, then calls callback on this thread. Never call
    // it on the context's executor: the transfer runs there.
    void performRequest(const HttpSimpleRequest& request, Callback callback);

    // callback runs on the queue's notification thread. Null once stopped.
    std::unique_ptr<Controller> performRequestAsync(const HttpSimpleRequest& request, Callback callback);

    // Runs callback on the context's executor; drops the response once the
    // pool is gone.
    Callback makeAsioContextHandler(Callback callback);

    // Cancels every request and waits up to 5000 ms for their answers.
    void stop() const;

    // Throws std::bad_weak_ptr once no std::shared_ptr owns the pool.
    std::weak_ptr<HttpRequestsPool> weakFromThis();

private:
    HttpRequestsPool(HttpApplicationContext& context, std::uint64_t limit);

    HttpApplicationContext& m_context;
    HttpRequestsPerformerQueue m_queue;
};

}  // namespace marlo::http
