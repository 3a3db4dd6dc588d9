#pragma once

// A body output that only counts what reaches it.

#include <cstdint>

#include <marlo/http/OutputStream.h>

class CountingOutput : public marlo::OutputStream {
public:
    std::uint64_t write(std::uint64_t count, const char*) override
    {
        total += count;
        return count;
    }
    void close() override {}
    void flush() override {}

    std::uint64_t total = 0;
};
