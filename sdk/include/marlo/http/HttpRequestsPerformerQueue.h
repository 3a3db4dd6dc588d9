#pragma once

// Holds requests until they may run, starts at most a given number at once
// with a fresh performer each, and answers every request exactly once.

#include <cstdint>
#include <functional>
#include <memory>

#include <boost/optional/optional.hpp>

#include <marlo/http/HttpRequestPerform.h>

namespace marlo::http {

class HttpRequestsPerformerQueue {
public:
    using PerformerCreator = std::function<std::shared_ptr<HttpRequestPerform>()>;
    using Callback = HttpRequestPerform::Callback;

    // Steers one request; destroying it neither cancels nor forces.
    class Controller {
    public:
        virtual ~Controller();
        virtual void cancel() = 0;
        // Starts a waiting request at once, even past the limit.
        virtual void force() = 0;
    };

    // limit: requests that may run at once; -1 for no limit.
    HttpRequestsPerformerQueue(PerformerCreator creator, std::int64_t limit);
    HttpRequestsPerformerQueue(const HttpRequestsPerformerQueue&) = delete;
    HttpRequestsPerformerQueue& operator=(const HttpRequestsPerformerQueue&) = delete;
    // Stops without a time-out: waits for every request still running.
    ~HttpRequestsPerformerQueue();

    // Once stopped, callback runs before this returns, with ECANCELED, and
    // the handle is null.
    std::unique_ptr<Controller> perform(HttpSimpleRequest request, Callback&& callback, bool interruptOnHeaders) const;

    // Cancels every request and waits for their answers, at most timeoutMs
    // when given; those still unanswered then get ECANCELED here. For good:
    // later requests are refused.
    void stop(boost::optional<std::uint64_t> timeoutMs = boost::none) const;

    void cancelAll() const;

private:
    class Impl;
    std::shared_ptr<Impl> m_impl;
};

}  // namespace marlo::http
