#pragma once

// Small text tools: split, join, shorten, full-width punctuation, Base64 and
// hexadecimal escapes. Texts are UTF-8.

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/algorithm/string/constants.hpp>
#include <boost/archive/iterators/base64_from_binary.hpp>
#include <boost/archive/iterators/transform_width.hpp>

// Only the match type is needed here; <boost/regex.hpp> is heavy.
namespace boost {
template <class BidiIterator>
struct sub_match;
template <class BidiIterator, class Allocator>
class match_results;
}  // namespace boost

namespace marlo {

// Pieces between occurrences of separator; token_compress_on drops every
// empty piece. An empty separator never matches: the whole text is one piece.
std::vector<std::string> SplitBySeparator(const std::string& text, const std::string& separator,
                                          boost::algorithm::token_compress_mode_type mode);

// Trims the text, then splits at every separator character (Boost's rules:
// empty pieces at either end are kept, an empty text gives one empty piece).
std::vector<std::string> Split(std::string text, char separator, boost::algorithm::token_compress_mode_type mode);

// Joins in order; a separator goes before an element only once the joined
// text is not empty, so leading empty elements leave no trace.
template <typename Container>
    requires(!std::is_lvalue_reference_v<Container>)
std::string concatenateStringsCollection(Container&& strings, const std::string& separator)
{
    std::string result;
    for (auto& item : strings) {
        if (result.empty()) {
            result = std::move(item);
        } else {
            result += separator;
            result += item;
        }
    }
    return result;
}

// Collapses whitespace runs to their first byte and cuts to maxLength bytes,
// marking a cut with " ... ". Examines at most 2 * maxLength bytes; the cut
// may split a multi-byte character.
std::string Trim(const std::string& text, unsigned long maxLength);

// The start of a body received from elsewhere, for the log: at most maxLength
// bytes as they are, followed by the full size when more was left out.
std::string LogExcerpt(std::string_view text, std::size_t maxLength = 300);

// ASCII punctuation to its Halfwidth and Fullwidth Forms counterpart.
std::string utf8PunctuationsToFullWidth(const std::string& text);
// '/' to U+FF0F, and one space at either end to U+FF00.
std::string convertForbiddenFileSystemSymbolsToFullWidth(const std::string& text);

// Every match replaced by the character whose hexadecimal code is in group 1;
// a high surrogate combines with the value of the next match. Logs and
// rethrows failures (CurrentRegexError for regular-expression errors, the
// std::stoul exceptions for an empty or overlong group).
std::string ReplaceHexSymbols(const std::string& text, const std::wstring& pattern);
// Backslash-u escapes of four hexadecimal digits.
std::string ReplaceUCodes4(const std::string& text);

// Formatter for ReplaceRegexFormatterUnsafe: group 1 read as a hexadecimal
// code point, as UTF-8; group 1 itself when it is no number.
struct ReplaceHexCodesFmt {
    using Match = boost::match_results<std::string::const_iterator,
                                       std::allocator<boost::sub_match<std::string::const_iterator>>>;
    std::string operator()(const Match& match) const;  // Match is boost::smatch
};

namespace utils {

// RFC 4648 Base64 with "=" padding and no line breaks.
template <typename InputIt, typename OutputIt>
OutputIt to_base64(InputIt first, InputIt last, OutputIt out)
{
    namespace it = boost::archive::iterators;
    using Encoder = it::base64_from_binary<it::transform_width<InputIt, 6, 8>>;
    const auto count = static_cast<unsigned long>(std::distance(first, last));
    out = std::copy(Encoder(first), Encoder(last), out);
    for (unsigned long pad = (3 - count % 3) % 3; pad > 0; --pad)
        *out++ = '=';
    return out;
}

}  // namespace utils

}  // namespace marlo
