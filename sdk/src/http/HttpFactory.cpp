#include <marlo/http/HttpFactory.h>

#include <utility>

#include <boost/asio/executor.hpp>
#include <boost/asio/post.hpp>
#include <boost/system/errc.hpp>

#include <marlo/http/HttpApplicationContext.h>
#include <marlo/http/HttpRequestPerform.h>

namespace marlo::http {

namespace {

// No transfer exists yet: every request is answered "not supported" on the
// context's executor, as a real transfer would answer, so the application
// can start, send and stop. Replaced by the real performer.
class UnsupportedRequestPerform final : public HttpRequestPerform {
public:
    explicit UnsupportedRequestPerform(boost::asio::executor executor) : m_executor(std::move(executor)) {}

    void perform(const HttpSimpleRequest&, Callback callback, bool) override
    {
        boost::asio::post(m_executor, [callback = std::move(callback)] {
            HttpSimpleResponse response;
            response.error = make_error_code(boost::system::errc::operation_not_supported);
            callback(std::move(response));
        });
    }

    // The answer is already on its way.
    void cancel() override {}

private:
    boost::asio::executor m_executor;
};

}  // namespace

std::shared_ptr<HttpFactory> HttpFactory::create()
{
    return std::make_shared<HttpFactory>();
}

HttpFactory::~HttpFactory() = default;

std::shared_ptr<HttpRequestPerform> HttpFactory::createHttpRequestPerformer(
    HttpApplicationContext& context, RedirectCallback, bool)
{
    return std::make_shared<UnsupportedRequestPerform>(context.executor());
}

}  // namespace marlo::http
