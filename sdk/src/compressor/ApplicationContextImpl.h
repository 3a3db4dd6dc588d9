#pragma once

// The engine front: a two-thread job pool for the compression itself and an
// asynchronous context whose working strand takes submissions and delivers
// completions.

#include <memory>
#include <mutex>
#include <string>

#include <marlo/compressor/ApplicationContext.h>

namespace marlo {
class thread_pool;
}

namespace marlo::compressor {

class ApplicationContextImpl
    : public ApplicationContext
    , public std::enable_shared_from_this<ApplicationContextImpl> {
public:
    // With the sub-contexts given by the caller instead of the real ones.
    static std::shared_ptr<ApplicationContextImpl> create(
        std::shared_ptr<marlo::imagecompressor::ApplicationContext> imageContext,
        std::shared_ptr<marlo::pdfcompressor::ApplicationContext> pdfContext);

    void dispose() override;
    ~ApplicationContextImpl() override;
    void compress(CompressionTask task, std::string resultPath, CompletionHandler onComplete) override;
    std::weak_ptr<marlo::AsyncContext> asyncContextWeakPtr() override;

    void compressImage(ImageCompressionTask task, std::string resultPath, CompletionHandler onComplete,
        std::shared_ptr<Cancellation> cancellation = {});
    void compressPdf(PdfCompressionTask task, std::string resultPath, CompletionHandler onComplete,
        std::shared_ptr<Cancellation> cancellation = {});

protected:
    ApplicationContextImpl(std::shared_ptr<marlo::imagecompressor::ApplicationContext> imageContext,
        std::shared_ptr<marlo::pdfcompressor::ApplicationContext> pdfContext);

private:
    void dispatch(CompressionTask task, std::string resultPath, CompletionHandler onComplete);
    bool onJobPoolThread() const;
    std::shared_ptr<marlo::imagecompressor::ApplicationContext> imageContext() const;
    std::shared_ptr<marlo::pdfcompressor::ApplicationContext> pdfContext() const;

    // Held by pointer so that an engine released on one of its own threads
    // can leave the joining to another thread.
    std::unique_ptr<marlo::thread_pool> m_jobPool;
    std::shared_ptr<marlo::AsyncContext> m_asyncContext;
    // Jobs read the sub-contexts while dispose releases them.
    mutable std::mutex m_subContextsLock;
    std::shared_ptr<marlo::imagecompressor::ApplicationContext> m_imageContext;
    std::shared_ptr<marlo::pdfcompressor::ApplicationContext> m_pdfContext;
};

}  // namespace marlo::compressor
