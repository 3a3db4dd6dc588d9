#pragma once

// Blocking requests: one transfer run on a private I/O context on the
// caller's thread, and the page downloader built on it.

#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include <boost/beast/http/verb.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>

#include <marlo/http/HttpHeaders.h>
#include <marlo/http/HttpSimpleRequest.h>
#include <marlo/http/HttpSimpleResponse.h>

namespace marlo::http {

class HttpApplicationContext;
class HttpConnectionSettings;
class HttpSessionEmulator;

class HttpRequest {
public:
    HttpRequest(std::shared_ptr<HttpConnectionSettings> settings, HttpHeaders headers, std::string url,
                boost::beast::http::verb method, boost::shared_ptr<HttpSessionEmulator> session);
    HttpRequest(std::shared_ptr<HttpConnectionSettings> settings, HttpHeaders headers, std::string url,
                boost::shared_ptr<HttpSessionEmulator> session, bool head);
    ~HttpRequest();

    // Runs the transfer to its end. The result is the transfer's failure
    // when it ended with one after the open, else the open result (a status
    // other than 200 included); a whole body is success.
    boost::system::error_code Perform();
    // From any thread: ends the transfer under way, and every later one
    // before it starts, with operation_canceled.
    void Cancel();

    const HttpHeaders& GetHeaders() const;
    const std::string& GetContent() const&;
    std::string&& GetContent() &&;
    const std::string& url() const;
    void SetContent(std::string content);
    void interruptOnHeaders(bool value);
    // When set (the default), a failed open ends the transfer before the body.
    void interruptOnError(bool value);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Downloads pages with a context's settings, common headers and session,
// keeping what the last download brought.
class HttpDownloaderHelper {
public:
    explicit HttpDownloaderHelper(const HttpApplicationContext& context);
    HttpDownloaderHelper(std::shared_ptr<HttpConnectionSettings> settings, HttpHeaders headers,
                         boost::shared_ptr<HttpSessionEmulator> session);

    // True only when the page came whole with status 200.
    bool DownloadPage(const std::string& url, const HttpCookies& cookies, const HttpHeaders& headers,
                      boost::beast::http::verb method, const std::string& body);
    bool DownloadPage(const HttpSimpleRequest& request);
    bool DownloadPage(const std::string& url, const HttpCookies& cookies, const HttpHeaders& headers, bool head);
    bool DownloadPage(const std::string& url, bool head = false);
    bool DownloadPage(const std::string& url, const HttpCookies& cookies, bool head);
    bool DownloadPage(const std::string& url, const HttpHeaders& headers, bool head);

    HttpSimpleResponse GetResponse() const&;
    HttpSimpleResponse GetResponse() &&;
    const boost::system::error_code& GetLastError() const { return m_lastError; }
    const HttpHeaders& GetHeaders() const { return m_responseHeaders; }
    const HttpCookies& GetCookies() const { return m_cookies; }
    void interruptOnHeaders(bool value) { m_interruptOnHeaders = value; }
    void interruptOnError(bool value) { m_interruptOnError = value; }
    // From any thread: ends the download under way, and every later one at
    // once, as failed with operation_canceled.
    void Cancel();

    std::string content;

private:
    std::shared_ptr<HttpConnectionSettings> m_settings;
    boost::shared_ptr<HttpSessionEmulator> m_session;
    HttpHeaders m_commonHeaders;
    boost::system::error_code m_lastError;
    HttpHeaders m_responseHeaders;
    std::string m_url;
    HttpCookies m_cookies;
    bool m_interruptOnHeaders = false;
    bool m_interruptOnError = true;
    std::mutex m_cancelMutex;
    bool m_canceled = false;
    HttpRequest* m_running = nullptr;
};

}  // namespace marlo::http
