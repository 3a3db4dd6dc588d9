#pragma once

// One HTTP transfer from start to end: opens the download stream, reports to
// its owner through one callback, reads the body into the owner's output
// (decoding it when the response is encoded), enforces the time-outs, can be
// paused, resumed and cancelled from any thread, and ends with exactly one
// Finished notification.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include <boost/asio/executor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http/verb.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include <marlo/Logger.h>
#include <marlo/http/HttpHeaders.h>
#include <marlo/http/OutputStream.h>

namespace marlo::http {

class DownloadStream;
class HttpBandwidth;
class HttpConnectionSettings;
class HttpDecompressor;
class HttpSessionEmulator;

struct HttpDownloaderEventKind {
    enum Event { Opened = 0, Resumed = 1, Paused = 2, Redirect = 3, Finished = 4 };
};

// The owner's callback. Its answer to Opened, Resumed and Paused lets the
// transfer go on; to Redirect, follow; the answer to Finished is ignored.
class HttpDownloaderEvent
    : public HttpDownloaderEventKind,
      public boost::function<bool(HttpDownloaderEventKind::Event, const boost::system::error_code&)> {
    using base = boost::function<bool(HttpDownloaderEventKind::Event, const boost::system::error_code&)>;

public:
    HttpDownloaderEvent() = default;
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, HttpDownloaderEvent>)
    HttpDownloaderEvent(F f) : base(std::move(f))
    {
    }
};

class HttpDownloader {
public:
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Cancel() = 0;
    virtual HttpHeaders GetParsedHeaders() const = 0;
    virtual ~HttpDownloader() = default;
};

class HttpDownloaderImpl : public HttpDownloader, public boost::enable_shared_from_this<HttpDownloaderImpl> {
public:
    HttpDownloaderImpl(const boost::asio::executor& executor, std::shared_ptr<HttpConnectionSettings> settings,
                       std::string url, boost::shared_ptr<OutputStream> output, HttpDownloaderEvent callback,
                       boost::shared_ptr<HttpSessionEmulator> session, const void* tag);
    HttpDownloaderImpl(const boost::asio::executor& executor, std::shared_ptr<HttpConnectionSettings> settings,
                       std::string url, boost::shared_ptr<OutputStream> output, HttpDownloaderEvent callback,
                       boost::shared_ptr<HttpSessionEmulator> session);
    ~HttpDownloaderImpl() override;

    // Configuration, before Start. SetHeaders throws std::logic_error for a
    // header that cannot be sent as given.
    void SetHeaders(const HttpHeaders& headers);
    void SetContent(const std::string& content);
    void setOption(const std::string& name, const std::string& value);
    void method(boost::beast::http::verb verb);
    boost::beast::http::verb method() const;
    void setHttpVersion(int version);
    int getHttpVersion() const;
    void setBandwidth(std::shared_ptr<HttpBandwidth> bandwidth);
    const void* tag() const;

    void Start();

    void Pause() override;
    void Resume() override;
    void Cancel() override;
    HttpHeaders GetParsedHeaders() const override;
    std::string GetHeaders() const;

    bool paused() const;
    bool canceled() const;

private:
    using Timer = boost::asio::basic_waitable_timer<std::chrono::steady_clock,
                                                    boost::asio::wait_traits<std::chrono::steady_clock>,
                                                    boost::asio::executor>;
    using Duration = Timer::duration;
    using TimerHandler = std::function<void(const boost::system::error_code&)>;

    bool handleRedirect(const std::string& currentUrl, const std::string& location);
    void handleOpen(const boost::system::error_code& ec);
    void handleRead(const boost::system::error_code& ec, std::size_t bytes);
    void handleResume(const boost::system::error_code& held, std::size_t bytes, const boost::system::error_code& ec);
    void handleTimeout(const boost::system::error_code& ec);
    void handleCancel(const boost::system::error_code& ec);
    void readStep(const boost::system::error_code& ec, std::size_t bytes);
    void afterWrite(const boost::system::error_code& ec, std::size_t bytes);
    // Runs a step of the body loop; what it throws ends the transfer.
    template <class Step>
    void guarded(Step&& step);
    void retryStep(const boost::system::error_code& ec);

    void finish(const boost::system::error_code& ec);
    void close();
    void closeUnsafe();
    bool doEventNotify(HttpDownloaderEvent::Event event, const boost::system::error_code& ec);
    bool doEventNotifyUnsafe(HttpDownloaderEvent& callback, HttpDownloaderEvent::Event event,
                             const boost::system::error_code& ec);
    void startTimer(Timer& timer, Duration duration, TimerHandler handler);
    void cancelTimer(Timer& timer);
    static Duration milliseconds(std::int64_t ms);
    std::size_t calculateBufferSize() const;
    void writeOutput(std::size_t bytes);

    boost::asio::executor m_executor;
    boost::shared_ptr<DownloadStream> m_stream;
    Timer m_timeoutTimer;
    Timer m_pauseTimer;
    Timer m_throttleTimer;
    Timer m_cancelTimer;
    Timer m_retryTimer;
    std::shared_ptr<HttpConnectionSettings> m_settings;
    std::string m_url;
    boost::shared_ptr<OutputStream> m_output;
    // The decoding pipeline when the response is encoded; m_output then
    // points at it.
    boost::shared_ptr<HttpDecompressor> m_decoder;
    HttpDownloaderEvent m_callback;
    mutable boost::recursive_mutex m_stateLock;
    boost::mutex m_notificationLock;
    bool m_paused = false;
    bool m_canceled = false;
    // Large reads: a body moves in few steps (a limiter makes them smaller).
    static constexpr std::size_t readBufferSize = 256u << 10;
    std::array<char, readBufferSize> m_readBuffer{};
    int m_retryCount = 0;
    std::shared_ptr<HttpBandwidth> m_bandwidth;
    std::int64_t m_written = 0;
    std::int64_t m_rangeCap = 0;
    bool m_stopAfterHeader = false;
    std::uint64_t m_maxBodyBytes;
    boost::shared_ptr<HttpSessionEmulator> m_session;
    logger_t<false> m_log;
};

}  // namespace marlo::http
