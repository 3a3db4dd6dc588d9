/*
 * Runs compression jobs for the engine front: compress hands a task to the asynchronous context,
 * dispatch there picks the image or PDF sub-context, and the job itself runs on a two-thread pool
 * through runJob. Completions are wrapped so that they count as engine callbacks on a thread-local
 * counter, which the destructor reads so that it does not join the thread it is running on. A
 * Cancellation uses one mutex for both cancel and the final rename, so a job's staging file
 * reaches the result path only if cancel did not come first. dispose and the destructor both
 * release the sub-contexts under m_subContextsLock, and queued jobs that later find them gone
 * return without completing.
 */
#include "ApplicationContextImpl.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include <sys/stat.h>

#include <boost/exception/diagnostic_information.hpp>

#include <marlo/AsyncContext.h>
#include <marlo/Log2.h>
#include <marlo/MakeSharedHelper.h>
#include <marlo/Staging.h>
#include <marlo/ThreadPool.h>

namespace marlo::compressor {

namespace {

constexpr std::size_t JobThreadsCount = 2;

// Depth of engine callbacks (dispatch, completions) running on this thread.
thread_local int t_engineCallbacks = 0;

// Raises the counter for as long as it lives. It cannot be copied, so each increment is paired
// with exactly one decrement.
class EngineCallbackScope {
public:
    EngineCallbackScope() { ++t_engineCallbacks; }
    ~EngineCallbackScope() { --t_engineCallbacks; }
    EngineCallbackScope(const EngineCallbackScope&) = delete;
    EngineCallbackScope& operator=(const EngineCallbackScope&) = delete;
};

// Passed to the AsyncContext as its exception handler. It logs the full diagnostic, or "<empty>"
// for a null pointer, and goes no further.
void onAsyncException(boost::exception_ptr exception)
{
    const std::string information =
        exception ? boost::diagnostic_information(exception, true) : std::string("<empty>");
    Log2::write_impl(boost::log::trivial::error, "AsyncContext", "exception: " + information);
}

// The caller's function is released inside the scope, so that an engine it
// kept alive is known to die on an engine thread.
ApplicationContext::CompletionHandler markedCompletion(ApplicationContext::CompletionHandler onComplete)
{
    // The lambda is mutable because the first call moves the handler out; a second call finds it
    // empty and does nothing. The local handler is declared after scope, so it is destroyed while
    // the counter is still raised.
    return [onComplete = std::move(onComplete)](std::error_code code, std::string path) mutable {
        EngineCallbackScope scope;
        const ApplicationContext::CompletionHandler handler = std::move(onComplete);
        if (handler)
            handler(code, std::move(path));
    };
}

// Hidden, beside the result, so that the final move is a rename within one
// folder; of one short length, so that it fits wherever the result's name does.
std::string stagingPath(const std::string& resultPath)
{
    // The folder keeps its trailing slash: "/out/a.jpg" gives "/out/", and a bare "a.jpg" gives an
    // empty folder.
    const std::size_t slash = resultPath.rfind('/');
    return staging::path(resultPath.substr(0, slash == std::string::npos ? 0 : slash + 1), "job");
}

bool exists(const std::string& path)
{
    struct stat info {};
    // Any stat failure, a missing file included, counts as absent.
    return ::stat(path.c_str(), &info) == 0;
}

// One job on a job thread. Called off before it starts, it does not run; with
// a cancellation it writes to a staging file that reaches the result path
// only if it is not called off meanwhile. Whatever the job throws becomes the
// failure code: every job that runs completes.
void runJob(const std::string& resultPath, const std::shared_ptr<Cancellation>& cancellation,
    const ApplicationContext::CompletionHandler& onComplete, std::error_code failure,
    const std::function<std::error_code (const std::string& path)>& job)
{
    const std::error_code cancelled = std::make_error_code(std::errc::operation_canceled);
    if (cancellation && cancellation->cancelled()) {
        onComplete(cancelled, resultPath);
        return;
    }
    // Without a cancellation, the job writes straight to the result path, and nothing below moves
    // or removes that file.
    const std::string target = cancellation ? stagingPath(resultPath) : resultPath;
    std::error_code code;
    try {
        code = job(target);
    } catch (...) {
        Log2::write_impl(boost::log::trivial::error, "ApplicationContext",
            "job exception: " + boost::current_exception_diagnostic_information(true));
        // Any exception takes the sub-context's failure code unless it is bad_alloc, which becomes
        // not_enough_memory. Rethrowing inside a nested try is how the type is told apart.
        code = failure;
        try {
            throw;
        } catch (const std::bad_alloc&) {
            code = std::make_error_code(std::errc::not_enough_memory);
        } catch (...) {
        }
    }
    if (cancellation) {
        int moveError = 0;
        // published is true whenever the cancellation was not set, even if the lambda returned
        // false. A missing target, from a job that wrote nothing, changes neither the code nor any
        // file.
        const bool published = cancellation->publishUnlessCancelled([&] {
            if (!exists(target))
                return false;
            if (std::rename(target.c_str(), resultPath.c_str()) == 0)
                return true;
            moveError = errno;
            return false;
        });
        // If cancelled, the staging file is removed and operation_canceled is reported. If the
        // rename failed, the file is removed and its errno is reported in the generic category.
        if (!published || moveError != 0) {
            std::remove(target.c_str());
            code = published ? std::error_code(moveError, std::generic_category()) : cancelled;
        }
        if (moveError != 0)
            Log2::write_impl(boost::log::trivial::error, "ApplicationContext",
                "can't move the output to " + resultPath + ": " + code.message() + " (errno " +
                    std::to_string(moveError) + ")");
    }
    // Every path that ran the job reaches this call, so each job that runs completes once.
    onComplete(code, resultPath);
}

}  // namespace

// Returns true if the output was not yet published, that is, the cancel came before the rename or
// the rename did not succeed. Either way, the flag blocks any later publish.
bool Cancellation::cancel()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_cancelled = true;
    return !m_published;
}

bool Cancellation::cancelled() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_cancelled;
}

// The mutex is held across publish, so cancel cannot slip between the check and the rename.
// Returns false only when already cancelled, whatever publish returns.
bool Cancellation::publishUnlessCancelled(const std::function<bool ()>& publish)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_cancelled)
        return false;
    m_published = publish();
    return true;
}

ApplicationContext::~ApplicationContext() = default;

std::shared_ptr<ApplicationContext> ApplicationContext::create()
{
    return ApplicationContextImpl::create(
        marlo::imagecompressor::ApplicationContext::create(), marlo::pdfcompressor::ApplicationContext::create());
}

std::shared_ptr<ApplicationContextImpl> ApplicationContextImpl::create(
    std::shared_ptr<marlo::imagecompressor::ApplicationContext> imageContext,
    std::shared_ptr<marlo::pdfcompressor::ApplicationContext> pdfContext)
{
    return std::make_shared<MakeSharedHelper<ApplicationContextImpl>>(std::move(imageContext), std::move(pdfContext));
}

ApplicationContextImpl::ApplicationContextImpl(std::shared_ptr<marlo::imagecompressor::ApplicationContext> imageContext,
    std::shared_ptr<marlo::pdfcompressor::ApplicationContext> pdfContext)
    : m_jobPool(std::make_unique<marlo::thread_pool>(JobThreadsCount, marlo::thread_pool::error_handler())),
      m_asyncContext(std::make_shared<marlo::AsyncContext>(&onAsyncException)),
      m_imageContext(std::move(imageContext)),
      m_pdfContext(std::move(pdfContext))
{
}

ApplicationContextImpl::~ApplicationContextImpl()
{
    // The sub-contexts are taken out under the lock and dropped outside it, so their own teardown
    // never runs while m_subContextsLock is held.
    std::shared_ptr<marlo::pdfcompressor::ApplicationContext> pdf;
    std::shared_ptr<marlo::imagecompressor::ApplicationContext> image;
    {
        const std::lock_guard<std::mutex> lock(m_subContextsLock);
        pdf = std::move(m_pdfContext);
        image = std::move(m_imageContext);
    }
    pdf.reset();
    image.reset();

    if (onJobPoolThread() || t_engineCallbacks > 0) {
        // The last reference went on one of the threads that the pools would
        // join here; another thread has to wait for them.
        try {
            std::thread([pool = std::move(m_jobPool), context = std::move(m_asyncContext)]() mutable {
                pool.reset();
                context.reset();
            }).detach();
        } catch (...) {
            // No thread to join on: leave the stopped pool behind rather than
            // join this very thread.
            if (m_jobPool) {
                m_jobPool->getIoService().stop();
                // The pool object is never destroyed, so no join is attempted.
                static_cast<void>(m_jobPool.release());
            }
        }
        return;
    }
    m_asyncContext.reset();
    m_jobPool.reset();
}

void ApplicationContextImpl::dispose()
{
    // Unlike the destructor, this keeps the pool and async context objects and only disposes them.
    // Jobs already queued then find no sub-context and return without calling their completion.
    std::shared_ptr<marlo::pdfcompressor::ApplicationContext> pdf;
    std::shared_ptr<marlo::imagecompressor::ApplicationContext> image;
    {
        const std::lock_guard<std::mutex> lock(m_subContextsLock);
        pdf = std::move(m_pdfContext);
        image = std::move(m_imageContext);
    }
    pdf.reset();
    image.reset();
    m_asyncContext->dispose();
    m_jobPool->dispose();
}

void ApplicationContextImpl::compress(CompressionTask task, std::string resultPath, CompletionHandler onComplete)
{
    // Shared, so that the posting rule's copies of the closure never copy pixels.
    struct Submission {
        CompressionTask task;
        std::string resultPath;
        AsyncContextBinder<CompletionHandler> binder;
    };
    // The caller's completion is first marked as an engine callback, then bound to m_asyncContext,
    // so whatever invokes it does so inside an EngineCallbackScope.
    auto submission = std::make_shared<Submission>(Submission{std::move(task), std::move(resultPath),
        AsyncContextBinder<CompletionHandler>(m_asyncContext, markedCompletion(std::move(onComplete)))});

    // Holds the engine weakly: if the engine is gone when the closure runs, the task and its
    // completion are dropped without a call.
    std::function<void ()> closure = [self = weak_from_this(), submission] {
        EngineCallbackScope scope;
        const std::shared_ptr<ApplicationContextImpl> engine = self.lock();
        if (!engine)
            return;
        // A task with neither part set throws here, and its completion is dropped without being
        // called.
        engine->dispatch(std::move(submission->task), std::move(submission->resultPath),
            CompletionHandler(std::move(submission->binder)));
    };
    AsyncContextBinder<std::function<void ()>>(m_asyncContext, std::move(closure))();
}

std::weak_ptr<marlo::AsyncContext> ApplicationContextImpl::asyncContextWeakPtr()
{
    return m_asyncContext;
}

void ApplicationContextImpl::dispatch(CompressionTask task, std::string resultPath, CompletionHandler onComplete)
{
    // The image part wins when both parts are set.
    if (task.image)
        compressImage(std::move(*task.image), std::move(resultPath), std::move(onComplete), std::move(task.cancellation));
    else if (task.pdf)
        compressPdf(std::move(*task.pdf), std::move(resultPath), std::move(onComplete), std::move(task.cancellation));
    else
        throw std::runtime_error("ApplicationContextImpl::compress: invalid task");
}

void ApplicationContextImpl::compressImage(ImageCompressionTask task, std::string resultPath,
    CompletionHandler onComplete, std::shared_ptr<Cancellation> cancellation)
{
    // The engine is captured weakly, so a queued job neither keeps it alive nor runs after it has
    // died.
    m_jobPool->post([self = weak_from_this(), task = std::move(task), resultPath = std::move(resultPath),
                        onComplete = std::move(onComplete), cancellation = std::move(cancellation)]() mutable {
        const std::shared_ptr<ApplicationContextImpl> engine = self.lock();
        if (!engine)
            return;
        // Released by dispose: nothing to do and nothing to report.
        const auto context = engine->imageContext();
        if (!context)
            return;
        // A throw from the sub-context's compress becomes imagecompressor's Unexpected, or
        // not_enough_memory for bad_alloc.
        runJob(resultPath, cancellation, onComplete, marlo::imagecompressor::Error::Unexpected,
            [&](const std::string& path) {
                return context->compress(std::move(task.image), task.settings, task.format, path).first;
            });
    });
}

void ApplicationContextImpl::compressPdf(PdfCompressionTask task, std::string resultPath,
    CompletionHandler onComplete, std::shared_ptr<Cancellation> cancellation)
{
    m_jobPool->post([self = weak_from_this(), task = std::move(task), resultPath = std::move(resultPath),
                        onComplete = std::move(onComplete), cancellation = std::move(cancellation)]() mutable {
        const std::shared_ptr<ApplicationContextImpl> engine = self.lock();
        if (!engine)
            return;
        const auto context = engine->pdfContext();
        if (!context)
            return;
        // Follows the same path as compressImage, with pdfcompressor's Unexpected as the failure
        // code.
        runJob(resultPath, cancellation, onComplete, marlo::pdfcompressor::Error::Unexpected,
            [&](const std::string& path) { return context->compress(task.settings, std::move(task.sourcePath), path).first; });
    });
}

bool ApplicationContextImpl::onJobPoolThread() const
{
    // False once m_jobPool has been handed to the joining thread or released.
    return m_jobPool && m_jobPool->getIoService().get_executor().running_in_this_thread();
}

std::shared_ptr<marlo::imagecompressor::ApplicationContext> ApplicationContextImpl::imageContext() const
{
    // Returns a copy, so a running job keeps the sub-context alive even if dispose clears the
    // member meanwhile.
    const std::lock_guard<std::mutex> lock(m_subContextsLock);
    return m_imageContext;
}

std::shared_ptr<marlo::pdfcompressor::ApplicationContext> ApplicationContextImpl::pdfContext() const
{
    const std::lock_guard<std::mutex> lock(m_subContextsLock);
    return m_pdfContext;
}

}  // namespace marlo::compressor
