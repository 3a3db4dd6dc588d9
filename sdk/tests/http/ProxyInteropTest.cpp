// Transfers through real proxy daemons from Debian: tinyproxy (forwarding and
// CONNECT, with and without Basic credentials), microsocks (SOCKS5 with user
// and password) and dante (SOCKS4 and SOCKS5). Each test starts its own
// daemon on a free loopback port from a configuration it writes, as an
// unprivileged user when run as root, and stops it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/close_range.h>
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
#include <functional>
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
#include "support/EnvironmentChange.h"
#include "support/HangGuard.h"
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

// Inodes of the sockets that listen on port on loopback or on every address.
std::vector<unsigned long> listeners(unsigned short port)
{
    std::vector<unsigned long> inodes;
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
        unsigned long inode = 0;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
        const auto colon = local.find(':');
        if (!fields || state != "0A" || colon == std::string::npos)
            continue;
        const std::string address = local.substr(0, colon);
        if (std::stoul(local.substr(colon + 1), nullptr, 16) == port &&
            (address == "0100007F" || address == "00000000"))
            inodes.push_back(inode);
    }
    return inodes;
}

// Whether a process of the group holds one of the sockets.
bool groupHolds(pid_t group, const std::vector<unsigned long>& inodes)
{
    std::error_code error;
    for (const auto& process : fs::directory_iterator("/proc", error)) {
        const std::string name = process.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // The group is the third field after the command, which may hold blanks.
        const std::string stat = readText(process.path() / "stat");
        const auto end = stat.rfind(')');
        if (end == std::string::npos)
            continue;
        std::istringstream after(stat.substr(end + 1));
        std::string state;
        pid_t parent = 0, processGroup = 0;
        after >> state >> parent >> processGroup;
        if (processGroup != group)
            continue;
        for (const auto& fd : fs::directory_iterator(process.path() / "fd", error)) {
            const std::string target = fs::read_symlink(fd.path(), error).string();
            for (const unsigned long inode : inodes) {
                if (target == "socket:[" + std::to_string(inode) + "]")
                    return true;
            }
        }
    }
    return false;
}

// One daemon process in a folder of its own: its configuration and its log.
// Its port is chosen free, but another program may take it before the daemon
// does: then the daemon is started again on another port.
class Daemon {
public:
    using PortChooser = std::function<unsigned short()>;

    // program is looked up in the system's folders unless it is a path.
    // args may name the folder as {dir} and the port as {port}.
    Daemon(const std::string& package, const std::string& program, std::vector<std::string> args,
           const std::string& configName = {}, const std::string& config = {},
           const PortChooser& choosePort = freeLoopbackPort)
        : m_args(std::move(args)), m_configName(configName), m_config(config)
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
        // Readable by the daemon's own account, writable for its pid file.
        ::chmod(m_folder.c_str(), 0755);
        if (::geteuid() == 0 && ::chown(m_folder.c_str(), kNobody, kNogroup) != 0) {
            m_problem = "cannot hand the folder to nobody";
            return;
        }
        // Each port lost to another program costs one more start.
        for (int attempt = 0; attempt < 8; ++attempt) {
            m_port = choosePort();
            if (start(program) != Start::PortTaken)
                return;
        }
        m_problem = program + " lost every port it was given to other programs";
    }

    ~Daemon()
    {
        stop();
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
    enum class Start { Ready, PortTaken, Failed };

    Start start(const std::string& program)
    {
        const auto expand = [&](std::string text) {
            for (const auto& [key, value] :
                 {std::pair<std::string, std::string>{"{dir}", m_folder.string()}, {"{port}", std::to_string(m_port)}}) {
                for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
                    text.replace(at, key.size(), value);
            }
            return text;
        };
        if (!m_configName.empty()) {
            std::ofstream(m_folder / m_configName, std::ios::trunc) << expand(m_config);
            ::chmod((m_folder / m_configName).c_str(), 0644);
        }

        std::vector<std::string> argv{m_program.string()};
        for (const auto& arg : m_args)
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
        const bool root = ::geteuid() == 0;
        // The child reports a failed step here; a successful exec closes it.
        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0) {
            m_problem = std::string("no pipe: ") + std::strerror(errno);
            return Start::Failed;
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
            // The test's own sockets stay with the test: a daemon holding one
            // would seem to listen on another's port, and keep it open.
            ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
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
            return Start::Failed;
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
            return Start::Failed;
        }
        // Ready once the daemon itself listens: a connection alone may reach
        // whoever took the port first.
        const auto deadline = std::chrono::steady_clock::now() + marlo::test::hangGuard;
        for (;;) {
            const auto held = listeners(m_port);
            if (!held.empty() && groupHolds(m_pid, held)) {
                m_ready = true;
                return Start::Ready;
            }
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                if (!held.empty() || portInUse(m_port))
                    return Start::PortTaken;
                m_problem = program + " ended before listening (" +
                            (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                               : "signal " + std::to_string(WTERMSIG(status))) +
                            "): " + readText(log);
                return Start::Failed;
            }
            if (!held.empty()) {
                // Another program listens there, and the daemon may wait for the port.
                stop();
                return Start::PortTaken;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                m_problem = program + " never listened on port " + std::to_string(m_port) + ": " + readText(log);
                return Start::Failed;
            }
            std::this_thread::sleep_for(20ms);
        }
    }

    // Whether a socket of any state holds the port, so that the daemon could
    // not bind it.
    static bool portInUse(unsigned short port)
    {
        asio::io_context io;
        asio::ip::tcp::acceptor probe(io);
        error_code ec;
        probe.open(asio::ip::tcp::v4(), ec);
        probe.set_option(asio::socket_base::reuse_address(true), ec);
        probe.bind({asio::ip::make_address_v4("127.0.0.1"), port}, ec);
        return ec == asio::error::address_in_use;
    }

    void stop()
    {
        if (m_pid <= 0)
            return;
        // The daemon and whatever it forked: they share its process group.
        // Nothing of theirs outlives the test, so they need no grace.
        ::kill(-m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    std::vector<std::string> m_args;
    std::string m_configName;
    std::string m_config;
    unsigned short m_port = 0;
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
Daemon tinyproxy(const std::string& user = {}, const std::string& password = {},
                 const Daemon::PortChooser& choosePort = freeLoopbackPort)
{
    std::string config = kTinyproxyConfig;
    if (!user.empty())
        config += "BasicAuth " + user + " " + password + "\n";
    return Daemon("tinyproxy", "tinyproxy", {"-d", "-c", "{dir}/tinyproxy.conf"}, "tinyproxy.conf", config,
                  choosePort);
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
            m_env.emplace("TMPDIR", folder.string());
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
    std::optional<marlo::test::EnvironmentVariable> m_env;
};

class ProxyInteropTest : public ::testing::Test {
protected:
    ProxyInteropTest() : body(bodyBytes()), origin(localhostAndLoopback())
    {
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

    // Before any thread starts, and gone after they end: the environment
    // changes only while the process has one thread.
    PrivateTmpdir tmpdir;
    const std::string body;
    ExecutorThread executor;
    TestServer server;
    TlsServer origin;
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

// Another program may take the free port chosen for a daemon before the
// daemon binds it: a listener, which would answer in the daemon's place, or a
// socket only bound there. The daemon then starts on another port.
TEST_F(ProxyInteropTest, DaemonWhosePortIsTakenStartsOnAnother)
{
    for (bool listening : {true, false}) {
        SCOPED_TRACE(listening ? "a listener" : "a bound socket");
        asio::io_context io;
        asio::ip::tcp::acceptor taken(io);
        taken.open(asio::ip::tcp::v4());
        taken.bind({asio::ip::make_address_v4("127.0.0.1"), 0});
        if (listening)
            taken.listen();
        const unsigned short takenPort = taken.local_endpoint().port();
        int offered = 0;
        Daemon proxy = tinyproxy({}, {}, [&] { return offered++ == 0 ? takenPort : freeLoopbackPort(); });
        ASSERT_TRUE(proxy.ready()) << proxy.problem();
        EXPECT_NE(proxy.port(), takenPort);
        EXPECT_EQ(offered, 2);
        expectBody(get(0, proxy, plainUrl()), {}, body, proxy);
    }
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
