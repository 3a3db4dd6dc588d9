/*
 * Runs HTTP requests synchronously. HttpRequest::Perform starts one HttpDownloaderImpl on a
 * private io_context and blocks in io.run() until it ends, then keeps the parsed response headers
 * and the body collected through a string stream. HttpDownloaderHelper builds each request's
 * headers from the common headers, the caller's cookies, the session emulator and per-call
 * headers. It then runs an HttpRequest and stores the error, headers, content, URL and Set-Cookie
 * values. In both classes a mutex guards the running work and a canceled flag that is never
 * cleared, so after a Cancel every later request is canceled too.
 */
#include <marlo/http/HttpRequest.h>

#include <boost/asio/io_context.hpp>
#include <boost/make_shared.hpp>
#include <boost/system/system_error.hpp>

#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpConnectionSettings.h>
#include <marlo/http/HttpDownloaderImpl.h>
#include <marlo/http/HttpSessionEmulator.h>
#include <marlo/http/HttpUtils.h>
#include <marlo/http/OutputStream.h>

namespace marlo::http {

struct HttpRequest::Impl {
    boost::asio::io_context io;
    std::string content;
    HttpHeaders requestHeaders;
    HttpHeaders responseHeaders;
    std::shared_ptr<HttpConnectionSettings> settings;
    std::string url;
    boost::beast::http::verb method = boost::beast::http::verb::get;
    boost::shared_ptr<HttpSessionEmulator> session;
    // output writes into body, which is why Perform reads the downloaded bytes from body->str().
    boost::shared_ptr<std::stringstream> body = boost::make_shared<std::stringstream>();
    boost::shared_ptr<StringOutputStream> output = boost::make_shared<StringOutputStream>(body);
    // These hold the results of the Opened and Finished events, written by the notify callback
    // while io.run() executes.
    boost::system::error_code openResult;
    boost::system::error_code endResult;
    std::string requestBody;
    bool interruptOnHeaders = false;
    bool interruptOnError = true;
    // The mutex guards canceled and running, the state that Cancel shares with Perform.
    std::mutex cancelMutex;
    bool canceled = false;
    boost::shared_ptr<HttpDownloaderImpl> running;
};

HttpRequest::HttpRequest(std::shared_ptr<HttpConnectionSettings> settings, HttpHeaders headers, std::string url,
                         boost::beast::http::verb method, boost::shared_ptr<HttpSessionEmulator> session)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->settings = std::move(settings);
    m_impl->requestHeaders = std::move(headers);
    m_impl->url = std::move(url);
    m_impl->method = method;
    m_impl->session = std::move(session);
}

HttpRequest::HttpRequest(std::shared_ptr<HttpConnectionSettings> settings, HttpHeaders headers, std::string url,
                         boost::shared_ptr<HttpSessionEmulator> session, bool head)
    : HttpRequest(std::move(settings), std::move(headers), std::move(url),
                  head ? boost::beast::http::verb::head : boost::beast::http::verb::get, std::move(session))
{
}

HttpRequest::~HttpRequest() = default;

boost::system::error_code HttpRequest::Perform()
{
    auto& impl = *m_impl;
    // The io_context stops once its work runs out, so it must be restarted before a second Perform
    // can run.
    impl.io.restart();
    // str({}) drops the previous body, and clear() resets stream flags such as eof.
    impl.body->str({});
    impl.body->clear();
    impl.openResult = {};
    impl.endResult = {};
    Impl* state = &impl;
    // The callback records the Opened and Finished results. An event carrying an error while
    // interruptOnError is set is answered with false, and any other event with true.
    HttpDownloaderEvent notify = [state](HttpDownloaderEvent::Event event, const boost::system::error_code& ec) {
        if (event == HttpDownloaderEvent::Opened)
            state->openResult = ec;
        if (event == HttpDownloaderEvent::Finished)
            state->endResult = ec;
        return !ec || !state->interruptOnError;
    };
    auto transfer = boost::make_shared<HttpDownloaderImpl>(boost::asio::executor(impl.io.get_executor()),
                                                           impl.settings, impl.url, impl.output, notify,
                                                           impl.session);
    transfer->method(impl.method);
    transfer->SetHeaders(impl.requestHeaders);
    if (impl.interruptOnHeaders)
        transfer->setOption("interruptOnHeaders", "1");
    if (!impl.requestBody.empty())
        transfer->SetContent(impl.requestBody);
    {
        const std::lock_guard<std::mutex> lock(impl.cancelMutex);
        // The transfer is published under the mutex so that a Cancel on another thread reaches it.
        impl.running = transfer;
        // The transfer, cancelled before its start, ends without opening.
        if (impl.canceled)
            transfer->Cancel();
    }
    transfer->Start();
    // This blocks until the transfer has no pending work left.
    impl.io.run();
    {
        const std::lock_guard<std::mutex> lock(impl.cancelMutex);
        // The pointer is cleared before transfer goes out of scope, so a later Cancel cannot reach
        // a finished transfer.
        impl.running.reset();
    }
    impl.responseHeaders = transfer->GetParsedHeaders();
    impl.content = impl.body->str();
    // A failure that ended the transfer outranks the open result, which may
    // have been a success (a cut body, a time-out, an unparsable URL).
    auto end = impl.endResult;
    // An end-of-stream finish counts as success. For example, an eof end with a successful open
    // gives success, and a time-out end gives the time-out. A successful end with a failed open
    // gives the open failure.
    if (end == boost::asio::error::eof)
        end = {};
    return end ? end : impl.openResult;
}

void HttpRequest::Cancel()
{
    const std::lock_guard<std::mutex> lock(m_impl->cancelMutex);
    m_impl->canceled = true;
    if (m_impl->running)
        m_impl->running->Cancel();
}

const HttpHeaders& HttpRequest::GetHeaders() const
{
    return m_impl->responseHeaders;
}

const std::string& HttpRequest::GetContent() const&
{
    return m_impl->content;
}

// Moves the body out of an expiring request, leaving the stored content in a moved-from state.
std::string&& HttpRequest::GetContent() &&
{
    return std::move(m_impl->content);
}

const std::string& HttpRequest::url() const
{
    return m_impl->url;
}

void HttpRequest::SetContent(std::string content)
{
    m_impl->requestBody = std::move(content);
}

void HttpRequest::interruptOnHeaders(bool value)
{
    m_impl->interruptOnHeaders = value;
}

void HttpRequest::interruptOnError(bool value)
{
    m_impl->interruptOnError = value;
}

HttpDownloaderHelper::HttpDownloaderHelper(const HttpApplicationContext& context)
    : m_settings(context.connectionSettings()), m_session(context.session()), m_commonHeaders(context.commonHeaders())
{
}

HttpDownloaderHelper::HttpDownloaderHelper(std::shared_ptr<HttpConnectionSettings> settings, HttpHeaders headers,
                                           boost::shared_ptr<HttpSessionEmulator> session)
    : m_settings(std::move(settings)), m_session(std::move(session)), m_commonHeaders(std::move(headers))
{
}

bool HttpDownloaderHelper::DownloadPage(const std::string& url, const HttpCookies& cookies, const HttpHeaders& headers,
                                        boost::beast::http::verb method, const std::string& body)
{
    // The order matters. The common headers get the cookies first, then the session emulator
    // updates the list for this URL. Per-call headers are applied last and replace any same-named
    // entry.
    HttpHeaders list = ApplyCookies(m_commonHeaders, cookies);
    list = HttpSessionUpdateHeaders(m_session, url, std::move(list));
    ApplyHeaders(list, headers);

    HttpRequest request(m_settings, list, url, method, m_session);
    request.interruptOnError(m_interruptOnError);
    request.interruptOnHeaders(m_interruptOnHeaders);
    if (!body.empty())
        request.SetContent(body);
    {
        const std::lock_guard<std::mutex> lock(m_cancelMutex);
        // This is a pointer to the local request, cleared under the mutex before the request is
        // destroyed. A Cancel that came earlier cancels the request at once.
        m_running = &request;
        if (m_canceled)
            request.Cancel();
    }
    m_lastError = request.Perform();
    {
        const std::lock_guard<std::mutex> lock(m_cancelMutex);
        m_running = nullptr;
    }
    m_responseHeaders = request.GetHeaders();
    // The session emulator sees the response headers together with the requested URL.
    HttpSessionProcessHeaders(m_session, url, m_responseHeaders);
    m_url = request.url();
    content = std::move(request).GetContent();
    // The jar is emptied first, so the stored cookies are only those set by this response.
    m_cookies = HttpCookies();
    ParseHttpCookies(m_responseHeaders, m_cookies);
    return !m_lastError;
}

bool HttpDownloaderHelper::DownloadPage(const HttpSimpleRequest& request)
{
    return DownloadPage(request.url, request.cookies, request.headers, request.method, request.content);
}

bool HttpDownloaderHelper::DownloadPage(const std::string& url, const HttpCookies& cookies, const HttpHeaders& headers,
                                        bool head)
{
    return DownloadPage(url, cookies, headers, head ? boost::beast::http::verb::head : boost::beast::http::verb::get,
                        {});
}

bool HttpDownloaderHelper::DownloadPage(const std::string& url, bool head)
{
    return DownloadPage(url, HttpCookies(), HttpHeaders(), head);
}

bool HttpDownloaderHelper::DownloadPage(const std::string& url, const HttpCookies& cookies, bool head)
{
    return DownloadPage(url, cookies, HttpHeaders(), head);
}

bool HttpDownloaderHelper::DownloadPage(const std::string& url, const HttpHeaders& headers, bool head)
{
    return DownloadPage(url, HttpCookies(), headers, head);
}

void HttpDownloaderHelper::Cancel()
{
    const std::lock_guard<std::mutex> lock(m_cancelMutex);
    m_canceled = true;
    if (m_running)
        m_running->Cancel();
}

HttpSimpleResponse HttpDownloaderHelper::GetResponse() const&
{
    HttpSimpleResponse response;
    response.error = m_lastError;
    response.cookies = m_cookies;
    response.headers = m_responseHeaders;
    response.content = content;
    response.url = RedactedUrl(m_url);
    return response;
}

HttpSimpleResponse HttpDownloaderHelper::GetResponse() &&
{
    // Builds the response as the lvalue overload does, copying every member, so nothing is moved
    // out of the helper.
    return static_cast<const HttpDownloaderHelper&>(*this).GetResponse();
}

}  // namespace marlo::http
