#include "ApplicationContextImpl.h"

#include <stdexcept>
#include <thread>
#include <utility>

#include <boost/exception/diagnostic_information.hpp>

#include <marlo/AsyncContext.h>
#include <marlo/Log2.h>
#include <marlo/MakeSharedHelper.h>
#include <marlo/ThreadPool.h>

namespace marlo::compressor {

namespace {

constexpr std::size_t JobThreadsCount = 2;

// Depth of engine callbacks (dispatch, completions) running on this thread.
thread_local int t_engineCallbacks = 0;

class EngineCallbackScope {
public:
    EngineCallbackScope() { ++t_engineCallbacks; }
    ~EngineCallbackScope() { --t_engineCallbacks; }
    EngineCallbackScope(const EngineCallbackScope&) = delete;
    EngineCallbackScope& operator=(const EngineCallbackScope&) = delete;
};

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
    return [onComplete = std::move(onComplete)](std::error_code code, std::string path) mutable {
        EngineCallbackScope scope;
        const ApplicationContext::CompletionHandler handler = std::move(onComplete);
        if (handler)
            handler(code, std::move(path));
    };
}

}  // namespace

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
    auto submission = std::make_shared<Submission>(Submission{std::move(task), std::move(resultPath),
        AsyncContextBinder<CompletionHandler>(m_asyncContext, markedCompletion(std::move(onComplete)))});

    std::function<void ()> closure = [self = weak_from_this(), submission] {
        EngineCallbackScope scope;
        const std::shared_ptr<ApplicationContextImpl> engine = self.lock();
        if (!engine)
            return;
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
    if (task.image)
        compressImage(std::move(*task.image), std::move(resultPath), std::move(onComplete));
    else if (task.pdf)
        compressPdf(std::move(*task.pdf), std::move(resultPath), std::move(onComplete));
    else
        throw std::runtime_error("ApplicationContextImpl::compress: invalid task");
}

void ApplicationContextImpl::compressImage(ImageCompressionTask task, std::string resultPath, CompletionHandler onComplete)
{
    m_jobPool->post([self = weak_from_this(), task = std::move(task), resultPath = std::move(resultPath),
                        onComplete = std::move(onComplete)]() mutable {
        const std::shared_ptr<ApplicationContextImpl> engine = self.lock();
        if (!engine)
            return;
        // Released by dispose: nothing to do and nothing to report.
        const auto context = engine->imageContext();
        if (!context)
            return;
        auto result = context->compress(std::move(task.image), task.settings, task.format, resultPath);
        onComplete(result.first, std::move(result.second));
    });
}

void ApplicationContextImpl::compressPdf(PdfCompressionTask task, std::string resultPath, CompletionHandler onComplete)
{
    m_jobPool->post([self = weak_from_this(), task = std::move(task), resultPath = std::move(resultPath),
                        onComplete = std::move(onComplete)]() mutable {
        const std::shared_ptr<ApplicationContextImpl> engine = self.lock();
        if (!engine)
            return;
        const auto context = engine->pdfContext();
        if (!context)
            return;
        auto result = context->compress(task.settings, std::move(task.sourcePath), resultPath);
        onComplete(result.first, std::move(result.second));
    });
}

bool ApplicationContextImpl::onJobPoolThread() const
{
    return m_jobPool && m_jobPool->getIoService().get_executor().running_in_this_thread();
}

std::shared_ptr<marlo::imagecompressor::ApplicationContext> ApplicationContextImpl::imageContext() const
{
    const std::lock_guard<std::mutex> lock(m_subContextsLock);
    return m_imageContext;
}

std::shared_ptr<marlo::pdfcompressor::ApplicationContext> ApplicationContextImpl::pdfContext() const
{
    const std::lock_guard<std::mutex> lock(m_subContextsLock);
    return m_pdfContext;
}

}  // namespace marlo::compressor
