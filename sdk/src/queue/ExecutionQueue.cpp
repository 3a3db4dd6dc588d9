/*
 * Names execution states, builds operation results, forwards controller commands to a queue the
 * controller does not own, and stops a base queue's two dispatch threads. An ExecutionController
 * keeps only an id and a weak pointer, so each command reaches the queue while it lives and does
 * nothing after it is gone. Stopping runs the beforeStop hook, the queue thread, the notification
 * thread and the afterStop hook, in that order.
 */
#include <marlo/ExecutionQueue.h>

namespace marlo {

// States, results and the controller

std::string executionStateToString(ExecutionState state)
{
    // Each enumerator has its own name; a value outside them, such as one made by a cast, falls
    // through to "Unknown".
    switch (state) {
    case ExecutionState::Initial:
        return "Initial";
    case ExecutionState::Pending:
        return "Pending";
    case ExecutionState::Active:
        return "Active";
    case ExecutionState::Paused:
        return "Paused";
    case ExecutionState::InitialPaused:
        return "InitialPaused";
    case ExecutionState::Canceled:
        return "Canceled";
    case ExecutionState::Removed:
        return "Removed";
    case ExecutionState::Finished:
        return "Finished";
    case ExecutionState::Error:
        return "Error";
    }
    return "Unknown";
}

// Started means the item has left the waiting states, so Active, Paused, Canceled, Removed,
// Finished and Error all count.
bool isStarted(ExecutionState state)
{
    return state != ExecutionState::Initial && state != ExecutionState::Pending
        && state != ExecutionState::InitialPaused;
}

namespace {
// Names no state; only a result built from a bare code carries it.
constexpr auto noState = static_cast<ExecutionState>(9);
}  // namespace

// Every form ends in the three-argument constructor; a single state means no transition took
// place, with result Ok.
ExecutionOperationResult::ExecutionOperationResult(ExecutionState state)
    : ExecutionOperationResult(state, state, Ok)
{
}

ExecutionOperationResult::ExecutionOperationResult(Result code)
    : ExecutionOperationResult(noState, noState, code)
{
}

ExecutionOperationResult::ExecutionOperationResult(ExecutionState oldState, ExecutionState newState)
    : ExecutionOperationResult(oldState, newState, Ok)
{
}

ExecutionOperationResult::ExecutionOperationResult(ExecutionState state, Result code)
    : ExecutionOperationResult(state, state, code)
{
}

ExecutionOperationResult::ExecutionOperationResult(ExecutionState oldState, ExecutionState newState, Result code)
    : oldState(oldState)
    , newState(newState)
    , result(code)
{
}

// The queue is held weakly, so controllers that have been handed out never keep a queue alive.
ExecutionController::ExecutionController(unsigned long id, const std::weak_ptr<BaseExecutionQueue>& queue)
    : id_(id)
    , queue_(queue)
{
}

unsigned long ExecutionController::id() const
{
    return id_;
}

void ExecutionController::pause()
{
    // A queue that is already destroyed gives an empty lock, and the command is dropped without
    // error.
    if (const auto queue = queue_.lock())
        queue->pause(id_);
}

void ExecutionController::resume()
{
    if (const auto queue = queue_.lock())
        queue->resume(id_);
}

void ExecutionController::force()
{
    if (const auto queue = queue_.lock())
        queue->force(id_);
}

void ExecutionController::cancel()
{
    if (const auto queue = queue_.lock())
        queue->cancel(id_);
}

void ExecutionController::remove()
{
    if (const auto queue = queue_.lock())
        queue->remove(id_);
}

// Base queue

const std::string ExecutionQueueParametersKeys::FORCE = "__force__";

BaseExecutionQueue::BaseExecutionQueue(const std::string& channel, const std::string& className)
    : logger_(channel, className, this)
    , queueThread_(channel, "QueueHandlingThread", this)
    , notificationThread_(channel, "NotificationHandlingThread", this)
{
}

// The derived part is gone here, so only the base's empty hooks run. When the
// last reference was released inside one of the queue's own events, the
// dispatch thread concerned is joined later instead of joining itself.
BaseExecutionQueue::~BaseExecutionQueue()
{
    stop(DispatchThread::Drain);
}

// Derived queues act around the joins through beforeStop and afterStop; both threads receive the
// same strategy unchanged.
void BaseExecutionQueue::stop(DispatchThread::StopStrategy strategy)
{
    beforeStop(strategy);
    queueThread_.stop(strategy);
    notificationThread_.stop(strategy);
    afterStop(strategy);
}

// The shared owner is found through the multiple-inheritance base and then cast back to this type
// for the weak pointer.
std::weak_ptr<BaseExecutionQueue> BaseExecutionQueue::weak_from_this()
{
    const auto strong = StdMultipleInheritableEnableSharedFromThis::shared_from_this();
    return std::dynamic_pointer_cast<BaseExecutionQueue>(strong);
}

// Empty by default; the hooks exist for derived queues to override.
void BaseExecutionQueue::beforeStop(DispatchThread::StopStrategy)
{
}

void BaseExecutionQueue::afterStop(DispatchThread::StopStrategy)
{
}

}  // namespace marlo
