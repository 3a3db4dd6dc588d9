#pragma once

// The shared shape of the HTTP layer's regular-expression rewrites.

#include <string>
#include <utility>

#include <marlo/RegexUtils.h>

namespace marlo::http::detail {

// Every match replaced by formatter(match). An empty result gives back the
// input; failures are logged and rethrown (CurrentRegexError for the
// expression's own).
template <class Formatter>
std::string ReplaceRegex(const std::string& text, const std::string& pattern, Formatter&& formatter)
{
    return GuardedRegexCall(pattern, [&] {
        std::string result = ReplaceRegexFormatterUnsafe(text, pattern, std::forward<Formatter>(formatter));
        return result.empty() ? text : result;
    });
}

}  // namespace marlo::http::detail
