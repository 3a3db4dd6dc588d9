/*
 * Adds a Boost.Log sink to the global logging core while a LogCapture object lives and keeps each
 * record's severity, message text and whether it has a Channel attribute. The constructor adds the
 * sink and the destructor removes it, so capture is tied to the object's scope. Records from any
 * thread that reach the core in that time are collected, and records() hands back a copy.
 */
#pragma once

// Collects the records that reach the logging core while it lives, so tests
// can check what a helper logged without initialising the file sinks.

#include <string>
#include <vector>

#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/trivial.hpp>
#include <boost/smart_ptr/make_shared.hpp>

namespace marlo::test {

// Defaults remain when an attribute is missing or has another type: severity stays trace and
// message stays empty.
struct CapturedRecord {
    boost::log::trivial::severity_level severity = boost::log::trivial::trace;
    std::string message;
    bool hasChannel = false;
};

class LogCapture {
public:
    LogCapture()
        : sink_(boost::make_shared<Sink>())
    {
        boost::log::core::get()->add_sink(sink_);
    }
    ~LogCapture() { boost::log::core::get()->remove_sink(sink_); }
    // A copy would share the same sink, and the first destructor would detach it from the core
    // while the other object still expects it.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The copy is taken under the frontend's backend lock, so records that arrive later do not
    // change a vector already returned.
    std::vector<CapturedRecord> records() const { return sink_->locked_backend()->records; }

private:
    // With synchronized_feeding the synchronous_sink frontend serialises calls to consume, so
    // records needs no lock of its own.
    class Backend : public boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
    public:
        void consume(const boost::log::record_view& record)
        {
            CapturedRecord captured;
            // extract gives an empty result when the attribute is absent or of another type, and
            // the default is then kept.
            if (auto severity = boost::log::extract<boost::log::trivial::severity_level>("Severity", record))
                captured.severity = *severity;
            if (auto message = boost::log::extract<std::string>("Message", record))
                captured.message = *message;
            // Only the presence of a Channel attribute is kept, not its value.
            captured.hasChannel = record.attribute_values().count("Channel") > 0;
            records.push_back(captured);
        }
        std::vector<CapturedRecord> records;
    };
    using Sink = boost::log::sinks::synchronous_sink<Backend>;

    boost::shared_ptr<Sink> sink_;
};

}  // namespace marlo::test
