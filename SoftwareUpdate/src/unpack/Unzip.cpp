/*
 * Extracts a zip archive through minizip in two passes over the entry list. checkEntries first
 * reads every record and refuses on count, name, type or declared size. Only then does run open
 * the Destination, read each record again, recheck it, and make folders or stream files through
 * extractFile under a fresh Budget that counts decompressed bytes. Every failure is reported to
 * the delegate and returned as a small code: 1 for an exception, 2 for minizip errors, 3 for
 * refusals or create failures, 4 for an unopenable archive, 5 for an interrupt and 6 for write
 * failures. Archive and OpenEntry release the minizip handles on every return path.
 */
#include <SoftwareUpdate/Unzip.h>

#include <array>
#include <cstdio>
#include <exception>
#include <vector>

#include <boost/format.hpp>

#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include "UnpackTarget.h"

namespace marlo::minizipcxx {

namespace {

// Bit 11 of the zip general-purpose flags marks a UTF-8 name; without it readEntry reads the name
// as Latin-1.
constexpr uLong utf8NameFlag = 0x800;
// Size of each read in extractFile, and so the largest count passed to Budget::admitWritten at
// once.
constexpr std::size_t pieceSize = 8192;

std::string minizipError(int code, const char* where)
{
    return (boost::format("error %1% with zipfile in %2%") % code % where).str();
}

// Formats as "category:value", e.g. "generic:13".
std::string codeText(const std::error_code& ec)
{
    return (boost::format("%1%:%2%") % ec.category().name() % ec.value()).str();
}

// Owns the handle from unzOpen64 and closes it on every exit from Unzip::start, including a caught
// exception.
class Archive {
public:
    explicit Archive(unzFile file) : m_file(file) {}
    ~Archive()
    {
        if (m_file)
            unzClose(m_file);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    unzFile get() const { return m_file; }

private:
    unzFile m_file;
};

// nameBytes keeps the length recorded in the archive, which can exceed the length of name when the
// buffer cut it.
struct Entry {
    unz_file_info64 info{};
    std::string name;  // UTF-8
    std::size_t nameBytes = 0;
};

// Reads the current entry's record; the name is cut at the buffer's size,
// its full length is in nameBytes.
int readEntry(unzFile file, Entry& entry)
{
    // A 2,000-byte name is cut to 1,024 bytes, but nameBytes stays 2000, so entryProblem refuses
    // it as too long rather than judging the cut name.
    std::array<char, unpack::maxNameBytes> buffer{};
    const int result =
        unzGetCurrentFileInfo64(file, &entry.info, buffer.data(), buffer.size(), nullptr, 0, nullptr, 0);
    if (result != UNZ_OK)
        return result;
    entry.nameBytes = entry.info.size_filename;
    const std::string_view raw(buffer.data(), std::min<std::size_t>(entry.nameBytes, buffer.size()));
    entry.name = (entry.info.flag & utf8NameFlag) ? unpack::cleanUtf8(raw) : unpack::latin1ToUtf8(raw);
    return UNZ_OK;
}

bool isFolder(const std::string& name)
{
    return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

// The upper 16 bits of the external attributes hold a Unix mode. When they are 0, typeProblem
// takes the entry as a file and extractFile uses mode 0664.
mode_t entryMode(const Entry& entry)
{
    return static_cast<mode_t>(entry.info.external_fa >> 16);
}

// Why the entry's name or kind may not be unpacked; empty when it may.
std::string entryProblem(const Entry& entry)
{
    // The name is judged first and the type only when the name passes, so one problem is reported.
    std::string problem = entry.nameBytes >= unpack::maxNameBytes ? "name too long" : unpack::nameProblem(entry.name);
    if (problem.empty())
        problem = unpack::typeProblem(entryMode(entry) & S_IFMT);
    return problem;
}

// Every entry is looked at before the first is written, so a hostile
// package leaves nothing behind.
int checkEntries(UnzipDelegate& delegate, unzFile file, std::uint64_t count)
{
    if (count > unpack::maxEntries) {
        delegate.unzipErrorMessage(unpack::refusal("", "more than 10000 entries"));
        return 3;
    }
    unpack::Budget budget;
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry;
        if (const int result = readEntry(file, entry); result != UNZ_OK) {
            delegate.unzipErrorMessage(minizipError(result, "unzGetCurrentFileInfo"));
            return 2;
        }
        std::string problem = entryProblem(entry);
        // Folders carry no data and are not counted. Declared sizes accumulate: of two 300 MiB
        // files the first passes (300 of 512), and the second exceeds the 212 MiB left, so it is
        // refused before anything is written.
        if (problem.empty() && !isFolder(entry.name) && !budget.admitDeclared(entry.info.uncompressed_size))
            problem = "too large";
        // admitDeclared has just passed for the same size, so this cannot fail and its result is
        // not needed.
        if (problem.empty() && !isFolder(entry.name))
            budget.admitWritten(entry.info.uncompressed_size);
        if (!problem.empty()) {
            delegate.unzipErrorMessage(unpack::refusal(entry.name, problem));
            return 3;
        }
        // No advance after the last entry, where unzGoToNextFile would report the end of the list
        // instead of UNZ_OK.
        if (i + 1 < count) {
            if (const int result = unzGoToNextFile(file); result != UNZ_OK) {
                delegate.unzipErrorMessage(minizipError(result, "unzGoToNextFile"));
                return 2;
            }
        }
    }
    // Rewinds so the second pass in run starts from the first entry again.
    if (const int result = unzGoToFirstFile(file); result != UNZ_OK) {
        delegate.unzipErrorMessage(minizipError(result, "unzGoToNextFile"));
        return 2;
    }
    return 0;
}

// Closes the current entry on early returns. close() hands the handle over, so the destructor does
// nothing after it.
class OpenEntry {
public:
    explicit OpenEntry(unzFile file) : m_file(file) {}
    ~OpenEntry()
    {
        if (m_file)
            unzCloseCurrentFile(m_file);
    }
    OpenEntry(const OpenEntry&) = delete;
    OpenEntry& operator=(const OpenEntry&) = delete;
    // Closes the entry; minizip checks its CRC here.
    int close() { return unzCloseCurrentFile(std::exchange(m_file, nullptr)); }

private:
    unzFile m_file;
};


// Expects the current entry to be a file that passed entryProblem. path is used only in messages.
// The budget is shared by all files of run and counts bytes actually decompressed, so an entry
// that declares too small a size is still stopped.
int extractFile(UnzipDelegate& delegate, unzFile file, const unpack::Destination& destination,
                const std::string& path, const Entry& entry, unpack::Budget& budget)
{
    if (const int result = unzOpenCurrentFilePassword(file, nullptr); result != UNZ_OK) {
        delegate.unzipErrorMessage(minizipError(result, "unzOpenCurrentFilePassword"));
        return 2;
    }
    OpenEntry opened(file);

    std::error_code ec;
    // Creation without parents is tried first. Only ENOENT leads to makeParents and one retry.
    int fd = destination.createFile(entry.name, false, ec);
    if (fd < 0 && ec == std::errc::no_such_file_or_directory) {
        std::string parent;
        if (const auto made = destination.makeParents(entry.name, parent)) {
            delegate.unzipErrorMessage(
                (boost::format("can't create directory '%1%', error: %2%") % parent % codeText(made)).str());
            return 3;
        }
        fd = destination.createFile(entry.name, false, ec);
    }
    if (fd < 0) {
        delegate.unzipErrorMessage((boost::format("can't create file '%1%'") % path).str());
        return 3;
    }
    const unpack::Descriptor output(fd);

    std::vector<char> piece(pieceSize, 0);
    for (;;) {
        // A negative result is a minizip error and 0 is the end of the entry.
        const int read = unzReadCurrentFile(file, piece.data(), static_cast<unsigned>(piece.size()));
        if (read < 0) {
            delegate.unzipErrorMessage(minizipError(read, "unzReadCurrentFile"));
            return 2;
        }
        if (read == 0)
            break;
        // Checked before writing, so a piece that would pass the cap never reaches the file.
        if (!budget.admitWritten(static_cast<std::uint64_t>(read))) {
            delegate.unzipErrorMessage(unpack::refusal(entry.name, "too large"));
            return 3;
        }
        if (!unpack::writeAll(output.get(), piece.data(), static_cast<std::size_t>(read))) {
            delegate.unzipErrorMessage("error in writing extracted file");
            return 6;
        }
    }

    // Only the 0777 permission bits are applied, so setuid, setgid and sticky bits never reach the
    // file; 0 becomes 0664. A failed fchmod is reported but does not stop extraction.
    const mode_t bits = entryMode(entry) & 0777;
    if (::fchmod(output.get(), bits == 0 ? 0664 : bits) != 0)
        delegate.unzipErrorMessage((boost::format("permissions error: %1%") %
                                    std::error_code(errno, std::generic_category()).message())
                                       .str());

    // Called only after the whole entry was read, so a CRC mismatch surfaces here as code 2.
    if (const int result = opened.close(); result != UNZ_OK) {
        delegate.unzipErrorMessage(minizipError(result, "unzCloseCurrentFile"));
        return 2;
    }
    return 0;
}

int run(UnzipDelegate& delegate, unzFile file, const std::string& destinationPath)
{
    unz_global_info64 global{};
    if (const int result = unzGetGlobalInfo64(file, &global); result != UNZ_OK) {
        delegate.unzipErrorMessage(minizipError(result, "unzGetGlobalInfo"));
        return 2;
    }
    const std::uint64_t count = global.number_entry;
    // An archive with no entries returns 0 without creating the destination.
    if (count == 0)
        return 0;
    if (const int checked = checkEntries(delegate, file, count); checked != 0)
        return checked;

    const std::string root = unpack::cleanUtf8(destinationPath);
    unpack::Destination destination;
    if (const auto ec = destination.open(root)) {
        delegate.unzipErrorMessage(
            (boost::format("can't create directory '%1%', error: %2%") % root % codeText(ec)).str());
        return 3;
    }
    // A new Budget: this pass counts real output, apart from the declared sizes summed in
    // checkEntries.
    unpack::Budget budget;
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry;
        if (const int result = readEntry(file, entry); result != UNZ_OK) {
            delegate.unzipErrorMessage(minizipError(result, "unzGetCurrentFileInfo"));
            return 2;
        }
        // The archive is read again from disk: what was checked may have
        // changed since.
        if (const std::string problem = entryProblem(entry); !problem.empty()) {
            delegate.unzipErrorMessage(unpack::refusal(entry.name, problem));
            return 3;
        }
        const std::string path = unpack::joinPath(root, entry.name);
        // A name ending in "/" or "\" is a folder entry.
        if (isFolder(entry.name)) {
            if (const auto ec = destination.makeFolder(entry.name)) {
                delegate.unzipErrorMessage(
                    (boost::format("can't create directory '%1%', error: %2%") % path % codeText(ec)).str());
                return 3;
            }
        } else if (const int result = extractFile(delegate, file, destination, path, entry, budget); result != 0) {
            return result;
        }

        // Reports the index before the increment: with 4 entries the values are 0, 25, 50 and 75,
        // and 100 follows the loop.
        delegate.unzipProgress(static_cast<double>(i) * 100.0 / static_cast<double>(count));
        // The interrupt is checked only between entries; returning 5 leaves the entries already
        // unpacked in place.
        if (delegate.unzipCheckInterrupt())
            return 5;
        if (i + 1 < count) {
            if (const int result = unzGoToNextFile(file); result != UNZ_OK) {
                delegate.unzipErrorMessage(minizipError(result, "unzGoToNextFile"));
                return 2;
            }
        }
    }
    delegate.unzipProgress(100.0);
    return 0;
}

// minizip cannot open an archive whose end record is its only content: it
// never looks for the record at offset 0. Such an archive holds nothing.
bool isEmptyArchive(const std::string& path)
{
    // Reads the first 22 bytes, the size of a zip end-of-central-directory record without a
    // comment. Returns true only for the record signature followed by entry counts of 0 at offsets
    // 8 and 10, each read as a little-endian 16-bit value.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::array<unsigned char, 22> record{};
    const bool whole = std::fread(record.data(), 1, record.size(), file) == record.size();
    std::fclose(file);
    const auto field = [&record](std::size_t at) { return record[at] | (record[at + 1] << 8); };
    return whole && record[0] == 'P' && record[1] == 'K' && record[2] == 5 && record[3] == 6 && field(8) == 0
           && field(10) == 0;
}

}  // namespace

// Returns 4 when minizip cannot open the file and it is not an empty archive, 1 when run throws a
// std::exception, and run's code otherwise.
int Unzip::start(UnzipDelegate& delegate, const std::string& archive, const std::string& destination)
{
    const Archive file(unzOpen64(archive.c_str()));
    if (!file.get())
        return isEmptyArchive(archive) ? 0 : 4;
    try {
        return run(delegate, file.get(), destination);
    } catch (const std::exception& error) {
        delegate.unzipErrorMessage(error.what());
        return 1;
    }
}

}  // namespace marlo::minizipcxx
