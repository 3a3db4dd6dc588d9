/*
 * Adds a sink to the global Boost.Log core for its lifetime and removes it on destruction. The
 * backend copies each record's Severity, Channel, Class and Message attributes into a LogRecord
 * and appends it under a mutex. records() and containing() return copies, so tests can read them
 * while other threads keep logging.
 */
#pragma once

// Collects the records written to the logging core while it exists.

#include <mutex>
#include <string>
#include <vector>

#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/trivial.hpp>
#include <boost/make_shared.hpp>

namespace marlo::test {

struct LogRecord {
    // A record without a Severity attribute keeps this trace default, and missing strings stay
    // empty.
    boost::log::trivial::severity_level severity = boost::log::trivial::trace;
    std::string channel;
    std::string className;
    std::string message;
};

class LogCapture {
public:
    // m_backend is declared before m_sink, so it is built first and can be handed to the sink.
    LogCapture() : m_backend(boost::make_shared<Backend>()), m_sink(boost::make_shared<Sink>(m_backend))
    {
        boost::log::core::get()->add_sink(m_sink);
    }

    ~LogCapture()
    {
        boost::log::core::get()->remove_sink(m_sink);
    }

    // Copies would share the sink, and each destructor would remove it from the core again.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> records() const
    {
        std::lock_guard<std::mutex> lock(m_backend->mutex);
        return m_backend->records;
    }

    // Records whose message contains text.
    std::vector<LogRecord> containing(const std::string& text) const
    {
        std::vector<LogRecord> result;
        for (auto& record : records()) {
            if (record.message.find(text) != std::string::npos)
                result.push_back(record);
        }
        return result;
    }

private:
    // synchronized_feeding makes the frontend serialise consume calls; the separate mutex guards
    // records against readers on other threads.
    struct Backend : boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
        void consume(const boost::log::record_view& view)
        {
            LogRecord record;
            if (auto severity = boost::log::extract<boost::log::trivial::severity_level>("Severity", view))
                record.severity = *severity;
            if (auto channel = boost::log::extract<std::string>("Channel", view))
                record.channel = *channel;
            if (auto className = boost::log::extract<std::string>("Class", view))
                record.className = *className;
            if (auto message = boost::log::extract<std::string>("Message", view))
                record.message = *message;
            std::lock_guard<std::mutex> lock(mutex);
            records.push_back(std::move(record));
        }

        // Mutable so that the const records() can lock it.
        mutable std::mutex mutex;
        std::vector<LogRecord> records;
    };
    using Sink = boost::log::sinks::synchronous_sink<Backend>;

    boost::shared_ptr<Backend> m_backend;
    boost::shared_ptr<Sink> m_sink;
};

}  // namespace marlo::test
