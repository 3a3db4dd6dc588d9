/*
 * Streams an update package over HTTP into a file, hashing it on the way, and reports progress and
 * a final Outcome on the receiver's thread. start opens the file, copies the connection settings
 * with a larger body limit, and builds a downloader whose FileSink writes, hashes and counts bytes
 * on the executor. A shared State holds everything both sides touch; its mutex guards the transfer
 * pointer, the current address and the open result. The Finished event flushes and closes the
 * file, merges the open and transfer errors, and delivers the outcome.
 */
#include "PackageDownload.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include <QCryptographicHash>
#include <QFile>

#include <boost/algorithm/string/predicate.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/make_shared.hpp>

#include <base/Dispatch.h>
#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpConnectionSettings.h>
#include <marlo/http/HttpDownloaderImpl.h>
#include <marlo/http/HttpErrors.h>
#include <marlo/http/HttpUtils.h>
#include <marlo/http/OutputStream.h>

#include "unpack/UnpackTarget.h"

namespace SoftwareUpdate::detail {

struct PackageDownload::State {
    // The context whose thread runs both the progress and the finished callbacks.
    Base::Dispatch::Context receiver;
    // The address the transfer is at, followed through redirects.
    std::string url;
    bool httpsOnly = false;
    Progress progress;
    Finished finished;
    // Stays null when fopen fails; otherwise it is closed once, by the Finished event.
    std::FILE* file = nullptr;
    QCryptographicHash md5{QCryptographicHash::Md5};
    // Atomic because the sink adds to it on the executor while queued progress calls read it on
    // the receiver's thread.
    std::atomic<qint64> received{0};
    std::atomic<qint64> total{0};
    // At most one progress call is queued at a time. The flag clears when that call runs, so a
    // burst of writes collapses into one report carrying the latest counts.
    std::atomic_bool progressQueued{false};
    // The error from the Opened event, kept so Finished can use it when the transfer itself
    // reports none.
    boost::system::error_code openResult;
    std::mutex mutex;
    // Reset at Finished. That also breaks the cycle in which State holds the transfer and the
    // transfer holds the events lambda that captures State.
    boost::shared_ptr<marlo::http::HttpDownloaderImpl> transfer;

    void closeFile()
    {
        // exchange nulls the pointer before closing, so a second call does nothing.
        if (file)
            std::fclose(std::exchange(file, nullptr));
    }

    void deliver(Outcome outcome)
    {
        // Only a copy of the callback is captured, so the queued call does not keep State alive.
        auto self = finished;
        Base::Dispatch::executeInContextThread(receiver, [self, outcome] { self(outcome); });
    }
};

namespace {

// The sink the transfer writes into, on the executor thread.
class FileSink : public marlo::OutputStream {
public:
    explicit FileSink(std::shared_ptr<PackageDownload::State> state) : m_state(std::move(state)) {}

    std::uint64_t write(std::uint64_t count, const char* bytes) override
    {
        auto& state = *m_state;
        // A missing file or a short write throws instead of returning fewer bytes.
        if (!state.file || std::fwrite(bytes, 1, count, state.file) != count)
            throw std::runtime_error("update package not written");
        // The hash and the count both cover exactly the bytes that were written.
        state.md5.addData(bytes, static_cast<int>(count));
        state.received += static_cast<qint64>(count);
        if (!state.progressQueued.exchange(true)) {
            auto shared = m_state;
            Base::Dispatch::executeInContextThread(state.receiver, [shared] {
                shared->progressQueued = false;
                shared->progress(shared->received.load(), shared->total.load());
            });
        }
        return count;
    }

    void close() override {}

    void flush() override
    {
        if (m_state->file)
            std::fflush(m_state->file);
    }

private:
    std::shared_ptr<PackageDownload::State> m_state;
};

// Uses the first Content-Length, matched case-insensitively. A value stoll rejects, such as "abc",
// gives 0, the same as a missing header, meaning unknown.
qint64 contentLength(const marlo::http::HttpHeaders& headers)
{
    for (const auto& header : headers) {
        if (boost::beast::iequals(header.name, "Content-Length")) {
            try {
                return std::stoll(header.value);
            } catch (const std::exception&) {
                return 0;
            }
        }
    }
    return 0;
}

}  // namespace

PackageDownload::PackageDownload(std::shared_ptr<State> state) : m_state(std::move(state)) {}

PackageDownload::~PackageDownload() = default;

std::shared_ptr<PackageDownload> PackageDownload::start(marlo::http::HttpApplicationContext& context,
                                                        const std::string& url, bool httpsOnly, const QString& file,
                                                        QObject* receiver, Progress progress, Finished finished)
{
    auto state = std::make_shared<State>();
    state->receiver = Base::Dispatch::Context(receiver);
    state->url = url;
    state->httpsOnly = httpsOnly;
    state->progress = std::move(progress);
    state->finished = std::move(finished);
    std::shared_ptr<PackageDownload> download(new PackageDownload(state));

    // "w" truncates any existing file, and "e" asks for close-on-exec where the C library supports
    // it.
    state->file = std::fopen(QFile::encodeName(file).constData(), "wbe");
    if (!state->file) {
        // Reported with errno through finished, on the receiver's thread, even though no transfer
        // ever starts.
        state->deliver({boost::system::error_code(errno, boost::system::generic_category()), {}, {}});
        return download;
    }

    // A package may be larger than the pages the client usually fetches.
    auto settings = std::make_shared<marlo::http::HttpConnectionSettings>(*context.connectionSettings());
    // The settings are a copy, so raising the body limit to the unpacker's maximum leaves the
    // shared context unchanged.
    settings->maxBodyBytes = marlo::unpack::maxTotalBytes;

    marlo::http::HttpDownloaderEvent events = [state](marlo::http::HttpDownloaderEvent::Event event,
                                                      const boost::system::error_code& ec) {
        switch (event) {
        case marlo::http::HttpDownloaderEvent::Opened: {
            std::lock_guard lock(state->mutex);
            state->openResult = ec;
            // total stays 0 if the transfer has not been stored yet.
            if (state->transfer)
                state->total = contentLength(state->transfer->GetParsedHeaders());
            return true;
        }
        case marlo::http::HttpDownloaderEvent::Redirect: {
            // Asked while the redirect's answer is the transfer's response.
            std::lock_guard lock(state->mutex);
            if (!state->transfer)
                return false;
            std::string next;
            try {
                next = marlo::http::GetRedirectLocationUrl(
                    state->url, state->transfer->GetParsedHeaders().GetHeader("Location"));
            } catch (const std::exception&) {
                return false;
            }
            if (state->httpsOnly && !boost::algorithm::istarts_with(next, "https://"))
                return false;
            // Kept so that the next relative Location resolves against the address just reached.
            state->url = next;
            return true;
        }
        case marlo::http::HttpDownloaderEvent::Finished: {
            Outcome outcome;
            {
                std::lock_guard lock(state->mutex);
                // eof counts as a clean end; in that case a failed open, if there was one, becomes
                // the error.
                outcome.error = ec == boost::asio::error::eof ? boost::system::error_code() : ec;
                if (!outcome.error)
                    outcome.error = state->openResult;
                if (state->openResult && state->openResult.category() == marlo::http::get_http_error_category())
                    outcome.httpError = state->openResult;
                state->transfer.reset();
            }
            // The flush comes before the close, so a write error that shows up late still fails an
            // otherwise clean download, as EIO.
            const bool flushed = state->file && std::fflush(state->file) == 0;
            state->closeFile();
            if (!outcome.error && !flushed)
                outcome.error = boost::system::error_code(EIO, boost::system::generic_category());
            outcome.md5 = state->md5.result().toHex();
            state->deliver(outcome);
            return true;
        }
        default:
            return true;
        }
    };

    auto transfer = boost::make_shared<marlo::http::HttpDownloaderImpl>(
        context.executor(), settings, url, boost::make_shared<FileSink>(state), std::move(events), context.session());
    {
        std::lock_guard lock(state->mutex);
        // Stored under the lock before Start, so the events can find it.
        state->transfer = transfer;
    }
    try {
        transfer->SetHeaders(context.commonHeaders());
    } catch (const std::logic_error&) {
        // A header the client cannot send is left out; the package needs none.
    }
    transfer->Start();
    return download;
}

void PackageDownload::cancel()
{
    // Copied under the lock and cancelled outside it, so the mutex is not held while Cancel runs.
    boost::shared_ptr<marlo::http::HttpDownloaderImpl> transfer;
    {
        std::lock_guard lock(m_state->mutex);
        transfer = m_state->transfer;
    }
    if (transfer)
        transfer->Cancel();
}

}  // namespace SoftwareUpdate::detail
