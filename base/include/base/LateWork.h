#pragma once

// The program's end, before logging shuts down: work of ours on threads that
// nothing joins by then is cut short and waited for (marlo::LateWork), and so
// are the jobs of Qt's global pool, which Qt would wait for only after the
// application object, long after logging has shut down. On the GUI thread.

namespace Base {

void endLateWork();

}  // namespace Base
