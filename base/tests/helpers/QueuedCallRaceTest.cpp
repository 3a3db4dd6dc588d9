// A deliberate race between a worker thread and the body of a call it queues
// to the main thread: the worker writes after posting, the queued call reads.
// Nothing orders the two, so ThreadSanitizer must report it; CTest counts this
// program as passed only when the report appears. A ThreadSanitizer run that
// has gone blind to queued calls (a suppression matching a frame every queued
// call runs under, an annotation that orders too much) fails here.

#include <cstdio>
#include <thread>

#include <QCoreApplication>
#include <QObject>

#include <base/Dispatch.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QObject target;
    const Base::Dispatch::Context context(&target);
    int shared = 0;
    std::thread worker([&] {
        context.post([&] {
            std::printf("read %d\n", shared);
            QCoreApplication::quit();
        });
        shared = 1;
    });
    const int code = QCoreApplication::exec();
    worker.join();
    return code;
}
