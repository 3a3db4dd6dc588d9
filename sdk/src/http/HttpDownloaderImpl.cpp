/*
 * Runs one HTTP transfer on an Asio executor as a chain of handlers. Start opens the stream under
 * the open time-out. handleOpen checks the response and, for a Content-Encoding, puts a decoding
 * pipeline in front of the output. Each handleRead then hands to readStep, which writes the read's
 * bytes and lets afterWrite decode, throttle, stop at a range cap or read again. The state lock
 * guards the pause and cancel flags and every timer, since Pause, Resume and Cancel may come from
 * other threads, while the notification lock serializes caller callbacks; every ending goes
 * through finish, which reports Finished once and closes the stream and timers.
 */
#include <marlo/http/HttpDownloaderImpl.h>

#include <algorithm>
#include <exception>
#include <limits>

#include <boost/asio/error.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/exception/diagnostic_information.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/range/iterator_range.hpp>
#include <boost/system/system_error.hpp>
#include <boost/url/parse.hpp>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <marlo/DTError.h>
#include <marlo/http/DownloadStream.h>
#include <marlo/http/HttpBandwidth.h>
#include <marlo/http/HttpConnectionSettings.h>
#include <marlo/http/HttpDecompressor.h>
#include <marlo/http/HttpErrors.h>
#include <marlo/http/HttpSessionEmulator.h>
#include <marlo/http/HttpUtils.h>

namespace marlo::http {

namespace {

// Wraps an errc value in the generic category; systemError below puts a value in the system
// category instead.
boost::system::error_code generic(boost::system::errc::errc_t value)
{
    return boost::system::errc::make_error_code(value);
}

boost::system::error_code systemError(int value)
{
    return {value, boost::system::system_category()};
}

// OpenSSL's "unexpected record" some servers provoke during the handshake;
// the open is then tried again. Library and reason only: the function part
// of the code differs between OpenSSL versions.
bool isUnexpectedRecord(const boost::system::error_code& ec)
{
    const auto code = static_cast<unsigned long>(ec.value());
    return ec.category() == boost::asio::error::get_ssl_category() && ERR_GET_LIB(code) == ERR_LIB_SSL &&
           ERR_GET_REASON(code) == SSL_R_UNEXPECTED_RECORD;
}

// Reads the interruptOnFinishRange option as a byte count: blanks and tabs around it are trimmed,
// and empty, all-blank or non-numeric text gives 0, which afterWrite treats as no cap; " 4096 "
// gives 4096.
std::int64_t parseRangeCap(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return 0;
    const auto last = text.find_last_not_of(" \t");
    try {
        return boost::lexical_cast<std::int64_t>(text.substr(first, last - first + 1));
    } catch (const boost::bad_lexical_cast&) {
        return 0;
    }
}

}  // namespace

// A null settings pointer is replaced by default settings, so m_settings is never null afterwards.
// Proxy options go to the stream only when the proxy is enabled with a non-empty address, and user
// and password only with a non-empty user. The body cap is both kept here and handed to the
// stream.
HttpDownloaderImpl::HttpDownloaderImpl(const boost::asio::executor& executor,
                                       std::shared_ptr<HttpConnectionSettings> settings, std::string url,
                                       boost::shared_ptr<OutputStream> output, HttpDownloaderEvent callback,
                                       boost::shared_ptr<HttpSessionEmulator> session, const void* tag)
    : m_executor(executor)
    , m_stream(DownloadStream::make(executor, tag))
    , m_timeoutTimer(executor)
    , m_pauseTimer(executor)
    , m_throttleTimer(executor)
    , m_cancelTimer(executor)
    , m_retryTimer(executor)
    , m_settings(settings ? std::move(settings) : std::make_shared<HttpConnectionSettings>())
    , m_url(std::move(url))
    , m_output(std::move(output))
    , m_callback(std::move(callback))
    , m_maxBodyBytes(m_settings->maxBodyBytes)
    , m_session(std::move(session))
    , m_log("http", "HttpDownloaderImpl", tag)
{
    const auto& proxy = m_settings->proxy;
    if (proxy.enabled && !proxy.address.empty()) {
        m_stream->setOption("proxy", true);
        m_stream->setOption("proxy.type", proxy.type);
        m_stream->setOption("proxy.address", proxy.address);
        m_stream->setOption("proxy.port", proxy.port);
        if (!proxy.user.empty()) {
            m_stream->setOption("proxy.user", proxy.user);
            m_stream->setOption("proxy.password", proxy.password);
        }
    } else {
        m_stream->setOption("proxy", false);
    }
    // A negative limit would mean no limit, and a redirect loop would then
    // run until the open time-out.
    const std::uint64_t maxRedirects = m_settings->maxRedirects < 0 ? 20 : m_settings->maxRedirects;
    m_stream->setOption("max_redirects", maxRedirects);
    m_stream->setOption(detail::maxBodyOption, m_maxBodyBytes);
}

// Same as the main constructor, with the log tag drawn from the shared tag pool instead of given
// by the caller.
HttpDownloaderImpl::HttpDownloaderImpl(const boost::asio::executor& executor,
                                       std::shared_ptr<HttpConnectionSettings> settings, std::string url,
                                       boost::shared_ptr<OutputStream> output, HttpDownloaderEvent callback,
                                       boost::shared_ptr<HttpSessionEmulator> session)
    : HttpDownloaderImpl(executor, std::move(settings), std::move(url), std::move(output), std::move(callback),
                         std::move(session),
                         reinterpret_cast<const void*>(LoggerTagPool::instance().nextTag()))
{
}

HttpDownloaderImpl::~HttpDownloaderImpl() = default;

void HttpDownloaderImpl::SetHeaders(const HttpHeaders& headers)
{
    for (const auto& header : headers)
        m_stream->addHeader(header.name, header.value);
}

void HttpDownloaderImpl::SetContent(const std::string& content)
{
    m_stream->setOption("content", content);
}

void HttpDownloaderImpl::setOption(const std::string& name, const std::string& value)
{
    m_stream->setOption(name, value);
}

void HttpDownloaderImpl::method(boost::beast::http::verb verb)
{
    m_stream->setOption("method", verb);
}

// The verb is stored as an int option; with none set, GET is reported.
boost::beast::http::verb HttpDownloaderImpl::method() const
{
    return static_cast<boost::beast::http::verb>(
        m_stream->options().get<int>("method", static_cast<int>(boost::beast::http::verb::get)));
}

void HttpDownloaderImpl::setHttpVersion(int version)
{
    m_stream->setOption("version", version);
}

// With no version set, 11 is reported, Beast's encoding of HTTP/1.1.
int HttpDownloaderImpl::getHttpVersion() const
{
    return m_stream->options().get<int>("version", 11);
}

void HttpDownloaderImpl::setBandwidth(std::shared_ptr<HttpBandwidth> bandwidth)
{
    m_bandwidth = std::move(bandwidth);
}

const void* HttpDownloaderImpl::tag() const
{
    return m_stream->tag();
}

// The range cap and the stop-after-headers flag are read anew on each call, including the calls
// that retryStep makes.
void HttpDownloaderImpl::Start()
{
    m_log.info_f("Start http downloader %1%", RedactedUrl(m_url));
    m_rangeCap = parseRangeCap(m_stream->getOption("interruptOnFinishRange", "0"));
    m_stopAfterHeader = m_stream->options().get<bool>("interruptOnHeaders", false);

    auto self = shared_from_this();
    // A URL that doesn't parse ends the transfer with invalid_argument, posted so Finished reaches
    // the caller from the executor rather than from inside Start.
    if (!boost::urls::parse_uri(m_url)) {
        boost::asio::post(m_executor, [self] { self->finish(generic(boost::system::errc::invalid_argument)); });
        return;
    }
    // The redirect hook holds only a weak pointer, so the stream the transfer owns keeps no strong
    // reference back to it; once the transfer is gone, every redirect is followed.
    boost::weak_ptr<HttpDownloaderImpl> weak = self;
    m_stream->onRedirect([weak](const std::string& current, const std::string& location) {
        auto transfer = weak.lock();
        return transfer ? transfer->handleRedirect(current, location) : true;
    });

    // Under the state lock a Cancel from another thread comes either before
    // (and is seen here) or after the open started (and closes it).
    boost::recursive_mutex::scoped_lock lock(m_stateLock);
    if (m_canceled) {
        boost::asio::post(m_executor, [self] { self->finish(systemError(boost::system::errc::operation_canceled)); });
        return;
    }
    // The open is bounded by the open time-out. The cancel timer waits without end and runs
    // handleCancel only when Cancel or close cancels it.
    startTimer(m_timeoutTimer, milliseconds(m_settings->openTimeoutMs),
               [self](const boost::system::error_code& ec) { self->handleTimeout(ec); });
    startTimer(m_cancelTimer, Duration::max(), [self](const boost::system::error_code& ec) { self->handleCancel(ec); });
    m_stream->open(m_url, [self](boost::system::error_code ec) { self->handleOpen(ec); });
}

// Asks the caller, through the Redirect event, whether to follow; with a session emulator, the
// session's headers for the new URL are added to the stream before the next request.
bool HttpDownloaderImpl::handleRedirect(const std::string& currentUrl, const std::string& location)
{
    const auto url = GetRedirectLocationUrl(currentUrl, location);
    m_log.trace_f("handleRedirect %1% -> %2%", RedactedUrl(currentUrl), RedactedUrl(url));
    const bool follow = doEventNotify(HttpDownloaderEvent::Redirect, {});
    if (m_session)
        SetHeaders(HttpSessionUpdateHeaders(m_session, url, HttpHeaders()));
    return follow;
}

// Checks the open's result in order (cancel, SSL retry, the caller's Opened answer, a failure
// before any header, interruptOnHeaders, a missing output, the body's codings) and otherwise
// starts the read loop with an empty first read.
void HttpDownloaderImpl::handleOpen(const boost::system::error_code& ec)
{
    m_log.trace_f("handleOpen %1%:%2%", ec, ec.message());
    if (ec == boost::system::errc::operation_canceled)
        return finish(ec);
    if (canceled())
        return finish(systemError(boost::system::errc::operation_canceled));
    cancelTimer(m_timeoutTimer);

    // For an unexpected record, the stream is closed and Start runs again after 500 ms, at most 15
    // times counted over the whole transfer; past that, the error goes on to the Opened event like
    // any other.
    if (isUnexpectedRecord(ec)) {
        boost::system::error_code ignored;
        m_stream->close(ignored);
        if (++m_retryCount <= 15) {
            auto self = shared_from_this();
            startTimer(m_retryTimer, std::chrono::milliseconds(500),
                       [self](const boost::system::error_code& e) { self->retryStep(e); });
            return;
        }
    }

    if (!doEventNotify(HttpDownloaderEvent::Opened, ec))
        return finish(ec);
    // Nothing to read when the open failed before any response header: the
    // open result is the transfer's.
    if (ec && !m_stream->hasResponseHeader())
        return finish(ec);
    // With interruptOnHeaders set, the transfer ends with eof once the headers are in, and no body
    // is read.
    if (m_stopAfterHeader)
        return finish(boost::asio::error::eof);
    if (!m_output)
        return finish(systemError(boost::system::errc::no_protocol_option));

    const auto fields = m_stream->headers();
    // Several field lines are one list, in their order.
    std::string codings;
    bool coded = false;
    const auto lines = fields.equal_range(boost::beast::http::field::content_encoding);
    for (const auto& line : boost::make_iterator_range(lines)) {
        if (coded)
            codings += ", ";
        codings += line.value();
        coded = true;
    }
    if (coded) {
        // The decoder writes into the original output and takes its place, so writeOutput and the
        // flush at eof go through it. create gives null for an unknown coding or too many, which
        // ends the transfer with no_protocol_option.
        m_decoder = HttpDecompressor::create(codings, m_output, m_maxBodyBytes);
        if (!m_decoder)
            return finish(systemError(boost::system::errc::no_protocol_option));
        m_output = m_decoder;
    }
    // An empty, error-free read: readStep writes nothing and afterWrite arms the read time-out and
    // issues the first real read; for a HEAD request it ends the transfer at once with success.
    handleRead({}, 0);
}

// Runs when the retry wait ends: an aborted wait, from Cancel or close, finishes with that code;
// otherwise the whole open starts over.
void HttpDownloaderImpl::retryStep(const boost::system::error_code& ec)
{
    if (ec == boost::asio::error::operation_aborted) {
        m_log.warning_f("handleOpen: operation_aborted");
        return finish(ec);
    }
    m_log.warning_f("handleOpen: SSL 0x140940f5 RETRY");
    Start();
}

// Cancels the read time-out before stepping; self keeps the transfer alive until the guarded step
// returns, even if callbacks run from the step release the caller's last reference.
void HttpDownloaderImpl::handleRead(const boost::system::error_code& ec, std::size_t bytes)
{
    m_log.trace_f("handleRead length=%1%, %2%:%3%", bytes, ec, ec.message());
    if (ec == boost::system::errc::operation_canceled)
        return finish(ec);
    auto self = shared_from_this();
    cancelTimer(m_timeoutTimer);
    guarded([&] { readStep(ec, bytes); });
}

// Turns an exception from a read step into the transfer's end. body_limit and bad_content_coding
// keep their codes, any other system_error and any unknown exception become bad_address, and
// invalid_operation becomes file_write_failed.
template <class Step>
void HttpDownloaderImpl::guarded(Step&& step)
{
    try {
        step();
    } catch (const boost::system::system_error& failure) {
        m_log.warning_f("handleRead: %1%", boost::diagnostic_information(failure));
        // The body's own failures keep their codes.
        if (failure.code() == boost::beast::http::error::body_limit
            || failure.code() == error::client::bad_content_coding)
            finish(failure.code());
        else
            finish(generic(boost::system::errc::bad_address));
    } catch (const errors::invalid_operation& error) {
        m_log.warning_f("handleRead: %1%", boost::diagnostic_information(error));
        finish({errors::file_write_failed, errors::dt_category()});
    } catch (...) {
        m_log.warning_f("handleRead: %1%", boost::current_exception_diagnostic_information());
        finish(generic(boost::system::errc::bad_address));
    }
}

void HttpDownloaderImpl::readStep(const boost::system::error_code& ec, std::size_t bytes)
{
    auto self = shared_from_this();
    if (canceled())
        return finish(systemError(boost::system::errc::operation_canceled));
    // Pausing takes effect here, at the next completed read. A Paused answer of false ends the
    // transfer with success; otherwise the read's code and byte count wait in the pause timer's
    // handler until Resume or Cancel cancels it.
    if (paused()) {
        if (!doEventNotify(HttpDownloaderEvent::Paused, {}))
            return finish({});
        // The completed read is held, its bytes stay in the buffer until the
        // transfer resumes.
        boost::recursive_mutex::scoped_lock lock(m_stateLock);
        if (!m_paused) {
            // Resumed while the pause was being reported: no wait to end.
            boost::asio::post(m_executor, [self, ec, bytes] { self->handleResume(ec, bytes, {}); });
            return;
        }
        startTimer(m_pauseTimer, Duration::max(), [self, ec, bytes](const boost::system::error_code& e) {
            self->handleResume(ec, bytes, e);
        });
        return;
    }
    // A HEAD request ends at its first read of zero bytes; an SSL short read there counts as a
    // normal eof.
    if (method() == boost::beast::http::verb::head && bytes == 0)
        return finish(isSslShortRead(ec) ? boost::system::error_code(boost::asio::error::eof) : ec);
    // Any error other than eof or need_buffer ends the transfer with its code; with those two, the
    // read's bytes are written before afterWrite runs.
    if (ec) {
        if (ec != boost::asio::error::eof && ec != boost::beast::http::error::need_buffer) {
            m_log.warning_f("handleRead: %1%:%2%", ec, ec.message());
            return finish(ec);
        }
        writeOutput(bytes);
    }
    afterWrite(ec, bytes);
}

// A coded body is decoded a slice at a time, each slice its own handler on
// the executor: other transfers, time-outs and Cancel run in between.
void HttpDownloaderImpl::afterWrite(const boost::system::error_code& ec, std::size_t bytes)
{
    auto self = shared_from_this();
    // While the decoder holds work, each slice (up to 4 MiB moved, per decodeSome) is its own
    // posted handler that checks the cancel flag and then comes back here. The held read's code
    // and byte count ride along until the decoder is idle.
    if (m_decoder && m_decoder->pending()) {
        boost::asio::post(m_executor, [self, ec, bytes] {
            self->guarded([&] {
                if (self->canceled())
                    return self->finish(systemError(boost::system::errc::operation_canceled));
                self->m_decoder->decodeSome();
                self->afterWrite(ec, bytes);
            });
        });
        return;
    }
    // At eof the output is flushed, which for a decoder drains all queued data. The decoder's
    // finish throws bad_content_coding if a stream began without ending, and guarded turns that
    // into the transfer's code.
    if (ec == boost::asio::error::eof) {
        m_output->flush();
        // A compressed body cut short by its own framing is no whole body.
        if (m_decoder)
            m_decoder->finish();
        return finish(ec);
    }
    // When the bandwidth limit is exceeded, the next read waits pauseMs. The throttle handler
    // ignores its code, so a cancelled wait still reaches readStep, which sees the cancel flag.
    if (m_bandwidth) {
        m_bandwidth->notifyReceivedBytes(bytes);
        if (m_bandwidth->doesExceedBandwidth()) {
            startTimer(m_throttleTimer, milliseconds(m_settings->pauseMs),
                       [self](const boost::system::error_code&) { self->handleRead({}, 0); });
            return;
        }
    }
    // m_written counts bytes as received, before decoding: with a cap of 1000 and 512-byte reads,
    // the transfer ends with eof after the second read, at 1024.
    if (m_rangeCap > 0 && m_written >= m_rangeCap)
        return finish(boost::asio::error::eof);
    // Each read is bounded by the read time-out, which handleRead cancels when the read completes.
    startTimer(m_timeoutTimer, milliseconds(m_settings->readTimeoutMs),
               [self](const boost::system::error_code& e) { self->handleTimeout(e); });
    m_stream->asyncReadSome(boost::asio::buffer(m_readBuffer.data(), calculateBufferSize()),
                            [self](boost::system::error_code e, std::size_t n) { self->handleRead(e, n); });
}

void HttpDownloaderImpl::writeOutput(std::size_t bytes)
{
    // Plain bytes are checked against the body cap before writing: with a cap of 1000 and 900
    // written, a 200-byte read throws body_limit and nothing is written.
    if (bytes == 0)
        return;
    // Decoded bytes are capped by the pipeline; plain ones here, which also
    // covers local files.
    if (!m_decoder && static_cast<std::uint64_t>(m_written) + bytes > m_maxBodyBytes)
        throw boost::system::system_error(boost::beast::http::error::body_limit);
    // The decoder only queues bytes here, and decoding happens in afterWrite's slices or the flush
    // at eof; with no decoding stage (identity only), queue delivers them at once.
    if (m_decoder)
        m_decoder->queue(bytes, m_readBuffer.data());
    else
        m_output->write(bytes, m_readBuffer.data());
    m_written += static_cast<std::int64_t>(bytes);
}

// held and bytes are the read that was waiting when the pause began; ec is the pause wait's own
// result, the code given to finish if the stream was closed meanwhile.
void HttpDownloaderImpl::handleResume(const boost::system::error_code& held, std::size_t bytes,
                                      const boost::system::error_code& ec)
{
    m_log.trace_f("handleResume %1%:%2%", ec, ec.message());
    if (canceled())
        return finish(systemError(boost::system::errc::operation_canceled));
    if (!m_stream->isOpen())
        return finish(ec);
    if (!doEventNotify(HttpDownloaderEvent::Resumed, {}))
        return finish({});
    handleRead(held, bytes);
}

// Shared by the open and read waits. An aborted wait is ignored, and a wait whose timer now
// expires later was re-armed after it fired, so it is stale.
void HttpDownloaderImpl::handleTimeout(const boost::system::error_code& ec)
{
    if (ec == boost::asio::error::operation_aborted)
        return;
    {
        // A wait that ended just before it was re-armed is no time-out.
        boost::recursive_mutex::scoped_lock lock(m_stateLock);
        if (m_timeoutTimer.expiry() > Timer::clock_type::now())
            return;
    }
    m_log.trace_f("handleTimeout %1%:%2%", ec, ec.message());
    if (canceled())
        return finish(systemError(boost::system::errc::operation_canceled));
    close();
    finish(systemError(boost::system::errc::timed_out));
}

// Runs whenever the cancel timer's wait ends, which closeUnsafe also causes; only a set cancel
// flag finishes the transfer.
void HttpDownloaderImpl::handleCancel(const boost::system::error_code& ec)
{
    m_log.trace_f("handleCancel %1%:%2%", ec, ec.message());
    if (canceled())
        finish(systemError(boost::system::errc::operation_canceled));
}

// Only sets the flag; readStep acts on it when the next read completes.
void HttpDownloaderImpl::Pause()
{
    boost::recursive_mutex::scoped_lock lock(m_stateLock);
    m_log.info_f("pause");
    m_paused = true;
}

// Cancelling the pause timer wakes the held read in handleResume. A Resume before readStep took
// its lock just clears the flag, and readStep then posts handleResume itself.
void HttpDownloaderImpl::Resume()
{
    boost::recursive_mutex::scoped_lock lock(m_stateLock);
    if (!m_paused)
        return;
    m_log.info_f("resume");
    m_paused = false;
    cancelTimer(m_pauseTimer);
}

void HttpDownloaderImpl::Cancel()
{
    boost::recursive_mutex::scoped_lock lock(m_stateLock);
    m_log.info_f("cancel");
    m_canceled = true;
    // The waits end at once (the cancel timer's handler finishes the
    // transfer); the connection is closed on the executor, the only thread
    // that runs the stream's operations, some of which (Beast's composed
    // reads and writes) step on the socket without the stream's lock.
    for (auto* timer : {&m_timeoutTimer, &m_pauseTimer, &m_throttleTimer, &m_cancelTimer, &m_retryTimer})
        cancelTimer(*timer);
    // A weak pointer, so the posted close does not keep alive a transfer that is otherwise gone.
    boost::weak_ptr<HttpDownloaderImpl> weak = weak_from_this();
    boost::asio::post(m_executor, [weak] {
        if (auto self = weak.lock())
            self->close();
    });
}

bool HttpDownloaderImpl::paused() const
{
    boost::recursive_mutex::scoped_lock lock(m_stateLock);
    return m_paused;
}

bool HttpDownloaderImpl::canceled() const
{
    boost::recursive_mutex::scoped_lock lock(m_stateLock);
    return m_canceled;
}

// Copies each response field, name and value, in the stream's order, repeated names included.
HttpHeaders HttpDownloaderImpl::GetParsedHeaders() const
{
    HttpHeaders headers;
    for (const auto& field : m_stream->headers())
        headers.add(std::string(field.name_string()), std::string(field.value()));
    return headers;
}

// One "name: value" line per parsed header, each ending in a newline.
std::string HttpDownloaderImpl::GetHeaders() const
{
    std::string text;
    for (const auto& header : GetParsedHeaders())
        text += header.name + ": " + header.value + "\n";
    return text;
}

// The callback is moved out under the notification lock, so only the first finish reports
// Finished; later calls find it empty, log a warning and still close.
void HttpDownloaderImpl::finish(const boost::system::error_code& ec)
{
    {
        boost::mutex::scoped_lock lock(m_notificationLock);
        HttpDownloaderEvent callback = std::move(m_callback);
        m_callback.clear();
        // A cancel that came before the end is reported as the end: the
        // transfer may have reached its last byte, its time-out or an error
        // while the caller was cancelling, and the caller's word wins.
        const auto code = canceled() ? systemError(boost::system::errc::operation_canceled) : ec;
        doEventNotifyUnsafe(callback, HttpDownloaderEvent::Finished, code);
    }
    close();
}

void HttpDownloaderImpl::close()
{
    boost::recursive_mutex::scoped_lock lock(m_stateLock);
    closeUnsafe();
}

// The caller holds the state lock. The stream's close error is ignored, and cancelling each timer
// makes its pending wait's handler run with operation_aborted.
void HttpDownloaderImpl::closeUnsafe()
{
    m_log.trace_f("close");
    boost::system::error_code ignored;
    m_stream->close(ignored);
    for (auto* timer : {&m_timeoutTimer, &m_pauseTimer, &m_throttleTimer, &m_cancelTimer, &m_retryTimer})
        cancelTimer(*timer);
}

// Takes the notification lock, so callbacks never run at the same time as each other or as
// finish's Finished report.
bool HttpDownloaderImpl::doEventNotify(HttpDownloaderEvent::Event event, const boost::system::error_code& ec)
{
    boost::mutex::scoped_lock lock(m_notificationLock);
    return doEventNotifyUnsafe(m_callback, event, ec);
}

// An empty callback (after finish) and a callback that throws both count as true, so the transfer
// goes on as if the caller agreed.
bool HttpDownloaderImpl::doEventNotifyUnsafe(HttpDownloaderEvent& callback, HttpDownloaderEvent::Event event,
                                             const boost::system::error_code& ec)
{
    if (!callback) {
        m_log.warning_f("Try to call notification function after finish");
        return true;
    }
    try {
        return callback(event, ec);
    } catch (...) {
        m_log.warning_f("doEventNotify: %1%", boost::current_exception_diagnostic_information());
        return true;
    }
}

// now plus Duration::max would overflow, so any duration reaching past the clock's end expires at
// time_point::max, a wait that only a cancel ends.
void HttpDownloaderImpl::startTimer(Timer& timer, Duration duration, TimerHandler handler)
{
    boost::recursive_mutex::scoped_lock lock(m_stateLock);
    const auto now = Timer::clock_type::now();
    const auto expiry = duration >= Timer::time_point::max() - now ? Timer::time_point::max() : now + duration;
    timer.expires_at(expiry);
    timer.async_wait(std::move(handler));
}

void HttpDownloaderImpl::cancelTimer(Timer& timer)
{
    boost::recursive_mutex::scoped_lock lock(m_stateLock);
    timer.cancel();
}

// Zero or negative gives a zero duration, so the wait ends at once; values beyond Duration's range
// give Duration::max, which startTimer turns into an endless wait.
HttpDownloaderImpl::Duration HttpDownloaderImpl::milliseconds(std::int64_t ms)
{
    if (ms <= 0)
        return Duration::zero();
    if (ms >= std::chrono::duration_cast<std::chrono::milliseconds>(Duration::max()).count())
        return Duration::max();
    return std::chrono::milliseconds(ms);
}

// With a bandwidth limit, the read size is the bytes allowed per tenth of a second, kept between
// 512 and 32768. 1,000,000 bit/s gives 12,500; 20,000 bit/s gives 250 and so 512; 3,000,000 bit/s
// gives 37,500 and so 32768.
std::size_t HttpDownloaderImpl::calculateBufferSize() const
{
    constexpr std::size_t full = 32768;
    // A whole body moves in large reads; a range stops after the read that
    // reaches it, so it keeps the smaller ones.
    if (!m_bandwidth)
        return m_rangeCap > 0 ? full : readBufferSize;
    const double perTenth = m_bandwidth->getMaxBandwidthBitPerSec() * 0.125 / 10;
    // A NaN rate also fails this comparison and gets the full size.
    if (!(perTenth < static_cast<double>(full)))
        return full;
    return std::max<std::size_t>(512, static_cast<std::size_t>(perTenth));
}

}  // namespace marlo::http
