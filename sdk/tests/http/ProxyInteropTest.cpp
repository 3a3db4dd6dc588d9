// Transfers through real proxy daemons from Debian: tinyproxy (forwarding and
// CONNECT, with and without Basic credentials), microsocks (SOCKS5 with user
// and password) and dante (SOCKS4 and SOCKS5). Each test starts its own
// daemon on a free loopback port from a configuration it writes, as an
// unprivileged user when run as root, and stops it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <marlo/http/HttpErrors.h>

#include "TlsTestKit.h"
#include "TransferFixture.h"

namespace marlo::http {
namespace {

using namespace test;
namespace asio = boost::asio;
namespace fs = std::filesystem;
using boost::system::error_code;
using namespace std::chrono_literals;

// The account daemons run under when the tests run as root.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

unsigned short freeLoopbackPort()
{
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address_v4("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

bool accepts(unsigned short port)
{
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    error_code ec;
    socket.connect({asio::ip::make_address_v4("127.0.0.1"), port}, ec);
    return !ec;
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether every folder on the way to path lets other accounts through.
bool othersReach(const fs::path& path)
{
    std::error_code error;
    const fs::path canonical = fs::canonical(path, error);
    if (error)
        return false;
    for (fs::path at = canonical;; at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || (info.st_mode & S_IXOTH) == 0)
            return false;
        if (at == at.root_path())
            return true;
    }
}

// Where daemon folders go. As root the daemon runs as nobody, who must reach
// its folder: a TMPDIR below a private folder will not do, a shared
// temporary folder will.
fs::path daemonBase()
{
    const char* tmpdir = std::getenv("TMPDIR");
    const fs::path inherited = tmpdir && *tmpdir ? tmpdir : "/tmp";
    if (::geteuid() != 0)
        return inherited;
    for (const fs::path& candidate : {inherited, fs::path("/tmp"), fs::path("/var/tmp"), fs::path("/dev/shm")}) {
        if (othersReach(candidate))
            return candidate;
    }
    return {};
}

// What a child that could not become the daemon writes to its parent.
struct StartFailure {
    int step;
    int error;
};

// One daemon process in a folder of its own: its configuration and its log.
class Daemon {
public:
    // program is looked up in the system's folders unless it is a path.
    // args may name the folder as {dir} and the port as {port}.
    Daemon(const std::string& package, const std::string& program, std::vector<std::string> args,
           const std::string& configName = {}, const std::string& config = {})
        : m_port(freeLoopbackPort())
    {
        if (program.find('/') != std::string::npos)
            m_program = program;
        for (const char* folder : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
            if (!m_program.empty())
                break;
            if (::access((fs::path(folder) / program).c_str(), X_OK) == 0)
                m_program = fs::path(folder) / program;
        }
        if (m_program.empty()) {
            m_problem = program + " is missing: install the Debian package " + package + " (scripts/bootstrap)";
            return;
        }
        const fs::path base = daemonBase();
        if (base.empty()) {
            m_problem = "no temporary folder that nobody can reach";
            return;
        }
        std::string pattern = (base / "marlo-proxy-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            m_problem = "no temporary folder in " + base.string() + ": " + std::strerror(errno);
            return;
        }
        m_folder = pattern;
        const bool root = ::geteuid() == 0;
        // Readable by the daemon's own account, writable for its pid file.
        ::chmod(m_folder.c_str(), 0755);
        if (root && ::chown(m_folder.c_str(), kNobody, kNogroup) != 0) {
            m_problem = "cannot hand the folder to nobody";
            return;
        }
        const auto expand = [&](std::string text) {
            for (const auto& [key, value] :
                 {std::pair<std::string, std::string>{"{dir}", m_folder.string()}, {"{port}", std::to_string(m_port)}}) {
                for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
                    text.replace(at, key.size(), value);
            }
            return text;
        };
        if (!configName.empty()) {
            std::ofstream(m_folder / configName) << expand(config);
            ::chmod((m_folder / configName).c_str(), 0644);
        }

        std::vector<std::string> argv{m_program.string()};
        for (const auto& arg : args)
            argv.push_back(expand(arg));
        std::vector<char*> pointers;
        for (auto& arg : argv)
            pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        // Its own temporary folder: the inherited one need not be writable
        // for the daemon's account (danted makes its lock files there).
        std::vector<std::string> environment{"TMPDIR=" + m_folder.string()};
        for (char** entry = environ; *entry; ++entry) {
            if (std::string_view(*entry).rfind("TMPDIR=", 0) != 0)
                environment.emplace_back(*entry);
        }
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const std::string log = (m_folder / "daemon.log").string();
        const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const std::string folder = m_folder.string();
        // The child reports a failed step here; a successful exec closes it.
        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0) {
            m_problem = std::string("no pipe: ") + std::strerror(errno);
            return;
        }

        // Between fork and exec only async-signal-safe calls.
        m_pid = ::fork();
        if (m_pid == 0) {
            const auto fail = [&](int step) {
                const StartFailure failure{step, errno};
                [[maybe_unused]] const auto written = ::write(report[1], &failure, sizeof failure);
                ::_exit(126);
            };
            ::setpgid(0, 0);
            if (logFd >= 0) {
                ::dup2(logFd, STDOUT_FILENO);
                ::dup2(logFd, STDERR_FILENO);
            }
            const int null = ::open("/dev/null", O_RDONLY);
            if (null >= 0)
                ::dup2(null, STDIN_FILENO);
            if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0))
                fail(0);
            if (::chdir(folder.c_str()) != 0)
                fail(1);
            ::execve(pointers[0], pointers.data(), envp.data());
            fail(2);
        }
        const int forkError = errno;
        ::close(report[1]);
        if (logFd >= 0)
            ::close(logFd);
        if (m_pid < 0) {
            ::close(report[0]);
            m_problem = std::string("fork failed: ") + std::strerror(forkError);
            return;
        }
        ::setpgid(m_pid, m_pid);
        StartFailure failure{};
        ssize_t got;
        while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
        }
        ::close(report[0]);
        if (got == static_cast<ssize_t>(sizeof failure)) {
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
            const std::string steps[] = {"dropping rights to nobody", "entering " + folder,
                                         "executing " + m_program.string()};
            m_problem = program + " did not start: " + steps[failure.step] + " failed: " + std::strerror(failure.error);
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (!accepts(m_port)) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                m_problem = program + " ended before accepting (" +
                            (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                               : "signal " + std::to_string(WTERMSIG(status))) +
                            "): " + readText(log);
                return;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                m_problem = program + " never accepted on port " + std::to_string(m_port) + ": " + readText(log);
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
        m_ready = true;
    }

    ~Daemon()
    {
        if (m_pid > 0) {
            // The daemon and whatever it forked: they share its process group.
            ::kill(-m_pid, SIGTERM);
            const auto deadline = std::chrono::steady_clock::now() + 5s;
            int status = 0;
            while (::waitpid(m_pid, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ::kill(-m_pid, SIGKILL);
                    ::waitpid(m_pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(10ms);
            }
            ::kill(-m_pid, SIGKILL);
        }
        if (!m_folder.empty()) {
            std::error_code ignored;
            fs::remove_all(m_folder, ignored);
        }
    }

    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;

    bool ready() const { return m_ready; }
    const std::string& problem() const { return m_problem; }
    unsigned short port() const { return m_port; }
    std::string log() const { return readText(m_folder / "daemon.log"); }

private:
    unsigned short m_port;
    fs::path m_program;
    fs::path m_folder;
    pid_t m_pid = -1;
    bool m_ready = false;
    std::string m_problem;
};

const char* const kTinyproxyConfig =
    "Port {port}\n"
    "Listen 127.0.0.1\n"
    "Timeout 30\n"
    "MaxClients 16\n"
    "Allow 127.0.0.1\n"
    "DisableViaHeader Yes\n";

// tinyproxy, with Basic credentials when user is set.
Daemon tinyproxy(const std::string& user = {}, const std::string& password = {})
{
    std::string config = kTinyproxyConfig;
    if (!user.empty())
        config += "BasicAuth " + user + " " + password + "\n";
    return Daemon("tinyproxy", "tinyproxy", {"-d", "-c", "{dir}/tinyproxy.conf"}, "tinyproxy.conf", config);
}

Daemon microsocks(const std::string& user, const std::string& password)
{
    return Daemon("microsocks", "microsocks", {"-i", "127.0.0.1", "-p", "{port}", "-u", user, "-P", password});
}

// SOCKS4 and SOCKS5 without authentication.
Daemon dante()
{
    return Daemon("dante-server", "danted", {"-f", "{dir}/danted.conf", "-p", "{dir}/danted.pid", "-N", "1"},
                  "danted.conf",
                  "logoutput: stderr\n"
                  "internal: 127.0.0.1 port = {port}\n"
                  "external: 127.0.0.1\n"
                  "clientmethod: none\n"
                  "socksmethod: none\n"
                  "client pass { from: 127.0.0.0/8 to: 0.0.0.0/0 }\n"
                  "socks pass { from: 127.0.0.0/8 to: 0.0.0.0/0 command: connect }\n");
}

// Bytes a proxy cannot mistake for anything, large enough to be relayed in
// many pieces.
std::string bodyBytes()
{
    std::string body;
    unsigned state = 2463534242u;
    for (int i = 0; i < 300000; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        body.push_back(static_cast<char>(state & 0xff));
    }
    return body;
}

error_code httpCode(int value)
{
    return {value, get_http_error_category()};
}

// A temporary folder of the test's own as TMPDIR while it lives, readable
// but not writable for other accounts, inside one they cannot enter (as on a
// CI runner whose job folder is private, or below a home folder).
class PrivateTmpdir {
public:
    PrivateTmpdir()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/marlo-tmp-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_private = pattern;
            const fs::path folder = m_private / "in";
            fs::create_directory(folder);
            ::chmod(m_private.c_str(), 0700);
            ::chmod(folder.c_str(), 0755);
            m_env.emplace("TMPDIR", folder.c_str());
        }
    }
    ~PrivateTmpdir()
    {
        m_env.reset();
        std::error_code ignored;
        if (!m_private.empty())
            fs::remove_all(m_private, ignored);
    }

private:
    fs::path m_private;
    std::optional<ScopedEnv> m_env;
};

class ProxyInteropTest : public ::testing::Test {
protected:
    ProxyInteropTest() : body(bodyBytes()), origin(localhostAndLoopback())
    {
        trustedCa();
        server.route("/file", [this](const RecordedRequest&) { return response(200, {}, body); });
        origin.backend().route("/file", [this](const RecordedRequest&) { return response(200, {}, body); });
    }

    TransferResult get(int type, const Daemon& proxy, const std::string& url, const std::string& user = {},
                       const std::string& password = {})
    {
        auto settings = shortSettings(10000);
        settings->proxy.type = type;
        settings->proxy.address = "127.0.0.1";
        settings->proxy.port = std::to_string(proxy.port());
        settings->proxy.user = user;
        settings->proxy.password = password;
        Transfer transfer(executor, std::move(settings), url);
        return transfer.run();
    }

    std::string plainUrl() { return server.url("/file"); }
    std::string tlsUrl() { return origin.url("/file", "127.0.0.1"); }

    const std::string body;
    ExecutorThread executor;
    TestServer server;
    TlsServer origin;
    // Made after the test CA, whose file stays where it was written.
    PrivateTmpdir tmpdir;
};

struct Case {
    const char* name;
    bool tls;
    std::string user, password;
    error_code expected;
};

void expectBody(const TransferResult& result, const error_code& expected, const std::string& body, const Daemon& proxy)
{
    EXPECT_EQ(result.openCode, expected) << result.openCode.message() << "\n" << proxy.log();
    if (expected)
        return;
    EXPECT_FALSE(result.code && result.code != asio::error::eof) << result.code.message();
    EXPECT_EQ(result.output->data.size(), body.size());
    EXPECT_TRUE(result.output->data == body) << "the body differs";
}

// Plain http is forwarded with the absolute URL, https goes through CONNECT;
// with BasicAuth both need the credentials. tinyproxy answers 407 when they
// are missing and 401 when they are wrong; either is the proxy's number.
TEST_F(ProxyInteropTest, Tinyproxy)
{
    {
        SCOPED_TRACE("open");
        Daemon proxy = tinyproxy();
        ASSERT_TRUE(proxy.ready()) << proxy.problem();
        for (bool tls : {false, true}) {
            SCOPED_TRACE(tls ? "https" : "http");
            expectBody(get(0, proxy, tls ? tlsUrl() : plainUrl()), {}, body, proxy);
        }
    }
    SCOPED_TRACE("BasicAuth");
    Daemon proxy = tinyproxy("agent", "Secr3t");
    ASSERT_TRUE(proxy.ready()) << proxy.problem();
    const Case cases[] = {
        {"http without credentials", false, "", "", httpCode(407)},
        {"http, wrong password", false, "agent", "wrong", httpCode(401)},
        {"http, credentials", false, "agent", "Secr3t", {}},
        {"https without credentials", true, "", "", httpCode(407)},
        {"https, wrong password", true, "agent", "wrong", httpCode(401)},
        {"https, credentials", true, "agent", "Secr3t", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = server.requests().size() + origin.backend().requests().size();
        expectBody(get(0, proxy, c.tls ? tlsUrl() : plainUrl(), c.user, c.password), c.expected, body, proxy);
        const auto after = server.requests().size() + origin.backend().requests().size();
        EXPECT_EQ(after - before, c.expected ? 0u : 1u);
    }
    // Forwarded requests carry no proxy credentials to the origin.
    for (const auto& request : server.requests())
        EXPECT_EQ(request.fields.count("Proxy-Authorization"), 0u) << request.raw;
}

TEST_F(ProxyInteropTest, MicrosocksWithUserAndPassword)
{
    Daemon proxy = microsocks("agent", "Secr3t");
    ASSERT_TRUE(proxy.ready()) << proxy.problem();
    const Case cases[] = {
        {"http", false, "agent", "Secr3t", {}},
        {"https", true, "agent", "Secr3t", {}},
        {"wrong password", false, "agent", "wrong", boost::system::errc::make_error_code(
                                                        boost::system::errc::permission_denied)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectBody(get(2, proxy, c.tls ? tlsUrl() : plainUrl(), c.user, c.password), c.expected, body, proxy);
    }
}

TEST_F(ProxyInteropTest, DanteSocks4AndSocks5)
{
    Daemon proxy = dante();
    ASSERT_TRUE(proxy.ready()) << proxy.problem();
    for (int type : {1, 2}) {
        for (bool tls : {false, true}) {
            SCOPED_TRACE(std::string(type == 1 ? "SOCKS4 " : "SOCKS5 ") + (tls ? "https" : "http"));
            expectBody(get(type, proxy, tls ? tlsUrl() : plainUrl()), {}, body, proxy);
        }
    }
}

// A daemon that cannot start says why: here a file in the way of its program,
// which the kernel refuses to execute.
TEST(ProxyDaemon, SaysWhyItDidNotStart)
{
    std::string pattern = (daemonBase() / "marlo-not-a-daemon-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    ::chmod(folder.c_str(), 0755);
    const fs::path program = folder / "not-a-daemon";
    std::ofstream(program) << "plain text\n";
    ::chmod(program.c_str(), 0755);
    {
        Daemon daemon("none", program.string(), {});
        EXPECT_FALSE(daemon.ready());
        EXPECT_EQ(daemon.problem(), program.string() + " did not start: executing " + program.string() +
                                        " failed: " + std::strerror(ENOEXEC));
    }
    fs::remove_all(folder);
}

// The command-line client as a user would run it, through microsocks.
TEST_F(ProxyInteropTest, HttpGetToolThroughSocks5)
{
    Daemon proxy = microsocks("user", "pass");
    ASSERT_TRUE(proxy.ready()) << proxy.problem();
    server.route("/bytes/1000", [](const RecordedRequest&) { return response(200, {}, std::string(1000, 'b')); });
    struct ToolCase {
        std::string credentials;
        int exitCode;
        std::string output;
    };
    const std::string url = server.url("/bytes/1000");
    const ToolCase cases[] = {
        {"user:pass", 0, "status=200 url=" + url + " bytes=1000 sha256="},
        {"user:wrong", 1, "error=generic:13 Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credentials);
        const std::string command = std::string(MARLO_HTTP_GET_TOOL) + " --proxy socks5://" + c.credentials +
                                    "@127.0.0.1:" + std::to_string(proxy.port()) + " " + url + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        const int status = ::pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << output;
        EXPECT_EQ(output.rfind(c.output, 0), 0u) << output;
    }
}

}  // namespace
}  // namespace marlo::http
