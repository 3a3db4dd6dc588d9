#include <marlo/http/OutputStream.h>

#include <utility>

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
    if (bytes > m_body.capacity() && bytes <= m_body.max_size())
        m_body.reserve(static_cast<std::size_t>(bytes));
}

std::string StringBodyOutput::take()
{
    return std::exchange(m_body, std::string());
}

}  // namespace marlo
