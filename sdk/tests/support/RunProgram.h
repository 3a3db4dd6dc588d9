#pragma once

// Starting a program from a test and waiting for its end.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace marlo::test::detail {

// Runs a program found on the path; its exit status, 128 + the signal that
// ended it, or -1 when it could not start.
inline int runProgram(const std::vector<std::string>& command, char* const* environment)
{
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environment) != 0) {
        std::fprintf(stderr, "cannot start %s\n", arguments[0]);
        return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace marlo::test::detail
