#pragma once

// Runs the GUI thread's event loop while a test waits for queued work (HTTP
// completions come back through queued calls).

#include <chrono>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "support/LogCapture.h"

namespace marlo::test {

// True once done() holds; false on the hang guard.
template <class Predicate>
bool pumpUntil(Predicate&& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > std::chrono::milliseconds(hangGuard).count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

}  // namespace marlo::test
