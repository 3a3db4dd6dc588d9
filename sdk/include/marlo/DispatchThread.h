#pragma once

// One worker thread that runs posted events in order.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <marlo/Format.h>
#include <marlo/Logger.h>

namespace marlo {

class DispatchThread {
public:
    enum StopStrategy : std::int32_t {
        Drain = 0,  // events still waiting run before the thread ends
        Drop = 1,   // they are destroyed unrun; so is every other value
    };

    DispatchThread(const std::string& channel, const std::string& className, void const* tag)
        : state_(std::make_shared<State>(channel, className, tag))
        , thread_(&DispatchThread::threadFunc, state_)
    {
    }

    DispatchThread(const DispatchThread&) = delete;
    DispatchThread& operator=(const DispatchThread&) = delete;

    ~DispatchThread()
    {
        if (state_->running)
            stop(Drain);
        // A thread that stopped itself is still draining; what is left belongs to it.
        if (!orphaned_) {
            Events left;
            {
                std::lock_guard lock(state_->mutex);
                left.swap(state_->events);
            }
        }
    }

    // Drops the event unrun once a stop has been requested.
    void post(std::function<void()> event)
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->running)
            return;
        state_->events.push_back(std::move(event));
        state_->condition.notify_one();
    }

    void stop(StopStrategy strategy)
    {
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->running)
                return;
            state_->strategy = strategy;
            state_->running = false;
            state_->condition.notify_one();
        }
        if (!thread_.joinable())
            return;
        if (thread_.get_id() == std::this_thread::get_id()) {
            // Asked by one of our own events, typically while the owner is
            // being destroyed inside an event: a thread cannot join itself.
            // The worker keeps its state alive, ends after the current event
            // and is joined later.
            state_->logger.warning_f("stop requested on the thread itself; it is joined once it finishes");
            orphaned_ = true;
            Orphans::instance().adopt(std::move(thread_), state_);
            return;
        }
        thread_.join();
    }

private:
    using Events = std::vector<std::function<void()>>;

    // Everything the worker touches, owned jointly with the worker so that
    // it outlives a DispatchThread destroyed by one of its own events.
    struct State {
        State(const std::string& channel, const std::string& className, void const* tag)
            : logger(channel, className, tag)
        {
        }

        logger_t<true> logger;
        std::atomic<bool> running{true};
        StopStrategy strategy = Drain;
        std::mutex mutex;
        std::condition_variable condition;
        Events events;
        std::atomic<bool> finished{false};
    };

    // Threads that stopped themselves. Each is joined once it has finished,
    // at the latest when the process exits, so that none outlives the
    // logging core it writes to.
    class Orphans {
    public:
        static Orphans& instance()
        {
            static Orphans orphans;
            return orphans;
        }

        void adopt(std::thread&& thread, std::shared_ptr<State> state)
        {
            std::lock_guard lock(mutex_);
            std::erase_if(threads_, [](Orphan& orphan) {
                if (!orphan.state->finished)
                    return false;
                orphan.thread.join();
                return true;
            });
            threads_.push_back(Orphan{std::move(thread), std::move(state)});
        }

        ~Orphans()
        {
            for (auto& orphan : threads_)
                orphan.thread.join();
        }

    private:
        struct Orphan {
            std::thread thread;
            std::shared_ptr<State> state;
        };

        std::mutex mutex_;
        std::vector<Orphan> threads_;
    };

    static void threadFunc(std::shared_ptr<State> state)
    {
        state->logger.info_f("started");
        Events batch;
        while (state->running) {
            {
                std::unique_lock lock(state->mutex);
                state->condition.wait(lock, [&] { return !state->running || !state->events.empty(); });
                batch.swap(state->events);
            }
            handleEvents(*state, batch);
        }
        state->logger.info_f("finishing");

        std::unique_lock lock(state->mutex);
        if (state->strategy == Drain) {
            while (!state->events.empty()) {
                batch.swap(state->events);
                lock.unlock();
                handleEvents(*state, batch);
                lock.lock();
            }
        }
        Events dropped;
        dropped.swap(state->events);
        lock.unlock();
        dropped.clear();

        state->logger.info_f("finished");
        state->finished = true;
    }

    // Runs a batch in order; an event that throws does not stop the others.
    static void handleEvents(const State& state, Events& batch)
    {
        for (auto& event : batch) {
            try {
                event();
            } catch (...) {
                state.logger.warning_f("Error occurred while processing event. Error: %1%",
                    aux::current_diagnostic());
            }
        }
        batch.clear();
    }

    std::shared_ptr<State> state_;
    std::atomic<bool> orphaned_{false};
    std::thread thread_;
};

}  // namespace marlo
