#pragma once

// Makes the performers of the request pool; the context owns one, and tests
// hand in their own.

#include <memory>
#include <string>

#include <boost/function.hpp>

namespace marlo::http {

class HttpApplicationContext;
class HttpHeaders;
class HttpRequestPerform;

class HttpFactory {
public:
    // Asked before each redirect with the old URL and the redirect's header
    // fields; false stops there. Empty follows every redirect.
    using RedirectCallback = boost::function<bool(const std::string&, const HttpHeaders&)>;

    static std::shared_ptr<HttpFactory> create();

    virtual ~HttpFactory();

    // The context must outlive the performer.
    virtual std::shared_ptr<HttpRequestPerform> createHttpRequestPerformer(
        HttpApplicationContext& context, RedirectCallback redirect, bool interruptOnHeaders);
};

}  // namespace marlo::http
