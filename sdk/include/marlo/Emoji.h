#pragma once

// The compiled-in emoji table: 2168 sequences laid out for a picker of seven
// sections and a picture grid of 40 columns, with recognisers over UTF-16
// text. Call Init() once, before any other thread looks at the table; from
// then on everything here is read-only and safe from any thread.

#include <cstdint>
#include <string>
#include <vector>

#include <QChar>
#include <QString>

namespace marlo::Emoji {

// One table row. Rows point at each other, so they are only handed out as
// pointers into the table and live until the process ends.
struct One {
    // Code units as the table stores them, referring to the compiled-in
    // data. Read it through constData() or a copy: utf16() on a raw-data
    // string reallocates it, which races with other readers of the row.
    QString id;
    std::uint16_t column = 0;
    std::uint16_t row = 0;
    bool postfixed = false;
    bool hasVariants = false;   // the next five rows are its skin tones
    const One *base = nullptr;  // for a skin-tone row, the row it varies
};

enum class Section : int {
    People = 0,
    Nature = 1,
    Food = 2,
    Activity = 3,
    Travel = 4,
    Objects = 5,
    Symbols = 6,
};

// Builds the table; later calls do nothing.
void Init();

// Null for an index outside the table (every index before Init()).
const One *ByIndex(int index);

// The longest table entry that starts at begin; U+FE0F is optional after
// any code unit. outLength (when given) receives the code units matched,
// and is left alone when nothing is found.
const One *FindImpl(const QChar *begin, const QChar *end, int *outLength = nullptr);

// The entry for an ASCII emoticon such as ":-)" at begin.
const One *FindReplace(const QChar *begin, const QChar *end, int *outLength = nullptr);

// Works without the table; 0 for a value that names no section.
int GetSectionCount(Section section);

// The section's base entries in picker order (empty before Init()).
std::vector<const One *> GetSection(Section section);

// All base entries, section after section (empty before Init()).
std::vector<const One *> GetAllEmoji();

// The emoji of a UTF-8 text, left to right, as UTF-8; bytes that do not
// decode are skipped. Throws std::runtime_error before Init().
std::vector<std::string> splitEmoji(const std::string &text);

} // namespace marlo::Emoji
