#pragma once

// Turns one request into one transfer on the context's executor and hands its
// response to the completion function once.

#include <cstdint>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include <boost/shared_ptr.hpp>

#include <marlo/Logger.h>
#include <marlo/http/HttpFactory.h>
#include <marlo/http/HttpRequestPerform.h>
#include <marlo/http/OutputStream.h>

namespace marlo::http {

class HttpApplicationContext;
class HttpDownloaderImpl;

class HttpRequestPerformImpl : public HttpRequestPerform,
                               public std::enable_shared_from_this<HttpRequestPerformImpl> {
public:
    static std::shared_ptr<HttpRequestPerformImpl> create(HttpApplicationContext& context,
                                                          HttpFactory::RedirectCallback redirect,
                                                          bool interruptOnHeaders);

    void perform(const HttpSimpleRequest& request, Callback callback, bool interruptOnHeaders) override;
    void perform(HttpApplicationContext& context, const HttpSimpleRequest& request, Callback callback,
                 bool interruptOnHeaders);
    void cancel() override;

protected:
    HttpRequestPerformImpl(HttpApplicationContext& context, HttpFactory::RedirectCallback redirect,
                           bool interruptOnHeaders);

    // The answer of a finished transfer: its header fields, the body, the end
    // or open result and the cookies. Whatever it throws ends the request
    // with an error instead.
    virtual HttpSimpleResponse makeResponse(HttpDownloaderImpl& transfer, const boost::system::error_code& end,
                                            const boost::system::error_code& open);

private:
    class Notification;

    // cancel may come from any thread while the executor ends the transfer.
    boost::shared_ptr<HttpDownloaderImpl> transfer() const;
    void setTransfer(boost::shared_ptr<HttpDownloaderImpl> transfer);

    HttpApplicationContext& m_context;
    void reserveBody(const HttpHeaders& fields);

    boost::shared_ptr<StringBodyOutput> m_output;
    mutable std::mutex m_transferMutex;
    boost::shared_ptr<HttpDownloaderImpl> m_transfer;
    boost::shared_ptr<logger_t<false>> m_log;
    HttpFactory::RedirectCallback m_redirect;
    std::string m_url;
    std::uint64_t m_redirects = 0;
    bool m_interruptOnHeaders;
    bool m_readsBody = true;
    std::uint64_t m_maxBodyBytes = 0;
};

}  // namespace marlo::http
