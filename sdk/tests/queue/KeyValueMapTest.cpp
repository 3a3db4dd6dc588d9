/*
 * Tests KeyValueMap as a string-to-string map. It covers lookups with and without defaults,
 * overwrite and erase, byte-ordered iteration, merging with applyFrom, copies with value
 * semantics, swap and iterator stability. It also covers the parsing rules of paramIsTrue and the
 * state left in a moved-from map. The entriesOf helper walks begin() to end(), so most checks
 * compare the whole ordered contents at once.
 */
#include <marlo/KeyValueMap.h>

#include <string>
#include <utility>
#include <vector>

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

using marlo::KeyValueMap;

namespace {

// Copies every entry in iteration order into a vector, so an equality check also covers the
// ordering and the absence of extra keys.
std::vector<std::pair<std::string, std::string>> entriesOf(const KeyValueMap& map)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (auto it = map.begin(); it != map.end(); ++it)
        entries.emplace_back(it->first, it->second);
    return entries;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(KeyValueMapTest, LookupsOfPresentAndMissingKeys)
{
    KeyValueMap map;
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(map.begin() == map.end());

    // set returns the map itself, which lets the calls chain.
    map.set("name", "value").set("blank", "");
    EXPECT_FALSE(map.empty());

    EXPECT_EQ(map.get("name"), "value");
    EXPECT_EQ(map.getOptional("name"), std::string("value"));
    EXPECT_EQ(map.getValueOr("name", "fallback"), "value");
    // A present empty value wins over the default.
    EXPECT_EQ(map.getValueOr("blank", "fallback"), "");

    // get on a missing key yields an empty string, the same as the present empty value under
    // "blank"; getOptional is the way to tell the two apart.
    EXPECT_EQ(map.get("missing"), "");
    EXPECT_FALSE(map.getOptional("missing"));
    EXPECT_EQ(map.getValueOr("missing", "fallback"), "fallback");
    // Reading a missing key does not add it.
    EXPECT_FALSE(map.exist("missing"));
    EXPECT_EQ(entriesOf(map).size(), 2u);
}

TEST(KeyValueMapTest, SetOverwritesAndIterationIsByteOrdered)
{
    KeyValueMap map;
    // A second set on the same key replaces the value, and the map keeps a single entry.
    map.set("a", "1").set("a", "2");
    EXPECT_EQ(entriesOf(map), (Entries{{"a", "2"}}));

    map.set("b", "x").set("c", "y").set("A", "z");
    // Case-sensitive, byte-wise: upper case sorts before lower case.
    EXPECT_EQ(entriesOf(map), (Entries{{"A", "z"}, {"a", "2"}, {"b", "x"}, {"c", "y"}}));

    // Erasing an absent key is expected to do nothing and leave all four entries.
    map.erase("missing");
    EXPECT_EQ(entriesOf(map).size(), 4u);
    map.erase("b");
    EXPECT_FALSE(map.exist("b"));
    EXPECT_EQ(entriesOf(map), (Entries{{"A", "z"}, {"a", "2"}, {"c", "y"}}));
}

TEST(KeyValueMapTest, ApplyFromOverwritesAndAddsButKeepsOwnKeys)
{
    KeyValueMap source;
    source.set("a", "1").set("b", "2");
    KeyValueMap target;
    target.set("b", "9").set("c", "3");

    // Source values win on the shared key, so "b" goes from 9 to 2; "c", found only in the target,
    // survives, and "a" is added.
    target.applyFrom(source);
    EXPECT_EQ(entriesOf(target), (Entries{{"a", "1"}, {"b", "2"}, {"c", "3"}}));

    // Applying a map to itself must leave its contents unchanged.
    target.applyFrom(target);
    EXPECT_EQ(entriesOf(target), (Entries{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
}

TEST(KeyValueMapTest, CopiesAreIndependentAndSwapExchanges)
{
    KeyValueMap original;
    original.set("k", "v");

    KeyValueMap copy(original);
    copy.set("k", "changed").set("extra", "1");
    EXPECT_EQ(entriesOf(original), (Entries{{"k", "v"}}));

    KeyValueMap assigned;
    assigned.set("old", "gone");
    assigned = original;
    // Self-assignment is checked to keep the contents intact.
    assigned = assigned;
    EXPECT_EQ(entriesOf(assigned), (Entries{{"k", "v"}}));
    assigned.set("k", "other");
    EXPECT_EQ(original.get("k"), "v");

    KeyValueMap other;
    other.set("z", "26");
    // The iterator is taken before the swap so the check below can show where it points
    // afterwards.
    auto position = other.begin();
    original.swap(other);
    EXPECT_EQ(entriesOf(original), (Entries{{"z", "26"}}));
    EXPECT_EQ(entriesOf(other), (Entries{{"k", "v"}}));
    // Iterators follow their entries into the other map object.
    EXPECT_EQ(position->first, "z");
    EXPECT_TRUE(position == original.begin());
}

TEST(KeyValueMapTest, IteratorsStayValidAcrossInsertAndBothIncrementsAdvance)
{
    KeyValueMap map;
    map.set("b", "2");
    auto it = map.begin();
    // Keys are added on both sides of "b", and "b" itself is overwritten; the earlier iterator
    // still sits on "b" and sees the new value.
    map.set("a", "1").set("c", "3").set("b", "two");
    EXPECT_EQ(it->first, "b");
    EXPECT_EQ(it->second, "two");

    it->second = "changed in place";
    EXPECT_EQ(map.get("b"), "changed in place");

    // Postfix increment is expected to return a reference to the iterator itself, already
    // advanced, rather than a copy of the old position, so postfix and prefix act alike here.
    auto& postfix = it++;
    EXPECT_EQ(&postfix, &it);
    EXPECT_EQ(it->first, "c");
    auto& prefix = ++it;
    EXPECT_EQ(&prefix, &it);
    EXPECT_TRUE(it == map.end());

    const KeyValueMap& constant = map;
    auto cit = constant.begin();
    // With const iterators, a copy stays put while the original advances, and assigning one
    // iterator to another copies its position.
    auto copy = cit;
    cit++;
    EXPECT_EQ(copy->first, "a");
    EXPECT_EQ(cit->first, "b");
    copy = cit;
    ++cit;
    EXPECT_EQ(copy->first, "b");
    EXPECT_EQ((*cit).first, "c");
}

TEST(KeyValueMapTest, ParamIsTrue)
{
    struct Case {
        const char* value;
        bool expected;
    };
    // Accepted values are "true" in any letter case, or a whole-string nonzero integer in the
    // signed 32-bit range. Rejected values are zero in any spelling, padding, trailing text,
    // decimals, other words, and integers just outside the range.
    const Case cases[] = {
        {"1", true},
        {"+7", true},
        {"-1", true},
        {"TRUE", true},
        {"True", true},
        {"tRuE", true},
        {"-2147483648", true},
        {"0", false},
        {"-0", false},
        {"00", false},
        {"", false},
        {"yes", false},
        {"on", false},
        {"false", false},
        {" 1", false},
        {"true ", false},
        {"truee", false},
        {"1.0", false},
        {"2147483648", false},
        {"-2147483649", false},
    };
    for (const auto& c : cases) {
        KeyValueMap map;
        map.set("flag", c.value);
        EXPECT_EQ(map.paramIsTrue("flag"), c.expected) << "value '" << c.value << "'";
    }
    // A key that is absent from the map reads as false.
    EXPECT_FALSE(KeyValueMap().paramIsTrue("flag"));
}

// A moved-from map must not crash its next user: it reads as empty and can be
// filled, copied and assigned again.
TEST(KeyValueMapTest, MovedFromMapBehavesAsEmpty)
{
    KeyValueMap source;
    source.set("__force__", "1").set("other", "x");
    // Move construction carries every entry across, including "__force__".
    KeyValueMap target(std::move(source));
    EXPECT_EQ(entriesOf(target), (Entries{{"__force__", "1"}, {"other", "x"}}));

    const KeyValueMap& movedFrom = source;
    EXPECT_TRUE(movedFrom.empty());
    EXPECT_FALSE(movedFrom.exist("other"));
    EXPECT_EQ(movedFrom.get("other"), "");
    EXPECT_FALSE(movedFrom.getOptional("other"));
    EXPECT_EQ(movedFrom.getValueOr("other", "fallback"), "fallback");
    // The moved-from map reports false for "__force__" even though the source held "1" before the
    // move.
    EXPECT_FALSE(movedFrom.paramIsTrue("__force__"));
    EXPECT_TRUE(movedFrom.begin() == movedFrom.end());
    EXPECT_TRUE(source.begin() == source.end());

    KeyValueMap copyOfEmpty(source);
    EXPECT_TRUE(copyOfEmpty.empty());
    KeyValueMap assignedEmpty;
    assignedEmpty.set("stale", "1");
    assignedEmpty = source;
    EXPECT_TRUE(assignedEmpty.empty());
    // Applying an empty map adds and removes nothing, so the target keeps its two entries.
    target.applyFrom(source);
    EXPECT_EQ(entriesOf(target).size(), 2u);

    // The moved-from map accepts erase and set, and afterwards holds only the new entry.
    source.erase("other");
    source.set("again", "1");
    EXPECT_EQ(entriesOf(source), (Entries{{"again", "1"}}));

    KeyValueMap second(std::move(target));
    target = second;
    EXPECT_EQ(entriesOf(target), entriesOf(second));
    KeyValueMap third(std::move(second));
    // Swapping a moved-from map with a full one brings the entries across and leaves the other map
    // empty.
    second.swap(third);
    EXPECT_EQ(entriesOf(second).size(), 2u);
    EXPECT_TRUE(third.empty());
}
