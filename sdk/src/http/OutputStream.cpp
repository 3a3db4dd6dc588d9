#include <marlo/http/OutputStream.h>

#include <cstdint>
#include <utility>

#include <sys/mman.h>

namespace marlo {

StringOutputStream::StringOutputStream(boost::shared_ptr<std::stringstream> buffer) : m_buffer(std::move(buffer)) {}

std::uint64_t StringOutputStream::write(std::uint64_t count, const char* bytes)
{
    if (m_buffer)
        m_buffer->write(bytes, static_cast<std::streamsize>(count));
    return count;
}

void StringOutputStream::close() {}

void StringOutputStream::flush()
{
    if (m_buffer)
        m_buffer->flush();
}

std::uint64_t StringBodyOutput::write(std::uint64_t count, const char* bytes)
{
    m_body.append(bytes, static_cast<std::size_t>(count));
    return count;
}

void StringBodyOutput::reserve(std::uint64_t bytes)
{
    if (bytes <= m_body.capacity() || bytes > m_body.max_size())
        return;
    m_body.reserve(static_cast<std::size_t>(bytes));
    // Filling a large body page by page costs a fault per 4 KiB, more than
    // the copy itself; huge pages take that off. Advice only: where the
    // kernel has none to give, nothing changes.
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(m_body.data());
    const std::uintptr_t first = (begin + huge - 1) & ~(huge - 1);
    const std::uintptr_t last = (begin + m_body.capacity()) & ~(huge - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

std::string StringBodyOutput::take()
{
    return std::exchange(m_body, std::string());
}

}  // namespace marlo
