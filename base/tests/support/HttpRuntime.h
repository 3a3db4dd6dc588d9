#pragma once

// The HTTP client as the application sets it up: one executor thread, a
// context and a request pool. Requests run one at a time, so a test sees
// them in the order they were made.

#include <memory>

#include <boost/asio/thread_pool.hpp>

#include <marlo/ExceptionCapturingExecutor.h>
#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpRequestsPool.h>

namespace marlo::test {

class HttpRuntime {
public:
    HttpRuntime()
        : m_threads(1)
        , m_context(marlo::ExceptionCapturingExecutor<boost::asio::thread_pool::executor_type>(m_threads.get_executor()))
        , m_pool(marlo::http::HttpRequestsPool::create(m_context, 1))
    {
    }

    ~HttpRuntime()
    {
        m_pool->stop();
        m_pool.reset();
        m_threads.join();
    }

    const std::shared_ptr<marlo::http::HttpRequestsPool>& pool() const { return m_pool; }
    marlo::http::HttpApplicationContext& context() { return m_context; }

private:
    boost::asio::thread_pool m_threads;
    marlo::http::HttpApplicationContext m_context;
    std::shared_ptr<marlo::http::HttpRequestsPool> m_pool;
};

}  // namespace marlo::test
