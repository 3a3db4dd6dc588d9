/*
 * Tests the execution-state helpers and results. It checks the name and started flag of every
 * state value, including values past the last enumerator, and the fields each
 * ExecutionOperationResult constructor sets. It also checks that a controller left after its queue
 * is destroyed can still be called. The tables hold plain ints, so each expectation reads as a
 * number cast into the enum.
 */
#include <marlo/DispatchThread.h>
#include <marlo/ExecutionController.h>
#include <marlo/ExecutionQueue.h>
#include <marlo/ExecutionState.h>

#include <memory>

#include <gtest/gtest.h>

using marlo::ExecutionOperationResult;
using marlo::ExecutionState;

namespace {

// Casts a raw int into the enum, so the table can include values such as 200 that name no
// enumerator.
ExecutionState stateOf(int value)
{
    return static_cast<ExecutionState>(value);
}

}  // namespace

TEST(ExecutionStateTest, NamesAndStartedFlag)
{
    struct Case {
        int value;
        const char* name;
        bool started;
    };
    // Values 9 and 200 both read as "Unknown" and count as started; only Initial, Pending and
    // InitialPaused are expected to be not started.
    const Case cases[] = {
        {0, "Initial", false},
        {1, "Pending", false},
        {2, "Active", true},
        {3, "Paused", true},
        {4, "InitialPaused", false},
        {5, "Canceled", true},
        {6, "Removed", true},
        {7, "Finished", true},
        {8, "Error", true},
        {9, "Unknown", true},
        {200, "Unknown", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(marlo::executionStateToString(stateOf(c.value)), c.name) << c.value;
        EXPECT_EQ(marlo::isStarted(stateOf(c.value)), c.started) << c.value;
    }
}

TEST(ExecutionStateTest, ResultConstructors)
{
    // The result code is built from a raw number; building a result from a code alone is expected
    // to leave both states at 9, which the names table reads as Unknown.
    const auto code3 = static_cast<ExecutionOperationResult::Result>(3);
    struct Case {
        ExecutionOperationResult result;
        int oldState;
        int newState;
        int code;
    };
    // Each row gives the expected old state, new state and code as ints. A single-state
    // constructor puts that state in both fields, and the code is 0 unless Failed, which reads as
    // 1.
    const Case cases[] = {
        {ExecutionOperationResult(ExecutionState::Paused), 3, 3, 0},
        {ExecutionOperationResult(code3), 9, 9, 3},
        {ExecutionOperationResult(ExecutionState::Initial, ExecutionState::Error), 0, 8, 0},
        {ExecutionOperationResult(ExecutionState::Active, ExecutionOperationResult::Failed), 2, 2, 1},
        {ExecutionOperationResult(ExecutionState::Initial, ExecutionState::Error, ExecutionOperationResult::Failed), 0,
            8, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.result.oldState), c.oldState);
        EXPECT_EQ(static_cast<int>(c.result.newState), c.newState);
        EXPECT_EQ(static_cast<int>(c.result.result), c.code);
        EXPECT_TRUE(c.result.payload.empty());
        EXPECT_FALSE(c.result.id.is_initialized());
    }
}

namespace {

struct NoEntity {
    void cancel() {}
};

}  // namespace

TEST(ExecutionStateTest, ControllerOutlivingItsQueueDoesNothing)
{
    auto queue = std::make_shared<marlo::ExecutionQueue<NoEntity>>(0, "test", "TestQueue");
    const std::weak_ptr<marlo::ExecutionQueue<NoEntity>> watch = queue;
    // The first controller handed out by a new queue has id 1; the id is checked again at the end
    // to show it outlives the queue.
    auto controller = queue->add({});
    EXPECT_EQ(controller->id(), 1u);
    // A running queue event holds the queue while it runs, so an owner stops
    // it before letting go; the release then destroys it here, and the
    // controller must not be what keeps it alive.
    queue->stop(marlo::DispatchThread::Drop);
    queue.reset();
    // Expiry is asserted first so the calls below are known to reach a controller whose queue is
    // already gone.
    ASSERT_TRUE(watch.expired());

    // Each control call is expected to return without effect and without a crash now that the
    // queue no longer exists.
    controller->pause();
    controller->resume();
    controller->force();
    controller->cancel();
    controller->remove();
    EXPECT_EQ(controller->id(), 1u);
}
