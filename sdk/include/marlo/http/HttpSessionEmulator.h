#pragma once

// An extension point that carries state across requests: it sees every
// response's URL and headers and may add cookies to later requests. Only the
// base and its default hooks live here.

#include <string>

#include <boost/shared_ptr.hpp>

#include <marlo/http/HttpHeaders.h>
#include <marlo/http/HttpSimpleRequest.h>
#include <marlo/http/HttpSimpleResponse.h>

namespace marlo::http {

class HttpSessionEmulator {
public:
    virtual ~HttpSessionEmulator() = default;

    void processResponse(const HttpSimpleResponse& response) { processResponseImpl(response); }
    void updateRequest(HttpSimpleRequest& request) { updateRequestImpl(request); }
    void reset() { resetImpl(); }
    bool processRedirect(const std::string& url, const HttpHeaders& headers) { return processRedirectImpl(url, headers); }
    void processHeaders(const std::string& url, const HttpHeaders& headers) { processHeadersImpl(url, headers); }
    void updateHeaders(const std::string& url, HttpHeaders& headers) { updateHeadersImpl(url, headers); }
    // The cookies updateRequest gives a plain GET of url.
    HttpCookies cookies(std::string url);

protected:
    virtual void processResponseImpl(const HttpSimpleResponse& response) = 0;
    virtual void updateRequestImpl(HttpSimpleRequest& request) = 0;
    virtual void resetImpl() = 0;
    virtual bool processRedirectImpl(const std::string& url, const HttpHeaders& headers);

public:
    // An emulator for a copied HTTP context.
    virtual boost::shared_ptr<HttpSessionEmulator> clone() = 0;

protected:
    // Shows processResponse a successful response of url with these headers.
    virtual void processHeadersImpl(const std::string& url, const HttpHeaders& headers);
    // Joins the cookies updateRequest gives a GET of url into the headers.
    virtual void updateHeadersImpl(const std::string& url, HttpHeaders& headers);
};

// Both do nothing without an emulator.
HttpHeaders HttpSessionUpdateHeaders(const boost::shared_ptr<HttpSessionEmulator>& session, const std::string& url,
                                     HttpHeaders headers);
void HttpSessionProcessHeaders(const boost::shared_ptr<HttpSessionEmulator>& session, const std::string& url,
                               const HttpHeaders& headers);

}  // namespace marlo::http
