// The runner's X server serves every client, whenever it comes: by default
// Xvfb resets once its last client has left and drops a client that connects
// meanwhile, which a test polling with short-lived clients (xdotool) while
// the program under test starts runs into.

#include <atomic>
#include <cstdlib>
#include <thread>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace {

TEST(XvfbRunner, ClientsComingAndGoingAreAllServed)
{
    std::atomic<int> dropped{0};
    // Two clients in turn, each gone before it comes again: the server is
    // often left without any.
    const auto comeAndGo = [&dropped] {
        for (int i = 0; i < 200; ++i) {
            xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
            xcb_get_input_focus_reply_t* reply = nullptr;
            if (!xcb_connection_has_error(connection))
                reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
            if (!reply)
                ++dropped;
            std::free(reply);
            xcb_disconnect(connection);
        }
    };
    std::thread first(comeAndGo);
    std::thread second(comeAndGo);
    first.join();
    second.join();
    EXPECT_EQ(dropped.load(), 0);
}

}  // namespace
