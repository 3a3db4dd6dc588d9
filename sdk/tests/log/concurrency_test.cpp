#include <marlo/DTString.h>
#include <marlo/Format.h>
#include <marlo/Logger.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/EnvironmentChange.h"

namespace {

TEST(LoggerTagPoolThreads, ConcurrentCallersGetDistinctTags)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 125;
    std::vector<std::vector<std::uint64_t>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&drawn, t] {
            for (int i = 0; i < kPerThread; ++i)
                drawn[t].push_back(marlo::LoggerTagPool::instance().nextTag());
        });
    for (auto& thread : threads)
        thread.join();

    std::set<std::uint64_t> all;
    for (const auto& tags : drawn)
        all.insert(tags.begin(), tags.end());
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(*all.begin(), 1u);
    EXPECT_EQ(*all.rbegin(), static_cast<std::uint64_t>(kThreads * kPerThread));
}

TEST(FormatSafeThreads, FirstUseFromSeveralThreadsSeesCompleteTexts)
{
    // Parse the pattern once beforehand: libstdc++ fills its ctype narrowing
    // cache lazily, a benign race that ThreadSanitizer would report. A
    // successful call leaves the failure texts unbuilt.
    ASSERT_EQ(marlo::aux::format_safe<char>("%1% %2%", 1, 2), "1 2");

    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i] { results[i] = marlo::aux::format_safe<char>("%1% %2%", i); });
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result.rfind("Can't apply format: pattern: '%1% %2%', error: ", 0), 0u) << result;
}

TEST(AnsiToUtf8Threads, OtherThreadsKeepTheProcessLocale)
{
    marlo::test::setEnvironment("LC_ALL", "C.UTF-8");
    // Under "C" this byte pair cannot be converted; were the process locale
    // switched to UTF-8 during a call, the observer would count one character.
    ASSERT_STREQ(std::setlocale(LC_ALL, "C"), "C");
    std::atomic<bool> started{false};
    std::atomic<bool> stop{false};
    std::atomic<int> switched{0};
    std::thread observer([&] {
        started = true;
        while (!stop)
            if (std::mbstowcs(nullptr, "\xC3\xA9", 0) == 1)
                ++switched;
    });
    while (!started)
        std::this_thread::yield();
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(marlo::ansi_to_utf8("\xC3\xA9"), "\xC3\xA9");
    stop = true;
    observer.join();
    EXPECT_EQ(switched, 0);
}

}  // namespace
