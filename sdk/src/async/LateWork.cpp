/*
 * Tracks every live LateWork object in a process-wide registry, so that end() can stop them all
 * and wait until each one is destroyed. end() first runs, once, the quiet callbacks queued by
 * atEnd. It then calls each registered stop callback and blocks until the running set is empty.
 * Callbacks registered late run at once: onEnd while an end is under way, atEnd once quieting has
 * happened.
 */
#include <marlo/LateWork.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace marlo {

struct LateWork::Entry {
    std::function<void()> stop;
};

namespace {

struct Registry {
    std::mutex mutex;
    std::condition_variable left;
    std::set<LateWork::Entry*> running;
    std::vector<std::function<void()>> quiet;
    // Ends under way, and whether the work that lives on has been quieted.
    int ending = 0;
    bool quieted = false;
};

// Never destroyed: work may still leave while static objects are destroyed.
Registry& registry()
{
    static Registry* const instance = new Registry;
    return *instance;
}

}  // namespace

LateWork::LateWork() : m_entry(std::make_unique<Entry>())
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.running.insert(m_entry.get());
}

LateWork::LateWork(LateWork&& other) noexcept = default;

LateWork::~LateWork()
{
    // A moved-from object has handed its entry to the new owner, which deregisters it instead.
    if (!m_entry)
        return;
    Registry& r = registry();
    {
        const std::lock_guard<std::mutex> lock(r.mutex);
        r.running.erase(m_entry.get());
    }
    r.left.notify_all();
}

void LateWork::onEnd(std::function<void()> stop)
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    m_entry->stop = std::move(stop);
    // Stop and quiet callbacks run under the non-recursive registry mutex, so they must not
    // create, destroy or register LateWork on the same thread.
    if (r.ending > 0 && m_entry->stop)
        m_entry->stop();
}

void LateWork::atEnd(std::function<void()> quiet)
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> lock(r.mutex);
    if (r.quieted)
        quiet();
    else
        r.quiet.push_back(std::move(quiet));
}

void LateWork::end()
{
    Registry& r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    ++r.ending;
    if (!r.quieted) {
        r.quieted = true;
        for (const auto& quiet : r.quiet)
            quiet();
        r.quiet.clear();
    }
    for (Entry* entry : r.running) {
        if (entry->stop)
            entry->stop();
    }
    // The wait releases the mutex, letting destructors on other threads erase their entries and
    // notify.
    r.left.wait(lock, [&] { return r.running.empty(); });
    --r.ending;
}

}  // namespace marlo
