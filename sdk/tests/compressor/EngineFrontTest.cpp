#include <marlo/compressor/ApplicationContext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <boost/asio/dispatch.hpp>
#include <gtest/gtest.h>

#include <marlo/AsyncContext.h>

#include "ApplicationContextImpl.h"
#include "TestSupport.h"
#include "support/LogCapture.h"

namespace {

using marlo::AsyncContext;
using marlo::compressor::ApplicationContext;
using marlo::compressor::ApplicationContextImpl;
using marlo::compressor::CompressionTask;
using marlo::compressor::ImageCompressionTask;
using marlo::compressor::PdfCompressionTask;
using marlo::compressor::test::HangGuard;
using marlo::compressor::test::ScratchFolder;
using marlo::compressor::test::makePhoto;
using marlo::compressor::test::readFile;
using marlo::test::LogCapture;
using marlo::image::Image;
using namespace marlo::imagecompressor;
using Result = std::pair<std::error_code, std::string>;

// A count that can be waited for.
class Counter {
public:
    void add()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_value;
        }
        m_changed.notify_all();
    }
    int value() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_value;
    }
    bool waitFor(int value) const
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, HangGuard, [&] { return m_value >= value; });
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    int m_value = 0;
};

// Opened once; waiters return when it opens (or after the hang guard).
class Gate {
public:
    Gate() : m_future(m_promise.get_future().share()) {}
    void open() { m_promise.set_value(); }
    void wait() const { m_future.wait_for(HangGuard); }

private:
    std::promise<void> m_promise;
    std::shared_future<void> m_future;
};

struct Completion {
    std::error_code code;
    std::string path;
    std::thread::id thread;
    bool onWorkingStrand = false;
};

class Completions {
public:
    // The strand check asks the context for its strand, which it refuses
    // while it is being disposed: tests that dispose meanwhile pass none.
    ApplicationContext::CompletionHandler handler(std::weak_ptr<AsyncContext> context = {})
    {
        return [this, context](std::error_code code, std::string path) {
            const bool onStrand = runsOnWorkingStrand(context);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_items.push_back({code, std::move(path), std::this_thread::get_id(), onStrand});
            }
            m_count.add();
        };
    }
    bool waitFor(int count) const { return m_count.waitFor(count); }
    std::vector<Completion> items() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_items;
    }

private:
    // Work dispatched to the strand runs at once only when already on it.
    static bool runsOnWorkingStrand(const std::weak_ptr<AsyncContext>& weak)
    {
        const auto context = weak.lock();
        if (!context)
            return false;
        auto ranInline = std::make_shared<bool>(false);
        boost::asio::dispatch(context->getWorkingService(), [ranInline] { *ranInline = true; });
        return *ranInline;
    }

    mutable std::mutex m_mutex;
    std::vector<Completion> m_items;
    Counter m_count;
};

using ImageBody = std::function<Result (std::string path)>;

class FakeImageContext : public marlo::imagecompressor::ApplicationContext {
public:
    struct State {
        Counter calls;
        Counter running;
        std::atomic<int> now{0};
        std::atomic<int> most{0};
        std::mutex threadsMutex;
        std::set<std::thread::id> threads;
        Gate destroyed;
    };

    FakeImageContext(std::shared_ptr<State> state, ImageBody body) : m_state(std::move(state)), m_body(std::move(body)) {}
    ~FakeImageContext() override { m_state->destroyed.open(); }

    Result compress(Image, CompressionSettings, ImageFormat, std::string resultPath) override
    {
        {
            std::lock_guard<std::mutex> lock(m_state->threadsMutex);
            m_state->threads.insert(std::this_thread::get_id());
        }
        const int now = ++m_state->now;
        for (int most = m_state->most; now > most && !m_state->most.compare_exchange_weak(most, now);) {
        }
        m_state->calls.add();
        Result result = m_body(std::move(resultPath));
        --m_state->now;
        return result;
    }

private:
    std::shared_ptr<State> m_state;
    ImageBody m_body;
};

class FakePdfContext : public marlo::pdfcompressor::ApplicationContext {
public:
    explicit FakePdfContext(std::shared_ptr<Counter> calls) : m_calls(std::move(calls)) {}
    Result compress(marlo::pdfcompressor::CompressionSettings, std::string, std::string resultPath) override
    {
        m_calls->add();
        return {marlo::pdfcompressor::Error::Success, std::move(resultPath)};
    }

private:
    std::shared_ptr<Counter> m_calls;
};

struct FakeEngine {
    std::shared_ptr<FakeImageContext::State> image = std::make_shared<FakeImageContext::State>();
    std::shared_ptr<Counter> pdfCalls = std::make_shared<Counter>();
    // Held by the engine, and by each job while it runs.
    std::weak_ptr<FakeImageContext> imageContext;
    std::shared_ptr<ApplicationContextImpl> engine;

    explicit FakeEngine(ImageBody body = [](std::string path) { return Result{Error::Success, std::move(path)}; })
    {
        auto context = std::make_shared<FakeImageContext>(image, std::move(body));
        imageContext = context;
        engine = ApplicationContextImpl::create(std::move(context), std::make_shared<FakePdfContext>(pdfCalls));
    }
};

CompressionTask imageTask(CompressionSettings settings = {50, boost::none, CompressionSettings::CompressionType::Lossy},
    ImageFormat format = ImageFormat::Jpeg)
{
    CompressionTask task;
    task.image = ImageCompressionTask{makePhoto(24, 16, 3), settings, format};
    return task;
}

CompressionTask pdfTask()
{
    CompressionTask task;
    task.pdf = PdfCompressionTask{{60}, "/nonexistent/source.pdf"};
    return task;
}

// Posts work to the engine's working strand, as the media items do.
void postToStrand(const std::shared_ptr<ApplicationContext>& engine, std::function<void ()> work)
{
    marlo::AsyncContextBinder<std::function<void ()>>(engine->asyncContextWeakPtr(), std::move(work))();
}

using ThreadIds = std::set<std::string>;

// The process's threads by kernel id.
ThreadIds liveThreads()
{
    // Sanitizers start a helper thread of their own with the first thread.
    static const bool settled = [] {
        std::thread([] {}).join();
        return true;
    }();
    static_cast<void>(settled);
    ThreadIds threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        threads.insert(entry.path().filename().string());
    return threads;
}

bool onlyThreadsOf(const ThreadIds& before)
{
    const ThreadIds now = liveThreads();
    return std::includes(before.begin(), before.end(), now.begin(), now.end());
}

// True once every thread started since before (the engine's, and whatever
// joined them) has ended. By ids, not by count: a thread already joined
// stays listed a moment longer, so one taken in before may leave meanwhile.
bool waitForThreadsSince(const ThreadIds& before)
{
    const auto deadline = std::chrono::steady_clock::now() + HangGuard;
    while (!onlyThreadsOf(before) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return onlyThreadsOf(before);
}

TEST(EngineFront, TaskWithBothPartsRunsTheImageOnly)
{
    FakeEngine fake;
    Completions completions;
    CompressionTask task = imageTask();
    task.pdf = pdfTask().pdf;
    fake.engine->compress(std::move(task), "both.jpg", completions.handler(fake.engine->asyncContextWeakPtr()));
    ASSERT_TRUE(completions.waitFor(1));
    fake.engine->dispose();

    const auto items = completions.items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].code, Error::Success);
    EXPECT_STREQ(items[0].code.category().name(), "imagecompressor_error");
    EXPECT_EQ(items[0].path, "both.jpg");
    EXPECT_EQ(fake.image->calls.value(), 1);
    EXPECT_EQ(fake.pdfCalls->value(), 0);
}

TEST(EngineFront, TaskWithoutPartsIsDroppedWithTwoErrorLines)
{
    LogCapture log;
    const auto engine = ApplicationContext::create();
    Completions completions;
    engine->compress(CompressionTask{}, "none.jpg", completions.handler(engine->asyncContextWeakPtr()));
    // The executor's line, then the engine's handler's.
    ASSERT_TRUE(log.waitForContaining("ApplicationContextImpl::compress: invalid task", 2));
    engine->dispose();

    EXPECT_TRUE(completions.items().empty());
    std::vector<marlo::test::LogRecord> errors;
    for (auto& record : log.records()) {
        if (record.severity == boost::log::trivial::error)
            errors.push_back(record);
    }
    ASSERT_EQ(errors.size(), 2u);
    const std::string invalid = "ApplicationContextImpl::compress: invalid task";
    EXPECT_EQ(errors[0].channel, "async");
    EXPECT_EQ(errors[0].message.rfind("exception at asynchronous task: ", 0), 0u) << errors[0].message;
    EXPECT_NE(errors[0].message.find(invalid), std::string::npos);
    EXPECT_EQ(errors[1].channel, "AsyncContext");
    EXPECT_EQ(errors[1].message.rfind("exception: ", 0), 0u) << errors[1].message;
    EXPECT_NE(errors[1].message.find(invalid), std::string::npos);
}

TEST(EngineFront, AJobThatThrowsCompletesWithTheUnexpectedError)
{
    ScratchFolder folder;
    LogCapture log;
    const auto engine = ApplicationContext::create();
    Completions completions;
    // Settings the image compressor refuses by throwing.
    engine->compress(imageTask({50, boost::none, CompressionSettings::CompressionType::Lossless}, ImageFormat::Png),
        folder.file("refused.png"), completions.handler(engine->asyncContextWeakPtr()));
    engine->compress(imageTask(), folder.file("fine.jpg"), completions.handler(engine->asyncContextWeakPtr()));
    const bool arrived = completions.waitFor(2);
    engine->dispose();
    ASSERT_TRUE(arrived);

    auto items = completions.items();
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].path, folder.file("fine.jpg"));
    EXPECT_EQ(items[0].code, Error::Success);
    EXPECT_EQ(items[1].path, folder.file("refused.png"));
    EXPECT_EQ(items[1].code, Error::Unexpected);
    EXPECT_STREQ(items[1].code.category().name(), "imagecompressor_error");
    EXPECT_TRUE(items[1].onWorkingStrand);
    EXPECT_TRUE(log.waitForContaining("Cannot create lossless ImageCompressor with quality or desired weight", 1));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"fine.jpg"});
}

// A cancellation attached to a task: called off before its job starts, the
// job never runs; called off while it runs, its output never reaches the
// result path; called off after it was written, the output stays. Nothing
// half-written or staged is left.
TEST(EngineFront, ACancelledTaskLeavesNoOutput)
{
    ScratchFolder folder;
    Counter held;
    Gate release;
    // Jobs write to staging names, which do not tell them apart: every job
    // after the first is held.
    std::atomic<int> started{0};
    FakeEngine fake([&](std::string path) {
        std::ofstream(path) << "whole";
        if (started++ > 0) {
            held.add();
            release.wait();
        }
        return Result{Error::Success, std::move(path)};
    });
    Completions completions;
    const auto submit = [&](const std::string& name, bool cancellable) {
        CompressionTask task = imageTask();
        if (cancellable)
            task.cancellation = std::make_shared<marlo::compressor::Cancellation>();
        auto cancellation = task.cancellation;
        fake.engine->compress(std::move(task), folder.file(name), completions.handler());
        return cancellation;
    };

    const auto done = submit("done.jpg", true);
    ASSERT_TRUE(completions.waitFor(1));
    // Both job threads held, the next task waits in the queue.
    const auto running = submit("running.jpg", true);
    submit("blocker.jpg", false);
    ASSERT_TRUE(held.waitFor(2));
    const auto queued = submit("queued.jpg", true);

    EXPECT_FALSE(done->cancel()) << "its output was written before";
    EXPECT_TRUE(running->cancel());
    EXPECT_TRUE(queued->cancel());
    release.open();
    ASSERT_TRUE(completions.waitFor(4));
    fake.engine->dispose();

    const std::error_code cancelled = std::make_error_code(std::errc::operation_canceled);
    std::map<std::string, std::error_code> codes;
    for (const auto& item : completions.items())
        codes[std::filesystem::path(item.path).filename().string()] = item.code;
    EXPECT_EQ(codes, (std::map<std::string, std::error_code>{{"blocker.jpg", Error::Success},
        {"done.jpg", Error::Success}, {"queued.jpg", cancelled}, {"running.jpg", cancelled}}));
    EXPECT_EQ(fake.image->calls.value(), 3) << "the queued job ran";
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"blocker.jpg", "done.jpg"}));
    EXPECT_EQ(readFile(folder.file("done.jpg")).size(), 5u);
}

// At the end of the program: jobs still queued are dropped without a trace,
// running ones finish and their outputs reach their paths whole, also when
// their completions can no longer be delivered.
TEST(EngineFront, DisposeDropsQueuedJobsAndLetsRunningOnesFinishWhole)
{
    ScratchFolder folder;
    Counter held;
    Gate release;
    FakeEngine fake([&](std::string path) {
        std::ofstream(path) << "half";
        held.add();
        release.wait();
        std::ofstream(path, std::ios::app) << " and whole";
        return Result{Error::Success, std::move(path)};
    });
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
        CompressionTask task = imageTask();
        task.cancellation = std::make_shared<marlo::compressor::Cancellation>();
        fake.engine->compress(std::move(task), folder.file(name), [](std::error_code, std::string) {});
    }
    ASSERT_TRUE(held.waitFor(2));

    std::thread disposer([&] { fake.engine->dispose(); });
    // Once the engine has let the sub-context go, only the two running jobs
    // hold it: the queued ones can no longer start.
    const auto deadline = std::chrono::steady_clock::now() + HangGuard;
    while (fake.imageContext.use_count() > 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(fake.imageContext.use_count(), 2);
    release.open();
    disposer.join();

    EXPECT_EQ(fake.image->calls.value(), 2);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"a.jpg", "b.jpg"}));
    for (const char* name : {"a.jpg", "b.jpg"})
        EXPECT_EQ(readFile(folder.file(name)).size(), std::string("half and whole").size()) << name;
}

TEST(EngineFront, AtMostTwoJobsAtOnceEachWithItsOwnPath)
{
    Gate gate;
    FakeEngine fake([&](std::string path) {
        gate.wait();
        return Result{path == "b" ? Error::Unexpected : Error::Success, std::move(path)};
    });
    Completions completions;
    for (const char* path : {"a", "b", "c"})
        fake.engine->compress(imageTask(), path, completions.handler(fake.engine->asyncContextWeakPtr()));

    ASSERT_TRUE(fake.image->calls.waitFor(2));
    EXPECT_EQ(fake.image->most.load(), 2);
    gate.open();
    ASSERT_TRUE(completions.waitFor(3));
    fake.engine->dispose();

    // The first two ran side by side, the third only after one of them.
    EXPECT_EQ(fake.image->most.load(), 2);
    EXPECT_EQ(fake.image->threads.size(), 2u);
    std::set<std::string> paths;
    for (const auto& item : completions.items()) {
        paths.insert(item.path);
        EXPECT_EQ(item.code, item.path == "b" ? Error::Unexpected : Error::Success) << item.path;
        EXPECT_TRUE(item.onWorkingStrand) << item.path;
        EXPECT_NE(item.thread, std::this_thread::get_id());
        EXPECT_EQ(fake.image->threads.count(item.thread), 0u) << "delivered on a job thread";
    }
    EXPECT_EQ(paths, (std::set<std::string>{"a", "b", "c"}));
}

TEST(EngineFront, CompletionComesAfterCompressReturned)
{
    // Failing at once still answers later: the real job cannot create its folder.
    ScratchFolder folder;
    std::ofstream(folder.file("plain")) << "x";
    const auto engine = ApplicationContext::create();
    Completions completions;
    auto returned = std::make_shared<std::atomic<bool>>(false);
    auto sawReturned = std::make_shared<std::atomic<bool>>(false);
    auto record = completions.handler(engine->asyncContextWeakPtr());

    // Called from the strand, so a completion that does not run inside
    // compress can only run after this handler has ended.
    postToStrand(engine, [&, returned, sawReturned] {
        engine->compress(imageTask(), folder.file("plain/out.jpg"), [=](std::error_code code, std::string path) {
            *sawReturned = returned->load();
            record(code, std::move(path));
        });
        *returned = true;
    });
    ASSERT_TRUE(completions.waitFor(1));
    engine->dispose();

    EXPECT_TRUE(*sawReturned);
    const auto items = completions.items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].code, std::errc::not_a_directory) << items[0].code.message();
    EXPECT_EQ(items[0].path, folder.file("plain/out.jpg"));
    EXPECT_TRUE(items[0].onWorkingStrand);
}

TEST(EngineFront, NothingRunsAfterDispose)
{
    FakeEngine fake;
    Completions completions;
    for (int i = 0; i < 6; ++i)
        fake.engine->compress(imageTask(), std::to_string(i), completions.handler());
    fake.engine->dispose();
    const auto delivered = completions.items().size();
    const int calls = fake.image->calls.value();
    // Each completion comes from a job that ran, once: none is invented or
    // repeated (a job that ends during dispose may lose its completion).
    EXPECT_LE(delivered, static_cast<std::size_t>(calls));
    std::set<std::string> paths;
    for (const auto& item : completions.items())
        EXPECT_TRUE(paths.insert(item.path).second) << item.path;

    // Returns normally and never completes.
    fake.engine->compress(imageTask(), "late", completions.handler());
    fake.engine->compress(pdfTask(), "late.pdf", completions.handler());
    const auto context = fake.engine->asyncContextWeakPtr().lock();
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->disposed());
    EXPECT_EQ(completions.items().size(), delivered);
    EXPECT_EQ(fake.image->calls.value(), calls);
    EXPECT_EQ(fake.pdfCalls->value(), 0);
}

TEST(EngineFront, DisposeWhileJobsAreQueued)
{
    FakeEngine fake;
    Gate entered, release;
    Completions completions;
    // The first completion holds the strand; the second task waits behind it.
    auto record = completions.handler();
    fake.engine->compress(imageTask(), "first", [&, record](std::error_code code, std::string path) {
        entered.open();
        release.wait();
        record(code, std::move(path));
    });
    entered.wait();
    fake.engine->compress(imageTask(), "second", completions.handler());

    std::thread disposer([&] { fake.engine->dispose(); });
    // The sub-context is released before the strand drains, so the second
    // job may start and must find it gone.
    fake.image->destroyed.wait();
    release.open();
    disposer.join();

    EXPECT_EQ(fake.image->calls.value(), 1);
    const auto items = completions.items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].path, "first");
}

TEST(EngineFront, LastReferenceReleasedOnAJobThread)
{
    const ThreadIds threadsBefore = liveThreads();
    Gate entered, release;
    FakeEngine fake([&](std::string path) {
        entered.open();
        release.wait();
        return Result{Error::Success, std::move(path)};
    });
    const std::weak_ptr<AsyncContext> context = fake.engine->asyncContextWeakPtr();
    fake.engine->compress(imageTask(), "out", [](std::error_code, std::string) {});
    entered.wait();
    // Only the running job keeps the engine now.
    fake.engine.reset();
    release.open();

    fake.image->destroyed.wait();
    EXPECT_TRUE(waitForThreadsSince(threadsBefore));
    EXPECT_TRUE(context.expired());
}

TEST(EngineFront, LastReferenceHeldByACompletion)
{
    const ThreadIds threadsBefore = liveThreads();
    FakeEngine fake;
    const std::weak_ptr<AsyncContext> context = fake.engine->asyncContextWeakPtr();
    std::shared_ptr<ApplicationContext> engine = fake.engine;
    fake.engine.reset();
    // The engine goes with the completion's copies, on one of its own threads.
    engine->compress(imageTask(), "out", [engine](std::error_code, std::string) {});
    engine.reset();

    fake.image->destroyed.wait();
    EXPECT_TRUE(waitForThreadsSince(threadsBefore));
    EXPECT_TRUE(context.expired());
    EXPECT_EQ(fake.image->calls.value(), 1);
}

TEST(EngineFront, PdfTaskAnswersInItsOwnCategory)
{
    ScratchFolder folder;
    const auto engine = ApplicationContext::create();
    Completions completions;
    engine->compress(pdfTask(), folder.file("out.pdf"), completions.handler(engine->asyncContextWeakPtr()));
    ASSERT_TRUE(completions.waitFor(1));
    engine->dispose();
    const auto items = completions.items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_STREQ(items[0].code.category().name(), "pdfcompressor_error");
    EXPECT_NE(items[0].code.value(), 0);
    EXPECT_EQ(items[0].path, folder.file("out.pdf"));
}

}  // namespace
