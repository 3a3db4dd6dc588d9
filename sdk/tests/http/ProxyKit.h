#pragma once

// A loopback proxy whose every connection runs a script: read exact byte
// counts or up to a delimiter (all recorded), answer anything, then pass the
// rest through to a test server or hang up. Enough to play a CONNECT, SOCKS4
// or SOCKS5 proxy, well-behaved or broken.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace marlo::http::test {

class ProxySession {
public:
    using Record = std::function<void(const std::string&)>;

    // Record, when given, sees every read as it is taken.
    explicit ProxySession(boost::asio::ip::tcp::socket socket, Record record = {})
        : m_socket(std::move(socket)), m_record(std::move(record))
    {
    }

    // Exactly count bytes; what arrived before an early end is kept too.
    std::string read(std::size_t count);
    // Up to and including delimiter.
    std::string readUntil(const std::string& delimiter);
    void write(const std::string& bytes);
    void write(const std::vector<std::uint8_t>& bytes);
    // Passes bytes both ways to 127.0.0.1:port until either side ends.
    void forward(unsigned short port);
    void close();

    // Everything read so far.
    const std::string& received() const { return m_received; }

private:
    boost::asio::ip::tcp::socket m_socket;
    Record m_record;
    std::string m_pending;
    std::string m_received;
};

class ScriptedProxy {
public:
    using Script = std::function<void(ProxySession&)>;

    explicit ScriptedProxy(Script script);
    ~ScriptedProxy();
    ScriptedProxy(const ScriptedProxy&) = delete;
    ScriptedProxy& operator=(const ScriptedProxy&) = delete;

    unsigned short port() const { return m_port; }
    // What each connection has read so far, in accept order: a read is
    // recorded before the script answers it.
    std::vector<std::string> received() const;
    std::size_t connections() const;
    // Waits until count connections were taken and their scripts ended: what
    // a client that gave up sent is all there then.
    bool waitForScripts(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(20)) const;

private:
    void run();

    Script m_script;
    boost::asio::io_context m_io;
    boost::asio::ip::tcp::acceptor m_acceptor;
    unsigned short m_port = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::string> m_received;
    std::vector<std::thread> m_sessions;
    std::vector<boost::asio::ip::tcp::socket::native_handle_type> m_live;
    bool m_stopping = false;
    std::thread m_thread;
};

std::string bytes(std::initializer_list<int> values);

}  // namespace marlo::http::test
