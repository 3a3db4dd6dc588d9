/*
 * Unpacks a 7z archive into a destination folder in two passes over one open file. The first pass
 * reads every header and refuses the whole archive on a bad name, a link, a special file type, too
 * many entries or too large a declared size. The second pass reopens the reader from the start,
 * checks each header again, creates folders and streams files out in fixed pieces, counting real
 * bytes written, reporting progress and polling for interruption after each entry. Results: 0
 * done, 1 interrupted, 2 file or archive read error, 3 refusal or write failure.
 */
#include <SoftwareUpdate/SevenZip.h>

#include <cerrno>
#include <memory>
#include <vector>

#include <boost/format.hpp>

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "UnpackTarget.h"

namespace marlo::lzmacxx {

namespace {

// Used both as the reader's block size and as the write buffer size.
constexpr std::size_t pieceSize = 65536;

std::string openError(int code)
{
    return (boost::format("Error %1% with 7z file in InFile_Open") % code).str();
}

std::string headerError(int code)
{
    return (boost::format("Error %1% while openning archive and reading headers in SzArEx_Open") % code).str();
}

std::string extractError(int code)
{
    return (boost::format("Error %1% while extracting in SzArEx_Extract") % code).str();
}

struct ArchiveFree {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<archive, ArchiveFree>;


// The archive's own reader over an open file; the file is read from its
// start each time.
Reader openReader(int fd, int& status)
{
    // Only the 7z format is enabled, so any other format fails at open or at the first header.
    Reader reader(archive_read_new());
    archive_read_support_format_7zip(reader.get());
    ::lseek(fd, 0, SEEK_SET);
    status = archive_read_open_fd(reader.get(), fd, pieceSize);
    return reader;
}

std::string entryName(archive_entry* entry)
{
    // Prefers the UTF-8 name, falls back to the raw one, and gives an empty string when neither
    // exists.
    const char* name = archive_entry_pathname_utf8(entry);
    if (!name)
        name = archive_entry_pathname(entry);
    return name ? unpack::cleanUtf8(name) : std::string();
}

bool isFolder(archive_entry* entry)
{
    return archive_entry_filetype(entry) == AE_IFDIR;
}

std::string entryProblem(archive_entry* entry, const std::string& name, unpack::Budget& budget)
{
    std::string problem = unpack::nameProblem(name);
    // Checks run in a fixed order and the first problem found is the one reported.
    if (problem.empty() && archive_entry_hardlink(entry))
        problem = "link";
    if (problem.empty())
        problem = unpack::typeProblem(archive_entry_filetype(entry));
    if (problem.empty() && !budget.admitEntry())
        problem = "more than 10000 entries";
    if (problem.empty() && !isFolder(entry)) {
        // An unset size counts as 0; the declared size is also charged as written in the same
        // budget.
        const auto size = archive_entry_size_is_set(entry) ? static_cast<std::uint64_t>(archive_entry_size(entry)) : 0;
        if (!budget.admitDeclared(size))
            problem = "too large";
        else
            budget.admitWritten(size);
    }
    return problem;
}

// Reads every header before anything is written: a hostile package is
// refused whole. Returns 0 and the entry count, or the run's result.
int checkEntries(DecodeDelegate& delegate, int fd, std::uint64_t& count)
{
    int status = ARCHIVE_OK;
    const Reader reader = openReader(fd, status);
    if (status != ARCHIVE_OK) {
        delegate.decodeErrorMessage(headerError(status));
        return 2;
    }
    unpack::Budget budget;
    count = 0;
    archive_entry* entry = nullptr;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        const std::string name = entryName(entry);
        if (const std::string problem = entryProblem(entry, name, budget); !problem.empty()) {
            delegate.decodeErrorMessage(unpack::refusal(name, problem));
            return 3;
        }
        ++count;
    }
    // Anything but a clean end of headers means the archive could not be read through.
    if (status != ARCHIVE_EOF) {
        delegate.decodeErrorMessage(headerError(status));
        return 2;
    }
    return 0;
}

int writeEntry(DecodeDelegate& delegate, archive* reader, archive_entry* entry, const std::string& name,
               const unpack::Destination& destination, unpack::Budget& budget)
{
    std::error_code ec;
    const unpack::Descriptor output(destination.createFile(name, true, ec));
    if (output.get() < 0) {
        delegate.decodeErrorMessage(ec.message());
        return 3;
    }
    std::vector<char> piece(pieceSize);
    for (;;) {
        // A negative count is a read error, zero the end of the entry's data.
        const la_ssize_t read = archive_read_data(reader, piece.data(), piece.size());
        if (read < 0) {
            delegate.decodeErrorMessage(extractError(static_cast<int>(read)));
            return 2;
        }
        if (read == 0)
            break;
        // The written budget counts real bytes, so an entry holding more than it declared is still
        // bounded.
        if (!budget.admitWritten(static_cast<std::uint64_t>(read))) {
            delegate.decodeErrorMessage(unpack::refusal(name, "too large"));
            return 3;
        }
        if (!unpack::writeAll(output.get(), piece.data(), static_cast<std::size_t>(read))) {
            delegate.decodeErrorMessage("Write file error, line 195");
            return 3;
        }
    }
    // Only the permission bits are kept; an entry with none gets 0664.
    const mode_t bits = archive_entry_perm(entry) & 0777;
    ::fchmod(output.get(), bits == 0 ? 0664 : bits);
    return 0;
}

int run(DecodeDelegate& delegate, int fd, const std::string& destinationPath)
{
    std::uint64_t count = 0;
    if (const int checked = checkEntries(delegate, fd, count); checked != 0)
        return checked;
    // An empty archive succeeds without opening the destination.
    if (count == 0)
        return 0;

    int status = ARCHIVE_OK;
    const Reader reader = openReader(fd, status);
    if (status != ARCHIVE_OK) {
        delegate.decodeErrorMessage(headerError(status));
        return 2;
    }
    unpack::Destination destination;
    if (const auto ec = destination.open(unpack::cleanUtf8(destinationPath))) {
        delegate.decodeErrorMessage(ec.message());
        return 3;
    }
    // Declared sizes and bytes as written are counted apart.
    unpack::Budget declared;
    unpack::Budget written;
    archive_entry* entry = nullptr;
    // The entry count comes from the first pass; if fewer headers appear now, the next read fails
    // and returns 2.
    for (std::uint64_t i = 0; i < count; ++i) {
        status = archive_read_next_header(reader.get(), &entry);
        if (status != ARCHIVE_OK) {
            delegate.decodeErrorMessage(headerError(status));
            return 2;
        }
        const std::string name = entryName(entry);
        // The file may have changed since the first reading.
        if (const std::string problem = entryProblem(entry, name, declared); !problem.empty()) {
            delegate.decodeErrorMessage(unpack::refusal(name, problem));
            return 3;
        }
        if (isFolder(entry)) {
            if (const auto ec = destination.makeFolder(name)) {
                delegate.decodeErrorMessage(ec.message());
                return 3;
            }
        } else if (const int result = writeEntry(delegate, reader.get(), entry, name, destination, written);
                   result != 0) {
            return result;
        }
        // Percent of entries handled: with count 4, the first entry reports 25.
        delegate.decodeProgress(static_cast<double>(i + 1) * 100.0 / static_cast<double>(count));
        // Checked only between entries; entries already written stay on disk.
        if (delegate.decodeCheckInterrupt())
            return 1;
    }
    return 0;
}

}  // namespace

int Decoder::start(DecodeDelegate& delegate, const std::string& archive, const std::string& destination)
{
    const unpack::Descriptor fd(::open(archive.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // errno from open is reported.
        delegate.decodeErrorMessage(openError(errno));
        return 2;
    }
    return run(delegate, fd.get(), destination);
}

}  // namespace marlo::lzmacxx
