// A program shaped like the application's main as far as the statistics
// service goes: the service is initialized with the shared pool, an event is
// sent, the pool is stopped, the HTTP context and its thread end, and main
// returns while the service (and its hold on the pool) lives until the exit
// handlers run. It must end with 0.

#include <boost/asio/thread_pool.hpp>

#include <QCoreApplication>

#include <base/Application.h>
#include <marlo/ExceptionCapturingExecutor.h>
#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpRequestsPool.h>
#include <recommendation/RecommendationService.h>

#include "TestEnvironment.h"

namespace {

struct Opened : Recommendation::EventBase {
    Recommendation::Parameters parameters() const override { return {{"event", "opened"}}; }
};

}  // namespace

int main(int argc, char** argv)
{
    marlo::test::isolateEnvironment();
    boost::asio::thread_pool threads(1);
    {
        Base::Application app(argc, argv);
        marlo::http::HttpApplicationContext context(
            marlo::ExceptionCapturingExecutor<boost::asio::thread_pool::executor_type>(threads.get_executor()));
        auto pool = marlo::http::HttpRequestsPool::create(context, 20);
        Recommendation::RecommendationService::initialize(pool, "probe", "Vexo Image Compressor", "1.0.0.0");
        Recommendation::RecommendationService::instance().sendEvent(Opened());
        pool->stop();
        pool.reset();
    }
    threads.join();
    return 0;
}
