#pragma once

// Exception-safe message formatting over Boost.Format patterns ("%1%").

#include <memory>
#include <string>
#include <utility>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/format.hpp>
#include <boost/log/detail/config.hpp>

namespace boost {
BOOST_LOG_OPEN_NAMESPACE
template <typename CharT>
class basic_record_ostream;
BOOST_LOG_CLOSE_NAMESPACE
}  // namespace boost

namespace marlo::aux {

template <typename Ch>
struct format_traits;

template <>
struct format_traits<char> {
    static const std::string& preamble();
    static const std::string& suffix();
    static std::string transform(std::string&& text);
};

template <>
struct format_traits<wchar_t> {
    static const std::wstring& preamble();
    static const std::wstring& suffix();
    static std::wstring transform(std::string&& text);
};

// boost::current_exception_diagnostic_information(true), compiled once rather
// than in every unit that formats.
std::string current_diagnostic();

// Feeds the arguments into the format object in order; its errors propagate.
template <typename Ch, typename Tr, typename Al>
void print(boost::basic_format<Ch, Tr, Al>&) {}

template <typename Ch, typename Tr, typename Al, typename First, typename... Rest>
void print(boost::basic_format<Ch, Tr, Al>& fmt, First&& first, Rest&&... rest)
{
    fmt % std::forward<First>(first);
    print(fmt, std::forward<Rest>(rest)...);
}

// Writes the arguments into a log record's stream, one after another.
template <typename Ch, typename... Args>
void print(boost::log::basic_record_ostream<Ch>& strm, Args&&... args)
{
    (void)(strm << ... << std::forward<Args>(args));
}

// Never throws because of formatting: a pattern that cannot be applied gives
// "Can't apply format: pattern: '<pattern>', error: <diagnostic>".
template <typename Ch, typename Tr = std::char_traits<Ch>, typename Al = std::allocator<Ch>, typename... Args>
std::basic_string<Ch, Tr, Al> format_safe(const Ch* pattern, Args&&... args)
{
    std::string diagnostic;
    try {
        boost::basic_format<Ch, Tr, Al> fmt(pattern);
        fmt.exceptions(boost::io::all_error_bits);
        print(fmt, std::forward<Args>(args)...);
        return fmt.str();
    } catch (...) {
        diagnostic = current_diagnostic();
    }
    using traits = format_traits<Ch>;
    std::basic_string<Ch, Tr, Al> result(traits::preamble().begin(), traits::preamble().end());
    result.append(pattern);
    result.append(traits::suffix().begin(), traits::suffix().end());
    const auto error = traits::transform(std::move(diagnostic));
    result.append(error.begin(), error.end());
    return result;
}

}  // namespace marlo::aux

// Boost.Format's own code for char, and the feeding of an argument (every
// argument type goes through the same put_holder), are compiled once, in
// Format.cpp.
extern template class boost::basic_format<char>;
extern template boost::format& boost::io::detail::feed_impl<char, std::char_traits<char>, std::allocator<char>,
    const boost::io::detail::put_holder<char, std::char_traits<char>>&>(
    boost::format&, const boost::io::detail::put_holder<char, std::char_traits<char>>&);
