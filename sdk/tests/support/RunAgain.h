#pragma once

// A test whose environment must differ from the rest of its program's runs
// again in a child process of the same program, given the variables from
// its start, when no thread runs yet: changed in this process they could be
// pulled from under its threads (support/EnvironmentChange.h). The test
// passes when that run does; in that run runningAgain() is true.
//
//   if (!marlo::test::runningAgain()) {
//       EXPECT_EQ(marlo::test::runAgainWith({{"NAME", value}}), 0);
//       return;
//   }
//   ... the test, NAME set ...

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/RunProgram.h"

extern char** environ;

namespace marlo::test {

inline constexpr const char* runAgainVariable = "MARLO_TEST_RUN_AGAIN";

inline bool runningAgain()
{
    return std::getenv(runAgainVariable) != nullptr;
}

// Runs the current test again with these variables besides this process's
// environment (in place of any of the same name), its output going where
// this one's goes; its exit status as runProgram gives it.
inline int runAgainWith(const std::vector<std::pair<std::string, std::string>>& variables)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!test || self.empty()) {
        std::fprintf(stderr, "runAgainWith: no current test or program\n");
        return -1;
    }
    std::vector<std::string> entries{std::string(runAgainVariable) + "=1"};
    for (const auto& [name, value] : variables)
        entries.push_back(name + "=" + value);
    const auto given = [&entries](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('='));
        for (const std::string& taken : entries)
            if (taken.compare(0, name.size() + 1, name + "=") == 0)
                return true;
        return false;
    };
    for (char** variable = environ; *variable; ++variable)
        if (!given(*variable))
            entries.emplace_back(*variable);
    std::vector<char*> environment;
    for (std::string& entry : entries)
        environment.push_back(entry.data());
    environment.push_back(nullptr);
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    return detail::runProgram({self.string(), filter}, environment.data());
}

}  // namespace marlo::test
