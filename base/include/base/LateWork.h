#pragma once

// The program's end, before logging shuts down: work of ours on threads that
// nothing joins by then is cut short and waited for (marlo::LateWork), and so
// are the jobs of Qt's global pool, which Qt would wait for only after the
// application object, long after logging has shut down. On the GUI thread.

#include <memory>

namespace Base {

void endLateWork();

// Asks a job of Qt's global pool that may run long (reading a document from
// outside) to stop when the program's end comes, so that the end does not
// wait for the rest of its work. Made on the thread that starts the job and
// held, in copies, by the job alone: the end waits until the last copy has
// gone.
class EndRequest {
public:
    EndRequest();
    // Whether the end has come; the job stops at its next step.
    bool operator()() const;

private:
    struct State;
    std::shared_ptr<const State> m_state;
};

}  // namespace Base
