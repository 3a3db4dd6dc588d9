/*
 * Restyles the letters of a text between plain ASCII Latin and nine alphabets of the Unicode
 * mathematical block, each described by family, style and weight. setText stores the text, then
 * checkSupport flags whether any letter can be restyled and updateFont reads the three attributes
 * back from the letters. Setting one attribute rewrites every letter through changeTextFont; when
 * that changes the text, setText runs again and updateFont re-derives the attributes from the
 * result. Letters the block leaves reserved are written and read as their Letterlike Symbols
 * counterparts.
 */
#include <gui/UnicodeFontConverter.h>

#include <QVector>

#include <algorithm>
#include <array>
#include <optional>

namespace Gui {
namespace {

using Attributes = UnicodeFontConverter::Attributes;
using C = UnicodeFontConverter;

constexpr char32_t kLatinBase = 0x41;
constexpr char32_t kScriptBase = 0x1D49C;
constexpr char32_t kBoldScriptBase = 0x1D4D0;
constexpr char32_t kItalicBase = 0x1D434;
constexpr int kLettersPerAlphabet = 52;
// Between Z and a lie six punctuation characters.
constexpr int kAsciiGap = 6;

// Each mathematical alphabet is 52 consecutive code points from its capital A; plain Latin is not,
// because six punctuation marks split its capitals from its small letters.
struct Alphabet
{
    char32_t base;  // the capital A
    Attributes attributes;
};

// Plain Latin stands first, and attributesOf falls back to its entry; both script alphabets are
// listed as serif, so a table lookup alone would find them only for the serif family.
constexpr std::array<Alphabet, 10> kAlphabets{{
    {kLatinBase, {C::Serif, C::NormalStyle, C::NormalWeight}},
    {0x1D400, {C::Serif, C::NormalStyle, C::BoldWeight}},
    {kScriptBase, {C::Serif, C::CursiveStyle, C::NormalWeight}},
    {kBoldScriptBase, {C::Serif, C::CursiveStyle, C::BoldWeight}},
    {kItalicBase, {C::Serif, C::ItalicStyle, C::NormalWeight}},
    {0x1D468, {C::Serif, C::ItalicStyle, C::BoldWeight}},
    {0x1D5A0, {C::SansSerif, C::NormalStyle, C::NormalWeight}},
    {0x1D5D4, {C::SansSerif, C::NormalStyle, C::BoldWeight}},
    {0x1D608, {C::SansSerif, C::ItalicStyle, C::NormalWeight}},
    {0x1D63C, {C::SansSerif, C::ItalicStyle, C::BoldWeight}},
}};

// Code points the mathematical block leaves reserved; their letters stand
// in the Letterlike Symbols block since before the block existed.
struct AbsentLetter
{
    char32_t reserved;
    char32_t letter;
};

// Each pair also works backwards: reservedFor maps a letter found in a text to the slot it fills.
// Worked: script B would be 0x1D49C + 1 = 0x1D49D, which is reserved, so U+212C is written
// instead.
constexpr std::array<AbsentLetter, 12> kAbsentLetters{{
    {0x1D49D, 0x212C}, {0x1D4A0, 0x2130}, {0x1D4A1, 0x2131}, {0x1D4A3, 0x210B},
    {0x1D4A4, 0x2110}, {0x1D4A7, 0x2112}, {0x1D4A8, 0x2133}, {0x1D4AD, 0x211B},
    {0x1D4BA, 0x212F}, {0x1D4BC, 0x210A}, {0x1D4C4, 0x2134}, {0x1D455, 0x210E},
}};
// The only listed letter that fills a slot of the italic alphabet; every other one fills a script
// slot.
constexpr char32_t kAbsentItalicLetter = 0x210E;

std::optional<char32_t> replacementOf(char32_t reserved)
{
    for (const auto& absent : kAbsentLetters)
        if (absent.reserved == reserved)
            return absent.letter;
    return std::nullopt;
}

std::optional<char32_t> reservedFor(char32_t letter)
{
    for (const auto& absent : kAbsentLetters)
        if (absent.letter == letter)
            return absent.reserved;
    return std::nullopt;
}

// The base of the alphabet c belongs to, 0 for anything not restyled.
char32_t letterBase(char32_t c)
{
    // ASCII letters are tested first because the Latin entry's 52-wide range from A would take in
    // the six punctuation marks and miss u to z, which is also why the loop skips that entry.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return kLatinBase;
    for (const auto& alphabet : kAlphabets)
        if (alphabet.base != kLatinBase && c >= alphabet.base && c < alphabet.base + kLettersPerAlphabet)
            return alphabet.base;
    // A Letterlike Symbols letter counts as a member of the alphabet whose reserved slot it fills.
    if (reservedFor(c))
        return c == kAbsentItalicLetter ? kItalicBase : kScriptBase;
    return 0;
}

// 0 to 51: A to Z, then a to z.
int letterNumber(char32_t c, char32_t base)
{
    if (const auto reserved = reservedFor(c))
        c = *reserved;
    // Worked: 'a' is 0x61 - 0x41 = 32, above 25, so 32 - 6 = 26; bold 'a' at 0x1D41A gives 0x1A =
    // 26 directly; U+212C first becomes 0x1D49D and gives 1, that is B.
    int number = int(c - base);
    if (base == kLatinBase && number > 25)
        number -= kAsciiGap;
    return number;
}

Attributes attributesOf(char32_t base)
{
    for (const auto& alphabet : kAlphabets)
        if (alphabet.base == base)
            return alphabet.attributes;
    // Reached only for a base letterBase did not return; callers pass non-zero letterBase results,
    // so this reads as plain serif Latin.
    return kAlphabets.front().attributes;
}

// 0 when no alphabet has these attributes (values from outside the enums).
char32_t baseFor(const Attributes& wanted)
{
    // There is no sans-serif script: cursive always means the script letters.
    if (wanted.style == C::CursiveStyle && wanted.weight == C::NormalWeight)
        return kScriptBase;
    if (wanted.style == C::CursiveStyle && wanted.weight == C::BoldWeight)
        return kBoldScriptBase;
    for (const auto& alphabet : kAlphabets)
        if (alphabet.attributes.family == wanted.family && alphabet.attributes.style == wanted.style
            && alphabet.attributes.weight == wanted.weight)
            return alphabet.base;
    return 0;
}

}  // namespace

UnicodeFontConverter::UnicodeFontConverter(QObject* parent) : QObject(parent) {}

template <typename T>
void UnicodeFontConverter::changeAttribute(T UnicodeFontConverter::*field, T Attributes::*attribute, T value,
                                           void (UnicodeFontConverter::*changed)())
{
    // An unchanged value emits nothing and leaves the text untouched.
    if (this->*field == value)
        return;
    this->*field = value;
    // Emitted before the letters are rewritten; if the rewrite changes the text, updateFont then
    // overwrites this field with what the new letters show.
    emit(this->*changed)();
    // Every letter keeps its other two attributes.
    changeTextFont([attribute, value](Attributes letter) {
        letter.*attribute = value;
        // Worked: with style set to italic, a bold serif letter asks for serif, italic, bold,
        // which is the alphabet at 0x1D468.
        return baseFor(letter);
    });
}

void UnicodeFontConverter::setFontFamily(FontFamily family)
{
    changeAttribute(&UnicodeFontConverter::m_fontFamily, &Attributes::family, family,
                    &UnicodeFontConverter::fontFamilyChanged);
}

void UnicodeFontConverter::setStyle(Style style)
{
    changeAttribute(&UnicodeFontConverter::m_style, &Attributes::style, style, &UnicodeFontConverter::styleChanged);
}

void UnicodeFontConverter::setWeight(Weight weight)
{
    changeAttribute(&UnicodeFontConverter::m_weight, &Attributes::weight, weight,
                    &UnicodeFontConverter::weightChanged);
}

void UnicodeFontConverter::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    checkSupport();
    updateFont();
}

void UnicodeFontConverter::changeTextFont(const std::function<char32_t(const Attributes&)>& target)
{
    if (m_text.isEmpty())
        return;
    // UCS-4 keeps each mathematical letter, all of which lie outside the Basic Multilingual Plane,
    // as one unit instead of a surrogate pair.
    QVector<uint> codePoints = m_text.toUcs4();
    for (uint& c : codePoints) {
        const char32_t base = letterBase(c);
        if (base == 0)
            continue;
        const char32_t targetBase = target(attributesOf(base));
        if (targetBase == 0)
            continue;  // no such alphabet: the letter stays as it is
        int number = letterNumber(c, base);
        // Going back to plain Latin reinserts the gap: bold 'a' is number 26, plus 6 gives 0x41 +
        // 32 = 0x61.
        if (targetBase == kLatinBase && number > 25)
            number += kAsciiGap;
        const char32_t result = targetBase + char32_t(number);
        // A result landing on a reserved slot is written as the Letterlike Symbols letter that
        // fills it.
        c = replacementOf(result).value_or(result);
    }
    // setText reruns checkSupport and updateFont only when some letter actually changed;
    // textFontChanged is emitted either way.
    setText(QString::fromUcs4(codePoints.constData(), codePoints.size()));
    emit textFontChanged();
}

void UnicodeFontConverter::checkSupport()
{
    const QVector<uint> codePoints = m_text.toUcs4();
    const bool supported = std::any_of(codePoints.cbegin(), codePoints.cend(),
                                       [](uint c) { return letterBase(c) != 0; });
    // isSupportedChanged fires only when the answer flips.
    if (supported == m_isSupported)
        return;
    m_isSupported = supported;
    emit isSupportedChanged();
}

void UnicodeFontConverter::updateFont()
{
    Attributes result{Serif, NormalStyle, NormalWeight};
    const QVector<uint> codePoints = m_text.trimmed().toUcs4();
    auto it = std::find_if(codePoints.cbegin(), codePoints.cend(),
                           [](uint c) { return letterBase(c) != 0; });
    if (it != codePoints.cend()) {
        // The first restylable letter sets all three attributes; later letters can only put an
        // attribute back to its plain value.
        const Attributes first = attributesOf(letterBase(*it));
        result = first;
        bool familyDiffers = false;
        bool styleDiffers = false;
        bool weightDiffers = false;
        // Mixed attributes read as plain; once style and weight both differ
        // nothing further can change the outcome that matters to a view.
        for (++it; it != codePoints.cend() && !(styleDiffers && weightDiffers); ++it) {
            const char32_t base = letterBase(*it);
            if (base == 0)
                continue;
            const Attributes letter = attributesOf(base);
            // Worked: a bold capital followed by a bold italic one differs in style only, so the
            // result is serif, normal style, bold.
            if (!familyDiffers && letter.family != first.family) {
                familyDiffers = true;
                result.family = Serif;
            }
            if (!styleDiffers && letter.style != first.style) {
                styleDiffers = true;
                result.style = NormalStyle;
            }
            if (!weightDiffers && letter.weight != first.weight) {
                weightDiffers = true;
                result.weight = NormalWeight;
            }
        }
    }
    m_fontFamily = result.family;
    m_style = result.style;
    m_weight = result.weight;
    // All three signals go out on every call, changed or not; a text with no restylable letter
    // reads as serif, normal style, normal weight.
    emit fontFamilyChanged();
    emit styleChanged();
    emit weightChanged();
}

}  // namespace Gui
