/*
 * Helpers around nlohmann::json. They cover a parse that logs and returns a null value on failure,
 * presence tests by key or JSON pointer, a string read with a fallback, and a recursive walk in
 * which the visitor decides which children to enter. The walk stops entering containers
 * maxWalkDepth levels below its start and logs at most once per walk when it leaves content
 * unwalked.
 */
#include <marlo/NlohmannJson.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/log/trivial.hpp>

#include <marlo/DTStringUtils.h>
#include <marlo/Log2.h>

namespace marlo::json {

namespace {

// Array elements have no key, so they are reported with an empty one; the static keeps the
// returned reference valid.
const std::string& elementKey(const nlohmann::json& container, const nlohmann::json::const_iterator& it)
{
    static const std::string none;
    return container.is_object() ? it.key() : none;
}

// level counts the nesting below the walk's start; feeds come from the
// network, so the recursion is bounded.
void walk(const nlohmann::json& node, int depth, int level, const DepthVisitor& visitor, bool& truncated)
{
    if (!node.is_object() && !node.is_array())
        return;
    for (auto it = node.cbegin(); it != node.cend(); ++it) {
        // A false return skips this element's children but not its siblings.
        if (!visitor(elementKey(node, it), depth, *it))
            continue;
        // Worked example: with maxWalkDepth 3, the elements of a node at level 2 are visited but
        // not entered.
        if (level + 1 >= maxWalkDepth) {
            // Scalars and empty containers hide nothing, so they trigger no warning.
            if ((it->is_object() || it->is_array()) && !it->empty() && !truncated) {
                truncated = true;
                Log2::write_impl(boost::log::trivial::warning,
                                 std::string("iterate_recursive: nesting deeper than ") + std::to_string(maxWalkDepth)
                                     + " levels is not walked");
            }
            continue;
        }
        walk(*it, depth + 1, level + 1, visitor, truncated);
    }
}

}  // namespace

NestingTooDeep::NestingTooDeep()
    : std::runtime_error("nested deeper than " + std::to_string(maxNesting) + " levels")
{
}

nlohmann::json tryParse(const std::string& text)
{
    try {
        return detail::parseLimited(text.begin(), text.end());
    } catch (const NestingTooDeep& error) {
        Log2::write_impl(boost::log::trivial::warning, std::string("Cannot parse json. Error : ") + error.what());
    } catch (...) {
        // The parser's message quotes the token it refused, which may be as
        // long as the text: the log keeps its start.
        Log2::write_impl(boost::log::trivial::warning,
                         "Cannot parse json. Error : " + LogExcerpt(boost::current_exception_diagnostic_information(true)));
    }
    // Every failure returns a null json, the same value that parsing "null" gives.
    return nlohmann::json();
}

bool exists(const nlohmann::json& node, const std::string& key)
{
    if (!node.is_object())
        return false;
    const auto it = node.find(key);
    // A member that holds null counts as absent.
    return it != node.end() && !it->is_null();
}

bool exists(const nlohmann::json& node, const nlohmann::json::json_pointer& pointer)
{
    try {
        // at throws for a path that does not resolve, and that case counts as absent.
        return !node.at(pointer).is_null();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

std::string tryGet(const nlohmann::json& node, const std::string& key, const char* defaultValue)
{
    // Members that are missing, null or not strings all give the default.
    std::string result(defaultValue);
    if (!exists(node, key))
        return result;
    try {
        const auto& member = node.at(key);
        if (member.is_string())
            return member.get<std::string>();
    } catch (...) {
    }
    return result;
}

void iterate_recursive(const nlohmann::json& node, int depth, const DepthVisitor& visitor)
{
    bool truncated = false;
    walk(node, depth, 0, visitor, truncated);
}

void iterate_recursive(const nlohmann::json& node, const Visitor& visitor)
{
    // Drops the depth, so callers who do not need it can pass a two-argument visitor.
    const DepthVisitor withDepth = [&visitor](const std::string& key, int, const nlohmann::json& value) {
        return visitor(key, value);
    };
    iterate_recursive(node, 0, withDepth);
}

}  // namespace marlo::json
