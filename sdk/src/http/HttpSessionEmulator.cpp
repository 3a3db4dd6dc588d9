/*
 * Adapts a session emulator's request and response hooks to calls that take a URL and headers, by
 * building throwaway request and response objects; the free helpers do nothing for a null session.
 */
#include <marlo/http/HttpSessionEmulator.h>

#include <utility>

namespace marlo::http {

HttpCookies HttpSessionEmulator::cookies(std::string url)
{
    HttpSimpleRequest request;
    request.url = std::move(url);
    updateRequest(request);
    return std::move(request.cookies);
}

// Every redirect is allowed.
bool HttpSessionEmulator::processRedirectImpl(const std::string&, const HttpHeaders&)
{
    return true;
}

void HttpSessionEmulator::processHeadersImpl(const std::string& url, const HttpHeaders& headers)
{
    HttpSimpleResponse response;
    response.url = url;
    response.headers = headers;
    processResponse(response);
}

void HttpSessionEmulator::updateHeadersImpl(const std::string& url, HttpHeaders& headers)
{
    HttpSimpleRequest request;
    request.url = url;
    updateRequest(request);
    // The headers are replaced with a copy that carries the cookies the session holds for url.
    headers = headers.ApplyCookies(request.cookies);
}

HttpHeaders HttpSessionUpdateHeaders(const boost::shared_ptr<HttpSessionEmulator>& session, const std::string& url,
                                     HttpHeaders headers)
{
    if (session)
        session->updateHeaders(url, headers);
    return headers;
}

void HttpSessionProcessHeaders(const boost::shared_ptr<HttpSessionEmulator>& session, const std::string& url,
                               const HttpHeaders& headers)
{
    if (session)
        session->processHeaders(url, headers);
}

}  // namespace marlo::http
