// A deliberate race in a completion handler that Boost.Asio runs through the
// polymorphic executor over a strand, as every handler of the HTTP context
// runs: the main thread writes after starting a timer's wait, the handler
// reads. Nothing orders the two, so ThreadSanitizer must report it; CTest
// counts this program as passed only when the report names this file. A run
// blind to such handlers (a suppression matching a frame every one of them
// runs under) fails here. The main thread waits for the read before it
// disposes of the context: the disposal orders the write before any handler
// that runs after it, and on a busy machine the handler often would.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <boost/asio/steady_timer.hpp>

#include <marlo/AsyncContext.h>

int main()
{
    const auto context = std::make_shared<marlo::AsyncContext>([](boost::exception_ptr) {});
    using Timer = boost::asio::basic_waitable_timer<std::chrono::steady_clock,
                                                    boost::asio::wait_traits<std::chrono::steady_clock>,
                                                    marlo::AsyncContext::ExecutorType>;
    Timer timer(context->getHttpService());
    int shared = 0;
    // Relaxed: the wait for the read must not order it after the write.
    std::atomic<bool> read{false};
    timer.expires_after(std::chrono::milliseconds(0));
    timer.async_wait([&](const boost::system::error_code&) {
        std::printf("read %d\n", shared);
        read.store(true, std::memory_order_relaxed);
    });
    shared = 1;
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!read.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < guard)
        std::this_thread::yield();
    context->dispose();
    return 0;
}
