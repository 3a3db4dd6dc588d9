#pragma once

// Changes to this process's environment, made only while no other thread
// runs. setenv may move the array every getenv reads (log records read TZ
// for the local time, OpenSSL its certificate variables, Qt its own), so a
// change beside a running thread can pull it from under that thread. Each
// change here first looks at the threads of the process: with another one
// running it names the variable and the threads on stderr and ends the
// process, failing the test. Set a variable before the threads start
// (main, SetUpTestSuite, a fixture's first member), or give it to a run of
// its own (support/RunAgain.h).
//
// Under ThreadSanitizer, whose own thread runs beside every test, nothing
// is checked.

#include <string>
#include <optional>
#include <vector>

namespace marlo::test {

// The threads of this process other than the calling one that still run,
// as "id (name)"; one on its way out (just joined) no longer counts.
std::vector<std::string> otherThreads();

void setEnvironment(const char* name, const std::string& value);
void unsetEnvironment(const char* name);

// A variable set (or, without a value, removed) for the life of this
// object, then put back as it was; both changes are checked.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::optional<std::string>& value);
    ~EnvironmentVariable();
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

    // What the variable held before.
    const std::optional<std::string>& previous() const { return m_previous; }

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

}  // namespace marlo::test
