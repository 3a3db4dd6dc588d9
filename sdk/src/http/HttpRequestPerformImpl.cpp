/*
 * Runs HTTP requests asynchronously on the application context's executor and hands each result to
 * a callback. perform builds an HttpDownloaderImpl with merged headers and a body cap that a
 * request can only lower, then installs a Notification as its event handler and starts it.
 * Notification records the open result, reserves the body buffer, follows redirects, and on
 * Finished builds an HttpSimpleResponse, drops the transfer and calls the callback. The current
 * transfer sits behind m_transferMutex so cancel may come from another thread, and the body buffer
 * m_output is reused across requests.
 */
#include <marlo/http/HttpRequestPerformImpl.h>

#include <algorithm>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/make_shared.hpp>

#include <marlo/MakeSharedHelper.h>
#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpConnectionSettings.h>
#include <marlo/http/HttpDownloaderImpl.h>
#include <marlo/http/HttpErrors.h>
#include <marlo/http/HttpHeaders.h>
#include <marlo/http/HttpUtils.h>

namespace marlo::http {

// Holds the performer while its transfer runs; the transfer drops it after
// Finished, which ends the cycle.
class HttpRequestPerformImpl::Notification {
public:
    Notification(std::shared_ptr<HttpRequestPerformImpl> performer,
                 boost::shared_ptr<boost::system::error_code> openResult, Callback callback)
        : m_performer(std::move(performer)), m_openResult(std::move(openResult)), m_callback(std::move(callback))
    {
    }

    bool operator()(HttpDownloaderEvent::Event event, const boost::system::error_code& ec) const
    {
        auto& self = *m_performer;
        const auto transfer = self.transfer();
        // Events that arrive after the transfer was dropped are accepted without any action.
        if (!transfer)
            return true;
        self.m_log->trace_f("calling notify: event = %1%, ec = %2%, %3%", static_cast<int>(event), ec, ec.message());
        switch (event) {
        case HttpDownloaderEvent::Opened:
            *m_openResult = ec;
            if (ec)
                self.m_log->warning_f("open event failed: ec = %1%, %2%, url = %3%", ec, ec.message(),
                                          RedactedUrl(self.m_url));
            // Room is reserved only when the open succeeded and the body will be read, that is,
            // with neither interrupt-on-headers nor a HEAD request.
            if (self.m_readsBody && !ec)
                self.reserveBody(transfer->GetParsedHeaders());
            return true;
        case HttpDownloaderEvent::Redirect: {
            ++self.m_redirects;
            const auto fields = transfer->GetParsedHeaders();
            const auto old = self.m_url;
            // The Location is resolved against the previous URL, and the result becomes the base
            // for the next redirect and the URL logged and returned.
            self.m_url = GetRedirectLocationUrl(old, redirectLocation(fields));
            self.m_log->debug_f("making redirect from { %1% } to { %2% }", RedactedUrl(old), RedactedUrl(self.m_url));
            // The redirect callback's answer goes back to the transfer as this event's answer.
            // With no callback set, the answer is true.
            return self.m_redirect ? self.m_redirect(old, fields) : true;
        }
        case HttpDownloaderEvent::Finished: {
            auto code = ec;
            if (code == boost::asio::error::eof)
                code = {};
            if (code)
                self.m_log->warning_f("finished with ec = %1%, %2%, url = %3%, redirected %4% times", code,
                                      code.message(), RedactedUrl(self.m_url), self.m_redirects);
            HttpSimpleResponse response;
            try {
                response = self.makeResponse(*transfer, code, *m_openResult);
            } catch (...) {
                // The request is answered whatever went wrong here: the caller
                // and its slot in the pool wait for this answer.
                self.m_log->warning_f("no response built: %1%", boost::current_exception_diagnostic_information());
                response = HttpSimpleResponse();
                response.error = boost::system::errc::make_error_code(boost::system::errc::bad_address);
                response.url = RedactedUrl(self.m_url);
            }
            // The transfer is dropped before the callback runs, so the callback can start a new
            // perform without triggering the overlapping-request warning.
            self.setTransfer(nullptr);
            m_callback(std::move(response));
            return true;
        }
        case HttpDownloaderEvent::Resumed:
        case HttpDownloaderEvent::Paused:
            return true;
        }
        return true;
    }

private:
    std::shared_ptr<HttpRequestPerformImpl> m_performer;
    boost::shared_ptr<boost::system::error_code> m_openResult;
    Callback m_callback;
};

HttpRequestPerformImpl::HttpRequestPerformImpl(HttpApplicationContext& context,
                                               HttpFactory::RedirectCallback redirect, bool interruptOnHeaders)
    : m_context(context)
    , m_output(boost::make_shared<StringBodyOutput>())
    , m_redirect(std::move(redirect))
    , m_interruptOnHeaders(interruptOnHeaders)
{
}

std::shared_ptr<HttpRequestPerformImpl> HttpRequestPerformImpl::create(HttpApplicationContext& context,
                                                                      HttpFactory::RedirectCallback redirect,
                                                                      bool interruptOnHeaders)
{
    // The object is created through MakeSharedHelper so it lives in a std::shared_ptr, which
    // shared_from_this in perform requires.
    return std::make_shared<MakeSharedHelper<HttpRequestPerformImpl>>(context, std::move(redirect),
                                                                      interruptOnHeaders);
}

void HttpRequestPerformImpl::perform(const HttpSimpleRequest& request, Callback callback, bool interruptOnHeaders)
{
    perform(m_context, request, std::move(callback), interruptOnHeaders);
}

void HttpRequestPerformImpl::perform(HttpApplicationContext& context, const HttpSimpleRequest& request,
                                     Callback callback, bool interruptOnHeaders)
{
    // m_log is null before the first perform creates it, hence the check.
    if (transfer() && m_log)
        m_log->warning_f("Performing new request when previous is not ended");
    // Discards whatever body the previous request left in the shared buffer.
    m_output->take();
    auto self = shared_from_this();
    // The open result lives on the heap and is shared with the Notification, which outlives this
    // call.
    auto openResult = boost::make_shared<boost::system::error_code>();
    m_redirects = 0;
    m_url = request.url;
    m_readsBody = !(m_interruptOnHeaders || interruptOnHeaders) && request.method != boost::beast::http::verb::head;
    HttpDownloaderEvent notification = Notification(self, openResult, std::move(callback));

    HttpHeaders headers = ApplyCookies(context.commonHeaders(), request.cookies);
    ApplyHeaders(headers, request.headers);

    auto settings = context.connectionSettings();
    // A request's cap can only lower the context's. With a context cap of 10 MiB, a request cap of
    // 1 MiB gives a copied settings object holding 1 MiB, while 0 or 20 MiB keep the shared
    // settings. Copying leaves the context's settings unchanged for other requests.
    if (request.maxBodyBytes != 0 && request.maxBodyBytes < settings->maxBodyBytes) {
        settings = std::make_shared<HttpConnectionSettings>(*settings);
        settings->maxBodyBytes = request.maxBodyBytes;
    }
    m_maxBodyBytes = settings->maxBodyBytes;
    auto transfer = boost::make_shared<HttpDownloaderImpl>(context.executor(), std::move(settings),
                                                           request.url, m_output, std::move(notification),
                                                           context.session());
    // The transfer is published before any option is applied. On failure, the catch drops it
    // again, which also releases the Notification that holds this object.
    setTransfer(transfer);
    try {
        m_log = boost::make_shared<logger_t<false>>("http", "RequestPerform", transfer->tag());
        transfer->setHttpVersion(request.version);
        transfer->method(request.method);
        transfer->SetHeaders(headers);
        if (!request.content.empty())
            transfer->SetContent(request.content);
        if (m_interruptOnHeaders || interruptOnHeaders)
            transfer->setOption("interruptOnHeaders", "1");
    } catch (...) {
        // Refused before it started: this transfer never answers, the caller
        // answers the request.
        setTransfer(nullptr);
        throw;
    }
    transfer->Start();
}

HttpSimpleResponse HttpRequestPerformImpl::makeResponse(HttpDownloaderImpl& transfer,
                                                        const boost::system::error_code& end,
                                                        const boost::system::error_code& open)
{
    HttpSimpleResponse response;
    response.headers = transfer.GetParsedHeaders();
    response.content = m_output->take();
    // The finish error wins over the open error. An open failure in the http category is also kept
    // in httpError.
    response.error = end ? end : open;
    response.url = RedactedUrl(m_url);
    if (open && open.category() == get_http_error_category())
        response.httpError = open;
    ParseHttpCookies(response.headers, response.cookies);
    return response;
}

// One buffer for the whole body: its length when the server says it and the
// bytes arrive as they are, else room up to the body cap. Room only takes
// address space; pages count once the body fills them.
void HttpRequestPerformImpl::reserveBody(const HttpHeaders& fields)
{
    // There are 256 MiB of room when the length is unknown. With a 50 MiB cap, Content-Length 1000
    // reserves 1000 bytes, and any Content-Encoding or a missing length reserves 50 MiB. A 1 GiB
    // cap with no length reserves 256 MiB.
    constexpr std::uint64_t unknownLengthRoom = 256ull << 20;
    const std::uint64_t cap = m_maxBodyBytes;
    std::uint64_t room = std::min(cap, unknownLengthRoom);
    // With a Content-Encoding, the declared length counts the encoded bytes, so it is not used for
    // the room.
    if (fields.Find("Content-Encoding") == fields.end()) {
        if (const auto declared = GetHttpContentSizeOpt(fields))
            room = std::min(cap, *declared);
    }
    m_output->reserve(room);
}

void HttpRequestPerformImpl::cancel()
{
    if (auto running = transfer())
        running->Cancel();
}

boost::shared_ptr<HttpDownloaderImpl> HttpRequestPerformImpl::transfer() const
{
    // Returns a copy taken under the mutex, so the caller keeps the transfer alive even if
    // setTransfer swaps it meanwhile.
    std::lock_guard lock(m_transferMutex);
    return m_transfer;
}

void HttpRequestPerformImpl::setTransfer(boost::shared_ptr<HttpDownloaderImpl> transfer)
{
    // old is declared before the lock, so it is destroyed after the lock is released. The previous
    // transfer's last reference may go here, and its teardown then runs outside the mutex.
    boost::shared_ptr<HttpDownloaderImpl> old;
    std::lock_guard lock(m_transferMutex);
    old = std::exchange(m_transfer, std::move(transfer));
}

}  // namespace marlo::http
