/*
 * Tests the marlo::json helpers on nlohmann::json: tryParse with its nesting limit, its single
 * warning and its silent fallback form; the exists and tryGet readers; and the order, skipping and
 * depth bound of iterate_recursive. nestedArrays and repeated build texts of exact depth and size.
 * One test compares instruction counts with nlohmann's plain parse and runs only when counting is
 * available.
 */
#include <marlo/NlohmannJson.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/InstructionCountTest.h"
#include "support/LogCapture.h"

using nlohmann::json;

namespace {

// Worked: 3 gives "[[[1]]]", three arrays with the number at the innermost level.
std::string nestedArrays(int levels)
{
    return std::string(levels, '[') + "1" + std::string(levels, ']');
}

TEST(JsonTryParse, NullAndOneWarningOnFailure)
{
    const json deepest = json::parse(nestedArrays(marlo::json::maxNesting));
    struct Case {
        std::string text;
        json expected;
        bool logged;
    };
    // A valid "null" and a failure both return null, and only the warning tells them apart.
    // Comments and trailing text are refused.
    const Case cases[] = {
        {R"({"a":1})", json{{"a", 1}}, false},
        {"[1,2]", json::array({1, 2}), false},
        {"null", json(), false},
        {" 7 ", json(7), false},
        {"", json(), true},
        {R"({"a":1} x)", json(), true},
        {"/* note */ {}", json(), true},
        {"[1,2", json(), true},
        // The parser counts the nesting and stops at the first level too
        // deep; brackets in strings are text.
        {nestedArrays(marlo::json::maxNesting), deepest, false},
        {nestedArrays(marlo::json::maxNesting + 1), json(), true},
        {nestedArrays(100000), json(), true},
        {R"(["[[[[)" + std::string(1000, '[') + R"(\"{"])", json::array({"[[[[" + std::string(1000, '[') + "\"{"}), false},
        // The refused token is quoted by its start only.
        {"[" + std::string(1 << 20, '1') + "]", json(), true},
        {"[" + std::string(1 << 20, 't') + "]", json(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text.substr(0, 40) + "'");
        marlo::test::LogCapture log;
        EXPECT_EQ(marlo::json::tryParse(c.text), c.expected);
        const auto records = log.records();
        // Each failure logs exactly one record, and success logs none.
        ASSERT_EQ(records.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(records[0].severity, boost::log::trivial::warning);
            // The warning is written without a logger, so it carries no channel.
            EXPECT_FALSE(records[0].hasChannel);
            EXPECT_THAT(records[0].message, testing::StartsWith("Cannot parse json. Error : "));
            EXPECT_GT(records[0].message.size(), std::string("Cannot parse json. Error : ").size());
            // Even for a 1 MiB token, the message stays within 400 characters.
            EXPECT_LE(records[0].message.size(), 400u);
        }
    }
}

TEST(JsonTryParse, ByteContainerFallsBackSilently)
{
    const json fallback{{"fallback", true}};
    marlo::test::LogCapture log;
    // With a fallback, every failure returns the fallback and logs nothing, for strings and byte
    // vectors alike, including an empty vector.
    EXPECT_EQ(marlo::json::tryParse(std::string("[1,2"), fallback), fallback);
    EXPECT_EQ(marlo::json::tryParse(std::vector<char>{'[', '1', ']'}, fallback), json::array({1}));
    EXPECT_EQ(marlo::json::tryParse(std::vector<char>{}, fallback), fallback);
    const std::string deepest = nestedArrays(marlo::json::maxNesting);
    EXPECT_EQ(marlo::json::tryParse(deepest, fallback), json::parse(deepest));
    EXPECT_EQ(marlo::json::tryParse(nestedArrays(marlo::json::maxNesting + 1), fallback), fallback);
    EXPECT_EQ(marlo::json::tryParse(nestedArrays(100000), fallback), fallback);
    EXPECT_TRUE(log.records().empty());
}

// The depth is counted at a constant cost per token: both forms parse every
// shape with the instructions nlohmann's plain parser takes for the same
// text, give or take the count itself. A quadratic parse of these texts takes
// dozens of times as many.
TEST(JsonTryParse, TakesTheWorkOfAPlainParse)
{
    // Without instruction counting, the test reports the pass it would give once counted.
    if (!marlo::test::countingInstructions())
        return marlo::test::passesWhenCounted();
    const auto repeated = [](const std::string& open, const std::string& unit, const std::string& close) {
        std::string text = open;
        // Units are appended until the text reaches 32 << 10 = 32768 bytes. A '#' in the unit
        // becomes the unit's index, so keys stay distinct.
        for (int i = 0; text.size() < (32u << 10); ++i) {
            std::string item = unit;
            if (const auto at = item.find('#'); at != std::string::npos)
                item.replace(at, 1, std::to_string(i));
            text += item;
        }
        return text + close;
    };
    const std::pair<const char*, std::string> shapes[] = {
        {"many objects", repeated(R"({"news":[)", "{},", "{}]}")},
        {"many keys", repeated(R"({"news":[{)", R"("k#":0,)", R"("z":0}]})")},
        {"many arrays", repeated("[", "[],", "[]]")},
        {"objects at the deepest level",
         std::string(marlo::json::maxNesting - 2, '[') + repeated("[", "{},", "{}]") + std::string(marlo::json::maxNesting - 2, ']')},
    };
    const json fallback = json::object({{"fallback", true}});
    for (const auto& [what, text] : shapes) {
        SCOPED_TRACE(what);
        const json plain = json::parse(text);
        // Both forms must give the same document as the plain parse before their costs are
        // compared.
        EXPECT_TRUE(marlo::json::tryParse(text) == plain);
        EXPECT_TRUE(marlo::json::tryParse(text, fallback) == plain);
        const auto plainWork = marlo::test::instructions([&text] { const json parsed = json::parse(text); });
        const auto textWork = marlo::test::instructions([&text] { const json parsed = marlo::json::tryParse(text); });
        const auto bytesWork = marlo::test::instructions([&] { const json parsed = marlo::json::tryParse(text, fallback); });
        std::printf("%-30s plain %9llu, text %9llu, bytes %9llu instructions\n", what,
                    static_cast<unsigned long long>(plainWork), static_cast<unsigned long long>(textWork),
                    static_cast<unsigned long long>(bytesWork));
        // The 2x bound leaves room for the depth count but would catch a quadratic parse.
        EXPECT_LT(textWork, 2 * plainWork);
        EXPECT_LT(bytesWork, 2 * plainWork);
    }
}

TEST(JsonReaders, ExistsAndTryGet)
{
    const json object = json::parse(R"({"a":"x","b":null,"c":5,"o":{"k":"v"}})");
    struct Case {
        std::string key;
        bool exists;
        std::string value;
    };
    // exists is false for a null value, as it is for a missing key. tryGet returns only string
    // values and gives the default for anything else.
    const Case cases[] = {
        {"a", true, "x"}, {"b", false, "def"}, {"c", true, "def"}, {"o", true, "def"}, {"d", false, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(marlo::json::exists(object, c.key), c.exists);
        EXPECT_EQ(marlo::json::tryGet(object, c.key, "def"), c.value);
    }
    // On arrays, strings, null and numbers, both readers answer as for a missing key rather than
    // throwing.
    for (const json& other : {json::array({"a"}), json("a"), json(), json(1)}) {
        SCOPED_TRACE(other.dump());
        EXPECT_FALSE(marlo::json::exists(other, "a"));
        EXPECT_EQ(marlo::json::tryGet(other, "a", "def"), "def");
    }
    EXPECT_THROW(marlo::json::tryGet(object, "a", nullptr), std::logic_error);
}

TEST(JsonReaders, ExistsByPointer)
{
    const json document = json::parse(R"({"a":{"b":1},"n":null,"arr":[0,null]})");
    struct Case {
        const char* pointer;
        bool exists;
    };
    // The empty pointer names the whole document. Null values, paths through a number, and indexes
    // that are out of range, non-numeric or zero-padded all count as absent.
    const Case cases[] = {
        {"/a", true},      {"/a/b", true},    {"/arr/0", true},  {"", true},
        {"/a/c", false},   {"/x/y", false},   {"/a/b/c", false}, {"/n", false},
        {"/arr/1", false}, {"/arr/5", false}, {"/arr/x", false}, {"/arr/01", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        EXPECT_EQ(marlo::json::exists(document, json::json_pointer(c.pointer)), c.exists);
    }
}

using Call = std::tuple<std::string, int, json>;

// Records every visit, and returning false for skipKey leaves that node's children unvisited. The
// default matches no key in these documents, so every node is entered.
std::vector<Call> walk(const json& node, int depth, const std::string& skipKey = "\x01")
{
    std::vector<Call> calls;
    marlo::json::iterate_recursive(node, depth, [&](const std::string& key, int d, const json& value) {
        calls.emplace_back(key, d, value);
        return key != skipKey;
    });
    return calls;
}

TEST(JsonIterateRecursive, DepthFirstInKeyOrder)
{
    const json document = json::parse(R"({"b":[1],"a":{"c":2}})");
    // nlohmann orders object keys, so "a" comes before "b" even though it is written after. Array
    // elements are visited with an empty key, one level deeper than their array.
    const std::vector<Call> all = {
        {"a", 0, json{{"c", 2}}}, {"c", 1, json(2)}, {"b", 0, json::array({1})}, {"", 1, json(1)}};
    EXPECT_EQ(walk(document, 0), all);

    // The skipped node is still visited itself.
    const std::vector<Call> skipped = {{"a", 0, json{{"c", 2}}}, {"b", 0, json::array({1})}, {"", 1, json(1)}};
    EXPECT_EQ(walk(document, 0, "a"), skipped);

    // Depths start from the value passed in, 5 here.
    EXPECT_EQ(std::get<1>(walk(document, 5).front()), 5);

    std::vector<std::string> keys;
    marlo::json::iterate_recursive(document, [&](const std::string& key, const json&) {
        keys.push_back(key);
        return true;
    });
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "c", "b", ""}));

    // Scalars and empty containers have no children, so the visitor is never called.
    for (const json& leaf : {json(5), json("s"), json::array(), json::object(), json()})
        EXPECT_TRUE(walk(leaf, 0).empty()) << leaf.dump();

    // An empty visitor throws only when there is a child to visit.
    EXPECT_THROW(marlo::json::iterate_recursive(document, 0, marlo::json::DepthVisitor()), boost::bad_function_call);
    EXPECT_NO_THROW(marlo::json::iterate_recursive(json::array(), 0, marlo::json::DepthVisitor()));
}

TEST(JsonIterateRecursive, NestingIsBounded)
{
    // Feeds come from the network: a deeply nested document must not
    // exhaust the stack.
    struct Case {
        int levels;
        std::size_t calls;
        bool logged;
    };
    // Worked: "[[[1]]]" gives three calls, [[1]] at depth 0, [1] at 1 and 1 at 2, so L levels give
    // L calls with a deepest depth of L - 1. Beyond maxWalkDepth, the walk stops after that many
    // calls and logs once.
    const Case cases[] = {
        {marlo::json::maxWalkDepth, static_cast<std::size_t>(marlo::json::maxWalkDepth), false},
        {marlo::json::maxWalkDepth + 1, static_cast<std::size_t>(marlo::json::maxWalkDepth), true},
        {100000, static_cast<std::size_t>(marlo::json::maxWalkDepth), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        const json document = json::parse(nestedArrays(c.levels));
        ASSERT_TRUE(document.is_array());
        marlo::test::LogCapture log;
        int deepest = -1;
        std::size_t calls = 0;
        marlo::json::iterate_recursive(document, 0, [&](const std::string&, int depth, const json&) {
            ++calls;
            deepest = std::max(deepest, depth);
            return true;
        });
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(deepest, marlo::json::maxWalkDepth - 1);
        EXPECT_EQ(log.records().size(), c.logged ? 1u : 0u);
    }
}

}  // namespace
