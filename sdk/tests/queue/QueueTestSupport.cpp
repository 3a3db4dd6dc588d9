/*
 * Implements LogCapture. Its constructor registers a Boost.Log sink whose backend copies each
 * record into a mutex-guarded vector and wakes any waiters. The query methods read that vector
 * under the same mutex. The vector, mutex and condition variable live in Shared, held by both the
 * capture and the backend through shared_ptr, so a record delivered late still has a home.
 * Destroying the capture unregisters the sink through the deleter of sink_.
 */
#include "QueueTestSupport.h"

#include <algorithm>

#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/expressions/message.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/trivial.hpp>

namespace marlo::test {

// The mutable members let the const query methods lock and wait; changed is signalled after each
// record is stored.
struct LogCapture::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<LogEntry> entries;
};

namespace {

class Backend : public boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
public:
    explicit Backend(std::shared_ptr<LogCapture::Shared> shared)
        : shared_(std::move(shared))
    {
    }

    // Each attribute is copied only when the record carries it with the requested type. Otherwise
    // the LogEntry default stays in place, which is severity -1 and empty strings.
    void consume(const boost::log::record_view& record)
    {
        LogEntry entry;
        if (auto severity = boost::log::extract<boost::log::trivial::severity_level>("Severity", record))
            entry.severity = static_cast<int>(*severity);
        if (auto channel = boost::log::extract<std::string>("Channel", record))
            entry.channel = *channel;
        if (auto className = boost::log::extract<std::string>("Class", record))
            entry.className = *className;
        if (auto message = record[boost::log::expressions::smessage])
            entry.message = *message;
        {
            // The lock is released before notify_all, so woken waiters can take the mutex at once.
            std::lock_guard lock(shared_->mutex);
            shared_->entries.push_back(std::move(entry));
        }
        shared_->changed.notify_all();
    }

private:
    std::shared_ptr<LogCapture::Shared> shared_;
};

using Sink = boost::log::sinks::synchronous_sink<Backend>;

}  // namespace

LogCapture::LogCapture()
    : shared_(std::make_shared<Shared>())
{
    auto sink = boost::make_shared<Sink>(boost::make_shared<Backend>(shared_));
    boost::log::core::get()->add_sink(sink);
    // sink_ owns no object; it exists only so that its deleter runs when the capture is destroyed,
    // unregistering the sink.
    sink_ = std::shared_ptr<void>(nullptr, [sink](void*) {
        boost::log::core::get()->remove_sink(sink);
        // A record may still be on its way through the sink on another
        // thread (a queue thread that is finishing), so the sink is never
        // destroyed.
        static auto* const retired = new std::vector<boost::shared_ptr<Sink>>();
        static std::mutex retiredMutex;
        std::lock_guard lock(retiredMutex);
        retired->push_back(sink);
    });
}

LogCapture::~LogCapture() = default;

std::vector<LogEntry> LogCapture::entries() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->entries;
}

// wait_for checks the predicate once before sleeping and again on each notification. It returns
// false only when hangGuard elapses with the predicate still false.
bool LogCapture::waitFor(const std::function<bool(const std::vector<LogEntry>&)>& predicate) const
{
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, hangGuard, [&] { return predicate(shared_->entries); });
}

// Becomes true once at least count records carry exactly this message text; with count 0 it is
// true at once.
bool LogCapture::waitForMessage(const std::string& message, std::size_t count) const
{
    return waitFor([&](const std::vector<LogEntry>& entries) {
        return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(),
                   [&](const LogEntry& entry) { return entry.message == message; }))
            >= count;
    });
}

std::size_t LogCapture::count(const std::string& message) const
{
    std::lock_guard lock(shared_->mutex);
    return static_cast<std::size_t>(std::count_if(shared_->entries.begin(), shared_->entries.end(),
        [&](const LogEntry& entry) { return entry.message == message; }));
}

// Records are scanned in arrival order, so the first matching record decides the result.
int LogCapture::severityOf(const std::string& message) const
{
    std::lock_guard lock(shared_->mutex);
    for (const auto& entry : shared_->entries)
        if (entry.message == message)
            return entry.severity;
    return -1;
}

}  // namespace marlo::test
