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
