#pragma once

// Worker threads serving one I/O service. Tasks posted through post() are
// counted while they run; the pool can grow at once, and shrinks by letting
// its oldest workers leave after their next posted task.

#include <cstddef>
#include <list>
#include <memory>
#include <utility>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/exception_ptr.hpp>
#include <boost/function.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

namespace marlo {

class thread_pool {
public:
    // Thrown on a worker's own thread to make it leave its loop.
    class interrupt_exeption {};

    using error_handler = boost::function<void (boost::exception_ptr)>;

    thread_pool(std::size_t threadsCount, error_handler onError);
    thread_pool(const thread_pool&) = delete;
    thread_pool& operator=(const thread_pool&) = delete;
    // Must not run on one of the pool's workers (it joins them).
    ~thread_pool();

    // Queues task; it never runs inside this call.
    template <class F>
    void post(F&& task)
    {
        boost::asio::post(m_ioService, [this, task = std::forward<F>(task)]() mutable {
            onStartTask();
            try {
                task();
            } catch (...) {
                // No removal check while unwinding: it may throw itself.
                onTaskFailed();
                throw;
            }
            onEndTask();
        });
    }

    void set_threads_count(std::size_t count);

    // Work posted here directly skips the task count and the removal check.
    boost::asio::io_context& getIoService();

    // Drops queued tasks, lets running ones finish and joins the workers.
    // Idempotent; must be called from a thread that is not a worker.
    void dispose();

    std::size_t threads_count() const;
    std::size_t running_tasks_count() const;

private:
    struct Worker {
        boost::thread* thread;
        bool remove;
    };

    void add_threads(std::size_t count);
    void mark_remove(std::size_t count);
    void reset_remove_flags();
    void onStartTask();
    void onEndTask();
    void onTaskFailed();
    void check_remove(boost::thread::id id);
    void working_thread();
    void join_departed();

    std::list<Worker> m_workers;
    boost::asio::io_context m_ioService;
    std::unique_ptr<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> m_work;
    boost::thread_group m_threads;
    // Workers that left through removal: out of the group, still to be joined.
    std::list<std::unique_ptr<boost::thread>> m_departed;
    std::size_t m_runningTasks = 0;
    mutable boost::mutex m_mutex;
    bool m_disposed = false;
    error_handler m_onError;
};

}  // namespace marlo
