#pragma once

// Counts the file-system look-ups (the stat family, access, open) that the
// thread holding the counter makes while it lives: the cost of work that
// touches files, as a number rather than a time. Calls from other threads
// (the engine's) are not counted.

namespace marlo::test {

class FileCalls {
public:
    FileCalls();
    ~FileCalls();
    FileCalls(const FileCalls&) = delete;
    FileCalls& operator=(const FileCalls&) = delete;

    long count() const;
};

}  // namespace marlo::test
