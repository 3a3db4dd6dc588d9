#pragma once

// Fakes for the request queue and pool: an executor built as the program
// builds its own, and performers the tests finish, fail or hang at will.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/system/errc.hpp>

#include <marlo/ExceptionCapturingExecutor.h>
#include <marlo/http/HttpFactory.h>
#include <marlo/http/HttpRequestPerform.h>

#include "support/LogCapture.h"

namespace marlo::test {

inline http::HttpSimpleRequest requestTo(const std::string& url)
{
    http::HttpSimpleRequest request;
    request.url = url;
    return request;
}

// What the queue answers itself, and what a cancelled transfer answers.
inline const auto canceledGeneric = make_error_code(boost::system::errc::operation_canceled);
inline const auto canceledSystem = boost::system::error_code(ECANCELED, boost::system::system_category());

// A one-thread pool behind the exception-capturing executor.
class Runtime {
public:
    using Executor = ExceptionCapturingExecutor<boost::asio::thread_pool::executor_type>;

    Runtime() : m_pool(1), m_executor(m_pool.get_executor()) {}
    ~Runtime() { m_pool.join(); }

    const Executor& executor() const { return m_executor; }

    std::thread::id thread()
    {
        std::promise<std::thread::id> id;
        boost::asio::post(m_executor, [&id] { id.set_value(std::this_thread::get_id()); });
        return id.get_future().get();
    }

    // Everything posted before has run.
    void drain() { thread(); }

private:
    boost::asio::thread_pool m_pool;
    Executor m_executor;
};

class Board;

// How a fake performer treats its request.
enum class Behaviour {
    Manual,  // the test finishes it; a cancel answers ECANCELED (system)
    Hang,  // ignores cancel; only the test finishes it
    Immediate,  // answers at once with its URL as body
    Throw,  // perform throws
};

class FakePerformer : public http::HttpRequestPerform, public std::enable_shared_from_this<FakePerformer> {
public:
    FakePerformer(Board& board, Runtime::Executor executor) : m_board(board), m_executor(std::move(executor)) {}

    void perform(const http::HttpSimpleRequest& request, Callback callback, bool interruptOnHeaders) override;
    void cancel() override;

    // Answers on the executor, at most once.
    void finish(http::HttpSimpleResponse response);
    void finishOk();

    std::string url() const { return m_url; }
    bool interruptOnHeaders() const { return m_interruptOnHeaders; }
    int cancels() const { return m_cancels; }

private:
    Behaviour behaviourOf(const std::string& url) const;

    Board& m_board;
    Runtime::Executor m_executor;
    std::string m_url;
    bool m_interruptOnHeaders = false;
    Callback m_callback;
    std::atomic<bool> m_finished{false};
    std::atomic<int> m_cancels{0};
};

// Every performer made, in order of their start, and how many ran at once.
// The behaviour comes from the request URL's prefix: "hang:", "now:",
// "throw:", anything else is manual.
class Board {
public:
    explicit Board(Runtime& runtime) : m_runtime(runtime) {}

    // The creator; throws while failCreates() has credit left.
    std::shared_ptr<http::HttpRequestPerform> create()
    {
        std::lock_guard lock(m_mutex);
        ++m_created;
        if (m_failCreates > 0) {
            --m_failCreates;
            throw std::runtime_error("no performer today");
        }
        return std::make_shared<FakePerformer>(*this, m_runtime.executor());
    }

    void failCreates(int count)
    {
        std::lock_guard lock(m_mutex);
        m_failCreates = count;
    }

    std::size_t created() const
    {
        std::lock_guard lock(m_mutex);
        return m_created;
    }

    std::size_t started() const
    {
        std::lock_guard lock(m_mutex);
        return m_started.size();
    }

    std::size_t maxRunning() const
    {
        std::lock_guard lock(m_mutex);
        return m_maxRunning;
    }

    // The index-th performer to start (from 0), once it has.
    std::shared_ptr<FakePerformer> waitStarted(std::size_t index)
    {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, hangGuard, [&] { return m_started.size() > index; }))
            throw std::runtime_error("performer " + std::to_string(index) + " never started");
        return m_started[index];
    }

    // The performer of the request with that URL, once it has started.
    std::shared_ptr<FakePerformer> waitStarted(const std::string& url)
    {
        std::unique_lock lock(m_mutex);
        std::shared_ptr<FakePerformer> found;
        if (!m_changed.wait_for(lock, hangGuard, [&] {
                const auto it = std::find_if(
                    m_started.begin(), m_started.end(), [&](const auto& performer) { return performer->url() == url; });
                if (it != m_started.end())
                    found = *it;
                return found != nullptr;
            }))
            throw std::runtime_error(url + " never started");
        return found;
    }

    void onStarted(std::shared_ptr<FakePerformer> performer)
    {
        {
            std::lock_guard lock(m_mutex);
            m_started.push_back(std::move(performer));
            ++m_running;
            m_maxRunning = std::max(m_maxRunning, m_running);
        }
        m_changed.notify_all();
    }

    void onFinished()
    {
        {
            std::lock_guard lock(m_mutex);
            --m_running;
        }
        m_changed.notify_all();
    }

private:
    Runtime& m_runtime;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::shared_ptr<FakePerformer>> m_started;
    std::size_t m_created = 0;
    std::size_t m_running = 0;
    std::size_t m_maxRunning = 0;
    int m_failCreates = 0;
};

// Hands the board's performers to a context.
class FakeFactory : public http::HttpFactory {
public:
    explicit FakeFactory(Board& board) : m_board(board) {}

    std::shared_ptr<http::HttpRequestPerform> createHttpRequestPerformer(
        http::HttpApplicationContext&, RedirectCallback, bool) override
    {
        return m_board.create();
    }

private:
    Board& m_board;
};

inline Behaviour FakePerformer::behaviourOf(const std::string& url) const
{
    if (url.starts_with("hang:"))
        return Behaviour::Hang;
    if (url.starts_with("now:"))
        return Behaviour::Immediate;
    if (url.starts_with("throw:"))
        return Behaviour::Throw;
    return Behaviour::Manual;
}

inline void FakePerformer::perform(const http::HttpSimpleRequest& request, Callback callback, bool interruptOnHeaders)
{
    m_url = request.url;
    m_interruptOnHeaders = interruptOnHeaders;
    m_callback = std::move(callback);
    if (behaviourOf(m_url) == Behaviour::Throw)
        throw std::runtime_error("perform refused " + m_url);
    m_board.onStarted(shared_from_this());
    if (behaviourOf(m_url) == Behaviour::Immediate)
        finishOk();
}

inline void FakePerformer::cancel()
{
    ++m_cancels;
    if (behaviourOf(m_url) == Behaviour::Hang)
        return;
    http::HttpSimpleResponse response;
    response.error = boost::system::error_code(ECANCELED, boost::system::system_category());
    finish(std::move(response));
}

inline void FakePerformer::finish(http::HttpSimpleResponse response)
{
    if (m_finished.exchange(true))
        return;
    m_board.onFinished();
    boost::asio::post(m_executor, [callback = m_callback, response = std::move(response)]() mutable {
        callback(std::move(response));
    });
}

inline void FakePerformer::finishOk()
{
    http::HttpSimpleResponse response;
    response.url = m_url;
    response.content = "body of " + m_url;
    finish(std::move(response));
}

}  // namespace marlo::test
