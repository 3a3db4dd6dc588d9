#pragma once

// Work of ours on threads that nothing joins (a detached download, a
// process-wide watcher) must be over, or quiet, before the program's end
// shuts logging down: a record written while the sinks are being removed
// races with their removal. Such work registers here while it may still
// log; LateWork::end() cuts each piece short and waits until every one has
// left.

#include <functional>
#include <memory>

namespace marlo {

class LateWork {
public:
    // Counts the work as running until this object is destroyed, on
    // whichever thread. Make it on the thread that starts the work, before
    // the work's own thread runs, so that an end that comes first still
    // waits for it.
    LateWork();
    ~LateWork();
    LateWork(LateWork&& other) noexcept;
    LateWork& operator=(LateWork&&) = delete;
    LateWork(const LateWork&) = delete;
    LateWork& operator=(const LateWork&) = delete;

    // How to cut the work short, replacing an earlier one; run at once when
    // an end is under way. It runs on the ending thread with the registry
    // locked: it must be quick, and must not wait for the work or register.
    void onEnd(std::function<void()> stop);
    // The same through a member of an object, for as long as it lives.
    template <class T>
    void onEnd(const std::shared_ptr<T>& target, void (T::*stop)())
    {
        onEnd([weak = std::weak_ptr<T>(target), stop] {
            if (const auto live = weak.lock())
                ((*live).*stop)();
        });
    }

    // For work that lives on (a watcher that is never joined): quiet runs at
    // the first end, after which the work logs nothing more. The same rules
    // as for onEnd.
    static void atEnd(std::function<void()> quiet);

    // Cuts every registered work short and waits until each has left; work
    // that registers meanwhile is cut short at once. Not from registered work.
    static void end();

    struct Entry;

private:
    std::unique_ptr<Entry> m_entry;
};

}  // namespace marlo
