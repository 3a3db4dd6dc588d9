/*
 * Collects log records in memory for tests. The constructor adds a Boost.Log sink whose Backend
 * turns each record into a LogRecord, appends it to the Shared list under its mutex and then wakes
 * waiters. The queries read or copy that list under the same mutex, and waitFor blocks on its
 * condition variable. Both the capture and the backend hold Shared through shared_ptr, so a sink
 * that outlives the capture still writes into live memory. The destructor takes the sink out of
 * the core and hands it to retire.
 */
#include "LogCapture.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include <boost/log/attributes/attribute_name.hpp>
#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/make_shared.hpp>

#include <marlo/Logger.h>

namespace marlo::test {

struct LogCapture::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<LogRecord> records;
};

namespace {

class Backend : public boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
public:
    explicit Backend(std::shared_ptr<LogCapture::Shared> shared)
        : m_shared(std::move(shared))
    {
    }

    // Attributes missing from a record leave their LogRecord fields at their defaults. hasChannel
    // tells a record without a channel from one whose channel is empty.
    void consume(const boost::log::record_view& view)
    {
        LogRecord record;
        if (auto severity = boost::log::extract<boost::log::trivial::severity_level>(m_severity, view))
            record.severity = *severity;
        record.hasChannel = view.attribute_values().count(m_channel) > 0;
        if (auto channel = boost::log::extract<std::string>(m_channel, view))
            record.channel = *channel;
        if (auto className = boost::log::extract<std::string>(m_class, view))
            record.className = *className;
        if (auto tag = boost::log::extract<void const*>(m_tag, view))
            record.tag = *tag;
        if (auto message = boost::log::extract<std::string>(m_message, view))
            record.message = *message;
        {
            std::lock_guard lock(m_shared->mutex);
            m_shared->records.push_back(std::move(record));
        }
        // Notifying after the lock is released lets a woken waiter take the mutex at once.
        m_shared->changed.notify_all();
    }

private:
    std::shared_ptr<LogCapture::Shared> m_shared;
    // Looked up once, on the thread that makes the capture.
    const boost::log::attribute_name m_severity{"Severity"};
    const boost::log::attribute_name m_channel{marlo::log::names::channel};
    const boost::log::attribute_name m_class{marlo::log::names::class_};
    const boost::log::attribute_name m_tag{marlo::log::names::tag};
    const boost::log::attribute_name m_message{"Message"};
};

using Sink = boost::log::sinks::synchronous_sink<Backend>;

// A thread that is finishing may still be writing into a sink already taken
// out of the core. Boost.Log counts the sink's references in its
// uninstrumented library, so ThreadSanitizer would see destroying the sink
// race that write: sinks are kept, never destroyed, not even at exit.
void retire(boost::shared_ptr<boost::log::sinks::sink> sink)
{
    struct Retired {
        std::mutex mutex;
        std::vector<boost::shared_ptr<boost::log::sinks::sink>> sinks;
    };
    static auto* const retired = new Retired();
    std::lock_guard lock(retired->mutex);
    retired->sinks.push_back(std::move(sink));
}

bool contains(const LogRecord& record, const std::string& text)
{
    return record.message.find(text) != std::string::npos;
}

std::size_t countIf(const std::vector<LogRecord>& records, const std::function<bool(const LogRecord&)>& match)
{
    return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), match));
}

}  // namespace

LogCapture::LogCapture()
    : m_shared(std::make_shared<Shared>())
{
    // Boost.Log sets itself up on first use inside its uninstrumented library,
    // where ThreadSanitizer cannot see the synchronisation; a logger made here
    // does that on the test's own thread, before any thread under test logs.
    const marlo::logger_t<false> setUp("test", "LogCapture");
    auto sink = boost::make_shared<Sink>(boost::make_shared<Backend>(m_shared));
    boost::log::core::get()->add_sink(sink);
    // Kept so that the destructor can remove this same sink.
    m_sink = std::move(sink);
}

LogCapture::~LogCapture()
{
    boost::log::core::get()->remove_sink(m_sink);
    retire(std::move(m_sink));
}

std::vector<LogRecord> LogCapture::records() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->records;
}

std::vector<LogRecord> LogCapture::containing(const std::string& text) const
{
    std::vector<LogRecord> out;
    // Filters a copy taken under the lock, so matching runs unlocked and matches can be moved out
    // of the copy.
    for (auto& record : records())
        if (contains(record, text))
            out.push_back(std::move(record));
    return out;
}

std::size_t LogCapture::count(const std::string& message) const
{
    std::lock_guard lock(m_shared->mutex);
    return countIf(m_shared->records, [&](const LogRecord& record) { return record.message == message; });
}

int LogCapture::severityOf(const std::string& message) const
{
    std::lock_guard lock(m_shared->mutex);
    // The first matching record in arrival order decides. The result is -1 when no record has
    // exactly this message.
    for (const auto& record : m_shared->records)
        if (record.message == message)
            return static_cast<int>(record.severity);
    return -1;
}

bool LogCapture::waitFor(const std::function<bool(const std::vector<LogRecord>&)>& predicate) const
{
    std::unique_lock lock(m_shared->mutex);
    // The predicate is checked before any wait, so a condition already met returns true at once,
    // and false comes only when hangGuard passes with it still unmet. The predicate runs with the
    // mutex held, so it must not call the other queries, which lock the same mutex.
    return m_shared->changed.wait_for(lock, hangGuard, [&] { return predicate(m_shared->records); });
}

bool LogCapture::waitForMessage(const std::string& message, std::size_t count) const
{
    return waitFor([&](const std::vector<LogRecord>& records) {
        // Counts whole-message matches, so a count of 0 is met immediately.
        return countIf(records, [&](const LogRecord& record) { return record.message == message; }) >= count;
    });
}

bool LogCapture::waitForContaining(const std::string& text, std::size_t count) const
{
    // Same as waitForMessage, but any record whose message contains text matches.
    return waitFor([&](const std::vector<LogRecord>& records) {
        return countIf(records, [&](const LogRecord& record) { return contains(record, text); }) >= count;
    });
}

}  // namespace marlo::test
