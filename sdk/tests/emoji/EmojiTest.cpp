/*
 * Checks the emoji table before and after Init(): grid indexing, skin-tone variant layout, how
 * sections partition the base entries, longest-match recognition of UTF-16 text with and without
 * U+FE0F, ASCII emoticon lookup and splitting of UTF-8 text. Helpers turn space-separated hex code
 * points into UTF-16 units or UTF-8, and table ids back into hex, so test cases and failure
 * messages use one notation. The EmojiBeforeInit tests only hold if Init() has not yet run; the
 * file relies on each test running in its own process, and the fixture calls Init() once per suite
 * for the other tests.
 */
#include <marlo/Emoji.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QVector>

namespace {

using marlo::Emoji::One;
using marlo::Emoji::Section;

// "1F471 200D 2640" -> UTF-16 code units.
std::vector<QChar> Units(const std::string &hex) {
    std::vector<QChar> units;
    std::istringstream in(hex);
    std::string word;
    while (in >> word) {
        // stoul throws on a word that is not hex, which fails the test instead of silently
        // building text.
        auto cp = static_cast<std::uint32_t>(std::stoul(word, nullptr, 16));
        // Code points above 0xFFFF become a surrogate pair: for 1F471, subtracting 0x10000 gives
        // F471, and the pair is D800+0x3D = D83D and DC00+0x71 = DC71. Smaller values, lone
        // surrogates included, pass through unchanged, which lets cases build broken text.
        if (cp > 0xFFFF) {
            cp -= 0x10000;
            units.emplace_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.emplace_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.emplace_back(static_cast<char16_t>(cp));
        }
    }
    return units;
}

// Code points of a table id in the same notation, so failures read well.
std::string Hex(const QString &id) {
    std::string out;
    // toUcs4 joins surrogate pairs back into code points; %X prints uppercase without leading
    // zeros, with a space only between code points.
    for (const auto cp : id.toUcs4()) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%s%X", out.empty() ? "" : " ", cp);
        out += buffer;
    }
    return out;
}

std::string Utf8(const std::string &hex) {
    const auto units = Units(hex);
    return QString(units.data(), static_cast<int>(units.size())).toStdString();
}

const One *Find(const std::vector<QChar> &text, int *length) {
    // The range covers the whole vector; length may be nullptr when the caller only wants the
    // entry.
    return marlo::Emoji::FindImpl(text.data(), text.data() + text.size(), length);
}

// The tests of this suite run before Init(); each test is its own process.
TEST(EmojiBeforeInit, LookupsAnswerEmptyAndSectionsAreNotCachedEmpty) {
    EXPECT_EQ(marlo::Emoji::ByIndex(0), nullptr);
    EXPECT_TRUE(marlo::Emoji::GetAllEmoji().empty());
    EXPECT_TRUE(marlo::Emoji::GetSection(Section::Food).empty());
    // The section count is available before Init() even though the section list is still empty.
    EXPECT_EQ(marlo::Emoji::GetSectionCount(Section::Food), 86);

    int length = -7;
    const auto smile = Units("1F600");
    EXPECT_EQ(Find(smile, &length), nullptr);
    // A failed lookup leaves length untouched, so the sentinel -7 survives.
    EXPECT_EQ(length, -7);

    // After Init() the same section now returns 86 rows, which shows the earlier empty answer was
    // not cached.
    marlo::Emoji::Init();
    const auto food = marlo::Emoji::GetSection(Section::Food);
    ASSERT_EQ(food.size(), 86u);
    EXPECT_EQ(Hex(food.front()->id), "1F34F");
}

TEST(EmojiBeforeInit, SplitThrowsUntilInit) {
    try {
        marlo::Emoji::splitEmoji("a");
        FAIL() << "splitEmoji did not throw";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Should call Emoji::Init() before splitting");
    }
    marlo::Emoji::Init();
    // The letter 61 is not an emoji, so only the emoji after it is returned.
    EXPECT_THAT(marlo::Emoji::splitEmoji(Utf8("61 1F600")), testing::ElementsAre(Utf8("1F600")));
}

class EmojiTable : public testing::Test {
protected:
    // Runs Init() once before the first test of the suite, so every EmojiTable test sees a built
    // table.
    static void SetUpTestSuite() { marlo::Emoji::Init(); }
};

TEST_F(EmojiTable, EntriesByIndexSitInTheFortyColumnGrid) {
    const auto first = marlo::Emoji::ByIndex(0);
    // 2168 entries in a 40-column grid: index 2167 lands on column 2167 % 40 = 7, row 2167 / 40 =
    // 54.
    const auto last = marlo::Emoji::ByIndex(2167);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Hex(first->id), "1F600");
    EXPECT_EQ(Hex(last->id), "1F1FF 1F1FC");
    EXPECT_EQ(last->column, 7);
    EXPECT_EQ(last->row, 54);
    EXPECT_EQ(marlo::Emoji::ByIndex(-1), nullptr);
    EXPECT_EQ(marlo::Emoji::ByIndex(2168), nullptr);

    int units = 0;
    for (int i = 0; i != 2168; ++i) {
        const auto one = marlo::Emoji::ByIndex(i);
        ASSERT_NE(one, nullptr) << i;
        EXPECT_EQ(one->column, i % 40) << i;
        EXPECT_EQ(one->row, i / 40) << i;
        EXPECT_TRUE(one->id.size() >= 1 && one->id.size() <= 11) << i;
        // Only ids of exactly one code point may be marked postfixed.
        EXPECT_FALSE(one->postfixed && one->id.toUcs4().size() != 1) << i;
        units += one->id.size();
    }
    // The ids are consecutive slices of one block of code units.
    EXPECT_EQ(last->id.constData() + last->id.size() - first->id.constData(), units);
}

TEST_F(EmojiTable, SecondInitKeepsEveryEntryInPlace) {
    const auto first = marlo::Emoji::ByIndex(0);
    const auto last = marlo::Emoji::ByIndex(2167);
    // Calling Init() again must not rebuild or move the rows, because pointers taken earlier must
    // stay valid.
    marlo::Emoji::Init();
    EXPECT_EQ(marlo::Emoji::ByIndex(0), first);
    EXPECT_EQ(marlo::Emoji::ByIndex(2167), last);
    EXPECT_EQ(marlo::Emoji::ByIndex(2168), nullptr);
}

TEST_F(EmojiTable, SkinToneVariantsFollowTheirBase) {
    int withVariants = 0;
    int variants = 0;
    for (int i = 0; i != 2168; ++i) {
        const auto one = marlo::Emoji::ByIndex(i);
        if (one->base) {
            ++variants;
        }
        if (!one->hasVariants) {
            continue;
        }
        ++withVariants;
        const auto ucs = one->id.toUcs4();
        // Each entry with variants is followed directly by five variants, each with tone code
        // point 0x1F3FA+k (1F3FB to 1F3FF) inserted after its first code point.
        for (int k = 1; k <= 5; ++k) {
            const auto variant = marlo::Emoji::ByIndex(i + k);
            ASSERT_NE(variant, nullptr);
            EXPECT_EQ(variant->base, one) << i;
            EXPECT_FALSE(variant->hasVariants) << i;
            auto expected = ucs;
            expected.insert(1, static_cast<uint>(0x1F3FA + k));
            EXPECT_EQ(variant->id.toUcs4(), expected) << i;
        }
    }
    EXPECT_EQ(withVariants, 147);
    // 147 × 5 = 735 equals the number of entries with a base, so every entry that has a base is
    // one of these tone variants.
    EXPECT_EQ(variants, 735);

    // The sleuth keeps its U+FE0F after the inserted tone.
    const auto text = Units("1F575 FE0F 200D 2640 FE0F");
    const auto woman = Find(text, nullptr);
    ASSERT_NE(woman, nullptr);
    ASSERT_TRUE(woman->hasVariants);
    EXPECT_EQ(Hex((woman + 1)->id), "1F575 1F3FB FE0F 200D 2640 FE0F");
}

TEST_F(EmojiTable, SectionsPartitionTheBaseEntries) {
    // The seven sections hold 291+159+86+80+119+173+525 = 1433 rows; adding the 735 variants gives
    // exactly 2168, the whole table.
    struct Case {
        Section section;
        int size;
        const char *first;
        const char *last;
        int withVariants;
    };
    const Case cases[] = {
        {Section::People, 291, "1F600", "2602", 121},
        {Section::Nature, 159, "1F436", "2614", 0},
        {Section::Food, 86, "1F34F", "1F37D", 0},
        {Section::Activity, 80, "26BD", "1F3B0", 25},
        {Section::Travel, 119, "1F697", "1F301", 0},
        {Section::Objects, 173, "231A", "1F513", 1},
        {Section::Symbols, 525, "2764", "1F1FF 1F1FC", 0},
    };
    std::vector<const One *> joined;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(marlo::Emoji::GetSectionCount(c.section), c.size);
        const auto list = marlo::Emoji::GetSection(c.section);
        ASSERT_EQ(static_cast<int>(list.size()), c.size);
        EXPECT_EQ(Hex(list.front()->id), c.first);
        EXPECT_EQ(Hex(list.back()->id), c.last);
        int withVariants = 0;
        for (std::size_t i = 0; i != list.size(); ++i) {
            EXPECT_EQ(list[i]->base, nullptr);
            withVariants += list[i]->hasVariants;
            if (i > 0) {
                // Rows within a section keep table order, since their addresses strictly increase.
                EXPECT_LT(list[i - 1], list[i]);
            }
        }
        EXPECT_EQ(withVariants, c.withVariants);
        // A second request gives the same rows.
        EXPECT_EQ(marlo::Emoji::GetSection(c.section), list);
        joined.insert(joined.end(), list.begin(), list.end());
    }
    // GetAllEmoji is the sections concatenated in this order.
    EXPECT_EQ(marlo::Emoji::GetAllEmoji(), joined);
    EXPECT_EQ(joined.size(), 1433u);

    // Enum values outside the listed sections yield a zero count and an empty list rather than
    // failing.
    for (const int outside : {7, -1, 100}) {
        EXPECT_EQ(marlo::Emoji::GetSectionCount(static_cast<Section>(outside)), 0);
        EXPECT_TRUE(marlo::Emoji::GetSection(static_cast<Section>(outside)).empty());
    }
}

TEST_F(EmojiTable, FlagsCloseTheTable) {
    const auto symbols = marlo::Emoji::GetSection(Section::Symbols);
    ASSERT_EQ(symbols.size(), 525u);
    const std::vector<std::string> flagSymbols = {"1F3F3", "1F3F4", "1F3C1", "1F6A9",
                                                  "1F3F3 FE0F 200D 1F308"};
    // The last 248 Symbols rows are 247 pairs of code points, both in 1F1E6..1F1FF, plus the
    // single 1F38C; the five listed symbols sit just before them, at indices 272 to 276.
    const auto tail = symbols.size() - 248;
    for (std::size_t i = 0; i != flagSymbols.size(); ++i) {
        EXPECT_EQ(Hex(symbols[tail - flagSymbols.size() + i]->id), flagSymbols[i]);
    }
    int countries = 0;
    int crossed = 0;
    for (auto i = tail; i != symbols.size(); ++i) {
        const auto ucs = symbols[i]->id.toUcs4();
        if (ucs.size() == 2 && ucs[0] >= 0x1F1E6 && ucs[0] <= 0x1F1FF && ucs[1] >= 0x1F1E6 &&
            ucs[1] <= 0x1F1FF) {
            ++countries;
        } else if (ucs == QVector<uint>{0x1F38C}) {
            ++crossed;
        }
    }
    EXPECT_EQ(countries, 247);
    EXPECT_EQ(crossed, 1);
}

// Every id must be found with its full unit length, and again after all U+FE0F units are stripped,
// in which case length is the shorter count.
TEST_F(EmojiTable, EveryEntryIsRecognisedWithAndWithoutVariationSelectors) {
    for (int i = 0; i != 2168; ++i) {
        const auto one = marlo::Emoji::ByIndex(i);
        const std::vector<QChar> full(one->id.constData(), one->id.constData() + one->id.size());
        std::vector<QChar> bare;
        for (const auto ch : full) {
            if (ch.unicode() != 0xFE0F) {
                bare.push_back(ch);
            }
        }
        int length = 0;
        EXPECT_EQ(Find(full, &length), one) << Hex(one->id);
        EXPECT_EQ(length, static_cast<int>(full.size())) << Hex(one->id);
        EXPECT_EQ(Find(bare, &length), one) << Hex(one->id);
        EXPECT_EQ(length, static_cast<int>(bare.size())) << Hex(one->id);
    }
}

// Length counts the UTF-16 units consumed, including U+FE0F that the table id may lack; for
// example "1F44D 1F3FB FE0F" consumes 2+2+1 = 5. A second tone, an extra U+FE0F, a joiner that
// leads nowhere or a second flag pair is left unconsumed. A match must start at the first unit, so
// text that begins with U+FE0F, a joiner, a tone or a plain letter finds nothing. A U+FE0F between
// two surrogate halves is skipped (3 units).
TEST_F(EmojiTable, FindImplTakesTheLongestMatch) {
    struct Case {
        const char *text;
        std::optional<std::string> entry;  // nullopt: nothing found
        int length;
    };
    const Case cases[] = {
        {"1F44D", "1F44D", 2},
        {"1F44D 1F3FB", "1F44D 1F3FB", 4},
        {"1F44D 1F3FB FE0F", "1F44D 1F3FB", 5},
        {"1F44D 1F3FB 1F3FC", "1F44D 1F3FB", 4},
        {"1F471 200D 2640", "1F471 200D 2640 FE0F", 4},
        {"1F471 200D 61", "1F471", 2},
        {"1F575 1F3FB 200D 2640 FE0F", "1F575 1F3FB FE0F 200D 2640 FE0F", 7},
        {"1F3F3 200D 1F308", "1F3F3 FE0F 200D 1F308", 5},
        {"1F469 200D 2764 FE0F 200D 1F48B 200D 1F469", "1F469 200D 2764 FE0F 200D 1F48B 200D 1F469", 11},
        // A family of three, then a joiner that leads nowhere.
        {"1F468 200D 1F469 200D 1F467 200D", "1F468 200D 1F469 200D 1F467", 8},
        {"1F468 200D 1F469 200D 1F467 200D 1F466", "1F468 200D 1F469 200D 1F467 200D 1F466", 11},
        {"23 20E3", "23 FE0F 20E3", 2},
        {"23 FE0F 20E3", "23 FE0F 20E3", 3},
        {"39 FE0F 20E3 61", "39 FE0F 20E3", 3},
        {"23", std::nullopt, 0},
        {"23 FE0F", std::nullopt, 0},
        {"263A FE0F FE0F", "263A", 2},
        {"2764", "2764", 1},
        {"D83D FE0F DE00", "1F600", 3},
        {"1F1FA 1F1F8 1F1EB 1F1F7", "1F1FA 1F1F8", 4},
        {"1F1FA", std::nullopt, 0},
        {"FE0F 1F600", std::nullopt, 0},
        {"200D 1F600", std::nullopt, 0},
        {"D83D", std::nullopt, 0},
        {"D83D 61", std::nullopt, 0},
        {"1F3FB", std::nullopt, 0},
        {"61 1F600", std::nullopt, 0},
        {"", std::nullopt, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto text = Units(c.text);
        int length = -1;
        const auto found = Find(text, &length);
        if (!c.entry) {
            EXPECT_EQ(found, nullptr) << Hex(found->id);
            EXPECT_EQ(length, -1);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(Hex(found->id), *c.entry);
        EXPECT_EQ(length, c.length);
        // Passing nullptr for length still finds the same entry.
        EXPECT_EQ(Find(text, nullptr), found);
    }

    // The tone variant points back at the plain thumbs-up.
    const auto thumbs = Units("1F44D 1F3FB");
    EXPECT_EQ(Find(thumbs, nullptr)->base, Find(Units("1F44D"), nullptr));
}

TEST_F(EmojiTable, FindImplStaysInsideTheRange) {
    // The text goes on to a skin tone, but the range ends before it.
    const auto text = Units("1F44D 1F3FB");
    int length = 0;
    const auto found = marlo::Emoji::FindImpl(text.data(), text.data() + 2, &length);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Hex(found->id), "1F44D");
    EXPECT_EQ(length, 2);
    // A one-unit range holds only a high surrogate, so nothing matches.
    EXPECT_EQ(marlo::Emoji::FindImpl(text.data(), text.data() + 1, &length), nullptr);
}

// FindReplace matches only at the start of the range and is case-sensitive: ":-p" and ";-P" match,
// but ":-P" and ";-p" do not. The longest emoticon wins, while ">(x" still matches ">(" and
// reports length 2.
TEST_F(EmojiTable, FindReplaceKnowsTheAsciiEmoticons) {
    struct Case {
        const char *text;
        const char *entry;  // nullptr: nothing found
        int length;
    };
    const Case cases[] = {
        {":-D", "1F603", 3}, {":-)", "1F60A", 3}, {"O:)", "1F607", 3}, {";-)", "1F609", 3},
        {"3-)", "1F60C", 3}, {"8-)", "1F60D", 3}, {":-*", "1F61A", 3}, {":-p", "1F60B", 3},
        {";-P", "1F61C", 3}, {"B-)", "1F60E", 3}, {":-(", "1F61E", 3}, {":((", "1F629", 3},
        {">((", "1F621", 3}, {":'(", "1F622", 3}, {":_(", "1F62D", 3}, {"}:)", "1F608", 3},
        {"xD", "1F606", 2}, {":]", "1F60F", 2}, {"3(", "1F614", 2}, {">(", "1F620", 2},
        {":|", "1F610", 2}, {"8o", "1F632", 2}, {"8|", "1F633", 2}, {":o", "1F628", 2},
        {";o", "1F630", 2}, {":X", "1F637", 2}, {"<3", "2764", 2},
        {">(x", "1F620", 2}, {"<3 and more", "2764", 2},
        {":(", nullptr, 0}, {":-P", nullptr, 0}, {";-p", nullptr, 0}, {"XD", nullptr, 0},
        {":-", nullptr, 0}, {" :-)", nullptr, 0}, {"", nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto text = QString::fromLatin1(c.text);
        int length = -1;
        const auto found =
            marlo::Emoji::FindReplace(text.constData(), text.constData() + text.size(), &length);
        if (!c.entry) {
            EXPECT_EQ(found, nullptr);
            EXPECT_EQ(length, -1);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(Hex(found->id), c.entry);
        EXPECT_EQ(length, c.length);
    }

    // The range ends inside ">((": only ">(" is there.
    const auto text = QString::fromLatin1(">((");
    int length = 0;
    const auto found = marlo::Emoji::FindReplace(text.constData(), text.constData() + 2, &length);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Hex(found->id), "1F620");
    EXPECT_EQ(length, 2);
}

// splitEmoji returns each match in its table form as UTF-8, so U+FE0F is added or dropped to match
// the id. Non-emoji text, a lone trailing flag letter and a joiner with nothing valid after it are
// left out.
TEST_F(EmojiTable, SplitEmojiReturnsTheTableForms) {
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Utf8("61 1F600 62"), {Utf8("1F600")}},
        {Utf8("23 20E3"), {Utf8("23 FE0F 20E3")}},
        {Utf8("1F469 1F3FB"), {Utf8("1F469 1F3FB")}},
        {Utf8("263A FE0F 20 2764 FE0F"), {Utf8("263A"), Utf8("2764")}},
        {Utf8("1F1FA 1F1F8 1F1EB 1F1F7 1F1E9"), {Utf8("1F1FA 1F1F8"), Utf8("1F1EB 1F1F7")}},
        {Utf8("1F471 200D 2640 1F471 200D 61"), {Utf8("1F471 200D 2640 FE0F"), Utf8("1F471")}},
        // Bytes that do not decode are skipped, the rest is still scanned.
        {"\xFF" + Utf8("1F600") + "\xC3(" + Utf8("1F44D"), {Utf8("1F600"), Utf8("1F44D")}},
        {"plain text, no emoji: #1 :-)", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(marlo::Emoji::splitEmoji(c.text), c.expected);
    }
}

} // namespace
