#pragma once

// Update packages written by the tests: ZIP through minizip's writer, 7z
// through libarchive's writer, entry by entry, hostile ones included.

#include <cstdint>
#include <string>
#include <vector>

namespace SoftwareUpdate::Test {

struct PackageEntry {
    std::string name;
    std::string content;
    // Unix mode with its type bits (0100644, 040755, 0120777 ...); for a
    // link the content is its target.
    unsigned mode = 0100644;
    // Zero bytes appended to the content, written piece by piece.
    std::uint64_t zeros = 0;
};

inline PackageEntry folder(std::string name, unsigned mode = 040755)
{
    return {std::move(name), {}, mode, 0};
}

inline PackageEntry file(std::string name, std::string content, unsigned mode = 0100644)
{
    return {std::move(name), std::move(content), mode, 0};
}

// ZIP entries are stored (not deflated) unless `deflate`, so a test can
// find a file's bytes in the archive.
void writeZip(const std::string& path, const std::vector<PackageEntry>& entries, bool deflate = false);

// 7z entries; "store" keeps the bytes as they are, else LZMA2.
void write7z(const std::string& path, const std::vector<PackageEntry>& entries, bool store = false);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
// Flips the first byte of `marker` found in the file.
void corrupt(const std::string& path, const std::string& marker);
// Sets the uncompressed size of every entry in a ZIP's central directory.
void declareZipSizes(const std::string& path, std::uint32_t size);

}  // namespace SoftwareUpdate::Test
