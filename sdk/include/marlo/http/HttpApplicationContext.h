#pragma once

// The HTTP client's shared configuration, reached through one handle; above
// all the executor on which every transfer and completion handler runs.

#include <memory>
#include <type_traits>
#include <utility>

#include <boost/asio/executor.hpp>

namespace marlo::http {

class HttpApplicationContext {
public:
    // Takes an exception-capturing executor or a strand over one; nothing is
    // started here.
    template <class Executor>
        requires(!std::is_same_v<std::remove_cvref_t<Executor>, HttpApplicationContext>)
    explicit HttpApplicationContext(Executor&& executor)
    {
        makeImpl(boost::asio::executor(std::forward<Executor>(executor)));
    }

    HttpApplicationContext(HttpApplicationContext&&) noexcept = default;
    HttpApplicationContext& operator=(HttpApplicationContext&&) noexcept = default;
    ~HttpApplicationContext();

    boost::asio::executor executor() const;

private:
    struct Impl;

    void makeImpl(boost::asio::executor executor);
    static void deleteImpl(Impl* impl) noexcept;

    // The state and the function that destroys it.
    std::unique_ptr<Impl, void (*)(Impl*)> m_impl{nullptr, &deleteImpl};
};

}  // namespace marlo::http
