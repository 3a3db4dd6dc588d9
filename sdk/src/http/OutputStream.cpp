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

}  // namespace marlo
