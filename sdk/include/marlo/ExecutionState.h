#pragma once

// Life-cycle states of execution-queue elements and the result record that
// every state notification carries.

#include <cstdint>
#include <string>

#include <boost/any.hpp>
#include <boost/optional/optional.hpp>

namespace marlo {

enum class ExecutionState : std::uint8_t {
    Initial = 0,
    Pending = 1,
    Active = 2,
    Paused = 3,
    InitialPaused = 4,
    Canceled = 5,
    Removed = 6,
    Finished = 7,
    Error = 8,
};

// "Unknown" for values that name no state.
std::string executionStateToString(ExecutionState state);

// False only while an element has not got a slot yet.
bool isStarted(ExecutionState state);

struct ExecutionOperationResult {
    // Any non-zero code is a failure; checks may use codes of their own.
    enum Result : std::uint8_t {
        Ok = 0,
        Failed = 1,
    };

    explicit ExecutionOperationResult(ExecutionState state);
    // Both states are left at 9, which names no state.
    explicit ExecutionOperationResult(Result code);
    ExecutionOperationResult(ExecutionState oldState, ExecutionState newState);
    ExecutionOperationResult(ExecutionState state, Result code);
    ExecutionOperationResult(ExecutionState oldState, ExecutionState newState, Result code);

    ExecutionState oldState;
    ExecutionState newState;
    Result result;
    boost::any payload;
    // Set by the queue just before the result reaches the caller's notifier.
    boost::optional<unsigned long> id;
};

}  // namespace marlo
