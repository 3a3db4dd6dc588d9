#pragma once

// One request at a time turned into one transfer; the completion function
// gets exactly one response.

#include <boost/function.hpp>

#include <marlo/http/HttpSimpleRequest.h>
#include <marlo/http/HttpSimpleResponse.h>

namespace marlo::http {

class HttpRequestPerform {
public:
    using Callback = boost::function<void(HttpSimpleResponse&&)>;

    virtual ~HttpRequestPerform();

    // Returns at once; callback runs later on the context's executor.
    virtual void perform(const HttpSimpleRequest& request, Callback callback, bool interruptOnHeaders) = 0;

    // Performers that can stop a running request override this; the base
    // throws std::logic_error.
    virtual void cancel();
};

}  // namespace marlo::http
