#pragma once

// Handle through which a caller steers one element of an execution queue.

#include <memory>

namespace marlo {

class BaseExecutionQueue;

class ExecutionController {
public:
    ExecutionController(unsigned long id, const std::weak_ptr<BaseExecutionQueue>& queue);

    unsigned long id() const;

    // Each only posts the request to the queue's own thread; the outcome, if
    // any, arrives through the element's notifier. Nothing happens once the
    // queue is gone.
    void pause();
    void resume();
    void force();
    void cancel();
    void remove();

private:
    unsigned long id_;
    std::weak_ptr<BaseExecutionQueue> queue_;
};

}  // namespace marlo
