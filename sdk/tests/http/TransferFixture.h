#pragma once

// Runs single transfers against the loopback test server on an executor
// thread of their own, collecting every notification.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>

#include <marlo/http/HttpConnectionSettings.h>
#include <marlo/http/HttpDownloaderImpl.h>

#include "RecordingOutput.h"
#include "TestServer.h"
#include "support/LogCapture.h"

namespace marlo::http::test {

struct TransferResult {
    std::vector<HttpDownloaderEvent::Event> events;
    boost::system::error_code openCode;
    boost::system::error_code code;
    int finishedCount = 0;
    boost::shared_ptr<RecordingOutput> output;
    HttpHeaders headers;
};

class ExecutorThread {
public:
    ExecutorThread() : m_work(boost::asio::make_work_guard(m_io)), m_thread([this] { m_io.run(); }) {}
    ~ExecutorThread()
    {
        m_work.reset();
        m_io.stop();
        m_thread.join();
    }
    boost::asio::executor executor() { return boost::asio::executor(m_io.get_executor()); }
    std::thread::id id() const { return m_thread.get_id(); }

private:
    boost::asio::io_context m_io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_work;
    std::thread m_thread;
};

// Keeps the executor thread busy while it lives (or until release): what is
// posted meanwhile waits, however slowly the test's own thread goes.
class ExecutorHold {
public:
    explicit ExecutorHold(ExecutorThread& executor)
    {
        auto entered = std::make_shared<std::promise<void>>();
        auto held = entered->get_future();
        boost::asio::post(executor.executor(), [entered, released = m_release.get_future().share()] {
            entered->set_value();
            released.wait();
        });
        held.wait();
    }
    ~ExecutorHold() { release(); }
    ExecutorHold(const ExecutorHold&) = delete;
    ExecutorHold& operator=(const ExecutorHold&) = delete;

    void release()
    {
        if (m_released)
            return;
        m_released = true;
        m_release.set_value();
    }

private:
    std::promise<void> m_release;
    bool m_released = false;
};

// One transfer and what its callback saw.
class Transfer {
public:
    using Answer = std::function<bool(HttpDownloaderEvent::Event, const boost::system::error_code&)>;

    Transfer(ExecutorThread& executor, std::shared_ptr<HttpConnectionSettings> settings, const std::string& url,
             Answer answer = {})
        : m_state(std::make_shared<State>())
    {
        m_state->result.output = boost::make_shared<RecordingOutput>();
        m_state->answer = std::move(answer);
        auto state = m_state;
        HttpDownloaderEvent callback = [state](HttpDownloaderEvent::Event event, const boost::system::error_code& ec) {
            std::unique_lock lock(state->mutex);
            state->result.events.push_back(event);
            if (event == HttpDownloaderEvent::Opened)
                state->result.openCode = ec;
            const auto answer = state->answer;
            const bool pause = event == HttpDownloaderEvent::Opened && state->pauseWhenOpened;
            if (event == HttpDownloaderEvent::Paused && state->pauseWhenOpened) {
                state->pauseWhenOpened = false;
                state->paused.set_value();
            }
            if (event == HttpDownloaderEvent::Finished) {
                state->result.code = ec;
                ++state->result.finishedCount;
                state->result.headers = state->transfer ? state->transfer->GetParsedHeaders() : HttpHeaders();
                state->transfer.reset();
                state->done.notify_all();
            }
            auto transfer = state->transfer;
            lock.unlock();
            if (pause && transfer)
                transfer->Pause();
            return answer ? answer(event, ec) : true;
        };
        m_transfer = boost::make_shared<HttpDownloaderImpl>(executor.executor(), std::move(settings), url,
                                                            m_state->result.output, callback, nullptr);
        m_state->transfer = m_transfer;
    }

    // The transfer pauses itself once the header is in; ready once it is paused.
    std::future<void> pauseWhenOpened()
    {
        std::lock_guard lock(m_state->mutex);
        m_state->pauseWhenOpened = true;
        return m_state->paused.get_future();
    }

    HttpDownloaderImpl& operator*() { return *m_transfer; }
    HttpDownloaderImpl* operator->() { return m_transfer.get(); }

    // Waits for Finished, then until no handler of the transfer is pending
    // (each holds the transfer), so that a second Finished would show.
    TransferResult wait(std::chrono::milliseconds limit = marlo::test::hangGuard)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::unique_lock lock(m_state->mutex);
        if (m_state->done.wait_until(lock, deadline, [&] { return m_state->result.finishedCount > 0; })) {
            lock.unlock();
            while (m_transfer.use_count() > 1 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            lock.lock();
        }
        return m_state->result;
    }

    TransferResult run(std::chrono::milliseconds limit = marlo::test::hangGuard)
    {
        m_transfer->Start();
        return wait(limit);
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        TransferResult result;
        Answer answer;
        boost::shared_ptr<HttpDownloaderImpl> transfer;
        bool pauseWhenOpened = false;
        std::promise<void> paused;
    };
    std::shared_ptr<State> m_state;
    boost::shared_ptr<HttpDownloaderImpl> m_transfer;
};

// No test waits for these time-outs unless it names one: a transfer whose end
// a test expects otherwise is not cut short by a stall of a busy machine.
inline std::shared_ptr<HttpConnectionSettings> shortSettings(std::int64_t timeoutMs = 60000)
{
    auto settings = std::make_shared<HttpConnectionSettings>();
    settings->openTimeoutMs = timeoutMs;
    settings->readTimeoutMs = timeoutMs;
    return settings;
}

}  // namespace marlo::http::test
