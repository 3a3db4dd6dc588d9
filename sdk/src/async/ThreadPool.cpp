/*
 * Runs the tasks of one io_context on a resizable group of worker threads, each looping on run()
 * until the context stops. Shrinking marks workers for removal. A marked worker leaves when it
 * next finishes a task: onEndTask throws interrupt_exeption, which working_thread catches out of
 * run(). The departing thread moves to a departed list, joined later by set_threads_count or
 * dispose. Task counts and both lists share one mutex. Any other exception goes to stderr and the
 * error handler, after which the worker runs the context again.
 */
#include <marlo/ThreadPool.h>

#include <iostream>
#include <string>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/thread/lock_guard.hpp>

namespace marlo {

thread_pool::thread_pool(std::size_t threadsCount, error_handler onError)
    : m_work(std::make_unique<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>>(
          m_ioService.get_executor())),
      m_onError(std::move(onError))
{
    // A new worker checks the list under the mutex before it can find its entry.
    boost::lock_guard<boost::mutex> lock(m_mutex);
    add_threads(threadsCount);
}

thread_pool::~thread_pool()
{
    dispose();
}

void thread_pool::set_threads_count(std::size_t count)
{
    boost::lock_guard<boost::mutex> lock(m_mutex);
    // Joining first frees threads left from an earlier shrink; clearing the flags then lets only
    // the newly requested surplus be marked.
    join_departed();
    reset_remove_flags();
    // Marked workers still count until they leave. For example, with 4 threads, 1 marked, and a
    // request for 3: flags cleared, current 4, one worker marked again.
    const std::size_t current = m_threads.size();
    if (current < count)
        add_threads(count - current);
    else if (count < current)
        mark_remove(current - count);
}

boost::asio::io_context& thread_pool::getIoService()
{
    return m_ioService;
}

void thread_pool::dispose()
{
    std::list<std::unique_ptr<boost::thread>> departed;
    {
        boost::lock_guard<boost::mutex> lock(m_mutex);
        if (m_disposed)
            return;
        // From here on check_remove removes nobody, so the join below never
        // meets a worker that wants the group's exclusive lock.
        m_disposed = true;
    }
    // Dropping the work guard lets run() return once idle, and stop() makes it return as soon as
    // possible, so tasks not yet started may never run.
    m_work.reset();
    m_ioService.stop();
    m_threads.join_all();
    {
        boost::lock_guard<boost::mutex> lock(m_mutex);
        departed.swap(m_departed);
    }
    // A departed worker may still be unwinding out of the I/O service.
    for (auto& thread : departed)
        thread->join();
}

std::size_t thread_pool::threads_count() const
{
    return m_threads.size();
}

std::size_t thread_pool::running_tasks_count() const
{
    boost::lock_guard<boost::mutex> lock(m_mutex);
    return m_runningTasks;
}

void thread_pool::add_threads(std::size_t count)
{
    if (m_disposed)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        boost::thread* thread = m_threads.create_thread([this] { working_thread(); });
        m_workers.push_back(Worker{thread, false});
    }
}

void thread_pool::mark_remove(std::size_t count)
{
    for (auto it = m_workers.begin(); it != m_workers.end() && count > 0; ++it, --count)
        it->remove = true;
}

void thread_pool::reset_remove_flags()
{
    for (auto& worker : m_workers)
        worker.remove = false;
}

void thread_pool::onStartTask()
{
    boost::lock_guard<boost::mutex> lock(m_mutex);
    ++m_runningTasks;
}

void thread_pool::onEndTask()
{
    boost::lock_guard<boost::mutex> lock(m_mutex);
    --m_runningTasks;
    // Runs after the count is lowered, so the departing worker's task is already counted as
    // finished.
    check_remove(boost::this_thread::get_id());
}

void thread_pool::onTaskFailed()
{
    boost::lock_guard<boost::mutex> lock(m_mutex);
    --m_runningTasks;
}

void thread_pool::check_remove(boost::thread::id id)
{
    if (m_disposed)
        return;
    for (auto it = m_workers.begin(); it != m_workers.end(); ++it) {
        // A worker can only remove itself, and only when it is marked.
        if (!it->remove || it->thread->get_id() != id)
            continue;
        boost::thread* thread = it->thread;
        m_threads.remove_thread(thread);
        m_departed.emplace_back(thread);
        m_workers.erase(it);
        // The erase invalidated the iterator, so the throw must end the loop; the lock in
        // onEndTask is released as the exception unwinds.
        throw interrupt_exeption();
    }
}

void thread_pool::join_departed()
{
    for (auto& thread : m_departed)
        thread->join();
    m_departed.clear();
}

void thread_pool::working_thread()
{
    for (;;) {
        try {
            m_ioService.run();
            // run() returns normally only once the context has stopped or run out of work, which
            // ends the worker.
            return;
        } catch (const interrupt_exeption&) {
            return;
        } catch (...) {
            const boost::exception_ptr exception = boost::current_exception();
            const std::string description =
                exception ? boost::current_exception_diagnostic_information(true) : std::string("<empty>");
            std::cerr << "Unexpected exception in working thread: " << description << std::endl;
            if (m_onError) {
                try {
                    m_onError(exception);
                } catch (...) {
                    // A throwing handler must not take the worker (and the process) down.
                    std::cerr << "Unexpected exception in error handler: "
                              << boost::current_exception_diagnostic_information(true) << std::endl;
                }
            }
        }
    }
}

}  // namespace marlo
