#include <marlo/Emoji.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using marlo::Emoji::One;
using marlo::Emoji::Section;

// After Init() the table is read-only: first section requests, lookups and
// splits may run on several threads at once.
TEST(EmojiConcurrency, ReadersShareTheBuiltTable) {
    marlo::Emoji::Init();
    const std::string text = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBB x \xE2\x9D\xA4\xEF\xB8\x8F";

    constexpr int kThreads = 6;
    std::vector<std::vector<const One *>> sections(kThreads);
    std::vector<std::vector<std::string>> splits(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t != kThreads; ++t) {
        threads.emplace_back([&, t] {
            sections[t] = marlo::Emoji::GetSection(Section::Travel);
            for (int i = 0; i != 200; ++i) {
                splits[t] = marlo::Emoji::splitEmoji(text);
                // Copies share the rows' raw data across threads.
                const QString copy = marlo::Emoji::ByIndex(i)->id;
                ASSERT_FALSE(copy.isEmpty());
            }
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    const std::vector<std::string> expected = {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBB", "\xE2\x9D\xA4"};
    for (int t = 0; t != kThreads; ++t) {
        EXPECT_EQ(sections[t].size(), 119u);
        EXPECT_EQ(sections[t], sections[0]);
        EXPECT_EQ(splits[t], expected);
    }
}

} // namespace
