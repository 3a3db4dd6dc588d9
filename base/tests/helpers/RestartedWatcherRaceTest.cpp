// A deliberate race between a pool job of a watcher's first run and the
// reader of its second run's result: the first job writes once the second run
// has finished on another thread, and the reader, told only of the second
// run, reads. Nothing orders the two (what the first job waits for and how
// its end is awaited go unseen by ThreadSanitizer), so it must report the
// race; CTest counts this program as passed only when the report names this
// file. A hand-over that a restarted watcher shares with its earlier runs
// orders the first job before the reader and hides the race.

#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <base/Concurrent.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The first job holds one thread; the second run takes the other.
    QThreadPool::globalInstance()->setMaxThreadCount(2);
    QFutureWatcher<int> watcher;
    QSemaphore mayWrite;
    int shared = 0;
    Base::Concurrent::run(&watcher, [&] {
        mayWrite.acquire();
        shared = 1;
        return 1;
    });
    QFuture<int> first = watcher.future();
    Base::Concurrent::run(&watcher, [] { return 2; });
    watcher.waitForFinished();
    mayWrite.release();
    // Polled: waiting on the future would order its job before this thread
    // through a lock ThreadSanitizer sees.
    QElapsedTimer guard;
    guard.start();
    while (!first.isFinished() && guard.elapsed() < 120000)
        QThread::yieldCurrentThread();
    Base::Concurrent::received(&watcher);
    std::printf("second run %d, read %d\n", watcher.result(), shared);
    return 0;
}
