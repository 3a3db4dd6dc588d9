#pragma once

// Runs the GUI thread's event loop while a test waits for queued work (HTTP
// completions come back through queued calls).

#include <QCoreApplication>
#include <QElapsedTimer>

namespace marlo::test {

// True once done() holds; false after limitMs.
template <class Predicate>
bool pumpUntil(Predicate&& done, int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

inline void pump(int ms)
{
    pumpUntil([] { return false; }, ms);
}

}  // namespace marlo::test
