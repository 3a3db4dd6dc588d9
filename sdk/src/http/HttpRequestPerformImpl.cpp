#include <marlo/http/HttpRequestPerformImpl.h>

#include <boost/make_shared.hpp>

#include <marlo/MakeSharedHelper.h>
#include <marlo/http/HttpApplicationContext.h>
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
        if (!transfer)
            return true;
        self.m_log->trace_f("calling notify: event = %1%, ec = %2%, %3%", static_cast<int>(event), ec, ec.message());
        switch (event) {
        case HttpDownloaderEvent::Opened:
            *m_openResult = ec;
            if (ec)
                self.m_log->warning_f("open event failed: ec = %1%, %2%, url = %3%", ec, ec.message(), self.m_url);
            return true;
        case HttpDownloaderEvent::Redirect: {
            ++self.m_redirects;
            const auto fields = transfer->GetParsedHeaders();
            const auto old = self.m_url;
            self.m_url = GetRedirectLocationUrl(old, redirectLocation(fields));
            self.m_log->debug_f("making redirect from { %1% } to { %2% }", old, self.m_url);
            return self.m_redirect ? self.m_redirect(old, fields) : true;
        }
        case HttpDownloaderEvent::Finished: {
            auto code = ec;
            if (code == boost::asio::error::eof)
                code = {};
            if (code)
                self.m_log->warning_f("finished with ec = %1%, %2%, url = %3%, redirected %4% times", code,
                                      code.message(), self.m_url, self.m_redirects);
            HttpSimpleResponse response;
            response.headers = transfer->GetParsedHeaders();
            response.content = self.m_body->str();
            response.error = code ? code : *m_openResult;
            response.url = self.m_url;
            if (*m_openResult && m_openResult->category() == get_http_error_category())
                response.httpError = *m_openResult;
            ParseHttpCookies(response.headers, response.cookies);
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
    , m_body(boost::make_shared<std::stringstream>())
    , m_output(boost::make_shared<StringOutputStream>(m_body))
    , m_redirect(std::move(redirect))
    , m_interruptOnHeaders(interruptOnHeaders)
{
}

std::shared_ptr<HttpRequestPerformImpl> HttpRequestPerformImpl::create(HttpApplicationContext& context,
                                                                      HttpFactory::RedirectCallback redirect,
                                                                      bool interruptOnHeaders)
{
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
    if (transfer() && m_log)
        m_log->warning_f("Performing new request when previous is not ended");
    m_body->str({});
    m_body->clear();
    auto self = shared_from_this();
    auto openResult = boost::make_shared<boost::system::error_code>();
    m_redirects = 0;
    m_url = request.url;
    HttpDownloaderEvent notification = Notification(self, openResult, std::move(callback));

    HttpHeaders headers = ApplyCookies(context.commonHeaders(), request.cookies);
    ApplyHeaders(headers, request.headers);

    auto transfer = boost::make_shared<HttpDownloaderImpl>(context.executor(), context.connectionSettings(),
                                                           request.url, m_output, std::move(notification),
                                                           context.session());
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

void HttpRequestPerformImpl::cancel()
{
    if (auto running = transfer())
        running->Cancel();
}

boost::shared_ptr<HttpDownloaderImpl> HttpRequestPerformImpl::transfer() const
{
    std::lock_guard lock(m_transferMutex);
    return m_transfer;
}

void HttpRequestPerformImpl::setTransfer(boost::shared_ptr<HttpDownloaderImpl> transfer)
{
    boost::shared_ptr<HttpDownloaderImpl> old;
    std::lock_guard lock(m_transferMutex);
    old = std::exchange(m_transfer, std::move(transfer));
}

}  // namespace marlo::http
