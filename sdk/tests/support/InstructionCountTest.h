#pragma once

// A GoogleTest case that judges by counted instructions (InstructionCount.h):
//
//     if (!marlo::test::countingInstructions())
//         return marlo::test::passesWhenCounted();
//
// runs the case again under callgrind and passes when that run does.

#include <string>

#include <gtest/gtest.h>

#include "support/InstructionCount.h"

namespace marlo::test {

inline void passesWhenCounted()
{
    if (!instructionsCountable)
        GTEST_SKIP() << "valgrind cannot run a program built with a sanitizer";
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    EXPECT_EQ(runUnderCallgrind({std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()}), 0)
        << "the case failed when its instructions were counted (its output is above)";
}

}  // namespace marlo::test
