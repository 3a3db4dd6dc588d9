/*
 * Runs work elements under a limit on how many may be Active at once, moving each through
 * ExecutionState values as controllers ask and entities report. add and every controller request
 * only post to queueThread_, which owns elements_ and runs the scheduler, checkQueue. Each
 * element's notifier is wrapped so that any report, from the scheduler or from the entity on any
 * thread, hops to notificationThread_. There, deliver posts a rescheduling pass or an erase back
 * to queueThread_, then calls the caller's own notifier with the element id filled in. Every
 * posted event holds only a weak reference and does nothing once the queue is released.
 */
#pragma once

// A queue of work elements with a limit on how many run at once. Every
// element operation runs on the queue-handling thread; every result reaches
// its caller on the notification-handling thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <marlo/DispatchThread.h>
#include <marlo/ExecutionController.h>
#include <marlo/ExecutionState.h>
#include <marlo/KeyValueMap.h>
#include <marlo/Logger.h>
#include <marlo/StdInheritableEnableSharedFromThis.h>

namespace marlo {

// Owns the logger and both dispatch threads; ExecutionController reaches the five element
// operations below through a weak reference to this base, so a released queue turns them into
// no-ops.
class BaseExecutionQueue : public std_inheritable_enable_shared_from_this<BaseExecutionQueue> {
public:
    // Both dispatch threads run when the constructor returns.
    BaseExecutionQueue(const std::string& channel, const std::string& className);
    BaseExecutionQueue(const BaseExecutionQueue&) = delete;
    BaseExecutionQueue& operator=(const BaseExecutionQueue&) = delete;
    ~BaseExecutionQueue() override;

    // Stops the queue-handling thread before the notification-handling one,
    // so results produced by the last queue events can still be delivered.
    void stop(DispatchThread::StopStrategy strategy);

    // Throws std::bad_weak_ptr unless a std::shared_ptr owns the queue.
    std::weak_ptr<BaseExecutionQueue> weak_from_this();

protected:
    virtual void beforeStop(DispatchThread::StopStrategy strategy);
    virtual void afterStop(DispatchThread::StopStrategy strategy);

public:
    virtual void pause(unsigned long id) = 0;
    virtual void resume(unsigned long id) = 0;
    virtual void force(unsigned long id) = 0;
    virtual void cancel(unsigned long id) = 0;
    virtual void remove(unsigned long id) = 0;

protected:
    logger_t<true> logger_;
    // Runs every element operation and scheduling pass in posting order, which is why elements_ is
    // read and written without a lock.
    DispatchThread queueThread_;
    // Carries each result from the scheduler or an entity to deliver, away from the queue-handling
    // thread.
    DispatchThread notificationThread_;
};

// A list in queue order with a hash index from key to list position; moving
// an element to the front or back splices its node, so the index stays valid.
template <class Value, class Key>
class IndexedQueue {
public:
    struct Entity {
        Key key;
        Value value;
    };
    using List = std::list<Entity>;
    using iterator = typename List::iterator;

    // One bucket and a maximum load factor of 1.0: the index starts minimal and rehashes as soon
    // as it holds more keys than buckets.
    IndexedQueue()
        : index_(1)
    {
        index_.max_load_factor(1.0f);
    }

    iterator begin() { return list_.begin(); }
    iterator end() { return list_.end(); }
    std::size_t size() const { return list_.size(); }

    iterator find(const Key& key)
    {
        const auto found = index_.find(key);
        return found == index_.end() ? list_.end() : found->second;
    }

    // Keys must be unique; with a repeated key, emplace keeps the older index entry and find keeps
    // returning the first node. ExecutionQueue never repeats one, since its ids come from a
    // counter.
    void pushBack(const Key& key, Value&& value)
    {
        auto position = list_.insert(list_.end(), Entity{key, std::move(value)});
        // List first, index second; if the index insert throws, the fresh node is erased so both
        // containers keep the same entries.
        try {
            index_.emplace(key, position);
        } catch (...) {
            list_.erase(position);
            throw;
        }
    }

    // Returns the position after the erased one.
    iterator erase(iterator position)
    {
        index_.erase(position->key);
        return list_.erase(position);
    }

    // splice relinks the node without copying, so the iterator stored in index_ still points at it
    // afterwards.
    void moveToFront(iterator position) { list_.splice(list_.begin(), list_, position); }
    void moveToBack(iterator position) { list_.splice(list_.end(), list_, position); }

    void clear()
    {
        index_.clear();
        list_.clear();
    }

private:
    List list_;
    std::unordered_map<Key, iterator> index_;
};

// The caller's hooks for one element; a null entry in either check list is skipped.
template <class Entity, template <class> class Ptr = std::shared_ptr>
struct ExecutionEntityFunctors {
    using Notifier = std::function<void(ExecutionOperationResult)>;

    // Creates and starts the entity; returns null when it cannot.
    std::function<Ptr<Entity>(Notifier, KeyValueMap&&)> instanceCreator;
    Notifier notifier;
    // Run before the entity exists; the first result that is not Ok refuses the element.
    std::vector<std::function<ExecutionOperationResult()>> preChecks;
    // Run on the freshly created entity; a failure refuses it just like a pre-check.
    std::vector<std::function<ExecutionOperationResult(const Entity&)>> postChecks;
};

struct ExecutionQueueParametersKeys {
    // Set to "1" in the creation parameters of an element started by force.
    static const std::string FORCE;
};

template <class Entity, template <class> class Ptr = std::shared_ptr>
class ExecutionQueue : public BaseExecutionQueue {
public:
    using EntityPtr = Ptr<Entity>;
    using Functors = ExecutionEntityFunctors<Entity, Ptr>;
    using Notifier = typename Functors::Notifier;

    // Yes lets only the first element visited in a pass bypass the limit.
    enum class ForceQueueCheck {
        Yes = 0,
        No = 1,
    };

    struct QueueEntity {
        Functors functors;
        // Null until checkQueue creates it; Pending and started elements normally hold one.
        EntityPtr entity;
        ExecutionState state;
    };

    // limit: how many elements may be Active without forcing; -1 for no limit.
    // Must be owned by a std::shared_ptr.
    ExecutionQueue(std::int64_t limit, const std::string& channel, const std::string& className)
        : BaseExecutionQueue(channel, className)
        , limit_(limit)
    {
    }

    // Pending results are not delivered: the queue is gone when they drain.
    ~ExecutionQueue() override { elements_.clear(); }

    std::shared_ptr<ExecutionController> add(Functors&& functors)
    {
        // Taken before the id is drawn, so when no std::shared_ptr owns the queue the throw
        // happens before lastId_ advances.
        const std::weak_ptr<BaseExecutionQueue> controllerQueue = weak_from_this();
        const unsigned long id = ++lastId_;
        // From here on, every report for this element, including those the scheduler makes itself,
        // goes through the notification-handling thread.
        functors.notifier = createNotifier(id, std::move(functors.notifier));
        queueThread_.post([this, weak = weak_from_this(), id, functors = std::move(functors)]() mutable {
            const auto self = weak.lock();
            if (!self)
                return;
            elements_.pushBack(id, QueueEntity{std::move(functors), EntityPtr(), ExecutionState::Initial});
            checkQueue();
        });
        // Returned before the element is inserted; operations sent through the controller still
        // find it, because they are posted to the same thread after the insertion event.
        return std::make_shared<ExecutionController>(id, controllerQueue);
    }

    void pause(unsigned long id) override
    {
        postOperation(id, [this](unsigned long elementId) { doPause(elementId); });
    }

    void resume(unsigned long id) override
    {
        postOperation(id, [this](unsigned long elementId) { doResume(elementId); });
    }

    void force(unsigned long id) override
    {
        postOperation(id, [this](unsigned long elementId) { doForce(elementId); });
    }

    void cancel(unsigned long id) override
    {
        postOperation(id, [this](unsigned long elementId) { doCancel(elementId); });
    }

    void remove(unsigned long id) override
    {
        postOperation(id, [this](unsigned long elementId) { doRemove(elementId); });
    }

protected:
    // Both threads have ended: entities are released without being told.
    void afterStop(DispatchThread::StopStrategy) override { elements_.clear(); }

    virtual void doAfterStop(DispatchThread::StopStrategy) {}

private:
    using Elements = IndexedQueue<QueueEntity, unsigned long>;
    using Position = typename Elements::iterator;

    // Operations hold only a weak reference: a queue released meanwhile
    // makes them no-ops.
    template <class Operation>
    void postOperation(unsigned long id, Operation operation)
    {
        // The operation captures this, but it only runs after the lock has proved the queue alive
        // and keeps it alive for the call.
        queueThread_.post([weak = weak_from_this(), id, operation] {
            const auto self = weak.lock();
            if (!self)
                return;
            operation(id);
        });
    }

    Notifier createNotifier(unsigned long id, Notifier&& notifier)
    {
        // May be called from any thread; it does no work itself beyond posting, and each hop
        // rechecks that the queue still exists.
        return [this, id, weak = weak_from_this(), notifier = std::move(notifier)](ExecutionOperationResult result) {
            const auto self = weak.lock();
            if (!self)
                return;
            notificationThread_.post([this, id, weak, notifier, result = std::move(result)]() mutable {
                const auto self = weak.lock();
                if (!self)
                    return;
                deliver(id, notifier, std::move(result));
            });
        };
    }

    void deliver(unsigned long id, const Notifier& notifier, ExecutionOperationResult&& result)
    {
        logger_.debug_f("notify element:%1% state:%2%", id, executionStateToString(result.newState));
        // Paused frees a slot, so another pass is posted; terminal states remove the element and
        // then rerun the scheduler. Initial, Pending and Active results change nothing here.
        switch (result.newState) {
        case ExecutionState::Paused:
            sendCheckQueue();
            break;
        case ExecutionState::Canceled:
        case ExecutionState::Removed:
        case ExecutionState::Finished:
        case ExecutionState::Error:
            onElementFinished(id);
            break;
        default:
            break;
        }
        // The scheduling work above is only posted, so the caller may see a terminal result before
        // its element has left the list.
        if (notifier) {
            result.id = id;
            notifier(std::move(result));
        }
    }

    void sendCheckQueue()
    {
        queueThread_.post([this, weak = weak_from_this()] {
            const auto self = weak.lock();
            if (!self)
                return;
            checkQueue();
        });
    }

    void onElementFinished(unsigned long id)
    {
        queueThread_.post([this, weak = weak_from_this(), id] {
            const auto self = weak.lock();
            if (!self)
                return;
            const auto position = elements_.find(id);
            if (position != elements_.end())
                elements_.erase(position);
            checkQueue();
        });
    }

    void checkQueue()
    {
        // Initial elements are visited first, so new elements take free slots ahead of pended
        // ones.
        checkQueue(ExecutionState::Initial, ForceQueueCheck::No);
        checkQueue(ExecutionState::Pending, ForceQueueCheck::No);
    }

    // The scheduler. Only the first element of the list may be started by
    // force; checks and creators may throw, which ends the pass and leaves
    // the element where it is.
    void checkQueue(ExecutionState state, ForceQueueCheck force)
    {
        logger_.debug_f("Checking queue: state: %1%; force: %2%; size: %3%", executionStateToString(state),
            force == ForceQueueCheck::Yes ? "yes" : "no", elements_.size());

        std::int64_t active = countActive();
        bool forced = force == ForceQueueCheck::Yes;
        for (auto position = elements_.begin(); position != elements_.end();) {
            // Example: limit 2 with 2 Active, forcing an Initial element moved to the front; the
            // first iteration passes, it is created, active becomes 3, and the next iteration
            // breaks. With a limit of 0, only forced elements start.
            if (!(active < limit_ || forced || limit_ == -1))
                break;
            // Cleared before the state test, so a forced pass whose first element has another
            // state forces nothing.
            const bool isForced = forced;
            forced = false;

            const unsigned long id = position->key;
            QueueEntity& element = position->value;
            if (element.state != state) {
                ++position;
                continue;
            }

            // An element that already has an entity was pended; it becomes Active again without
            // being recreated.
            if (element.entity) {
                if (element.state == ExecutionState::Pending)
                    logger_.info_f("Queue element:%1% was pended, resume it", id);
                element.state = ExecutionState::Active;
                ++active;
                ++position;
                continue;
            }

            if (auto failed = firstFailure(element.functors.preChecks)) {
                logger_.warning_f("Queue element:%1% failed pre-check function", id);
                position = refuse(position, std::move(*failed));
                continue;
            }

            if (element.functors.instanceCreator) {
                logger_.info_f("Creating queue element:%1%", id);
                KeyValueMap parameters;
                // Lets the creator tell a forced start from a normal one.
                if (isForced)
                    parameters.set(ExecutionQueueParametersKeys::FORCE, "1");
                element.entity = element.functors.instanceCreator(element.functors.notifier, std::move(parameters));
            }

            // Covers both a creator that returned null and a missing creator; the caller gets an
            // Error result with the element's current state as the old one, and the element leaves
            // the list.
            if (!element.entity) {
                logger_.warning_f("Queue element:%1% was NOT created", id);
                element.functors.notifier(ExecutionOperationResult(
                    element.state, ExecutionState::Error, ExecutionOperationResult::Failed));
                position = elements_.erase(position);
                continue;
            }

            logger_.info_f("Queue element:%1% was created", id);
            // A refused element takes its new entity with it when erased, and the entity receives
            // no call here.
            if (auto failed = firstFailure(element.functors.postChecks, *element.entity)) {
                logger_.warning_f("Queue element:%1% failed post-check function", id);
                position = refuse(position, std::move(*failed));
                continue;
            }
            // position advances only for elements kept; refuse and erase already return the next
            // one.
            element.state = ExecutionState::Active;
            ++active;
            ++position;
        }
    }

    template <class Checks, class... Args>
    static std::optional<ExecutionOperationResult> firstFailure(const Checks& checks, const Args&... args)
    {
        for (const auto& check : checks) {
            if (!check)
                continue;
            auto result = check(args...);
            // Returns at the first failure, so later checks never run; an empty list yields
            // nullopt.
            if (result.result != ExecutionOperationResult::Ok)
                return result;
        }
        return std::nullopt;
    }

    // Reports a failed check with the element's own state and takes it out.
    Position refuse(Position position, ExecutionOperationResult&& result)
    {
        QueueEntity& element = position->value;
        // Old and new state are both the current one, for example Initial to Initial, with the
        // check's own result code kept.
        result.oldState = element.state;
        result.newState = element.state;
        element.functors.notifier(std::move(result));
        return elements_.erase(position);
    }

    // Counts by walking the whole list on each call, so Paused, Pending and Canceled elements
    // never take up a slot.
    std::int64_t countActive()
    {
        std::int64_t active = 0;
        for (const auto& element : elements_)
            if (element.value.state == ExecutionState::Active)
                ++active;
        return active;
    }

    void notify(QueueEntity& element, ExecutionState oldState, ExecutionState newState)
    {
        element.functors.notifier(ExecutionOperationResult(oldState, newState));
    }

    void doPause(unsigned long id)
    {
        const auto position = elements_.find(id);
        if (position == elements_.end()) {
            logger_.warning_f("pause: element:%1% is not found", id);
            return;
        }
        QueueEntity& element = position->value;
        switch (element.state) {
        // The two unstarted cases report the change themselves; deliver reacts to neither with a
        // new pass.
        case ExecutionState::Initial:
            element.state = ExecutionState::InitialPaused;
            notify(element, ExecutionState::Initial, ExecutionState::InitialPaused);
            logger_.info_f("pause: element:%1% is paused and was not started", id);
            break;
        case ExecutionState::Pending:
            element.state = ExecutionState::Paused;
            notify(element, ExecutionState::Pending, ExecutionState::Paused);
            logger_.info_f("pause: element:%1% is paused and was pended", id);
            break;
        // No result is sent and no pass is posted here; the slot this frees is only refilled on a
        // later pass, such as the one deliver posts when a Paused result arrives.
        case ExecutionState::Active:
            element.state = ExecutionState::Paused;
            logger_.info_f("pause: element:%1% is paused", id);
            break;
        default:
            logger_.info_f("pause: element:%1% was in '%2%' state", id, executionStateToString(element.state));
            break;
        }
    }

    void doResume(unsigned long id)
    {
        const auto position = elements_.find(id);
        if (position == elements_.end()) {
            logger_.error_f("resume: element:%1% is not found", id);
            return;
        }
        QueueEntity& element = position->value;
        switch (element.state) {
        case ExecutionState::Paused:
            // The element itself is Paused and not counted. Example: limit 1 with one other
            // element Active gives 1, which is not below 1, so it is pended and moved behind the
            // others.
            if (countActive() < limit_ || limit_ == -1) {
                element.state = ExecutionState::Active;
                logger_.info_f("resume: element:%1% is resumed", id);
            } else {
                element.state = ExecutionState::Pending;
                elements_.moveToBack(position);
                notify(element, ExecutionState::Paused, ExecutionState::Pending);
                logger_.info_f("resume: element:%1% is pended to start", id);
            }
            break;
        case ExecutionState::InitialPaused:
            // Its Initial result posts no pass in deliver, so the element waits for the next pass
            // that something else triggers.
            element.state = ExecutionState::Initial;
            notify(element, ExecutionState::InitialPaused, ExecutionState::Initial);
            logger_.info_f("resume: element:%1% is resumed but was not started", id);
            break;
        default:
            logger_.info_f("resume: element:%1% is in '%2%' state", id, executionStateToString(element.state));
            break;
        }
    }

    void doForce(unsigned long id)
    {
        const auto position = elements_.find(id);
        if (position == elements_.end()) {
            logger_.warning_f("force: element:%1% was't put to front, it is not found", id);
            return;
        }
        // Moved even when already started, which only changes its place in later passes.
        elements_.moveToFront(position);
        logger_.info_f("force: element:%1% was put to front", id);
        const ExecutionState state = position->value.state;
        // Passes the element's own state, so the forced pass selects this element at the front.
        if (!isStarted(state))
            checkQueue(state, ForceQueueCheck::Yes);
    }

    void doCancel(unsigned long id)
    {
        const auto position = elements_.find(id);
        if (position == elements_.end()) {
            logger_.error_f("cancel: element:%1% is not found", id);
            return;
        }
        QueueEntity& element = position->value;
        const ExecutionState was = element.state;
        switch (was) {
        // Reported at once; deliver then sees Canceled and posts the erase.
        case ExecutionState::Initial:
        case ExecutionState::InitialPaused:
            element.state = ExecutionState::Canceled;
            notify(element, was, ExecutionState::Canceled);
            logger_.info_f("cancel: element:%1% is canceled and was in '%2%' state", id, executionStateToString(was));
            break;
        case ExecutionState::Pending:
        case ExecutionState::Active:
        case ExecutionState::Paused:
            // The entity reports its own end.
            if (element.entity)
                element.entity->cancel();
            // Marked Canceled without a result, so it stays in the list, uncounted, until the
            // entity's terminal report reaches deliver.
            element.state = ExecutionState::Canceled;
            logger_.info_f("cancel: element:%1% is canceled and was in '%2%' state", id, executionStateToString(was));
            break;
        case ExecutionState::Canceled:
        case ExecutionState::Removed:
        case ExecutionState::Finished:
        case ExecutionState::Error:
            logger_.info_f("cancel: element:%1% is in '%2%' state", id, executionStateToString(was));
            break;
        default:
            logger_.info_f("cancel: element:%1% is in unknown state", id);
            break;
        }
    }

    void doRemove(unsigned long id)
    {
        const auto position = elements_.find(id);
        if (position == elements_.end()) {
            logger_.error_f("remove: element:%1% is not found", id);
            return;
        }
        QueueEntity& element = position->value;
        const ExecutionState was = element.state;
        switch (was) {
        // Reported at once, so deliver erases it through onElementFinished.
        case ExecutionState::Initial:
        case ExecutionState::InitialPaused:
            element.state = ExecutionState::Removed;
            notify(element, was, ExecutionState::Removed);
            logger_.info_f("remove: element:%1% is removed and was in '%2%' state", id, executionStateToString(was));
            break;
        case ExecutionState::Pending:
        case ExecutionState::Active:
        case ExecutionState::Paused:
            // The entity receives no call; the node stays in the list until a terminal result for
            // this id reaches deliver.
            element.state = ExecutionState::Removed;
            logger_.info_f("remove: element:%1% is removed and was in '%2%' state", id, executionStateToString(was));
            break;
        default:
            logger_.info_f("remove: element:%1% is in '%2%' state", id, executionStateToString(was));
            break;
        }
    }

    // Read and written only on the queue-handling thread, apart from the clears in the destructor
    // and afterStop.
    Elements elements_;
    const std::int64_t limit_;
    // Atomic so concurrent add calls get distinct ids; the first id handed out is 1.
    std::atomic<unsigned long> lastId_{0};
};

}  // namespace marlo
