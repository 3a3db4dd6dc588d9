#pragma once

// The generated part of the emoji table (EmojiTable.cpp, written by
// sdk/tools/gen_emoji.py).

#include <cstdint>

#include <QChar>

namespace marlo::Emoji::internal {

// One packed record per table row.
struct DataStruct {
    std::uint32_t base : 12;  // index of the row it varies, plus 1; 0: none
    std::uint32_t size : 6;   // code units in IdData
    std::uint32_t column : 6;
    std::uint32_t row : 6;
    std::uint32_t postfixed : 1;
    std::uint32_t hasVariants : 1;
};

inline constexpr int kSectionCount = 7;

// Every row's code units, in table order, without separators.
extern const char16_t IdData[];
extern const int IdDataSize;

extern const DataStruct Data[];
extern const int DataSize;

// Row indices of the sections' members, section after section.
extern const std::uint16_t SectionData[];
extern const int SectionDataSize;
extern const int SectionSizes[kSectionCount];

// Index of the longest row that starts at begin, or -1; outLength receives
// the code units matched only when a row is found.
int FindIndex(const QChar *begin, const QChar *end, int *outLength);

} // namespace marlo::Emoji::internal
