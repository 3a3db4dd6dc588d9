#pragma once

// A two-thread pool reached through strands whose tasks cannot end their
// thread, plus an HTTP context on a strand of the same pool. Disposal takes
// the lock exclusively; meanwhile every other use fails at once instead of
// waiting for a lock that only the drained pool would release.

#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <type_traits>
#include <utility>

#include <boost/asio/executor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/exception_ptr.hpp>

#include <marlo/Logger.h>
#include <marlo/StdInheritableEnableSharedFromThis.h>
#include <marlo/http/HttpApplicationContext.h>

namespace marlo {

template <class F>
class AsyncContextBinder;

class AsyncContext : public std_inheritable_enable_shared_from_this<AsyncContext> {
public:
    using ExecutorType = boost::asio::executor;

    // Owned by a std::shared_ptr (std::make_shared). onException is called,
    // possibly on both pool threads at once, for every exception that
    // escapes a task of the context.
    explicit AsyncContext(std::function<void (boost::exception_ptr)> onException);
    AsyncContext(const AsyncContext&) = delete;
    AsyncContext& operator=(const AsyncContext&) = delete;
    // Does not dispose: tasks that have not started are dropped.
    virtual ~AsyncContext();

    // All three throw "AsyncContext: deadlock detected" while a disposal runs;
    // the HTTP ones throw "AsyncContext: disposed" once it has finished.
    ExecutorType getWorkingService() const;
    ExecutorType getHttpService() const;
    http::HttpApplicationContext& getHttpContext();

    // Runs the tasks already queued to the end, then joins the pool. Must not
    // be called from one of the context's own threads (it throws there).
    void dispose();
    bool disposed() const;

private:
    template <class F>
    friend class AsyncContextBinder;

    void disposeSteps();

    mutable std::shared_mutex m_lock;
    boost::asio::thread_pool m_pool;
    ExecutorType m_workingService;
    std::optional<http::HttpApplicationContext> m_httpContext;
    bool m_disposed = false;
    logger_t<true> m_logger;
};

// Runs its callable on the context's working strand, with the arguments of
// the call, as long as the context exists and is not being disposed.
template <class F>
class AsyncContextBinder {
public:
    AsyncContextBinder(std::weak_ptr<AsyncContext> context, F callable)
        : m_context(std::move(context)), m_callable(std::move(callable))
    {
    }

    template <class... Args>
    void operator()(Args&&... args) const
    {
        const std::shared_ptr<AsyncContext> context = m_context.lock();
        if (!context)
            return;
        std::shared_lock<std::shared_mutex> lock(context->m_lock, std::try_to_lock);
        if (!lock.owns_lock()) {
            context->m_logger.write(boost::log::trivial::error, "can't lock AsyncContext");
            return;
        }
        boost::asio::post(context->m_workingService,
            [callable = m_callable, ... bound = std::decay_t<Args>(std::forward<Args>(args))]() mutable {
                callable(std::move(bound)...);
            });
    }

private:
    std::weak_ptr<AsyncContext> m_context;
    F m_callable;
};

}  // namespace marlo
