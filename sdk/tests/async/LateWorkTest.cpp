/*
 * Tests LateWork: each live LateWork object gets its onEnd callback when LateWork::end() is
 * called, and end() returns only after the work threads have destroyed their objects. Detached
 * threads each own one LateWork. Journal keeps a mutex-guarded log of what the threads did, and
 * the tests check the order of entries. A callback registered with atEnd is also expected to run
 * during end().
 */
#include <marlo/LateWork.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using marlo::LateWork;
using marlo::test::hangGuard;

// What the threads did, in order.
class Journal {
public:
    void add(const std::string& entry)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_entries.push_back(entry);
        }
        // Notifying after the lock is released wakes waiters that can then take the mutex at once.
        m_changed.notify_all();
    }

    // Returns false if the entry does not appear within hangGuard, so a hang fails the test
    // instead of blocking it.
    bool waitFor(const std::string& entry)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, hangGuard, [&] {
            return std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end();
        });
    }

    std::vector<std::string> entries()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_entries;
};

// Detached work that runs until it is told to stop, then finishes up; it
// counts from before its thread starts.
void startDetached(Journal& journal, const std::string& name)
{
    auto work = std::make_unique<LateWork>();
    auto stopped = std::make_shared<std::promise<void>>();
    // The callback fulfils the promise, and that alone lets the thread move on to finishing.
    work->onEnd([stopped, &journal, name] {
        journal.add(name + " told to stop");
        stopped->set_value();
    });
    std::thread([work = std::move(work), stopped, &journal, name]() mutable {
        journal.add(name + " running");
        stopped->get_future().wait();
        journal.add(name + " finishing");
        // The object is destroyed only after "finishing" is logged, so "finishing" coming before
        // "ended" shows that end() waited for the destruction.
        work.reset();
    }).detach();
}

TEST(LateWorkTest, EndStopsEveryWorkAndWaitsUntilEachHasLeft)
{
    Journal journal;
    startDetached(journal, "first");
    startDetached(journal, "second");
    LateWork::end();
    journal.add("ended");
    const auto entries = journal.entries();
    const auto at = [&](const std::string& entry) { return std::find(entries.begin(), entries.end(), entry); };
    // find returns end() for a missing entry, so a missing entry counts as last and fails the
    // checks.
    for (const std::string name : {"first", "second"}) {
        EXPECT_LT(at(name + " told to stop"), at(name + " finishing")) << name;
        EXPECT_LT(at(name + " finishing"), at("ended")) << name;
    }
}

// Work that sets its stop while an end is under way is stopped there and
// then, and the end waits for it all the same.
TEST(LateWorkTest, WorkThatSetsItsStopDuringTheEndIsStoppedAtOnce)
{
    Journal journal;
    auto work = std::make_unique<LateWork>();
    work->onEnd([&journal] { journal.add("end under way"); });
    std::thread([&journal, work = std::move(work)]() mutable {
        // Waits until end() has invoked the first callback, then registers a new one; the expected
        // journal shows the new callback running at once, before "finishing".
        journal.waitFor("end under way");
        work->onEnd([&journal] { journal.add("told to stop"); });
        journal.add("finishing");
        work.reset();
    }).detach();
    LateWork::end();
    journal.add("ended");
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"end under way", "told to stop", "finishing", "ended"}));
}

TEST(LateWorkTest, WorkThatLivesOnIsQuietedByTheEnd)
{
    bool quiet = false;
    LateWork::atEnd([&] { quiet = true; });
    LateWork::end();
    EXPECT_TRUE(quiet);
}

}  // namespace
