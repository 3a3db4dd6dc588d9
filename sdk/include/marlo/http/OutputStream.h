#pragma once

// Byte sinks into which a transfer writes a response body.

#include <cstdint>
#include <sstream>
#include <string>

#include <boost/shared_ptr.hpp>

namespace marlo {

class OutputStream {
public:
    virtual ~OutputStream() = default;
    // Returns the number of bytes taken.
    virtual std::uint64_t write(std::uint64_t count, const char* bytes) = 0;
    virtual void close() = 0;
    virtual void flush() = 0;
};

// Appends to a string buffer shared with whoever reads the body; without a
// buffer every write is accepted and dropped.
class StringOutputStream : public OutputStream {
public:
    explicit StringOutputStream(boost::shared_ptr<std::stringstream> buffer);

    std::uint64_t write(std::uint64_t count, const char* bytes) override;
    void close() override;
    void flush() override;

private:
    boost::shared_ptr<std::stringstream> m_buffer;
};

// Appends to one string that the reader takes whole at the end, without a
// copy; reserve sizes it once when the length is known beforehand.
class StringBodyOutput : public OutputStream {
public:
    std::uint64_t write(std::uint64_t count, const char* bytes) override;
    void close() override {}
    void flush() override {}

    void reserve(std::uint64_t bytes);
    // The body so far; the output is empty afterwards.
    std::string take();

private:
    std::string m_body;
};

}  // namespace marlo
