/*
 * Tests for format_safe, format_traits, print, class_name and LoggerTagPool. format_safe fills
 * boost-style %N% directives. On any failure, whether a wrong argument count, a bad pattern or an
 * exception from an argument's operator<<, it returns a text made of the preamble, the pattern,
 * "', error: " and the error, instead of throwing. print feeds arguments into an existing
 * boost::format and lets the same errors escape. class_name shortens qualified type names for log
 * tags.
 */
#include <marlo/DTError.h>
#include <marlo/Format.h>
#include <marlo/Logger.h>

#include <stdexcept>

#include <boost/system/error_code.hpp>
#include <gtest/gtest.h>

namespace {

// Also checked against format_traits<char>::preamble() below, so both tests pin the same text.
const std::string kPreamble = "Can't apply format: pattern: '";

// An argument whose streaming throws, to show that format_safe also catches errors from the
// arguments themselves, not only from boost::format.
struct Throwing {};
std::ostream& operator<<(std::ostream&, const Throwing&)
{
    throw std::runtime_error("operator<< exploded");
}

TEST(FormatSafe, FillsPositionalDirectives)
{
    EXPECT_EQ(marlo::aux::format_safe<char>("%1% and %2%", "first", 2), "first and 2");
    EXPECT_EQ(marlo::aux::format_safe<char>("%1%-%1%", std::string("x")), "x-x");
    // Without boolalpha, true prints as 1. The directives are positional, so "%2% %1%" swaps the
    // output order.
    EXPECT_EQ(marlo::aux::format_safe<char>("%2% %1%", true, 7ul), "7 1");
    EXPECT_EQ(marlo::aux::format_safe<char>("no directives"), "no directives");
    EXPECT_EQ(marlo::aux::format_safe<wchar_t>(L"%1%=%2%", L"k", 3), L"k=3");

    const boost::system::error_code ok(0, marlo::errors::dt_category());
    // An error_code prints as its category name, a colon and its value.
    EXPECT_EQ(marlo::aux::format_safe<char>("%1%", ok), "marlo.dt:0");
}

TEST(FormatSafe, FailureTextNamesPatternAndError)
{
    struct {
        const char* name;
        std::string result;
        std::string pattern;
        std::string error;
    } const cases[] = {
        {"too few", marlo::aux::format_safe<char>("%1% %2%", 1), "%1% %2%", "too_few_args"},
        {"too many", marlo::aux::format_safe<char>("%1%", 1, 2), "%1%", "too_many_args"},
        {"bad pattern", marlo::aux::format_safe<char>("%1", 1), "%1", "bad_format_string"},
        {"none given", marlo::aux::format_safe<char>("%1%"), "%1%", "too_few_args"},
        {"throwing argument", marlo::aux::format_safe<char>("%1%", Throwing{}), "%1%", "operator<< exploded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string head = kPreamble + c.pattern + "', error: ";
        ASSERT_EQ(c.result.substr(0, head.size()), head);
        // The search starts after the header so that the error name must come from the error part,
        // not from the pattern text.
        EXPECT_NE(c.result.find(c.error, head.size()), std::string::npos) << c.result;
    }
}

TEST(FormatSafe, WideFailureTextIsWideThroughout)
{
    // The é in the wide pattern must appear unchanged in the wide failure text.
    const std::wstring result = marlo::aux::format_safe<wchar_t>(L"%1% \u00E9 %2%", 1);
    const std::wstring head = L"Can't apply format: pattern: '%1% \u00E9 %2%', error: ";
    ASSERT_EQ(result.substr(0, head.size()), head);
    EXPECT_NE(result.find(L"too_few_args", head.size()), std::wstring::npos);
}

TEST(FormatTraits, FixedTexts)
{
    EXPECT_EQ(marlo::aux::format_traits<char>::preamble(), kPreamble);
    EXPECT_EQ(marlo::aux::format_traits<char>::suffix(), "', error: ");
    EXPECT_EQ(marlo::aux::format_traits<wchar_t>::preamble(), L"Can't apply format: pattern: '");
    EXPECT_EQ(marlo::aux::format_traits<wchar_t>::suffix(), L"', error: ");
    // transform turns UTF-8 bytes into a wide string: the two bytes C3 A9 become the single
    // character U+00E9.
    EXPECT_EQ(marlo::aux::format_traits<wchar_t>::transform("caf\xC3\xA9"), L"caf\u00E9");
}

TEST(Print, FeedsFormatObjectAndLetsErrorsThrough)
{
    boost::format fmt("%1%/%2%");
    marlo::aux::print(fmt, "a", 2);
    EXPECT_EQ(fmt.str(), "a/2");

    boost::format short_fmt("%1%");
    // Unlike format_safe, print does not catch: one directive given two arguments throws
    // too_many_args.
    EXPECT_THROW(marlo::aux::print(short_fmt, 1, 2), boost::io::too_many_args);
}

TEST(ClassName, ShortensQualifiedNames)
{
    struct {
        std::string input;
        std::string expected;
    } const cases[] = {
        {"Feedback::Analytics", "Analytics"},
        {"Gui::Translator", "Translator"},
        {"a::b::c::Deep", "Deep"},
        {"Base::SafeSingleton<Feedback::RunLogger>", "SafeSingleton<...>"},
        {"Base::Logger<Gui::GuiChannel, Gui::Translator, false, false>", "Logger<...>"},
        // Without a qualifier the whole name is the class name.
        {"Plain", "Plain"},
        {"Holder<ns::Inner>", "Holder<...>"},
        {"", ""},
    };
    // Drops everything up to the last qualifier outside template arguments and replaces the
    // template arguments with "...". For example, "Base::SafeSingleton<Feedback::RunLogger>"
    // becomes "SafeSingleton<...>".
    for (const auto& c : cases)
        EXPECT_EQ(marlo::aux::class_name(std::string(c.input)), c.expected) << c.input;
}

TEST(LoggerTagPool, CountsUpFromOne)
{
    auto& pool = marlo::LoggerTagPool::instance();
    EXPECT_EQ(&pool, &marlo::LoggerTagPool::instance());
    const auto first = pool.nextTag();
    // Tags start at 1 and count up by one per call, so 1 holds only if this is the first draw in
    // the process.
    EXPECT_EQ(first, 1u);  // nothing else in this process draws tags
    EXPECT_EQ(pool.nextTag(), 2u);
}

}  // namespace
