#include "ProxyKit.h"

#include <sys/socket.h>

#include <algorithm>

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

namespace marlo::http::test {

namespace asio = boost::asio;
using boost::system::error_code;

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

std::string ProxySession::read(std::size_t count)
{
    error_code ec;
    if (m_pending.size() < count) {
        std::string more(count - m_pending.size(), '\0');
        const auto got = asio::read(m_socket, asio::buffer(more), ec);
        m_pending += more.substr(0, got);
    }
    const auto taken = m_pending.substr(0, count);
    m_pending.erase(0, taken.size());
    m_received += taken;
    if (m_record)
        m_record(taken);
    return taken;
}

std::string ProxySession::readUntil(const std::string& delimiter)
{
    error_code ec;
    const auto end = asio::read_until(m_socket, asio::dynamic_buffer(m_pending), delimiter, ec);
    const auto taken = m_pending.substr(0, ec ? m_pending.size() : end);
    m_pending.erase(0, taken.size());
    m_received += taken;
    if (m_record)
        m_record(taken);
    return taken;
}

void ProxySession::write(const std::string& bytes)
{
    error_code ec;
    asio::write(m_socket, asio::buffer(bytes), ec);
}

void ProxySession::write(const std::vector<std::uint8_t>& bytes)
{
    write(std::string(bytes.begin(), bytes.end()));
}

void ProxySession::forward(unsigned short port)
{
    error_code ec;
    asio::ip::tcp::socket target(m_socket.get_executor());
    target.connect({asio::ip::make_address("127.0.0.1"), port}, ec);
    if (ec)
        return close();
    if (!m_pending.empty())
        asio::write(target, asio::buffer(m_pending), ec);
    auto pump = [](asio::ip::tcp::socket& from, asio::ip::tcp::socket& to) {
        char chunk[16384];
        error_code e;
        for (;;) {
            const auto n = from.read_some(asio::buffer(chunk), e);
            if (n)
                asio::write(to, asio::buffer(chunk, n), e);
            if (e)
                break;
        }
        to.shutdown(asio::socket_base::shutdown_send, e);
    };
    std::thread up([&] {
        pump(m_socket, target);
        // The client is gone: nothing more from the server is wanted.
        error_code e;
        target.shutdown(asio::socket_base::shutdown_both, e);
    });
    pump(target, m_socket);
    up.join();
    target.close(ec);
}

void ProxySession::close()
{
    error_code ec;
    m_socket.shutdown(asio::socket_base::shutdown_both, ec);
    m_socket.close(ec);
}

ScriptedProxy::ScriptedProxy(Script script)
    : m_script(std::move(script)), m_acceptor(m_io, {asio::ip::make_address("127.0.0.1"), 0})
{
    m_port = m_acceptor.local_endpoint().port();
    m_thread = std::thread([this] { run(); });
}

ScriptedProxy::~ScriptedProxy()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Unblock the accept with a connection of our own. The acceptor is
    // closed only once the accepting thread is gone: closing it under a
    // blocked accept is a data race on the acceptor.
    error_code ec;
    {
        asio::io_context io;
        asio::ip::tcp::socket poke(io);
        poke.connect({asio::ip::make_address("127.0.0.1"), m_port}, ec);
    }
    if (ec)
        ::shutdown(m_acceptor.native_handle(), SHUT_RDWR);
    m_thread.join();
    m_acceptor.close(ec);
    // Sessions still waiting on a client that stays are woken up.
    {
        std::lock_guard lock(m_mutex);
        for (auto handle : m_live) {
            if (handle >= 0)
                ::shutdown(handle, SHUT_RDWR);
        }
    }
    std::vector<std::thread> sessions;
    {
        std::lock_guard lock(m_mutex);
        sessions.swap(m_sessions);
    }
    for (auto& t : sessions)
        t.join();
}

void ScriptedProxy::run()
{
    for (;;) {
        error_code ec;
        asio::ip::tcp::socket socket(m_io);
        m_acceptor.accept(socket, ec);
        std::lock_guard lock(m_mutex);
        if (ec || m_stopping)
            return;
        const auto index = m_received.size();
        m_live.push_back(socket.native_handle());
        m_received.emplace_back();
        m_sessions.emplace_back([this, index, s = std::move(socket)]() mutable {
            ProxySession session(std::move(s), [this, index](const std::string& taken) {
                std::lock_guard inner(m_mutex);
                m_received[index] += taken;
            });
            m_script(session);
            {
                std::lock_guard inner(m_mutex);
                m_live[index] = -1;
            }
            m_changed.notify_all();
            session.close();
        });
    }
}

std::vector<std::string> ScriptedProxy::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

bool ScriptedProxy::waitForScripts(std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] {
        return m_live.size() >= count &&
               std::count(m_live.begin(), m_live.begin() + static_cast<std::ptrdiff_t>(count), -1) ==
                   static_cast<std::ptrdiff_t>(count);
    });
}

std::size_t ScriptedProxy::connections() const
{
    std::lock_guard lock(m_mutex);
    return m_received.size();
}

}  // namespace marlo::http::test
