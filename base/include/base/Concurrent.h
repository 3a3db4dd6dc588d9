#pragma once

// Work for Qt's global thread pool whose result a QFutureWatcher brings back,
// as watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), job))
// would, with both hand-overs told to ThreadSanitizer (see HandOver.h): the
// job stores its result itself, before it says so, and the watcher's finished
// handler calls received(watcher) before it reads the result. Each run has a
// token of its own, the address of its result store: a watcher started again
// is not told of what an earlier run's job did.

#include <exception>
#include <type_traits>
#include <utility>

#include <QFutureInterface>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QException>

#include <base/HandOver.h>

namespace Base::Concurrent {

template <class T, class Job>
void run(QFutureWatcher<T>* watcher, Job&& job)
{
    static_assert(std::is_same_v<std::invoke_result_t<std::decay_t<Job>&>, T>, "the job returns the watcher's type");
    QFutureInterface<T> promise;
    promise.reportStarted();
    watcher->setFuture(promise.future());
    const void* token = &promise.resultStoreBase();
    auto work = [promise, token, job = std::decay_t<Job>(std::forward<Job>(job))]() mutable {
        HandOver::handedOver(token);
        try {
            promise.reportResult(job());
        } catch (...) {
            promise.reportException(QUnhandledException());
        }
        HandOver::publish(token);
        promise.reportFinished();
    };
    // Qt's pool carries the job to its thread.
    HandOver::handOverBegin(token);
    QThreadPool::globalInstance()->start(std::move(work));
    HandOver::handOverEnd();
}

// Call first in the handler of watcher's finished signal.
template <class T>
void received(const QFutureWatcher<T>* watcher)
{
    // The run's state is reached through QFuture's d, public throughout Qt 5.
    HandOver::handedOver(&watcher->future().d.resultStoreBase());
}

}  // namespace Base::Concurrent
