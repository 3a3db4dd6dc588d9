/*
 * Derives a short class name from a full type name, and implements logger_t, whose records flow
 * through m_source. A record is opened with a severity, then pushed, and constants added with
 * addConstant are attached through m_source to the records it opens afterwards. Both ThreadSafe
 * variants are explicitly instantiated here.
 */
#include <marlo/Logger.h>

#include <algorithm>
#include <string_view>

namespace marlo::aux {

namespace {

// Text after the last "::" of the range, or the whole range when it has none.
template <typename Range>
std::string class_name_impl(const Range& text)
{
    constexpr std::string_view separator = "::";
    const auto begin = std::begin(text);
    const auto end = std::end(text);
    const auto found = std::find_end(begin, end, separator.begin(), separator.end());
    if (found == end)
        return std::string(begin, end);
    return std::string(std::next(found, separator.size()), end);
}

}  // namespace

// For example, "ns::Box<ns::Item>" becomes "ns::Box<...>" and then "Box<...>". Without the erase,
// the last "::", which lies inside the arguments, would give "Item>".
std::string class_name(std::string&& name)
{
    // Template arguments may hold "::" themselves; they are replaced first.
    const auto angle = name.find('<');
    if (angle != std::string::npos) {
        name.erase(angle);
        name += "<...>";
    }
    return class_name_impl(name);
}

}  // namespace marlo::aux

namespace marlo {

template <bool ThreadSafe>
logger_t<ThreadSafe>::logger_t(OnChannel, std::string channel)
{
    addAttribute<std::string>(log::names::channel, std::move(channel));
}

template <bool ThreadSafe>
logger_t<ThreadSafe>::logger_t(const logger_t& other) : m_source(other.m_source)
{
}

template <bool ThreadSafe>
logger_t<ThreadSafe>& logger_t<ThreadSafe>::operator=(const logger_t& other)
{
    if (this != &other)
        m_source = other.m_source;
    return *this;
}

template <bool ThreadSafe>
logger_t<ThreadSafe>::~logger_t() = default;

template <bool ThreadSafe>
void logger_t<ThreadSafe>::addConstant(const char* name, const boost::log::attribute& value) const
{
    m_source.add_attribute(boost::log::attribute_name(name), value);
}

template <bool ThreadSafe>
boost::log::record logger_t<ThreadSafe>::openRecord(severity_level level) const
{
    // Boost returns an empty record when filtering rejects it, and only a valid record should be
    // passed to pushRecord.
    return m_source.open_record(boost::log::keywords::severity = level);
}

template <bool ThreadSafe>
void logger_t<ThreadSafe>::pushRecord(boost::log::record&& rec) const
{
    m_source.push_record(std::move(rec));
}

// The member definitions live only in this file, so true and false are the only ThreadSafe values
// that link.
template class logger_t<true>;
template class logger_t<false>;

}  // namespace marlo
