#pragma once

// Forgiving readers over nlohmann::json: failures answer with null, false or
// the caller's default instead of throwing.

#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include <boost/function.hpp>
#include <nlohmann/json.hpp>

namespace marlo::json {

// Deeper than this no document of ours goes: the tree's copies, comparisons
// and printing recurse once per level.
constexpr int maxNesting = 256;

// Thrown while parsing, by the parser's own callback, at the first array or
// object deeper than maxNesting: nothing deeper is ever built.
class NestingTooDeep : public std::runtime_error {
public:
    NestingTooDeep();
};

// The parser callback that counts the nesting.
nlohmann::json::parser_callback_t nestingLimit();

// Null on failure (logged as a warning); indistinguishable from the text
// "null", so callers test the result for null.
nlohmann::json tryParse(const std::string& text);

// Any contiguous byte container (std::string, std::vector<char>, QByteArray);
// a copy of fallback when the text is no JSON or nested too deeply. Logs
// nothing.
template <typename Bytes>
nlohmann::json tryParse(Bytes&& text, const nlohmann::json& fallback)
{
    try {
        return nlohmann::json::parse(std::begin(text), std::end(text), nestingLimit(), true, false);
    } catch (const nlohmann::json::exception&) {
        return fallback;
    } catch (const NestingTooDeep&) {
        return fallback;
    }
}

// An object member, or the value a pointer addresses, that exists and is not null.
bool exists(const nlohmann::json& node, const std::string& key);
bool exists(const nlohmann::json& node, const nlohmann::json::json_pointer& pointer);

// The member's text when it is a JSON string; defaultValue otherwise.
std::string tryGet(const nlohmann::json& node, const std::string& key, const char* defaultValue);

using DepthVisitor = boost::function<bool(const std::string& key, int depth, const nlohmann::json& value)>;
using Visitor = boost::function<bool(const std::string& key, const nlohmann::json& value)>;

// Depth-first over objects (members by key) and arrays (key ""); a visitor
// that returns true descends into that element. Nesting deeper than
// maxWalkDepth levels below node is not walked (logged once per walk).
constexpr int maxWalkDepth = 256;
void iterate_recursive(const nlohmann::json& node, int depth, const DepthVisitor& visitor);
void iterate_recursive(const nlohmann::json& node, const Visitor& visitor);

}  // namespace marlo::json
