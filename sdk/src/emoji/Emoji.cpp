/*
 * Builds the emoji rows once in Init from compiled tables and answers lookups against them: by
 * index, by the sequence found at a position, by an ASCII emoticon, and by section. Rows are
 * addressed by pointer, both from the section lists and from each row's base link, so Items is
 * sized once and never grown after Init. Section lists are built on first request and cached,
 * which is why they are refused before Init. splitEmoji walks UTF-16 text and keeps only the emoji
 * it finds, converted to UTF-8.
 */
#include <marlo/Emoji.h>

#include <cstring>
#include <stdexcept>

#include <boost/throw_exception.hpp>

#include <marlo/DTString.h>

#include "EmojiTable.h"

namespace marlo::Emoji {
namespace {

using internal::kSectionCount;

// Rows point at each other by address: reserved once, never grown.
std::vector<One> Items;
// Set only at the end of Init, and checked by the getters that would otherwise read an empty
// Items.
bool isInitialized = false;

std::vector<const One *> FillSection(int offset, int count) {
    std::vector<const One *> result;
    result.reserve(static_cast<std::size_t>(count));
    // Takes count entries of SectionData starting at offset, each an index into Items.
    for (int i = offset; i != offset + count; ++i) {
        result.push_back(&Items[internal::SectionData[i]]);
    }
    return result;
}

// Sums the sizes of the sections before this one: section 2 starts at SectionSizes[0] +
// SectionSizes[1].
constexpr int SectionOffset(int section) {
    int offset = 0;
    for (int i = 0; i != section; ++i) {
        offset += internal::SectionSizes[i];
    }
    return offset;
}

// Keeps one static list per section index, built on the first call and kept for the life of the
// program.
template <int Index>
const std::vector<const One *> &CachedSection() {
    static const std::vector<const One *> list =
        FillSection(SectionOffset(Index), internal::SectionSizes[Index]);
    return list;
}

struct Emoticon {
    const char *text;
    // Holds one code point: two UTF-16 units for those above U+FFFF, or one unit followed by a
    // zero otherwise.
    char16_t units[3];
};

// Three-character emoticons come first so that ">((" wins over ">(".
constexpr Emoticon kEmoticons[] = {
    {":-D", u"\U0001F603"}, {":-)", u"\U0001F60A"}, {"O:)", u"\U0001F607"},
    {";-)", u"\U0001F609"}, {"3-)", u"\U0001F60C"}, {"8-)", u"\U0001F60D"},
    {":-*", u"\U0001F61A"}, {":-p", u"\U0001F60B"}, {";-P", u"\U0001F61C"},
    {"B-)", u"\U0001F60E"}, {":-(", u"\U0001F61E"}, {":((", u"\U0001F629"},
    {">((", u"\U0001F621"}, {":'(", u"\U0001F622"}, {":_(", u"\U0001F62D"},
    {"}:)", u"\U0001F608"},
    {"xD", u"\U0001F606"}, {":]", u"\U0001F60F"}, {"3(", u"\U0001F614"},
    {">(", u"\U0001F620"}, {":|", u"\U0001F610"}, {"8o", u"\U0001F632"},
    {"8|", u"\U0001F633"}, {":o", u"\U0001F628"}, {";o", u"\U0001F630"},
    {":X", u"\U0001F637"}, {"<3", u"\u2764"},
};

bool StartsWith(const QChar *begin, const QChar *end, const char *text) {
    const auto length = static_cast<std::ptrdiff_t>(std::strlen(text));
    if (end - begin < length) {
        return false;
    }
    for (std::ptrdiff_t i = 0; i != length; ++i) {
        // Compares byte by byte against QChar code units, so only ASCII emoticon text can match.
        if (begin[i].unicode() != static_cast<unsigned char>(text[i])) {
            return false;
        }
    }
    return true;
}

std::string ToUtf8(const QString &id) {
    // The ids' code units are the compiled-in char16_t data.
    const auto units = reinterpret_cast<const char16_t *>(id.constData());
    return marlo::experimental::utf16_to_utf8(
        std::u16string(units, static_cast<std::size_t>(id.size())));
}

} // namespace

void Init() {
    if (isInitialized) {
        return;
    }
    // Reserved in full before any push, so every &Items[...] taken for base stays valid.
    Items.reserve(static_cast<std::size_t>(internal::DataSize));
    // Ids are packed back to back in IdData, and cursor advances by each row's length.
    int cursor = 0;
    for (int i = 0; i != internal::DataSize; ++i) {
        const auto &data = internal::Data[i];
        const auto length = static_cast<int>(data.size);
        One one;
        // fromRawData points at the compiled data without copying it.
        one.id = QString::fromRawData(
            reinterpret_cast<const QChar *>(internal::IdData + cursor), length);
        one.column = static_cast<std::uint16_t>(data.column);
        one.row = static_cast<std::uint16_t>(data.row);
        one.postfixed = data.postfixed != 0;
        one.hasVariants = data.hasVariants != 0;
        // base counts from one, with zero meaning none: base 5 links to Items[4].
        one.base = data.base ? &Items[data.base - 1] : nullptr;
        Items.push_back(std::move(one));
        cursor += length;
    }
    isInitialized = true;
}

const One *ByIndex(int index) {
    // Any index outside the rows, negative or past the end, gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= Items.size()) {
        return nullptr;
    }
    return &Items[static_cast<std::size_t>(index)];
}

const One *FindImpl(const QChar *begin, const QChar *end, int *outLength) {
    int length = 0;
    const auto found = ByIndex(internal::FindIndex(begin, end, &length));
    // outLength is left untouched on a miss.
    if (found && outLength) {
        *outLength = length;
    }
    return found;
}

const One *FindReplace(const QChar *begin, const QChar *end, int *outLength) {
    // The first match in table order wins. If a matched emoticon's emoji is not in the table, the
    // search ends with null.
    for (const auto &emoticon : kEmoticons) {
        if (!StartsWith(begin, end, emoticon.text)) {
            continue;
        }
        const QChar units[2] = {QChar(emoticon.units[0]), QChar(emoticon.units[1])};
        // A zero second unit marks a code point that fits in one unit.
        const auto count = emoticon.units[1] ? 2 : 1;
        const auto found = FindImpl(units, units + count, nullptr);
        if (found && outLength) {
            *outLength = static_cast<int>(std::strlen(emoticon.text));
        }
        return found;
    }
    return nullptr;
}

int GetSectionCount(Section section) {
    const auto index = static_cast<int>(section);
    if (index < 0 || index >= kSectionCount) {
        return 0;
    }
    // Reads the compiled sizes directly, so this works before Init.
    return internal::SectionSizes[index];
}

std::vector<const One *> GetSection(Section section) {
    // A list asked for before Init() would hold dangling rows: not cached.
    if (!isInitialized) {
        return {};
    }
    switch (static_cast<int>(section)) {
    case 0: return CachedSection<0>();
    case 1: return CachedSection<1>();
    case 2: return CachedSection<2>();
    case 3: return CachedSection<3>();
    case 4: return CachedSection<4>();
    case 5: return CachedSection<5>();
    case 6: return CachedSection<6>();
    default: return {};
    }
}

std::vector<const One *> GetAllEmoji() {
    if (!isInitialized) {
        return {};
    }
    // Built afresh on each call rather than cached.
    return FillSection(0, internal::SectionDataSize);
}

std::vector<std::string> splitEmoji(const std::string &text) {
    if (!isInitialized) {
        BOOST_THROW_EXCEPTION(std::runtime_error("Should call Emoji::Init() before splitting"));
    }
    const auto units = marlo::experimental::utf8_to_utf16(text);
    const QString wide(reinterpret_cast<const QChar *>(units.data()), static_cast<int>(units.size()));
    std::vector<std::string> result;
    const auto end = wide.constData() + wide.size();
    // A unit that starts no emoji is skipped on its own, so plain text never reaches the result.
    for (auto ch = wide.constData(); ch != end;) {
        int length = 0;
        if (const auto found = FindImpl(ch, end, &length)) {
            result.push_back(ToUtf8(found->id));
            ch += length;
        } else {
            ++ch;
        }
    }
    return result;
}

} // namespace marlo::Emoji
