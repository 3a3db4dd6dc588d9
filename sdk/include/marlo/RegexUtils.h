#pragma once

// Small Boost.Regex wrappers. Members named ...Unsafe let every exception
// through; their callers run them under GuardedRegexCall (or use a guarded
// member), which logs one warning naming the pattern and rethrows, turning
// boost::regex_error into CurrentRegexError.
//
// Patterns are compiled on every call; nothing is cached or shared.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <boost/format.hpp>
#include <boost/log/trivial.hpp>

#include <marlo/BoostRegex.h>
#include <marlo/DTString.h>
#include <marlo/Format.h>
#include <marlo/Log2.h>

namespace marlo {

namespace regex_detail {

inline std::string patternText(const std::string& pattern) { return pattern; }
inline std::string patternText(const char* pattern) { return pattern ? std::string(pattern) : std::string(); }
inline std::string patternText(const std::wstring& pattern) { return wstring_to_utf8(pattern); }
inline std::string patternText(const wchar_t* pattern)
{
    return pattern ? wstring_to_utf8(std::wstring(pattern)) : std::string();
}

}  // namespace regex_detail

// "Regex '<pattern>', <error>", the pattern as UTF-8.
template <typename Pattern>
std::string FormRegexErrorMessage(const Pattern& pattern, const std::string& error)
{
    static const std::string format("Regex '%1%', %2%");
    return (boost::format(format) % regex_detail::patternText(pattern) % error).str();
}

// A regex_error that names its pattern in what(); the library's own text,
// code and position stay in the base.
class CurrentRegexError : public boost::regex_error {
public:
    template <typename Pattern>
    CurrentRegexError(boost::regex_error error, const Pattern& pattern)
        : boost::regex_error(error)
        , message_(FormRegexErrorMessage(pattern, error.what()))
    {
    }
    ~CurrentRegexError() noexcept override = default;

    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

template <typename Pattern>
[[noreturn]] void HandleCurrentRegexError(const boost::regex_error& error, const Pattern& pattern)
{
    Log2::write_impl(boost::log::trivial::warning, FormRegexErrorMessage(pattern, error.what()));
    throw CurrentRegexError(error, pattern);
}

// Runs call() under the guarded-call handling: exactly one warning record
// for any failure, then the failure leaves as an exception.
template <typename Pattern, typename Call>
decltype(auto) GuardedRegexCall(const Pattern& pattern, Call&& call)
{
    try {
        return std::forward<Call>(call)();
    } catch (const boost::regex_error& error) {
        HandleCurrentRegexError(error, pattern);
    } catch (...) {
        Log2::write_impl(boost::log::trivial::warning,
                         FormRegexErrorMessage(pattern, aux::current_diagnostic()));
        throw;
    }
}

template <typename Ch>
using RegexResults = boost::match_results<typename std::basic_string<Ch>::const_iterator>;

// The results refer into text, which must outlive them.
template <typename Ch, typename Pattern>
RegexResults<Ch> SearchRegexResultsUnsafe(const std::basic_string<Ch>& text, const Pattern& pattern,
                                          boost::regex_constants::match_flag_type flags = boost::match_default,
                                          boost::regex_constants::syntax_option_type syntax = boost::regex::normal)
{
    const boost::basic_regex<Ch> expression(pattern, syntax);
    RegexResults<Ch> results;
    if (!boost::regex_search(text, results, expression, flags))
        return RegexResults<Ch>();
    return results;
}

// Results into a temporary would dangle.
template <typename Ch, typename Pattern>
RegexResults<Ch> SearchRegexResultsUnsafe(const std::basic_string<Ch>&& text, const Pattern& pattern,
                                          boost::regex_constants::match_flag_type flags = boost::match_default,
                                          boost::regex_constants::syntax_option_type syntax = boost::regex::normal) = delete;

// Group index of the first match (0 is the whole match); empty when there is
// no match, no such group, or the group did not take part.
template <typename Ch, typename Pattern>
std::basic_string<Ch> SearchRegex(const std::basic_string<Ch>& text, const Pattern& pattern, int index,
                                  boost::regex_constants::match_flag_type flags = boost::match_default,
                                  boost::regex_constants::syntax_option_type syntax = boost::regex::normal)
{
    const auto results = GuardedRegexCall(pattern, [&] { return SearchRegexResultsUnsafe(text, pattern, flags, syntax); });
    if (index < 0 || static_cast<std::size_t>(index) >= results.size() || !results[index].matched)
        return std::basic_string<Ch>();
    return results[index].str();
}

// Groups 1..n of one match; an empty vector for no match or no groups.
template <typename Iterator>
std::vector<std::basic_string<typename boost::match_results<Iterator>::char_type>>
RegexMatchResultToGroupResult(const boost::match_results<Iterator>& results)
{
    using String = std::basic_string<typename boost::match_results<Iterator>::char_type>;
    std::vector<String> groups;
    if (results.size() < 2)
        return groups;
    groups.reserve(results.size() - 1);
    for (std::size_t i = 1; i < results.size(); ++i)
        groups.push_back(results[i].matched ? results[i].str() : String());
    return groups;
}

// The groups of every non-overlapping match, in order.
template <typename Ch, typename Pattern>
std::vector<std::vector<std::basic_string<Ch>>> SearchRegexGroupsUnsafe(const std::basic_string<Ch>& text,
                                                                        const Pattern& pattern)
{
    const boost::basic_regex<Ch> expression(pattern);
    std::vector<std::vector<std::basic_string<Ch>>> all;
    using Iterator = boost::regex_iterator<typename std::basic_string<Ch>::const_iterator>;
    for (Iterator it(text.begin(), text.end(), expression), end; it != end; ++it)
        all.push_back(RegexMatchResultToGroupResult(*it));
    return all;
}

// boost::regex_replace with the library's default format syntax ($&, $1 ...).
template <typename Ch, typename Pattern, typename Format>
std::basic_string<Ch> ReplaceRegexUnsafe(const std::basic_string<Ch>& text, const Pattern& pattern, const Format& format,
                                         boost::regex_constants::match_flag_type flags = boost::match_default,
                                         boost::regex_constants::syntax_option_type syntax = boost::regex::normal)
{
    const boost::basic_regex<Ch> expression(pattern, syntax);
    return boost::regex_replace(text, expression, format, flags);
}

// Every match replaced by formatter(match); a formatter's exceptions pass
// through unchanged.
template <typename Ch, typename Pattern, typename Formatter>
std::basic_string<Ch> ReplaceRegexFormatterUnsafe(const std::basic_string<Ch>& text, const Pattern& pattern,
                                                  Formatter&& formatter,
                                                  boost::regex_constants::match_flag_type flags = boost::match_default,
                                                  boost::regex_constants::syntax_option_type syntax = boost::regex::normal)
{
    const boost::basic_regex<Ch> expression(pattern, syntax);
    using Iterator = boost::regex_iterator<typename std::basic_string<Ch>::const_iterator>;
    Iterator it(text.begin(), text.end(), expression, flags);
    const Iterator end;
    if (it == end)
        return text;

    std::basic_string<Ch> result;
    result.reserve(text.size());
    auto tail = text.cbegin();
    for (; it != end; ++it) {
        const auto& match = *it;
        result.append(tail, match[0].first);
        result += formatter(match);
        tail = match[0].second;
    }
    result.append(tail, text.cend());
    return result;
}

}  // namespace marlo
