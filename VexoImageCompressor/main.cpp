// The program: the HTTP client every service shares, handed with the
// product's descriptor to the start-up chain.

#include <boost/asio/thread_pool.hpp>

#include <marlo/ExceptionCapturingExecutor.h>
#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpRequestsPool.h>
#include <VexoImageCompressor/AppInitializer.h>

namespace {

constexpr const char* mainQml = "qrc:/qml/Main.qml";
constexpr const char* userAgent =
    "Mozilla/5.0 (Windows NT 6.3; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/33.0.1750.117 Safari/537.36";
constexpr std::uint64_t concurrentRequests = 20;

int runChain(const AppUtils::ApplicationDesc& desc, marlo::http::HttpApplicationContext& context, int& argc,
             char** argv)
{
    auto pool = marlo::http::HttpRequestsPool::create(context, concurrentRequests);
    VexoImageCompressor::AppInitializer initializer(QString::fromLatin1(mainQml), desc, context, pool);
    pool.reset();
    // A start-up that stops (the main window cannot be shown) gives 1; the
    // initializer still tears everything down in order.
    return AppUtils::runReportingFailure(initializer, argc, argv);
}

}  // namespace

int main(int argc, char** argv)
{
    const AppUtils::ApplicationDesc desc = VexoImageCompressor::AppInitializer::applicationDesc();
    boost::asio::thread_pool httpThread(1);
    int result = 1;
    {
        marlo::http::HttpApplicationContext context(
            marlo::ExceptionCapturingExecutor<boost::asio::thread_pool::executor_type>(httpThread.get_executor()));
        context.userAgent(userAgent);
        result = runChain(desc, context, argc, argv);
    }
    httpThread.join();
    return result;
}
