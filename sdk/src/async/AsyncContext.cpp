/*
 * Owns a two-thread pool and hands out two strands on it: one for general work, one for the HTTP
 * application context. Each strand wraps an executor that passes task exceptions to onException.
 * The accessors and disposal share a reader/writer mutex: accessors take it shared, while disposal
 * holds it exclusively as it drops the HTTP context and joins the pool. Accessors only try the
 * lock. A pool task that asks for an executor during disposal therefore gets an exception instead
 * of blocking the join that waits for it.
 */
#include <marlo/AsyncContext.h>

#include <future>
#include <mutex>
#include <stdexcept>

#include <boost/asio/strand.hpp>
#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>

#include <marlo/ExceptionCapturingExecutor.h>

namespace marlo {

namespace {

using PoolExecutor = boost::asio::thread_pool::executor_type;
using CapturingExecutor = ExceptionCapturingExecutor<PoolExecutor>;
using Strand = boost::asio::strand<CapturingExecutor>;

constexpr int ThreadsCount = 2;

}  // namespace

// Both strands sit on the same pool executor. Tasks within one strand run one at a time, while the
// two strands may run side by side on the two threads.
AsyncContext::AsyncContext(std::function<void (boost::exception_ptr)> onException)
    : m_pool(ThreadsCount),
      m_workingService(Strand(CapturingExecutor(m_pool.get_executor(), onException))),
      m_httpContext(std::in_place, Strand(CapturingExecutor(m_pool.get_executor(), onException))),
      m_logger("async", "AsyncContext", static_cast<const void*>(this))
{
}

AsyncContext::~AsyncContext() = default;

AsyncContext::ExecutorType AsyncContext::getWorkingService() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock, std::try_to_lock);
    if (!lock.owns_lock())
        boost::throw_exception(std::runtime_error("AsyncContext: deadlock detected"), BOOST_CURRENT_LOCATION);
    return m_workingService;
}

AsyncContext::ExecutorType AsyncContext::getHttpService() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock, std::try_to_lock);
    if (!lock.owns_lock())
        boost::throw_exception(std::runtime_error("AsyncContext: deadlock detected"), BOOST_CURRENT_LOCATION);
    // Only disposeSteps empties m_httpContext, so an empty optional means disposal has already
    // run.
    if (!m_httpContext)
        boost::throw_exception(std::runtime_error("AsyncContext: disposed"), BOOST_CURRENT_LOCATION);
    return m_httpContext->executor();
}

http::HttpApplicationContext& AsyncContext::getHttpContext()
{
    std::shared_lock<std::shared_mutex> lock(m_lock, std::try_to_lock);
    if (!lock.owns_lock())
        boost::throw_exception(std::runtime_error("AsyncContext: deadlock detected"), BOOST_CURRENT_LOCATION);
    if (!m_httpContext)
        boost::throw_exception(std::runtime_error("AsyncContext: disposed"), BOOST_CURRENT_LOCATION);
    return *m_httpContext;
}

void AsyncContext::dispose()
{
    // The disposal waits for the pool's threads to end; waiting for it on one
    // of them would never return.
    if (m_pool.get_executor().running_in_this_thread()) {
        boost::throw_exception(
            std::runtime_error("AsyncContext: dispose called from a thread of its own pool"), BOOST_CURRENT_LOCATION);
    }

    // Explicitly asynchronous: a deferred call would never run.
    std::future<void> done = std::async(std::launch::async, [this] { disposeSteps(); });
    try {
        // get rethrows whatever disposeSteps threw; it is logged here rather than propagated, so
        // past the thread check dispose does not throw.
        done.get();
    } catch (...) {
        m_logger.write(boost::log::trivial::error, "AsyncContext::dispose: ",
            boost::current_exception_diagnostic_information(true));
    }
}

bool AsyncContext::disposed() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock, std::try_to_lock);
    // Reads false while disposal still holds the exclusive lock, and true only after the pool has
    // been joined.
    return lock.owns_lock() && m_disposed;
}

void AsyncContext::disposeSteps()
{
    std::unique_lock<std::shared_mutex> lock(m_lock);
    m_httpContext.reset();
    // Graceful: queued tasks, and whatever they queue in turn, still run.
    m_pool.join();
    m_disposed = true;
}

}  // namespace marlo
