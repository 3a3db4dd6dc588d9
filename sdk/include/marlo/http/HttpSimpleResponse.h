#pragma once

// What came back for one request. Any status other than 200 is an error in the
// "marlo.http" category; the queue answers requests it could not run with
// generic ECANCELED (cancelled or refused) or EIO (ended without a response).

#include <string>

#include <boost/optional/optional.hpp>
#include <boost/system/error_code.hpp>

#include <marlo/http/HttpHeaders.h>

namespace marlo::http {

struct HttpSimpleResponse {
    boost::system::error_code error;
    // The status as a "marlo.http" error, only when it was not 200.
    boost::optional<boost::system::error_code> httpError;
    // From the response's Set-Cookie fields.
    HttpCookies cookies;
    // Of the last response when redirects were followed.
    HttpHeaders headers;
    // After content decoding.
    std::string content;
    // The URL finally fetched.
    std::string url;
};

}  // namespace marlo::http
