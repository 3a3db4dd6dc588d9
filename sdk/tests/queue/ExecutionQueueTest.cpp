/*
 * Tests ExecutionQueue, which takes elements described by functors and calls their creator to
 * start them, holding back elements beyond a limit where -1 means no limit and 0 starts only
 * forced elements. pause, resume, force, cancel and remove change an element's state, mostly
 * observed through log lines captured by LogCapture. The fixture's creator builds FakeEntity
 * objects and records each entity, creator call and notifier result under one mutex, waking
 * waiters through a condition variable; tests then drive entities by calling report, which feeds
 * the queue's notifier. A stress fixture adds thousands of elements from several threads while a
 * pool of threads finishes entities, checking the limit and that every element ends.
 */
#include <marlo/ExecutionQueue.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using marlo::DispatchThread;
using marlo::ExecutionController;
using marlo::ExecutionOperationResult;
using marlo::ExecutionState;
using marlo::KeyValueMap;
using marlo::test::hangGuard;
using marlo::test::LogCapture;

namespace {

using Notifier = std::function<void(ExecutionOperationResult)>;

// The live object of a test element; the test reports its progress by hand.
struct FakeEntity {
    // Keeps the notifier the queue hands to the creator, so report can send results as though the
    // entity changed state by itself.
    FakeEntity(unsigned long label, Notifier notifier, KeyValueMap&& parameters)
        : label(label)
        , notifier(std::move(notifier))
        , parameters(std::move(parameters))
    {
    }

    // Counts the cancel calls the queue makes on this entity; atomic because the queue calls it on
    // its own thread while the test reads it.
    void cancel() { ++cancels; }

    // Sends the change through the queue's notifier on whichever thread calls report.
    void report(ExecutionState oldState, ExecutionState newState) const
    {
        notifier(ExecutionOperationResult(oldState, newState));
    }

    const unsigned long label;
    const Notifier notifier;
    const KeyValueMap parameters;
    std::atomic<int> cancels{0};
};

using Queue = marlo::ExecutionQueue<FakeEntity, std::shared_ptr>;
using Functors = Queue::Functors;

// One notifier result as the test recorded it, including the delivering thread for checkThreads.
struct Note {
    unsigned long label;
    ExecutionState oldState;
    ExecutionState newState;
    int code;
    boost::optional<unsigned long> id;
    boost::any payload;
    std::thread::id thread;
};

// Parameter key the queue sets on a forced element; tests read it as "1" or with paramIsTrue.
const std::string force = "__force__";

// How a test element behaves besides being created and reporting by hand.
struct Options {
    // Leaves instanceCreator empty, so the element has no way to be created.
    bool noCreator = false;
    // The creator runs but returns an empty pointer, which the queue treats as a failed creation.
    bool nullCreator = false;
    std::vector<std::function<ExecutionOperationResult()>> preChecks;
    std::vector<std::function<ExecutionOperationResult(const FakeEntity&)>> postChecks;
    // Runs at the start of the creator, so a test can block the queue-handling thread there.
    std::function<void()> inCreator;
    // Runs after the result is recorded, so a test can block the notification thread while the
    // result is already visible.
    std::function<void(const ExecutionOperationResult&)> inNotifier;
};

class ExecutionQueueTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Draining before the reset lets every pending result reach notes_ before checkThreads
        // reads it.
        if (queue_) {
            queue_->stop(DispatchThread::Drain);
            queue_.reset();
        }
        checkThreads();
    }

    // Every result reached its notifier on one thread, which is neither the
    // caller's nor the queue-handling thread.
    void checkThreads()
    {
        std::lock_guard lock(mutex_);
        std::set<std::thread::id> threads;
        for (const auto& note : notes_)
            threads.insert(note.thread);
        // All results come from at most one thread.
        EXPECT_LE(threads.size(), 1u);
        for (const auto& thread : threads) {
            EXPECT_NE(thread, std::this_thread::get_id());
            // That thread is not the one that ran the creator, so results and creation run on
            // separate threads.
            EXPECT_EQ(creatorThreads_.count(thread), 0u);
        }
        EXPECT_LE(creatorThreads_.size(), 1u);
    }

    // For tests that run several queues one after another.
    void nextQueue(std::int64_t limit)
    {
        // Drain first so the old queue's results are in before they are checked and cleared.
        if (queue_)
            queue_->stop(DispatchThread::Drain);
        checkThreads();
        {
            std::lock_guard lock(mutex_);
            created_.clear();
            creatorCalls_.clear();
            notes_.clear();
            creatorThreads_.clear();
        }
        makeQueue(limit);
    }

    void makeQueue(std::int64_t limit)
    {
        // The limit caps how many elements run at once; ids restart at 1 for each new queue.
        queue_ = std::make_shared<Queue>(limit, "test", "TestQueue");
    }

    // Labels equal the ids the queue hands out: 1, 2, 3...
    std::shared_ptr<ExecutionController> add(unsigned long label, Options options = {})
    {
        Functors functors;
        if (!options.noCreator) {
            // The creator records its label, thread and entity under mutex_ and wakes waiters;
            // with nullCreator it still records the call but stores no entity.
            functors.instanceCreator = [this, label, nullCreator = options.nullCreator,
                                           inCreator = options.inCreator](Notifier notifier, KeyValueMap&& parameters) {
                if (inCreator)
                    inCreator();
                std::shared_ptr<FakeEntity> entity;
                if (!nullCreator)
                    entity = std::make_shared<FakeEntity>(label, std::move(notifier), std::move(parameters));
                {
                    std::lock_guard lock(mutex_);
                    creatorCalls_.push_back(label);
                    creatorThreads_.insert(std::this_thread::get_id());
                    if (entity)
                        created_[label] = entity;
                }
                changed_.notify_all();
                return entity;
            };
        }
        // Recording comes before inNotifier so a notifier that blocks still leaves its result
        // visible to waitNote.
        functors.notifier = [this, label, inNotifier = options.inNotifier](ExecutionOperationResult result) {
            {
                std::lock_guard lock(mutex_);
                notes_.push_back(Note{label, result.oldState, result.newState, static_cast<int>(result.result),
                    result.id, result.payload, std::this_thread::get_id()});
            }
            changed_.notify_all();
            if (inNotifier)
                inNotifier(result);
        };
        functors.preChecks = std::move(options.preChecks);
        functors.postChecks = std::move(options.postChecks);
        auto controller = queue_->add(std::move(functors));
        // Enforces the label-equals-id rule, so each queue's elements must be added with labels 1,
        // 2, 3 in order.
        EXPECT_EQ(controller->id(), label);
        return controller;
    }

    template <class Predicate>
    bool waitUntil(Predicate predicate)
    {
        std::unique_lock lock(mutex_);
        // The predicate is checked under mutex_; the wait gives up after hangGuard and returns
        // false, which callers turn into a failure instead of a hang.
        return changed_.wait_for(lock, hangGuard, predicate);
    }

    std::shared_ptr<FakeEntity> waitCreated(unsigned long label)
    {
        // Stays empty if the wait timed out.
        std::shared_ptr<FakeEntity> entity;
        EXPECT_TRUE(waitUntil([&] { return created_.count(label) != 0; })) << "element " << label << " not created";
        std::lock_guard lock(mutex_);
        if (created_.count(label) != 0)
            entity = created_[label];
        return entity;
    }

    std::vector<Note> notesOf(unsigned long label)
    {
        std::lock_guard lock(mutex_);
        std::vector<Note> notes;
        for (const auto& note : notes_)
            if (note.label == label)
                notes.push_back(note);
        return notes;
    }

    // Waits for the count-th result of an element and returns it.
    Note waitNote(unsigned long label, std::size_t count = 1)
    {
        EXPECT_TRUE(waitUntil([&] {
            return static_cast<std::size_t>(
                       std::count_if(notes_.begin(), notes_.end(), [&](const Note& note) { return note.label == label; }))
                >= count;
        })) << "no result " << count << " for element " << label;
        const auto notes = notesOf(label);
        // count is 1-based; a default Note comes back when the wait timed out.
        return notes.size() >= count ? notes[count - 1] : Note{};
    }

    std::vector<unsigned long> creatorCalls()
    {
        std::lock_guard lock(mutex_);
        return creatorCalls_;
    }

    // Everything posted to the queue-handling thread before this call has run
    // once it returns.
    void syncQueue()
    {
        // An id far above any the tests add, so pause finds nothing and only logs; the rising
        // counter makes each message unique, so an earlier sync's line cannot satisfy this wait.
        const unsigned long unknown = 1000000 + ++syncs_;
        queue_->pause(unknown);
        ASSERT_TRUE(log_.waitForMessage("pause: element:" + std::to_string(unknown) + " is not found"));
    }

    void expectLog(const std::string& message, int severity)
    {
        ASSERT_TRUE(log_.waitForMessage(message)) << message;
        EXPECT_EQ(log_.severityOf(message), severity) << message;
    }

    // Collects every log record written while the fixture lives.
    LogCapture log_;
    std::shared_ptr<Queue> queue_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Entity per label, filled by the creator.
    std::map<unsigned long, std::shared_ptr<FakeEntity>> created_;
    // Labels in the order the creator was called.
    std::vector<unsigned long> creatorCalls_;
    // Every notifier result in delivery order.
    std::vector<Note> notes_;
    std::set<std::thread::id> creatorThreads_;
    unsigned long syncs_ = 0;
};

// Severity values as LogCapture reports them.
constexpr int debug = 1;
constexpr int info = 2;
constexpr int warning = 3;
constexpr int error = 4;

TEST_F(ExecutionQueueTest, LimitZeroStartsOnlyForcedElements)
{
    makeQueue(0);
    auto first = add(1);
    auto second = add(2);
    // Under limit 0 nothing starts without force; the check line shows both elements waiting in
    // Initial.
    syncQueue();
    EXPECT_TRUE(creatorCalls().empty());
    expectLog("Checking queue: state: Initial; force: no; size: 2", debug);

    // force puts element 2 first and marks its parameters, which lets it start despite the zero
    // limit.
    second->force();
    auto entity = waitCreated(2);
    EXPECT_EQ(entity->parameters.get(force), "1");
    expectLog("force: element:2 was put to front", info);
    expectLog("Checking queue: state: Initial; force: yes; size: 2", debug);
    expectLog("Creating queue element:2", info);
    expectLog("Queue element:2 was created", info);

    // A finished element frees no slot under limit 0.
    entity->report(ExecutionState::Active, ExecutionState::Finished);
    waitNote(2);
    syncQueue();
    // Element 1 is still not created after element 2 ended.
    EXPECT_EQ(creatorCalls(), (std::vector<unsigned long>{2}));
}

TEST_F(ExecutionQueueTest, UnlimitedQueueStartsEveryElementWithoutForce)
{
    makeQueue(-1);
    for (unsigned long label = 1; label <= 5; ++label)
        add(label);
    for (unsigned long label = 1; label <= 5; ++label) {
        auto entity = waitCreated(label);
        // Without force the queue passes no parameters, so the map stays empty.
        EXPECT_TRUE(entity->parameters.empty()) << label;
    }

    // Resuming a paused element makes it Active at once, without a result.
    queue_->pause(3);
    expectLog("pause: element:3 is paused", info);
    queue_->resume(3);
    expectLog("resume: element:3 is resumed", info);
    syncQueue();
    // Pause and resume of a running element produced no result at all.
    EXPECT_TRUE(notesOf(3).empty());
}

// The third element waits until one of the first two reports an end state.
TEST_F(ExecutionQueueTest, LimitTwoStartsThirdWhenASlotIsFreed)
{
    // Each end state frees a slot; nextQueue builds a fresh limit-2 queue for each so ids restart
    // at 1.
    for (const auto end : {ExecutionState::Finished, ExecutionState::Canceled, ExecutionState::Removed,
             ExecutionState::Error}) {
        SCOPED_TRACE(marlo::executionStateToString(end));
        nextQueue(2);
        add(1);
        add(2);
        add(3);
        auto entity = waitCreated(1);
        waitCreated(2);
        // The sync proves element 3 was considered and held back, not merely not reached yet.
        syncQueue();
        EXPECT_EQ(creatorCalls(), (std::vector<unsigned long>{1, 2}));

        entity->report(ExecutionState::Active, end);
        const Note note = waitNote(1);
        EXPECT_EQ(note.newState, end);
        // The queue fills in the element's id on results sent through the entity's notifier.
        ASSERT_TRUE(note.id);
        EXPECT_EQ(*note.id, 1u);
        waitCreated(3);
        EXPECT_EQ(creatorCalls(), (std::vector<unsigned long>{1, 2, 3}));
    }
}

TEST_F(ExecutionQueueTest, WaitingInitialElementsGoBeforePendingOnes)
{
    makeQueue(1);
    add(1);
    auto first = waitCreated(1);
    // Pausing the only running element frees the single slot, so element 2 starts.
    queue_->pause(1);
    expectLog("pause: element:1 is paused", info);
    add(2);
    auto second = waitCreated(2);

    // No slot: the resumed element goes Pending, behind the others.
    queue_->resume(1);
    EXPECT_EQ(waitNote(1).newState, ExecutionState::Pending);
    expectLog("resume: element:1 is pended to start", info);
    // Element 3 waits in Initial behind nothing but the running element 2.
    add(3);
    syncQueue();

    // Finishing element 2 starts element 3 ahead of the pending element 1.
    second->report(ExecutionState::Active, ExecutionState::Finished);
    auto third = waitCreated(3);
    syncQueue();
    EXPECT_EQ(log_.count("Queue element:1 was pended, resume it"), 0u);

    // Only once element 3 ends does element 1 get the slot; it is resumed without a second creator
    // call.
    third->report(ExecutionState::Active, ExecutionState::Finished);
    expectLog("Queue element:1 was pended, resume it", info);
    EXPECT_EQ(creatorCalls(), (std::vector<unsigned long>{1, 2, 3}));
}

TEST_F(ExecutionQueueTest, PauseAndResumeOfWaitingElementsAndForceOfPausedOne)
{
    makeQueue(1);
    add(1);
    auto blocker = waitCreated(1);
    add(2);
    add(3);

    // Pausing elements that have not started reports InitialPaused at once.
    queue_->pause(2);
    queue_->pause(3);
    EXPECT_EQ(waitNote(2).newState, ExecutionState::InitialPaused);
    EXPECT_EQ(waitNote(3).newState, ExecutionState::InitialPaused);
    expectLog("pause: element:2 is paused and was not started", info);
    // A second pause only logs the state the element is already in.
    queue_->pause(2);
    expectLog("pause: element:2 was in 'InitialPaused' state", info);

    // Paused waiting elements are not started when a slot frees up.
    blocker->report(ExecutionState::Active, ExecutionState::Finished);
    waitNote(1);
    syncQueue();
    EXPECT_EQ(creatorCalls(), (std::vector<unsigned long>{1}));

    // The resume is element 2's second result, from InitialPaused back to Initial.
    queue_->resume(2);
    const Note resumed = waitNote(2, 2);
    EXPECT_EQ(resumed.oldState, ExecutionState::InitialPaused);
    EXPECT_EQ(resumed.newState, ExecutionState::Initial);
    expectLog("resume: element:2 is resumed but was not started", info);
    queue_->resume(2);
    expectLog("resume: element:2 is in 'Initial' state", info);
    // Resume does not schedule by itself.
    syncQueue();
    EXPECT_EQ(creatorCalls(), (std::vector<unsigned long>{1}));

    // Forcing a paused waiting element starts it past the limit.
    queue_->force(3);
    auto forced = waitCreated(3);
    EXPECT_TRUE(forced->parameters.paramIsTrue(force));
    // The check line shows the forced element's InitialPaused state.
    expectLog("Checking queue: state: InitialPaused; force: yes; size: 2", debug);

    // Forcing a started element only moves it.
    queue_->force(3);
    // Waits for this line a second time, the first having come from the earlier force.
    ASSERT_TRUE(log_.waitForMessage("force: element:3 was put to front", 2));
    syncQueue();
    // Forcing the running element triggered no new start check.
    EXPECT_EQ(log_.count("Checking queue: state: Active; force: yes; size: 2"), 0u);
}

TEST_F(ExecutionQueueTest, OperationsOnUnknownIdOnlyLog)
{
    struct Case {
        // Pointer to a queue member that takes an element id, so one loop calls each operation.
        void (Queue::*operation)(unsigned long);
        const char* message;
        int severity;
    };
    const Case cases[] = {
        {&Queue::pause, "pause: element:42 is not found", warning},
        {&Queue::resume, "resume: element:42 is not found", error},
        {&Queue::force, "force: element:42 was't put to front, it is not found", warning},
        {&Queue::cancel, "cancel: element:42 is not found", error},
        {&Queue::remove, "remove: element:42 is not found", error},
    };
    makeQueue(1);
    for (const auto& c : cases) {
        ((*queue_).*(c.operation))(42);
        // Each operation on an unknown id only logs, at its own level: pause and force warn, the
        // others log an error.
        expectLog(c.message, c.severity);
    }
}

// Canceling or removing an element that has not started reports it at once
// and takes the element out.
TEST_F(ExecutionQueueTest, CancelOrRemoveOfWaitingElement)
{
    struct Case {
        void (ExecutionController::*operation)();
        bool pausedFirst;
        ExecutionState expected;
        const char* message;
        const char* gone;
    };
    // In each pattern %1% is replaced by the element's label through format_safe.
    const Case cases[] = {
        {&ExecutionController::cancel, false, ExecutionState::Canceled,
            "cancel: element:%1% is canceled and was in 'Initial' state", "cancel: element:%1% is not found"},
        {&ExecutionController::cancel, true, ExecutionState::Canceled,
            "cancel: element:%1% is canceled and was in 'InitialPaused' state", "cancel: element:%1% is not found"},
        {&ExecutionController::remove, false, ExecutionState::Removed,
            "remove: element:%1% is removed and was in 'Initial' state", "remove: element:%1% is not found"},
        {&ExecutionController::remove, true, ExecutionState::Removed,
            "remove: element:%1% is removed and was in 'InitialPaused' state", "remove: element:%1% is not found"},
    };
    // Limit 0 keeps every element waiting, so each is canceled or removed before it starts.
    makeQueue(0);
    // Labels keep rising across cases because all cases share one queue.
    unsigned long label = 0;
    for (const auto& c : cases) {
        auto controller = add(++label);
        const auto text = [&](const char* pattern) { return marlo::aux::format_safe<char>(pattern, label); };
        std::size_t results = 0;
        if (c.pausedFirst) {
            controller->pause();
            // Pausing first makes the operation's result the element's second one.
            waitNote(label, ++results);
        }
        ((*controller).*(c.operation))();
        const Note note = waitNote(label, ++results);
        EXPECT_EQ(note.newState, c.expected);
        EXPECT_EQ(note.oldState, c.pausedFirst ? ExecutionState::InitialPaused : ExecutionState::Initial);
        EXPECT_EQ(note.code, 0);
        expectLog(text(c.message), info);

        ((*controller).*(c.operation))();
        expectLog(text(c.gone), error);
    }
    // No element was ever created.
    EXPECT_TRUE(creatorCalls().empty());
}

// Canceling a started element tells its entity and reports nothing until the
// entity reports its end; removing it does not tell the entity.
TEST_F(ExecutionQueueTest, CancelOrRemoveOfActiveElement)
{
    struct Case {
        void (ExecutionController::*operation)();
        int cancels;
        const char* message;
        const char* again;
    };
    const Case cases[] = {
        {&ExecutionController::cancel, 1, "cancel: element:%1% is canceled and was in 'Active' state",
            "cancel: element:%1% is in 'Canceled' state"},
        {&ExecutionController::remove, 0, "remove: element:%1% is removed and was in 'Active' state",
            "remove: element:%1% is in 'Removed' state"},
    };
    // Limit 1 makes the waiting element start only after the active one ends.
    makeQueue(1);
    unsigned long label = 0;
    for (const auto& c : cases) {
        const unsigned long active = ++label;
        const unsigned long waiting = ++label;
        const auto text = [&](const char* pattern) { return marlo::aux::format_safe<char>(pattern, active); };
        auto controller = add(active);
        auto entity = waitCreated(active);
        add(waiting);

        ((*controller).*(c.operation))();
        expectLog(text(c.message), info);
        ((*controller).*(c.operation))();
        expectLog(text(c.again), info);
        // Cancel passes to the entity once; remove never reaches it, and the repeat call adds no
        // second cancel.
        EXPECT_EQ(entity->cancels, c.cancels);

        // Only the entity's own report yields a result, so element active has exactly one note.
        entity->report(ExecutionState::Active, ExecutionState::Canceled);
        waitNote(active);
        const auto notes = notesOf(active);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].oldState, ExecutionState::Active);
        // The waiting element takes the freed slot; finishing it clears the queue before the next
        // case adds the next two labels.
        waitCreated(waiting)->report(ExecutionState::Active, ExecutionState::Finished);
        waitNote(waiting);
    }
}

TEST_F(ExecutionQueueTest, ElementWithoutEntityEndsInError)
{
    makeQueue(1);
    Options nullCreator;
    nullCreator.nullCreator = true;
    Options noCreator;
    noCreator.noCreator = true;
    // Element 1's creator returns null and element 2 has no creator; both end in Error with Failed
    // and free their slot.
    add(1, nullCreator);
    add(2, noCreator);
    add(3);

    for (const unsigned long label : {1ul, 2ul}) {
        const Note note = waitNote(label);
        EXPECT_EQ(note.oldState, ExecutionState::Initial);
        EXPECT_EQ(note.newState, ExecutionState::Error);
        EXPECT_EQ(note.code, ExecutionOperationResult::Failed);
        expectLog("Queue element:" + std::to_string(label) + " was NOT created", warning);
    }
    // A failed creation sends one result only.
    EXPECT_EQ(notesOf(1).size(), 1u);
    // Without a creator the queue never logs that it is creating the element.
    EXPECT_EQ(log_.count("Creating queue element:2"), 0u);
    // The failed elements hold no slot.
    waitCreated(3);
}

// A failing check refuses the element with one result carrying the check's own
// code and payload; the element's slot goes to the next one.
TEST_F(ExecutionQueueTest, FailingCheckRefusesElement)
{
    // A result code chosen by the test; the note must carry it back unchanged.
    const auto failing = static_cast<ExecutionOperationResult::Result>(3);
    for (const bool pre : {true, false}) {
        SCOPED_TRACE(pre ? "pre-check" : "post-check");
        nextQueue(1);
        Options options;
        int passingRuns = 0;
        std::function<ExecutionOperationResult()> passing = [&] {
            ++passingRuns;
            return ExecutionOperationResult(ExecutionState::Active);
        };
        auto refuse = [failing] {
            ExecutionOperationResult result(failing);
            result.payload = 42;
            return result;
        };
        if (pre) {
            // The list holds an empty function, the passing check and the refusing one, in that
            // order; passing must run exactly once.
            options.preChecks = {{}, passing, refuse};
        } else {
            options.postChecks = {{}, [&](const FakeEntity&) { return passing(); },
                [refuse](const FakeEntity&) { return refuse(); }};
        }
        add(1, options);
        add(2);

        const Note note = waitNote(1);
        EXPECT_EQ(note.oldState, ExecutionState::Initial);
        // The refusal reports Initial to Initial, so the element never reaches a started state.
        EXPECT_EQ(note.newState, ExecutionState::Initial);
        EXPECT_EQ(note.code, 3);
        ASSERT_EQ(note.payload.type(), typeid(int));
        EXPECT_EQ(boost::any_cast<int>(note.payload), 42);
        expectLog(pre ? "Queue element:1 failed pre-check function" : "Queue element:1 failed post-check function",
            warning);

        waitCreated(2);
        syncQueue();
        EXPECT_EQ(passingRuns, 1);
        EXPECT_EQ(notesOf(1).size(), 1u);
        // A failing pre-check refuses before the creator runs; a failing post-check comes after
        // creation, and the queue does not cancel that entity.
        if (pre) {
            EXPECT_EQ(creatorCalls(), (std::vector<unsigned long>{2}));
        } else {
            EXPECT_EQ(creatorCalls(), (std::vector<unsigned long>{1, 2}));
            EXPECT_EQ(waitCreated(1)->cancels, 0);
        }
    }
}

TEST_F(ExecutionQueueTest, EveryReportedStateReachesTheNotifierInOrder)
{
    makeQueue(-1);
    add(1);
    auto entity = waitCreated(1);
    const std::vector<std::pair<ExecutionState, ExecutionState>> reports = {
        {ExecutionState::Active, ExecutionState::Active},
        {ExecutionState::Active, ExecutionState::Paused},
        {ExecutionState::Paused, ExecutionState::Active},
        {ExecutionState::Active, ExecutionState::Finished},
    };
    for (const auto& [from, to] : reports)
        entity->report(from, to);

    // Every reported change, including Active to Active, reaches the notifier in order with the
    // element's id.
    waitNote(1, reports.size());
    const auto notes = notesOf(1);
    ASSERT_EQ(notes.size(), reports.size());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(notes[i].oldState, reports[i].first);
        EXPECT_EQ(notes[i].newState, reports[i].second);
        ASSERT_TRUE(notes[i].id);
        EXPECT_EQ(*notes[i].id, 1u);
    }
    // Changes to Paused and Finished are logged at debug level.
    expectLog("notify element:1 state:Paused", debug);
    expectLog("notify element:1 state:Finished", debug);

    // The finished element is gone.
    queue_->cancel(1);
    expectLog("cancel: element:1 is not found", error);
}

// Results still queued for delivery when the queue stops are delivered with
// Drain and dropped with Drop.
TEST_F(ExecutionQueueTest, StopDrainsOrDropsUndeliveredResults)
{
    for (const auto strategy : {DispatchThread::Drain, DispatchThread::Drop}) {
        SCOPED_TRACE(strategy);
        // A local capture so counting finished lines sees only this queue's two threads.
        LogCapture log;
        nextQueue(-1);
        std::latch delivering(1);
        std::latch release(1);
        Options blocking;
        // Blocks the notification thread while it delivers element 1's Active result, so later
        // results pile up behind it.
        blocking.inNotifier = [&](const ExecutionOperationResult& result) {
            if (result.newState == ExecutionState::Active) {
                delivering.count_down();
                release.wait();
            }
        };
        add(1, blocking);
        add(2);
        auto first = waitCreated(1);
        auto second = waitCreated(2);

        first->report(ExecutionState::Active, ExecutionState::Active);
        delivering.wait();
        // Element 2's Finished result is queued behind the blocked delivery.
        second->report(ExecutionState::Active, ExecutionState::Finished);
        // stop runs on its own thread because it waits for the blocked notification thread.
        std::thread stopper([&] { queue_->stop(strategy); });

        // A result refused by the stopped notification thread is destroyed
        // inside the call; until then each probe joins the queued results.
        std::size_t accepted = 0;
        for (;;) {
            auto token = std::make_shared<int>(0);
            std::weak_ptr<int> watch = token;
            // The probe carries a token in its payload; if the stopped notification thread refuses
            // the result it is destroyed within the call and the token expires.
            ExecutionOperationResult probe(ExecutionState::Active);
            probe.payload = token;
            token.reset();
            second->notifier(std::move(probe));
            if (watch.expired())
                break;
            ++accepted;
            std::this_thread::yield();
        }
        release.count_down();
        stopper.join();

        const auto notes = notesOf(2);
        if (strategy == DispatchThread::Drain) {
            // With Drain the Finished result and every accepted probe are delivered, Finished
            // first.
            ASSERT_EQ(notes.size(), accepted + 1);
            EXPECT_EQ(notes[0].newState, ExecutionState::Finished);
        } else {
            EXPECT_TRUE(notes.empty());
        }
        // Both of the queue's threads logged finished.
        EXPECT_EQ(log.count("finished"), 2u);
    }
}

TEST_F(ExecutionQueueTest, AddAfterStopNeverCreatesOrNotifies)
{
    makeQueue(-1);
    queue_->stop(DispatchThread::Drop);

    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    Functors functors;
    // The creator captures token, so the token's lifetime shows when the element's functions are
    // destroyed.
    functors.instanceCreator = [token](Notifier, KeyValueMap&&) { return std::shared_ptr<FakeEntity>(); };
    functors.notifier = [this](ExecutionOperationResult result) {
        std::lock_guard lock(mutex_);
        notes_.push_back(Note{0, result.oldState, result.newState, 0, result.id, {}, std::this_thread::get_id()});
    };
    token.reset();
    auto controller = queue_->add(std::move(functors));
    // The refused add event took the element's functions with it.
    EXPECT_TRUE(watch.expired());
    // An id is still handed out although the add event was refused.
    EXPECT_EQ(controller->id(), 1u);

    // Every operation after stop is refused and produces no result.
    controller->pause();
    controller->resume();
    controller->force();
    controller->cancel();
    controller->remove();
    queue_->stop(DispatchThread::Drain);
    std::lock_guard lock(mutex_);
    EXPECT_TRUE(notes_.empty());
}

// Releasing the last reference inside one of the queue's own events destroys
// the queue on that thread; it must neither join itself (which ends the
// process) nor leave the other thread running.
TEST_F(ExecutionQueueTest, LastReferenceReleasedOnOwnThread)
{
    for (const bool onQueueThread : {true, false}) {
        SCOPED_TRACE(onQueueThread ? "queue-handling thread" : "notification-handling thread");
        LogCapture log;
        nextQueue(-1);
        std::latch entered(1);
        std::latch release(1);
        Options options;
        // Picks which of the queue's two threads the element blocks.
        if (onQueueThread) {
            options.inCreator = [&] {
                entered.count_down();
                release.wait();
            };
        } else {
            options.inNotifier = [&](const ExecutionOperationResult&) {
                entered.count_down();
                release.wait();
            };
        }
        add(1, options);
        if (!onQueueThread)
            waitCreated(1)->report(ExecutionState::Active, ExecutionState::Active);
        entered.wait();
        // Drops the test's reference while one of the queue's threads is still blocked in the
        // creator or notifier.
        queue_.reset();
        release.count_down();

        // Both handling threads must log finished even though one of them runs the queue's
        // destructor.
        ASSERT_TRUE(log.waitFor([](const std::vector<marlo::test::LogRecord>& entries) {
            int finished = 0;
            for (const auto& entry : entries)
                if (entry.message == "finished"
                    && (entry.className == "QueueHandlingThread" || entry.className == "NotificationHandlingThread"))
                    ++finished;
            return finished == 2;
        }));
        EXPECT_EQ(log.count("stop requested on the thread itself; it is joined once it finishes"), 1u);
    }
}

// Load: several producers add thousands of elements, entities finish on other
// threads and some are canceled; no more than the limit ever run at once and
// every element ends exactly once.
class ExecutionQueueStressTest : public ::testing::Test {
protected:
    // Thousands of elements would flood the console through Boost.Log's
    // default sink.
    void SetUp() override { boost::log::core::get()->set_logging_enabled(false); }
    // Turns logging back on for the tests that follow.
    void TearDown() override { boost::log::core::get()->set_logging_enabled(true); }

    struct Entity {
        Entity(Notifier notifier, std::atomic<int>& running)
            : notifier(std::move(notifier))
            , running(running)
        {
        }

        // Reports Canceled only if finish has not already ended this entity.
        void cancel()
        {
            if (end())
                notifier(ExecutionOperationResult(ExecutionState::Active, ExecutionState::Canceled));
        }
        void finish()
        {
            if (end())
                notifier(ExecutionOperationResult(ExecutionState::Active, ExecutionState::Finished));
        }
        // The first of finish and cancel gives the slot back.
        bool end()
        {
            // exchange lets exactly one of concurrent finish and cancel win, so running drops once
            // and a single end result is sent.
            if (ended.exchange(true))
                return false;
            --running;
            return true;
        }

        const Notifier notifier;
        // The test's counter of running entities, shared by all entities.
        std::atomic<int>& running;
        std::atomic<bool> ended{false};
    };
    using StressQueue = marlo::ExecutionQueue<Entity>;

    // Entities waiting for a finisher thread.
    class Finishers {
    public:
        // Starts count threads that finish pushed entities in push order.
        explicit Finishers(int count)
        {
            for (int i = 0; i < count; ++i)
                threads_.emplace_back([this] { run(); });
        }
        // Threads leave only once the deque is empty, so every pushed entity is finished before
        // the joins return.
        ~Finishers()
        {
            {
                std::lock_guard lock(mutex_);
                done_ = true;
            }
            changed_.notify_all();
            for (auto& thread : threads_)
                thread.join();
        }
        void push(std::shared_ptr<Entity> entity)
        {
            {
                std::lock_guard lock(mutex_);
                entities_.push_back(std::move(entity));
            }
            // One waiting thread is enough for one entity.
            changed_.notify_one();
        }

    private:
        void run()
        {
            for (;;) {
                std::shared_ptr<Entity> entity;
                {
                    std::unique_lock lock(mutex_);
                    changed_.wait(lock, [this] { return done_ || !entities_.empty(); });
                    if (entities_.empty())
                        return;
                    entity = std::move(entities_.front());
                    entities_.pop_front();
                }
                // finish runs outside the lock so the notifier is never called while mutex_ is
                // held.
                entity->finish();
            }
        }

        std::mutex mutex_;
        std::condition_variable changed_;
        std::deque<std::shared_ptr<Entity>> entities_;
        bool done_ = false;
        std::vector<std::thread> threads_;
    };
};

TEST_F(ExecutionQueueStressTest, LimitHoldsAndEveryElementEnds)
{
    constexpr int producers = 4;
    constexpr int perProducer = 1000;
    constexpr int total = producers * perProducer;
    constexpr int limit = 8;

    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    std::atomic<int> forcedStarts{0};
    std::mutex mutex;
    std::condition_variable changed;
    // Result count per id, indexed 1..total; slot 0 stays unused.
    std::vector<int> ends(total + 1, 0);
    std::set<std::thread::id> notifierThreads;
    int ended = 0;

    Finishers finishers(3);
    auto queue = std::make_shared<StressQueue>(limit, "test", "StressQueue");

    auto makeFunctors = [&] {
        StressQueue::Functors functors;
        functors.instanceCreator = [&](Notifier notifier, KeyValueMap&& parameters) {
            // No element is forced in this test, so this count must stay 0.
            if (parameters.paramIsTrue(force))
                ++forcedStarts;
            // Raises mostRunning to now unless another thread has stored a higher value;
            // compare_exchange_weak reloads most on each failure.
            const int now = ++running;
            int most = mostRunning.load();
            while (now > most && !mostRunning.compare_exchange_weak(most, now)) {
            }
            auto entity = std::make_shared<Entity>(std::move(notifier), running);
            // A finisher thread ends the entity, possibly soon after creation.
            finishers.push(entity);
            return entity;
        };
        functors.notifier = [&](ExecutionOperationResult result) {
            // Counts only results whose new state passes isStarted and is not Active, which here
            // are the end results.
            if (!marlo::isStarted(result.newState) || result.newState == ExecutionState::Active)
                return;
            {
                std::lock_guard lock(mutex);
                notifierThreads.insert(std::this_thread::get_id());
                // ended counts ids at their first end only, so a repeated end for one id does not
                // count twice; the bound keeps unexpected ids out of the vector.
                if (result.id && *result.id <= static_cast<unsigned long>(total) && ends[*result.id]++ == 0)
                    ++ended;
            }
            changed.notify_all();
        };
        return functors;
    };

    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            // Seeding by producer index makes each producer's choices repeatable.
            std::mt19937 random(static_cast<unsigned>(p));
            std::vector<std::shared_ptr<ExecutionController>> controllers;
            for (int i = 0; i < perProducer; ++i) {
                controllers.push_back(queue->add(makeFunctors()));
                // About one add in ten cancels a random element of this producer, which may be
                // waiting, running or already ended.
                if (random() % 10 == 0)
                    controllers[random() % controllers.size()]->cancel();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    std::unique_lock lock(mutex);
    // Waits under hangGuard until every id has ended once.
    ASSERT_TRUE(changed.wait_for(lock, hangGuard, [&] { return ended == total; }));
    lock.unlock();
    queue->stop(DispatchThread::Drain);

    // At most limit entities ran at the same time.
    EXPECT_LE(mostRunning.load(), limit);
    EXPECT_EQ(forcedStarts.load(), 0);
    // Every end result came from one notification thread.
    EXPECT_EQ(notifierThreads.size(), 1u);
    for (int id = 1; id <= total; ++id)
        EXPECT_GE(ends[id], 1) << id;
}

// Every operation from several threads at once; a final cancel of every id
// ends whatever is still waiting or paused.
TEST_F(ExecutionQueueStressTest, MixedOperationsFromManyThreads)
{
    constexpr int producers = 4;
    constexpr int perProducer = 500;
    constexpr int total = producers * perProducer;

    std::atomic<int> running{0};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> ends(total + 1, 0);
    int ended = 0;

    Finishers finishers(2);
    // A limit of 4, so most elements wait while others run.
    auto queue = std::make_shared<StressQueue>(4, "test", "StressQueue");

    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            std::mt19937 random(static_cast<unsigned>(100 + p));
            std::vector<std::shared_ptr<ExecutionController>> controllers;
            for (int i = 0; i < perProducer; ++i) {
                StressQueue::Functors functors;
                functors.instanceCreator = [&](Notifier notifier, KeyValueMap&&) {
                    ++running;
                    auto entity = std::make_shared<Entity>(std::move(notifier), running);
                    finishers.push(entity);
                    return entity;
                };
                // Paused is skipped as well, since a paused element has not ended.
                functors.notifier = [&](ExecutionOperationResult result) {
                    if (!marlo::isStarted(result.newState) || result.newState == ExecutionState::Active
                        || result.newState == ExecutionState::Paused)
                        return;
                    {
                        std::lock_guard lock(mutex);
                        if (result.id && ends[*result.id]++ == 0)
                            ++ended;
                    }
                    changed.notify_all();
                };
                controllers.push_back(queue->add(std::move(functors)));
                // A random element of this producer, possibly the one just added.
                auto& target = *controllers[random() % controllers.size()];
                // Results 4 and 5 do nothing, so each of the four operations comes up about one
                // time in six.
                switch (random() % 6) {
                case 0:
                    target.pause();
                    break;
                case 1:
                    target.resume();
                    break;
                case 2:
                    target.force();
                    break;
                case 3:
                    target.remove();
                    break;
                default:
                    break;
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    // Cancels every id so elements left paused or waiting also end; ids that already ended only
    // log not found.
    for (unsigned long id = 1; id <= static_cast<unsigned long>(total); ++id)
        queue->cancel(id);

    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, hangGuard, [&] { return ended == total; }));
    lock.unlock();
    // Drop is enough here since every end result has been counted.
    queue->stop(DispatchThread::Drop);
}

}  // namespace
