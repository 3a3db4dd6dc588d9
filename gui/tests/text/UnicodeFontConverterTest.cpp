/*
 * Drives UnicodeFontConverter through a table of cases. Each case sets an input text, starts a
 * SignalRecorder, runs one operation, and then compares the resulting code points, the family,
 * style and weight, and the exact signal sequence. A separate test follows isSupported as the text
 * gains and loses letters. Code points are used throughout, so letters outside the BMP compare one
 * per element.
 */
#include <gui/UnicodeFontConverter.h>

#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "QtPrinters.h"
#include "SignalRecorder.h"

namespace {

using C = Gui::UnicodeFontConverter;
using marlo::test::SignalRecorder;

// fromUcs4 writes code points above 0xFFFF, such as 0x1D5A7, as two UTF-16 units.
QString fromCodePoints(const std::vector<uint>& codePoints)
{
    return QString::fromUcs4(codePoints.data(), int(codePoints.size()));
}

std::vector<uint> toCodePoints(const QString& text)
{
    // toUcs4 joins surrogate pairs back into single code points.
    const QVector<uint> ucs4 = text.toUcs4();
    return {ucs4.cbegin(), ucs4.cend()};
}

// One table row. family, style and weight are the values expected after the operation, and
// signalsExpected is the full sequence in order.
struct ConvertCase
{
    const char* name;
    std::vector<uint> input;  // set as text before recording
    std::function<void(C&)> operation;
    std::vector<uint> output;
    C::FontFamily family;
    C::Style style;
    C::Weight weight;
    QStringList signalsExpected;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ConvertCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnicodeFontConverterCases : public testing::TestWithParam<ConvertCase>
{
};

TEST_P(UnicodeFontConverterCases, Converts)
{
    const ConvertCase& c = GetParam();
    C converter;
    converter.setText(fromCodePoints(c.input));
    // The recorder starts after setText, so signals from setting the input are not recorded.
    SignalRecorder recorder(&converter);
    c.operation(converter);
    EXPECT_EQ(toCodePoints(converter.text()), c.output);
    EXPECT_EQ(converter.fontFamily(), c.family);
    EXPECT_EQ(converter.style(), c.style);
    EXPECT_EQ(converter.weight(), c.weight);
    // The whole list is compared, so an extra, missing or reordered signal fails.
    EXPECT_EQ(recorder.entries(), c.signalsExpected);
}

// A changed text re-reads all three attributes, each announced.
const QStringList kRestyled{"textChanged()", "fontFamilyChanged()", "styleChanged()",
                            "weightChanged()", "textFontChanged()"};

// after("styleChanged()", kRestyled) yields six entries, starting with the operation's own signal.
QStringList after(const char* first, QStringList rest)
{
    rest.prepend(first);
    return rest;
}

// A setter that rewrites the text yields its own signal plus kRestyled. One that leaves the text
// as it was yields its signal and textFontChanged(), and on empty text only its signal. In
// HelloToSansSerif, 'H' lies 7 letters past 'A', so it maps to 0x1D5A7, which is 7 past the
// sans-serif A 0x1D5A0 used in CursiveOnSansSerifGivesScript.
const ConvertCase kCases[] = {
    {"HelloToSansSerif", {'H', 'e', 'l', 'l', 'o'}, [](C& c) { c.setFontFamily(C::SansSerif); },
     {0x1D5A7, 0x1D5BE, 0x1D5C5, 0x1D5C5, 0x1D5C8}, C::SansSerif, C::NormalStyle, C::NormalWeight,
     after("fontFamilyChanged()", kRestyled)},
    // The reserved italic h is written with the Planck constant.
    {"ItalicSmallH", {'h'}, [](C& c) { c.setStyle(C::ItalicStyle); }, {0x210E}, C::Serif,
     C::ItalicStyle, C::NormalWeight, after("styleChanged()", kRestyled)},
    {"BoldOnPlanckConstant", {0x210E}, [](C& c) { c.setWeight(C::BoldWeight); }, {0x1D489}, C::Serif,
     C::ItalicStyle, C::BoldWeight, after("weightChanged()", kRestyled)},
    // No sans-serif script exists: the text stays and the family keeps the value set.
    {"SansSerifOnScriptB", {0x212C}, [](C& c) { c.setFontFamily(C::SansSerif); }, {0x212C},
     C::SansSerif, C::CursiveStyle, C::NormalWeight, {"fontFamilyChanged()", "textFontChanged()"}},
    {"CursiveOnSansSerifGivesScript", {0x1D5A0, 0x1D5BB}, [](C& c) { c.setStyle(C::CursiveStyle); },
     {0x1D49C, 0x1D4B7}, C::Serif, C::CursiveStyle, C::NormalWeight, after("styleChanged()", kRestyled)},
    {"ScriptWithReservedLetters", {'B', 'e', 'g'}, [](C& c) { c.setStyle(C::CursiveStyle); },
     {0x212C, 0x212F, 0x210A}, C::Serif, C::CursiveStyle, C::NormalWeight,
     after("styleChanged()", kRestyled)},
    {"BoldBackToPlain", {0x1D400, 0x1D433}, [](C& c) { c.setWeight(C::NormalWeight); }, {'A', 'z'},
     C::Serif, C::NormalStyle, C::NormalWeight, after("weightChanged()", kRestyled)},
    // Digits, blanks and the characters between Z and a are never letters.
    {"DigitsAndPunctuationUntouched", {'1', ' ', '[', '_', '`', '!'}, [](C& c) { c.setWeight(C::BoldWeight); },
     {'1', ' ', '[', '_', '`', '!'}, C::Serif, C::NormalStyle, C::BoldWeight,
     {"weightChanged()", "textFontChanged()"}},
    {"MixedKeepsOtherAttributes", {'a', 0x1D5EE}, [](C& c) { c.setStyle(C::ItalicStyle); },
     {0x1D44E, 0x1D656}, C::Serif, C::ItalicStyle, C::NormalWeight, after("styleChanged()", kRestyled)},
    {"EmptyTextOnlyTheAttribute", {}, [](C& c) { c.setWeight(C::BoldWeight); }, {}, C::Serif,
     C::NormalStyle, C::BoldWeight, {"weightChanged()"}},
    {"SameTextAgainIsSilent", {'a'}, [](C& c) { c.setText("a"); }, {'a'}, C::Serif, C::NormalStyle,
     C::NormalWeight, {}},
    {"FirstBoldItalicSansThenPlainReadsPlain", {}, [](C& c) { c.setText(fromCodePoints({0x1D63C, 'b'})); },
     {0x1D63C, 'b'}, C::Serif, C::NormalStyle, C::NormalWeight,
     {"textChanged()", "isSupportedChanged()", "fontFamilyChanged()", "styleChanged()", "weightChanged()"}},
    // Style and weight both differ at the second letter: the walk stops, so
    // the serif fourth letter cannot reset the family.
    {"DetectionStopsOnceStyleAndWeightDiffer", {}, [](C& c) { c.setText(fromCodePoints({0x1D622, 0x1D5EF, ' ', 'c'})); },
     {0x1D622, 0x1D5EF, ' ', 'c'}, C::SansSerif, C::NormalStyle, C::NormalWeight,
     {"textChanged()", "isSupportedChanged()", "fontFamilyChanged()", "styleChanged()", "weightChanged()"}},
    {"SansItalicTextReadBack", {}, [](C& c) { c.setText(fromCodePoints({' ', 0x1D608, 0x1D609, '.'})); },
     {' ', 0x1D608, 0x1D609, '.'}, C::SansSerif, C::ItalicStyle, C::NormalWeight,
     {"textChanged()", "isSupportedChanged()", "fontFamilyChanged()", "styleChanged()", "weightChanged()"}},
    // Values QML may assign outside the enumerations have no alphabet.
    {"OutOfRangeWeightLeavesText", {'a', 'b'}, [](C& c) { c.setWeight(static_cast<C::Weight>(7)); },
     {'a', 'b'}, C::Serif, C::NormalStyle, static_cast<C::Weight>(7),
     {"weightChanged()", "textFontChanged()"}},
    {"OutOfRangeFamilyFromQml", {'a'}, [](C& c) { c.setProperty("fontFamily", 5); }, {'a'},
     static_cast<C::FontFamily>(5), C::NormalStyle, C::NormalWeight,
     {"fontFamilyChanged()", "textFontChanged()"}},
};

// Each case's name becomes the test's suffix, so names must stay unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UnicodeFontConverterCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnicodeFontConverterTest, SupportFollowsTheText)
{
    C converter;
    EXPECT_FALSE(converter.isSupported());
    converter.setText("123 !");
    EXPECT_FALSE(converter.isSupported());
    converter.setText(" x ");
    EXPECT_TRUE(converter.isSupported());
    // The recorder starts only after " x ", so it sees just the change from supported to
    // unsupported.
    SignalRecorder recorder(&converter);
    converter.setText("   ");
    EXPECT_FALSE(converter.isSupported());
    EXPECT_TRUE(recorder.entries().contains("isSupportedChanged()"));
}

}  // namespace
