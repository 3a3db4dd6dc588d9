/*
 * Supplies, for narrow and wide characters, the fixed text that frames a failed-format message as
 * "preamble, pattern, suffix, error", plus a transform that brings narrow error text into the
 * target character type. current_diagnostic returns the current exception's Boost diagnostic text.
 * The file ends with explicit instantiations of Boost.Format for char.
 */
#include <marlo/Format.h>

#include <marlo/DTString.h>

namespace marlo::aux {

const std::string& format_traits<char>::preamble()
{
    static const std::string text = "Can't apply format: pattern: '";
    return text;
}

const std::string& format_traits<char>::suffix()
{
    static const std::string text = "', error: ";
    return text;
}

std::string format_traits<char>::transform(std::string&& text)
{
    return std::move(text);
}

const std::wstring& format_traits<wchar_t>::preamble()
{
    static const std::wstring text = L"Can't apply format: pattern: '";
    return text;
}

const std::wstring& format_traits<wchar_t>::suffix()
{
    static const std::wstring text = L"', error: ";
    return text;
}

// The narrow text is taken as UTF-8 and converted to a wide string, so error text from char-based
// code reads correctly in wide messages.
std::wstring format_traits<wchar_t>::transform(std::string&& text)
{
    return utf8_to_wstring(text);
}

std::string current_diagnostic()
{
    return boost::current_exception_diagnostic_information(true);
}

}  // namespace marlo::aux

template class boost::basic_format<char>;
template boost::format& boost::io::detail::feed_impl<char, std::char_traits<char>, std::allocator<char>,
    const boost::io::detail::put_holder<char, std::char_traits<char>>&>(
    boost::format&, const boost::io::detail::put_holder<char, std::char_traits<char>>&);
