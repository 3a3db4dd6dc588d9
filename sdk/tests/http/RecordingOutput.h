#pragma once

// An output that keeps what a transfer hands it and counts the calls.

#include <string>

#include <marlo/http/OutputStream.h>

namespace marlo::http::test {

class RecordingOutput : public OutputStream {
public:
    std::uint64_t write(std::uint64_t count, const char* bytes) override
    {
        data.append(bytes, count);
        ++writes;
        return count;
    }
    void close() override { ++closes; }
    void flush() override { ++flushes; }

    std::string data;
    int writes = 0;
    int flushes = 0;
    int closes = 0;
};

}  // namespace marlo::http::test
