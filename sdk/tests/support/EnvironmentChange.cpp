/*
 * Checks every environment change against a scan of /proc/self/task first. otherThreads lists the
 * threads that still run, using running to read each one's state and flags. requireOnlyThread ends
 * the process if any such thread is found, before setEnvironment or unsetEnvironment reaches
 * setenv or unsetenv. EnvironmentVariable pairs one such change with a restore in its destructor.
 */
#include "support/EnvironmentChange.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace marlo::test {

namespace {

constexpr bool threadSanitizer =
#if defined(__SANITIZE_THREAD__)
    true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

std::string contentOf(const std::string& path)
{
    std::ifstream in(path);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A thread past this flag is leaving in the kernel and never again runs code
// of ours; pthread_join returns only after the kernel set it.
constexpr unsigned long exitingFlag = 0x4;  // PF_EXITING

bool running(const std::string& task)
{
    const std::string stat = contentOf("/proc/self/task/" + task + "/stat");
    // The name, in brackets, may hold blanks and brackets of its own.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return false;  // gone meanwhile
    // After the name come state, parent, process group, session, terminal, terminal process group
    // and flags, in that order. A short or unreadable line leaves the stream failed, which counts
    // as not running.
    std::istringstream fields(stat.substr(nameEnd + 1));
    char state = 0;
    long parent = 0, group = 0, session = 0, terminal = 0, terminalGroup = 0;
    unsigned long flags = 0;
    fields >> state >> parent >> group >> session >> terminal >> terminalGroup >> flags;
    return fields && state != 'Z' && state != 'X' && (flags & exitingFlag) == 0;
}

void requireOnlyThread(const char* name)
{
    if constexpr (threadSanitizer)
        return;
    const std::vector<std::string> others = otherThreads();
    if (others.empty())
        return;
    std::string text = std::string("environment variable ") + name + " changed while other threads of the process run:";
    for (const std::string& thread : others)
        text += " " + thread;
    text += ". A getenv on one of them may read the memory setenv frees; set it before they start.\n";
    // stdout is flushed first so that earlier output appears before the message. _Exit then ends
    // the process at once, running no exit handlers or static destructors while the other threads
    // still run.
    std::fflush(stdout);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

std::vector<std::string> otherThreads()
{
    std::vector<std::string> others;
    DIR* tasks = ::opendir("/proc/self/task");
    // Without /proc the list is empty, and every change goes ahead.
    if (!tasks)
        return others;
    const std::string self = std::to_string(::gettid());
    while (const dirent* entry = ::readdir(tasks)) {
        const std::string task = entry->d_name;
        // Skips "." and "..", the calling thread by its id, and threads that are already exiting.
        if (task.front() == '.' || task == self || !running(task))
            continue;
        std::string name = contentOf("/proc/self/task/" + task + "/comm");
        if (!name.empty() && name.back() == '\n')
            name.pop_back();
        others.push_back(task + " (" + name + ")");
    }
    ::closedir(tasks);
    return others;
}

void setEnvironment(const char* name, const std::string& value)
{
    requireOnlyThread(name);
    ::setenv(name, value.c_str(), 1);
}

void unsetEnvironment(const char* name)
{
    requireOnlyThread(name);
    ::unsetenv(name);
}

EnvironmentVariable::EnvironmentVariable(const char* name, const std::optional<std::string>& value) : m_name(name)
{
    // The old value is copied into a string before the change, since setenv may free or move what
    // getenv pointed at.
    if (const char* old = std::getenv(name))
        m_previous = old;
    if (value)
        setEnvironment(name, *value);
    else
        unsetEnvironment(name);
}

EnvironmentVariable::~EnvironmentVariable()
{
    if (m_previous)
        setEnvironment(m_name.c_str(), *m_previous);
    else
        unsetEnvironment(m_name.c_str());
}

}  // namespace marlo::test
