#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <future>

#include <marlo/http/HttpBandwidth.h>

#include "TransferFixture.h"

namespace marlo::http {
namespace {

using namespace test;
using namespace std::chrono_literals;
using Event = HttpDownloaderEvent::Event;

const boost::system::error_code cancelled(125, boost::system::system_category());

// A listener whose accept queue is full: connecting to it hangs.
class Blackhole {
public:
    Blackhole()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 0);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        for (int i = 0; i < 4; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            m_fillers.push_back(fd);
        }
    }
    ~Blackhole()
    {
        for (int fd : m_fillers)
            ::close(fd);
        ::close(m_listener);
    }
    unsigned short port() const { return m_port; }

private:
    int m_listener = -1;
    unsigned short m_port = 0;
    std::vector<int> m_fillers;
};

class CancelTest : public ::testing::Test {
protected:
    // Starts the transfer, waits for the stage, cancels from this thread.
    void expectOneCancel(Transfer& transfer, std::future<void> stage)
    {
        transfer->Start();
        ASSERT_EQ(stage.wait_for(marlo::test::hangGuard), std::future_status::ready);
        transfer->Cancel();
        expectCancelled(transfer);
    }

    static void expectCancelled(Transfer& transfer)
    {
        const auto result = transfer.wait();
        EXPECT_EQ(result.code, cancelled) << result.code.message();
        EXPECT_EQ(result.finishedCount, 1);
    }

    ExecutorThread executor;
    TestServer server;
};

std::future<void> after(std::chrono::milliseconds delay)
{
    return std::async(std::launch::async, [delay] { std::this_thread::sleep_for(delay); });
}

TEST_F(CancelTest, RightAfterStart)
{
    for (const char* host : {"localhost", "127.0.0.1"}) {
        Transfer transfer(executor, shortSettings(), "http://" + std::string(host) + ":" +
                                                         std::to_string(server.port()) + "/");
        // Not one step of the open runs before the cancel, even when this
        // thread is held up long enough for the whole exchange.
        ExecutorHold hold(executor);
        transfer->Start();
        transfer->Cancel();
        hold.release();
        expectCancelled(transfer);
    }
}

// The cancel lands after the last check the transfer makes on its way to the
// end it found; the end must still be reported as cancelled.
TEST_F(CancelTest, FromTheOpenedNotificationBeforeTheEnd)
{
    struct Case {
        const char* name;
        Reply reply;
        const char* option;
    };
    const Case cases[] = {
        {"stops after the header", response(200, {}, patternBytes(1000)), "interruptOnHeaders"},
        {"connection reset before any header", Reply{}.then(Reply::End::Reset), nullptr},
        {"connection closed before any header", Reply{}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/", [reply = c.reply](const RecordedRequest&) { return reply; });
        std::shared_ptr<Transfer> transfer;
        transfer = std::make_shared<Transfer>(executor, shortSettings(), server.url("/"),
                                              [&](Event event, const boost::system::error_code&) {
                                                  if (event == HttpDownloaderEvent::Opened)
                                                      (*transfer)->Cancel();
                                                  return true;
                                              });
        if (c.option)
            (*transfer)->setOption(c.option, "1");
        (*transfer)->Start();
        expectCancelled(*transfer);
    }
}

TEST_F(CancelTest, WhileConnecting)
{
    Blackhole blackhole;
    Transfer transfer(executor, shortSettings(), "http://127.0.0.1:" + std::to_string(blackhole.port()) + "/");
    expectOneCancel(transfer, after(200ms));
}

TEST_F(CancelTest, WhileWritingTheRequest)
{
    server.setSilent(true);
    // Setting up a 64 MiB request copies it several times, which takes
    // seconds under ThreadSanitizer on a busy machine: the open's time-out
    // must not end the transfer before the cancel comes.
    Transfer transfer(executor, shortSettings(60000), server.url("/"));
    transfer->method(boost::beast::http::verb::post);
    transfer->SetContent(std::string(64 << 20, 'x'));
    expectOneCancel(transfer, after(300ms));
}

TEST_F(CancelTest, WhileReadingTheHeader)
{
    std::promise<void> asked;
    server.route("/", [&](const RecordedRequest&) {
        asked.set_value();
        return Reply{}.then(Reply::End::KeepOpen);
    });
    Transfer transfer(executor, shortSettings(), server.url("/"));
    expectOneCancel(transfer, asked.get_future());
}

TEST_F(CancelTest, WhileReadingTheBody)
{
    server.route("/", [&](const RecordedRequest&) {
        return Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"}}.then(Reply::End::KeepOpen);
    });
    std::promise<void> opened;
    Transfer transfer(executor, shortSettings(), server.url("/"), [&](Event event, const boost::system::error_code&) {
        if (event == HttpDownloaderEvent::Opened)
            opened.set_value();
        return true;
    });
    expectOneCancel(transfer, opened.get_future());
}

TEST_F(CancelTest, WhilePaused)
{
    server.route("/", [&](const RecordedRequest&) { return response(200, {}, patternBytes(100000)); });
    Transfer transfer(executor, shortSettings(), server.url("/"));
    auto paused = transfer.pauseWhenOpened();
    expectOneCancel(transfer, std::move(paused));
}

TEST_F(CancelTest, WhileThrottled)
{
    server.route("/", [&](const RecordedRequest&) { return response(200, {}, patternBytes(100000)); });
    auto limiter = HttpBandwidth::create();
    limiter->setMaxBandwidthBitPerSec(0);
    auto settings = shortSettings();
    settings->pauseMs = 60000;
    std::promise<void> opened;
    Transfer transfer(executor, settings, server.url("/"), [&](Event event, const boost::system::error_code&) {
        if (event == HttpDownloaderEvent::Opened)
            opened.set_value();
        return true;
    });
    transfer->setBandwidth(limiter);
    auto stage = std::async(std::launch::async, [&] {
        opened.get_future().wait();
        std::this_thread::sleep_for(100ms);
    });
    expectOneCancel(transfer, std::move(stage));
}

TEST_F(CancelTest, ManyTransfersCancelledAtRandomMoments)
{
    server.fallback([](const RecordedRequest&) {
        return Reply{{"HTTP/1.1 200 OK\r\nContent-Length: 50000\r\n\r\n", patternBytes(25000), patternBytes(25000)}, 5ms};
    });
    std::vector<std::unique_ptr<Transfer>> transfers;
    for (int i = 0; i < 40; ++i) {
        transfers.push_back(std::make_unique<Transfer>(executor, shortSettings(), server.url("/" + std::to_string(i))));
        (*transfers.back())->Start();
    }
    std::vector<std::thread> cancellers;
    for (int i = 0; i < 40; i += 2) {
        cancellers.emplace_back([&, i] {
            std::this_thread::sleep_for(std::chrono::milliseconds(i));
            (*transfers[i])->Cancel();
        });
    }
    for (auto& thread : cancellers)
        thread.join();
    for (auto& transfer : transfers) {
        const auto result = transfer->wait();
        EXPECT_EQ(result.finishedCount, 1);
        EXPECT_TRUE(result.code == cancelled || result.code == boost::asio::error::eof) << result.code.message();
    }
}

}  // namespace
}  // namespace marlo::http
