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

// Thrown while parsing at the first array or object deeper than maxNesting:
// nothing deeper is ever built.
class NestingTooDeep : public std::runtime_error {
public:
    NestingTooDeep();
};

namespace detail {

// nlohmann's own tree builder behind a depth count. Its callback parser is no
// choice here: at every container's end it scans the whole parent again, so
// a long array of small objects parses in quadratic time.
class NestingLimitedBuilder {
public:
    explicit NestingLimitedBuilder(nlohmann::json& result) : m_builder(result) {}

    bool null() { return m_builder.null(); }
    bool boolean(bool value) { return m_builder.boolean(value); }
    bool number_integer(nlohmann::json::number_integer_t value) { return m_builder.number_integer(value); }
    bool number_unsigned(nlohmann::json::number_unsigned_t value) { return m_builder.number_unsigned(value); }
    bool number_float(nlohmann::json::number_float_t value, const std::string& text)
    {
        return m_builder.number_float(value, text);
    }
    bool string(std::string& value) { return m_builder.string(value); }
    bool binary(nlohmann::json::binary_t& value) { return m_builder.binary(value); }
    bool start_object(std::size_t elements) { return enter() && m_builder.start_object(elements); }
    bool key(std::string& value) { return m_builder.key(value); }
    bool end_object() { return leave() && m_builder.end_object(); }
    bool start_array(std::size_t elements) { return enter() && m_builder.start_array(elements); }
    bool end_array() { return leave() && m_builder.end_array(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error)
    {
        return m_builder.parse_error(position, token, error);
    }

private:
    bool enter()
    {
        if (++m_depth > maxNesting)
            throw NestingTooDeep();
        return true;
    }
    bool leave()
    {
        --m_depth;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<nlohmann::json> m_builder;
    int m_depth = 0;
};

// The whole input as one strict JSON value, comments refused; throws
// nlohmann's parse errors and NestingTooDeep.
template <typename Iterator>
nlohmann::json parseLimited(Iterator first, Iterator last)
{
    nlohmann::json result;
    NestingLimitedBuilder builder(result);
    nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, true, false);
    return result;
}

}  // namespace detail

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
        return detail::parseLimited(std::begin(text), std::end(text));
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
