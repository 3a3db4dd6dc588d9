#pragma once

// Keeps in memory the records that reach the logging core while a capture
// exists, so tests can check and wait for what the code logged without the
// file sinks. Shared by the SDK test suites.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/log/sinks/sink.hpp>
#include <boost/log/trivial.hpp>
#include <boost/shared_ptr.hpp>

#include "support/HangGuard.h"

namespace marlo::test {

struct LogRecord {
    boost::log::trivial::severity_level severity = boost::log::trivial::trace;
    // Records written without a logger (Log2::write_impl) carry no channel.
    bool hasChannel = false;
    std::string channel;
    std::string className;
    // The "Tag" attribute, null when the record has none.
    const void* tag = nullptr;
    std::string message;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> records() const;
    // Records whose message contains text.
    std::vector<LogRecord> containing(const std::string& text) const;
    // Records whose message is exactly message.
    std::size_t count(const std::string& message) const;
    // Severity of the first record with exactly that message, -1 when none.
    int severityOf(const std::string& message) const;

    // Each waits until the records satisfy it; false on the hang guard.
    bool waitFor(const std::function<bool(const std::vector<LogRecord>&)>& predicate) const;
    bool waitForMessage(const std::string& message, std::size_t count = 1) const;
    bool waitForContaining(const std::string& text, std::size_t count = 1) const;

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    boost::shared_ptr<boost::log::sinks::sink> m_sink;
};

}  // namespace marlo::test
