/*
 * Runs HTTP requests through a bounded execution queue and answers each caller's completion
 * function at most once. perform wraps the caller's callback in a shared Answer. It hands the
 * queue a creator that starts a performer on the queue's thread and a notifier that turns the
 * queue's result into a response. Each request is tracked by queue id in m_tracked from the moment
 * it is added until its notifier erases it. stop clears m_running, cancels every tracked request
 * and waits on m_trackingSignal until the map is empty or the timeout passes. It then stops the
 * queue and answers any requests still unanswered with operation_canceled. The public class
 * forwards every call to a shared Impl, and its destructor stops with no timeout.
 */
#include <marlo/http/HttpRequestsPerformerQueue.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/any.hpp>
#include <boost/exception/diagnostic_information.hpp>
#include <boost/system/errc.hpp>
#include <boost/thread/locks.hpp>
#include <boost/thread/shared_mutex.hpp>

#include <marlo/ExecutionQueue.h>
#include <marlo/Logger.h>

namespace marlo::http {

namespace {

using Callback = HttpRequestsPerformerQueue::Callback;

// The element type of the execution queue: one started request.
struct RequestPerformerEntity {
    // Given to the performer as its completion function; it wraps the queue notifier, so a
    // response reaches notify as the payload of a Finished result.
    boost::function<void(HttpSimpleResponse&&)> handler;
    std::shared_ptr<HttpRequestPerform> performer;

    // start returns an entity only after its performer is non-null, so this call never sees an
    // empty performer.
    void cancel() { performer->cancel(); }
};

using Queue = ExecutionQueue<RequestPerformerEntity, std::shared_ptr>;

// Builds a response that carries only an error code; it is used for canceled and stopped requests
// and for results without a response payload.
HttpSimpleResponse failedResponse(boost::system::errc::errc_t code)
{
    HttpSimpleResponse response;
    response.error = make_error_code(code);
    return response;
}

// Whoever claims a request first answers it: its response, a cancel, or the
// stop that gave up waiting. Every later claim is refused.
class Answer {
public:
    explicit Answer(Callback&& callback) : m_callback(std::move(callback)) {}

    // exchange returns the previous value, so only the first caller sees false and gets true;
    // every later caller gets false.
    bool claim() { return !m_claimed.exchange(true); }

    // A throwing completion function is logged; the request counts as answered.
    void deliver(HttpSimpleResponse&& response, const logger_t<true>& logger) noexcept
    {
        try {
            // An empty completion function is skipped, but the claim still counts as the answer.
            if (!m_callback.empty())
                m_callback(std::move(response));
        } catch (...) {
            logger.warning_f("completion function failed. Error: %1%", boost::current_exception_diagnostic_information(true));
        }
    }

private:
    // Set by the first claim and never reset.
    std::atomic<bool> m_claimed{false};
    Callback m_callback;
};

}  // namespace

// Hands the caller cancel and force for one queued request by forwarding both to that request's
// queue controller.
class ControllerImpl final : public HttpRequestsPerformerQueue::Controller {
public:
    explicit ControllerImpl(std::shared_ptr<ExecutionController> controller) : m_controller(std::move(controller)) {}

    void cancel() override { m_controller->cancel(); }
    void force() override { m_controller->force(); }

private:
    std::shared_ptr<ExecutionController> m_controller;
};

HttpRequestsPerformerQueue::Controller::~Controller() = default;

// Held through a shared pointer so that the queue's functors can keep weak pointers and never
// extend its life.
class HttpRequestsPerformerQueue::Impl : public std::enable_shared_from_this<Impl> {
public:
    Impl(PerformerCreator creator, std::int64_t limit)
        : m_creator(std::move(creator))
        , m_queue(std::make_shared<Queue>(limit, "http", "HttpRequestsPerformerQueueImpl"))
        , m_logger("http", "HttpRequestsPerformerQueue", this)
    {
    }

    std::unique_ptr<Controller> perform(HttpSimpleRequest&& request, Callback&& callback, bool interruptOnHeaders)
    {
        // The shared lock lets perform calls run together while stop's exclusive lock waits for
        // them. Once m_running is false, the callback runs at once with operation_canceled under
        // this lock, and no controller is returned.
        boost::shared_lock<boost::shared_mutex> state(m_stateLock);
        if (!m_running) {
            callback(failedResponse(boost::system::errc::operation_canceled));
            return nullptr;
        }

        const auto answer = std::make_shared<Answer>(std::move(callback));
        Queue::Functors functors;
        // The request is moved into the creator, which the queue calls on its own thread. If Impl
        // is already gone, it returns nullptr instead of starting anything.
        functors.instanceCreator = [weak = weak_from_this(), request = std::move(request), interruptOnHeaders](
                                       Queue::Notifier notifier, KeyValueMap&&) -> std::shared_ptr<RequestPerformerEntity> {
            const auto self = weak.lock();
            if (!self)
                return nullptr;
            return self->start(request, std::move(notifier), interruptOnHeaders);
        };
        functors.preChecks.emplace_back();
        functors.postChecks.emplace_back();
        // The notifier holds the Answer by shared pointer, so the callback stays deliverable even
        // after Impl and m_tracked have dropped theirs.
        functors.notifier = [weak = weak_from_this(), answer](ExecutionOperationResult result) {
            notify(weak, *answer, std::move(result));
        };

        std::shared_ptr<ExecutionController> controller;
        {
            // Tracked before its notifier, which takes this lock, can untrack it.
            std::lock_guard tracking(m_trackingLock);
            controller = m_queue->add(std::move(functors));
            m_tracked.emplace(controller->id(), answer);
        }
        m_trackingSignal.notify_all();
        return std::make_unique<ControllerImpl>(std::move(controller));
    }

    // Only the first call does anything, because later calls find m_running already false.
    // timeoutMs bounds only the wait for notifiers, not the queue's own stop.
    void stop(boost::optional<std::uint64_t> timeoutMs)
    {
        {
            std::lock_guard<boost::shared_mutex> state(m_stateLock);
            if (!m_running)
                return;
            m_running = false;
        }

        std::vector<std::shared_ptr<Answer>> unanswered;
        {
            std::unique_lock tracking(m_trackingLock);
            // Each cancel leads to a notifier that erases its entry and signals, which is what the
            // wait below counts on.
            for (const auto& request : m_tracked)
                m_queue->cancel(request.first);
            const auto answered = [this] { return m_tracked.empty(); };
            if (!timeoutMs) {
                // With no timeout, the call blocks until every tracked request has been notified
                // and erased.
                m_trackingSignal.wait(tracking, answered);
            } else if (!m_trackingSignal.wait_until(tracking,
                           std::chrono::steady_clock::now() + std::chrono::milliseconds(*timeoutMs), answered)) {
                m_logger.warning_f("stop: stopped by timeout");
                // After a timeout, the Answers are moved out and the map is cleared, so late
                // notifiers erase nothing. Their claim still races with the cancel delivered
                // below, and only one side answers.
                for (auto& request : m_tracked)
                    unanswered.push_back(std::move(request.second));
                m_tracked.clear();
            }
        }

        m_queue->stop(DispatchThread::Drop);

        // Their answers died with the queue's threads; a blocking caller
        // must not wait for ever.
        for (const auto& answer : unanswered)
            if (answer->claim())
                answer->deliver(failedResponse(boost::system::errc::operation_canceled), m_logger);
    }

    // Cancels every tracked request but leaves m_running set, so new requests are still accepted
    // afterwards.
    void cancelAll()
    {
        std::lock_guard tracking(m_trackingLock);
        for (const auto& request : m_tracked)
            m_queue->cancel(request.first);
    }

private:
    // On the queue-handling thread. Anything that fails here leaves the
    // request without a performer; the queue then ends it with an error.
    std::shared_ptr<RequestPerformerEntity> start(
        const HttpSimpleRequest& request, Queue::Notifier&& notifier, bool interruptOnHeaders)
    {
        try {
            auto entity = std::make_shared<RequestPerformerEntity>();
            // A creator that returns null leaves the request without a performer, just as a throw
            // does.
            entity->performer = m_creator();
            if (!entity->performer)
                return nullptr;
            entity->handler = [notifier = std::move(notifier)](HttpSimpleResponse&& response) {
                if (!notifier)
                    return;
                // Every response, including one carrying an error code, is reported to the queue
                // as Finished, with the response as its payload.
                ExecutionOperationResult result(ExecutionState::Finished, ExecutionState::Finished);
                result.payload = std::move(response);
                notifier(std::move(result));
            };
            // The performer gets its own copy of the handler, and the returned entity keeps the
            // performer alive for the queue.
            entity->performer->perform(request, entity->handler, interruptOnHeaders);
            return entity;
        } catch (...) {
            m_logger.warning_f(
                "request is not started. Error: %1%", boost::current_exception_diagnostic_information(true));
            return nullptr;
        }
    }

    // On the notification thread; the completion function runs even when
    // the queue's state is gone.
    static void notify(const std::weak_ptr<Impl>& weak, Answer& answer, ExecutionOperationResult&& result)
    {
        // Impl is locked before the claim, so the log used for a throwing callback is chosen even
        // when Impl is gone.
        const auto self = weak.lock();
        if (answer.claim()) {
            HttpSimpleResponse response;
            // A Canceled state always gives operation_canceled, whatever the payload. A payload
            // that is not an HttpSimpleResponse, as when start returned nullptr, gives io_error.
            if (result.newState == ExecutionState::Canceled)
                response = failedResponse(boost::system::errc::operation_canceled);
            else if (auto* delivered = boost::any_cast<HttpSimpleResponse>(&result.payload))
                response = std::move(*delivered);
            else
                response = failedResponse(boost::system::errc::io_error);
            answer.deliver(std::move(response), self ? self->m_logger : orphanLogger());
        }
        if (!self)
            return;
        // Without an id the entry cannot be found, so it stays in m_tracked.
        if (!result.id) {
            self->m_logger.warning_f("makeNotifier::ExecutionQueueNotifier(): result id is undefined");
            return;
        }
        {
            std::lock_guard tracking(self->m_trackingLock);
            self->m_tracked.erase(*result.id);
        }
        self->m_trackingSignal.notify_all();
    }

    // Used in place of m_logger once Impl has been destroyed. The function-local static is built
    // on first use.
    static const logger_t<true>& orphanLogger()
    {
        static const logger_t<true> logger("http", "HttpRequestsPerformerQueue");
        return logger;
    }

    const PerformerCreator m_creator;
    const std::shared_ptr<Queue> m_queue;
    // Maps each queue id to its request's Answer, from add until notify or a timed-out stop;
    // guarded by m_trackingLock and waited on through m_trackingSignal.
    std::unordered_map<std::uint64_t, std::shared_ptr<Answer>> m_tracked;
    std::mutex m_trackingLock;
    std::condition_variable m_trackingSignal;
    // Guarded by m_stateLock: read shared by perform and written exclusively by stop.
    bool m_running = true;
    boost::shared_mutex m_stateLock;
    const logger_t<true> m_logger;
};

HttpRequestsPerformerQueue::HttpRequestsPerformerQueue(PerformerCreator creator, std::int64_t limit)
    : m_impl(std::make_shared<Impl>(std::move(creator), limit))
{
}

// Waits with no timeout until every tracked request has been notified.
HttpRequestsPerformerQueue::~HttpRequestsPerformerQueue()
{
    m_impl->stop(boost::none);
}

std::unique_ptr<HttpRequestsPerformerQueue::Controller> HttpRequestsPerformerQueue::perform(
    HttpSimpleRequest request, Callback&& callback, bool interruptOnHeaders) const
{
    return m_impl->perform(std::move(request), std::move(callback), interruptOnHeaders);
}

void HttpRequestsPerformerQueue::stop(boost::optional<std::uint64_t> timeoutMs) const
{
    // Kept alive for a stop that races the queue's destruction.
    const auto impl = m_impl;
    impl->stop(timeoutMs);
}

void HttpRequestsPerformerQueue::cancelAll() const
{
    m_impl->cancelAll();
}

}  // namespace marlo::http
