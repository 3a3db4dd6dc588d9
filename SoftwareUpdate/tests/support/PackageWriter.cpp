/*
 * Builds test archives on disk and then patches their raw bytes. writeZip and write7z stream each
 * PackageEntry through minizip or libarchive: the content first, then its run of zeros in pieces
 * of one shared zero buffer, so even a huge entry needs only a megabyte of memory. corrupt and
 * declareZipSizes edit a finished archive through readFile and writeFile. Every failed step throws
 * std::runtime_error naming that step, so a test stops at the first broken write.
 */
#include "PackageWriter.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <archive.h>
#include <archive_entry.h>
#include <minizip/zip.h>
#include <zlib.h>

namespace SoftwareUpdate::Test {

namespace {

// One MiB of zeros per write call; an entry with 2.5 MiB of zeros is written as pieces of 1, 1 and
// 0.5 MiB.
constexpr std::size_t zeroPiece = 1 << 20;

void check(bool ok, const std::string& what)
{
    if (!ok)
        throw std::runtime_error("package writer: " + what);
}

}  // namespace

void writeZip(const std::string& path, const std::vector<PackageEntry>& entries, bool deflate)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    check(zip != nullptr, "zipOpen64 " + path);
    const std::string zeros(zeroPiece, '\0');
    for (const auto& entry : entries) {
        zip_fileinfo info{};
        // The upper 16 bits of the external attributes carry the full Unix mode, type bits
        // included, such as 0120777 for a link.
        info.external_fa = static_cast<uLong>(entry.mode) << 16;
        // ZIP64 is requested only when content plus zeros reach 0xffffffff bytes, the top of ZIP's
        // 32-bit size fields; smaller entries keep classic headers.
        const bool large = entry.zeros + entry.content.size() >= 0xffffffffull;
        // Version-made-by 3 << 8 marks the host as Unix, so readers take the mode from the
        // external attributes, and flag bit 1 << 11 declares the name UTF-8. Method 0 stores bytes
        // unchanged unless deflate asks for the fastest level.
        check(zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      deflate ? Z_DEFLATED : 0, deflate ? Z_BEST_SPEED : 0, 0, -MAX_WBITS,
                                      DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 1 << 11,
                                      large ? 1 : 0)
                  == ZIP_OK,
              "open entry " + entry.name);
        if (!entry.content.empty())
            check(zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size()))
                      == ZIP_OK,
                  "write " + entry.name);
        for (std::uint64_t left = entry.zeros; left > 0;) {
            const auto piece = static_cast<unsigned>(std::min<std::uint64_t>(left, zeros.size()));
            check(zipWriteInFileInZip(zip, zeros.data(), piece) == ZIP_OK, "write zeros");
            left -= piece;
        }
        check(zipCloseFileInZip(zip) == ZIP_OK, "close entry " + entry.name);
    }
    check(zipClose(zip, nullptr) == ZIP_OK, "close " + path);
}

void write7z(const std::string& path, const std::vector<PackageEntry>& entries, bool store)
{
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), archive_write_free);
    check(archive_write_set_format_7zip(writer.get()) == ARCHIVE_OK, "7z format");
    check(archive_write_set_format_option(writer.get(), "7zip", "compression", store ? "store" : "lzma2")
              == ARCHIVE_OK,
          "7z compression");
    if (!store)
        archive_write_set_format_option(writer.get(), "7zip", "compression-level", "1");
    check(archive_write_open_filename(writer.get(), path.c_str()) == ARCHIVE_OK, "open " + path);
    const std::string zeros(zeroPiece, '\0');
    for (const auto& item : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname_utf8(entry.get(), item.name.c_str());
        archive_entry_set_mode(entry.get(), item.mode);
        // The type bits 0170000 of the mode decide what is written: 0100000 is a regular file, and
        // 0120000 is a link whose target is the content.
        const bool regular = (item.mode & 0170000) == 0100000;
        if ((item.mode & 0170000) == 0120000)
            archive_entry_set_symlink(entry.get(), item.content.c_str());
        // Only regular files declare a size (content plus zeros) and send data; folders, links and
        // devices get size 0 and a header alone.
        archive_entry_set_size(entry.get(), regular ? static_cast<la_int64_t>(item.content.size() + item.zeros) : 0);
        check(archive_write_header(writer.get(), entry.get()) == ARCHIVE_OK, "header " + item.name);
        if (regular) {
            if (!item.content.empty())
                check(archive_write_data(writer.get(), item.content.data(), item.content.size()) >= 0,
                      "data " + item.name);
            for (std::uint64_t left = item.zeros; left > 0;) {
                const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, zeros.size()));
                check(archive_write_data(writer.get(), zeros.data(), piece) >= 0, "zeros");
                left -= piece;
            }
        }
    }
    check(archive_write_close(writer.get()) == ARCHIVE_OK, "close " + path);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    check(bool(out), "write " + path);
}

void corrupt(const std::string& path, const std::string& marker)
{
    std::string bytes = readFile(path);
    // Only the first occurrence is touched. A marker absent from the file throws, as it does for a
    // deflated ZIP that keeps no plain copy.
    const auto at = bytes.find(marker);
    check(at != std::string::npos, "marker not in " + path);
    // XOR with a nonzero mask always changes the byte, so a stored entry no longer matches its
    // checksum.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    writeFile(path, bytes);
}

void declareZipSizes(const std::string& path, std::uint32_t size)
{
    std::string bytes = readFile(path);
    // "PK\x01\x02" opens each central directory header; the local headers are left alone, so only
    // the directory claims the new size.
    const std::string signature("PK\x01\x02", 4);
    // Each match gets the 4-byte uncompressed size at offset 24, little-endian; 300 << 20 =
    // 0x12C00000 is written as 00 00 C0 12.
    for (auto at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4)) {
        for (int i = 0; i < 4; ++i)
            bytes[at + 24 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
    }
    writeFile(path, bytes);
}

}  // namespace SoftwareUpdate::Test
