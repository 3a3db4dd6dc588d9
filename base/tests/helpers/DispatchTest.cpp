/*
 * Tests Base::Dispatch. executableInContextThread wraps a callable so that each call is queued to
 * the context object's thread with its arguments copied, and is dropped if the context dies first.
 * Context is a handle offering post and alive, and executeInContextThread posts through it. bind
 * binds a member function and skips the call once a QObject target is gone. Counted tracks living
 * argument copies, while spinUntil and drainEvents drive the event loop. The tests therefore need
 * a QCoreApplication to exist.
 */
#include <base/Dispatch.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Counts living copies, to see when a queued call lets go of its arguments.
struct Counted {
    // Every constructor increments the counter and the destructor decrements it, so zero means no
    // copy survives. The counter is shared across tests, so each test must leave it back at zero.
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    Counted(Counted&&) noexcept { ++alive; }
    ~Counted() { --alive; }
};

// Runs the event loop until done() holds or a generous guard expires.
template <class Done>
bool spinUntil(Done done)
{
    // The 30-second guard makes a hung condition fail the test instead of blocking it. Each
    // processEvents slice lasts at most 20 ms.
    QDeadlineTimer guard(std::chrono::seconds(30));
    while (!done() && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // done() is evaluated once more so the caller learns whether the condition holds, not merely
    // that the timer ran out.
    return done();
}

void drainEvents()
{
    // Several passes are made so that events posted while handling other events are also
    // delivered.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class Receiver : public QObject {
public:
    void finished(std::error_code code, std::string path)
    {
        codes.push_back(code.value());
        paths.push_back(std::move(path));
        // The thread is recorded so a test can check that the call ran on the main thread.
        thread = QThread::currentThread();
    }
    // This is virtual so the bind test can tell a direct call (1) from a virtual one (2).
    virtual int kind() const { return 1; }

    std::vector<int> codes;
    std::vector<std::string> paths;
    QThread* thread = nullptr;
};

class DerivedReceiver : public Receiver {
public:
    int kind() const override { return 2; }
};

struct PlainTarget {
    // Returns the running total: add(2,3) gives 5, and a following add(1,1) gives 7.
    int add(int a, int b) { return total += a + b; }
    int total = 0;
};

TEST(DispatchTest, ContextGoneBeforeTheCallDropsItAndItsArguments)
{
    auto* context = new QObject;
    bool ran = false;
    auto call = Base::Dispatch::executableInContextThread(context, [&ran](const Counted&) { ran = true; });
    delete context;

    call(Counted{});
    // The temporary Counted has died by this line, so a count of zero shows no copy was kept for a
    // queue.
    EXPECT_EQ(Counted::alive, 0);  // nothing holds the argument: nothing was queued
    drainEvents();
    EXPECT_FALSE(ran);
}

TEST(DispatchTest, ContextGoneWhileQueuedNeverRunsAndReleasesArguments)
{
    auto* context = new QObject;
    bool ran = false;
    auto call = Base::Dispatch::executableInContextThread(context, [&ran](Counted) { ran = true; });

    call(Counted{});
    // The callable takes Counted by value, so the wrapper holds exactly one copy while the call
    // waits.
    EXPECT_EQ(Counted::alive, 1);  // the queued copy
    delete context;
    // Deleting the context releases the queued copy at once, before any event processing.
    EXPECT_EQ(Counted::alive, 0);
    drainEvents();
    EXPECT_FALSE(ran);
}

TEST(DispatchTest, CallFromTheContextThreadRunsLaterWithCopiedArguments)
{
    QObject context;
    std::vector<std::string> seen;
    auto call = Base::Dispatch::executableInContextThread(&context, [&seen](const std::string& text) { seen.push_back(text); });

    std::string text = "first";
    call(text);
    // The text is changed after the call; seeing "first" later shows it was copied at call time.
    text = "changed";
    call(std::string("second"));
    // Even a call made on the context's own thread is queued rather than run inline.
    EXPECT_TRUE(seen.empty()) << "ran inside the caller";

    ASSERT_TRUE(spinUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST(DispatchTest, CallsFromWorkerThreadsLandOnTheContextThreadInOrder)
{
    Receiver receiver;
    auto call = Base::Dispatch::executableInContextThread(&receiver, Base::Dispatch::bind(&Receiver::finished, &receiver));
    // Storing the wrapper in a std::function shows that it is copyable and can be called from
    // another thread.
    std::function<void(std::error_code, std::string)> stored = call;

    std::thread worker([&] {
        for (int i = 0; i < 50; ++i)
            stored(std::error_code(i, std::generic_category()), "out" + std::to_string(i));
    });
    // All 50 calls are queued before any event runs, and they are checked to arrive in posting
    // order.
    worker.join();

    ASSERT_TRUE(spinUntil([&] { return receiver.codes.size() == 50; }));
    EXPECT_EQ(receiver.thread, QCoreApplication::instance()->thread());
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(receiver.codes[i], i);
        EXPECT_EQ(receiver.paths[i], "out" + std::to_string(i));
    }
}

TEST(DispatchTest, ExecuteInContextThreadChecksTheGuardAtDelivery)
{
    auto* context = new QObject;
    // The handle outlives the object; once the object is gone, alive() reports false.
    const Base::Dispatch::Context handle(context);
    int runs = 0;
    Base::Dispatch::executeInContextThread(handle, [&runs] { ++runs; });
    Base::Dispatch::executeInContextThread(handle, [&runs] { ++runs; });
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(spinUntil([&] { return runs == 2; }));

    Base::Dispatch::executeInContextThread(handle, [&runs] { ++runs; });
    // The third post is queued before the deletion but never runs, so liveness is checked at
    // delivery and not only at posting.
    delete context;
    drainEvents();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(handle.alive());
    // post returns false once the context is gone.
    EXPECT_FALSE(handle.post([&runs] { ++runs; }));

    // A default-constructed Context behaves like one whose object is already gone.
    Base::Dispatch::executeInContextThread(Base::Dispatch::Context(), [&runs] { ++runs; });
    drainEvents();
    EXPECT_EQ(runs, 2);
}

// Workers keep handing calls over while the receiver is destroyed on its own
// thread: every call lands before the destruction or not at all, and none
// reaches freed memory (the sanitizer builds see it if one does).
TEST(DispatchTest, HandOverRacingDestructionNeverReachesAFreedObject)
{
    // Forty rounds widen the chance of hitting the race.
    for (int round = 0; round < 40; ++round) {
        auto* receiver = new Receiver;
        bool destroyed = false;
        int lateCalls = 0;
        std::function<void(std::error_code, std::string)> call = Base::Dispatch::executableInContextThread(
            receiver, [receiver, &destroyed, &lateCalls](std::error_code code, std::string path) {
                if (destroyed)
                    ++lateCalls;
                else
                    receiver->finished(code, std::move(path));
            });
        std::atomic_bool stop{false};
        std::atomic_int posted{0};
        std::vector<std::thread> workers;
        for (int w = 0; w < 3; ++w)
            workers.emplace_back([&] {
                while (!stop.load()) {
                    call(std::error_code(), "x");
                    ++posted;
                }
            });
        // The test waits until workers are posting and at least one call has landed, so the
        // destruction happens with calls in flight.
        ASSERT_TRUE(spinUntil([&] { return posted.load() > 50 && !receiver->codes.empty(); }));
        destroyed = true;
        delete receiver;
        // Calls made after the destruction find the object gone.
        const int before = posted.load();
        // Workers keep posting for at least 50 more calls after the delete, exercising calls
        // against a gone object.
        ASSERT_TRUE(spinUntil([&] { return posted.load() > before + 50; }));
        stop = true;
        for (auto& worker : workers)
            worker.join();
        drainEvents();
        EXPECT_EQ(lateCalls, 0);
    }
}

// An object living on another thread, destroyed there while this thread posts.
TEST(DispatchTest, ObjectOnAnotherThreadDestroyedWhilePosting)
{
    QThread thread;
    thread.start();
    for (int round = 0; round < 20; ++round) {
        auto* receiver = new Receiver;
        // The receiver lives on the worker thread while its handle is built here.
        receiver->moveToThread(&thread);
        const Base::Dispatch::Context handle(receiver);
        std::atomic_int ran{0};
        // The deletion is queued first, so every later accepted post sits behind it.
        ASSERT_TRUE(handle.post([receiver] { delete receiver; }));
        // Queued behind the destruction, so each post is either refused or
        // dropped with the object's pending events.
        QDeadlineTimer guard(std::chrono::seconds(30));
        // The loop ends when post is refused, or when 30 seconds pass.
        while (handle.post([&ran] { ++ran; }) && !guard.hasExpired()) {
        }
        EXPECT_FALSE(handle.alive()) << "the destruction never became visible";
        // ran is atomic because any accepted post would run on the other thread.
        EXPECT_EQ(ran.load(), 0);
    }
    // The thread must be stopped and joined before the QThread object is destroyed.
    thread.quit();
    thread.wait();
}

TEST(DispatchTest, BindCallsTheMemberDirectlyAndVirtually)
{
    PlainTarget plain;
    auto add = Base::Dispatch::bind(&PlainTarget::add, &plain);
    EXPECT_EQ(add(2, 3), 5);
    // The total carries over from the previous call: 5 + 2 = 7.
    EXPECT_EQ(add(1, 1), 7);

    DerivedReceiver derived;
    Receiver* base = &derived;
    // A call through a base pointer still dispatches virtually and returns 2.
    EXPECT_EQ(Base::Dispatch::bind(&Receiver::kind, base)(), 2);
}

TEST(DispatchTest, BindOnAQObjectSkipsTheCallOnceTheTargetIsGone)
{
    auto* receiver = new DerivedReceiver;
    // The pointer is cast to Receiver* so the base-class member can be bound.
    auto finished = Base::Dispatch::bind(&Receiver::finished, static_cast<Receiver*>(receiver));
    auto kind = Base::Dispatch::bind(&Receiver::kind, static_cast<Receiver*>(receiver));
    finished(std::error_code(), "a");
    EXPECT_EQ(receiver->paths.size(), 1u);
    EXPECT_EQ(kind(), 2);

    delete receiver;
    finished(std::error_code(), "b");  // must not touch freed memory
    // After deletion, the bound call with a return value yields 0, and the void one does nothing.
    EXPECT_EQ(kind(), 0);
}

}  // namespace
