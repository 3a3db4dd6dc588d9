#pragma once

// Helpers shared by the queue tests: a log sink that keeps every record, and
// bounded waits (the bound only keeps a broken build from hanging).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace marlo::test {

inline constexpr std::chrono::seconds hangGuard{120};

struct LogEntry {
    int severity = -1;
    std::string channel;
    std::string className;
    std::string message;
};

// Collects the records of every logger while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;

    // Waits until the records satisfy the predicate; false on the hang guard.
    bool waitFor(const std::function<bool(const std::vector<LogEntry>&)>& predicate) const;
    bool waitForMessage(const std::string& message, std::size_t count = 1) const;

    std::size_t count(const std::string& message) const;
    // Severity of the first record with that message, -1 when there is none.
    int severityOf(const std::string& message) const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<void> sink_;
};

}  // namespace marlo::test
