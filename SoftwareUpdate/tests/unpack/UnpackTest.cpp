// Both package extractors against archives written here: the tree they
// make, their progress and interruption, their failure codes and texts, and
// every entry they refuse before writing anything.

#include <filesystem>
#include <map>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <SoftwareUpdate/SevenZip.h>
#include <SoftwareUpdate/Unzip.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <minizip/zip.h>
#include <zlib.h>

#include "PackageWriter.h"
#include "unpack/UnpackTarget.h"

namespace fs = std::filesystem;
using namespace SoftwareUpdate::Test;

namespace {

// The delegate for both extractors: it keeps every progress value and error text in order of
// arrival. Its interrupt answer depends only on how many progress reports it has recorded.
struct Recorder : marlo::minizipcxx::UnzipDelegate, marlo::lzmacxx::DecodeDelegate {
    std::vector<double> progress;
    std::vector<std::string> messages;
    // Asked to stop at this progress report (1 = the first).
    std::size_t stopAt = 0;

    void unzipProgress(double percent) override { progress.push_back(percent); }
    // Says yes once stopAt reports have been recorded; a stopAt of 0 never interrupts.
    bool unzipCheckInterrupt() override { return stopAt != 0 && progress.size() >= stopAt; }
    void unzipErrorMessage(const std::string& message) override { messages.push_back(message); }
    void decodeProgress(double percent) override { progress.push_back(percent); }
    bool decodeCheckInterrupt() override { return stopAt != 0 && progress.size() >= stopAt; }
    void decodeErrorMessage(const std::string& message) override { messages.push_back(message); }
};

enum class Format { Zip, SevenZip };

// Also supplies the package's file extension.
std::string formatName(Format format)
{
    return format == Format::Zip ? "zip" : "7z";
}

// The extractors' codes differ: ZIP stops with 5, 7z with 1.
int interruptedCode(Format format)
{
    return format == Format::Zip ? 5 : 1;
}

// lstat reports a link's own mode, not its target's. Masking with 07777 keeps the permission,
// set-id and sticky bits and drops the type. A failed lstat leaves the zeroed status, which gives
// 0.
int mode(const fs::path& path)
{
    struct stat status{};
    ::lstat(path.c_str(), &status);
    return static_cast<int>(status.st_mode & 07777);
}

// Every regular file below `root` with its bytes, links as "-> target".
std::map<std::string, std::string> tree(const fs::path& root)
{
    // A missing root gives an empty map, which expectNothingWritten reads as nothing written.
    std::map<std::string, std::string> entries;
    if (!fs::exists(root))
        return entries;
    // A link is tested first because is_directory follows links. Folders get a trailing slash and
    // empty bytes, so a parent made implicitly, like "app/lib/", shows up even though no entry
    // names it.
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(item.path(), root).string();
        if (item.is_symlink())
            entries[name] = "-> " + fs::read_symlink(item.path()).string();
        else if (item.is_directory())
            entries[name + "/"] = "";
        else
            entries[name] = readFile(item.path().string());
    }
    return entries;
}

// Each test runs once per format in a fresh temporary work folder holding the package, the
// destination "out" and "outside.txt".
class UnpackTest : public ::testing::TestWithParam<Format> {
protected:
    UnpackTest()
    {
        // The destination sits inside the work folder; a file beside it
        // shows whether anything was written outside.
        fs::create_directories(destination());
        writeFile((root() / "outside.txt").string(), "untouched");
    }

    fs::path root() const { return fs::path(m_work.path().toStdString()); }
    fs::path destination() const { return root() / "out"; }
    // The package is "package.zip" or "package.7z"; every write and unpack within one test uses
    // this same file.
    std::string archive() const { return (root() / ("package." + formatName(GetParam()))).string(); }

    // store defaults to true so that a 7z package keeps the entry bytes as written and corrupt can
    // find them; ZIP is always stored here.
    void write(const std::vector<PackageEntry>& entries, bool store = true) const
    {
        if (GetParam() == Format::Zip)
            writeZip(archive(), entries);
        else
            write7z(archive(), entries, store);
    }

    int unpack(Recorder& recorder) const { return unpack(recorder, archive()); }

    int unpack(Recorder& recorder, const std::string& path) const
    {
        if (GetParam() == Format::Zip)
            return marlo::minizipcxx::Unzip::start(recorder, path, destination().string());
        return marlo::lzmacxx::Decoder::start(recorder, path, destination().string());
    }

    // The work folder must list exactly three items ("out/", "outside.txt" and the package), with
    // the destination empty and the outside file unchanged.
    void expectNothingWritten() const
    {
        EXPECT_TRUE(tree(destination()).empty());
        EXPECT_EQ(readFile((root() / "outside.txt").string()), "untouched");
        EXPECT_EQ(tree(root()).size(), 3u) << "only the package, the destination and the outside file";
    }

private:
    QTemporaryDir m_work;
};

TEST_P(UnpackTest, WritesTheTreeWithItsModesAndReportsProgressPerEntry)
{
    // Five entries, four of them files; "app/lib/" appears in the expected tree only because
    // core.so needs it.
    write({folder("app/"), file("app/app.sh", "#!/bin/sh\n", 0100755), file("app/lib/core.so", "core"),
           file("app/plain.txt", "plain", 0100000), file("app/odd.txt", "odd", 0107755)});
    Recorder recorder;
    ASSERT_EQ(unpack(recorder), 0) << (recorder.messages.empty() ? "" : recorder.messages.front());

    EXPECT_TRUE(recorder.messages.empty());
    const std::map<std::string, std::string> expected{{"app/", ""},
                                                      {"app/app.sh", "#!/bin/sh\n"},
                                                      {"app/lib/", ""},
                                                      {"app/lib/core.so", "core"},
                                                      {"app/plain.txt", "plain"},
                                                      {"app/odd.txt", "odd"}};
    EXPECT_EQ(tree(destination()), expected);
    EXPECT_EQ(mode(destination() / "app/app.sh"), 0755);
    EXPECT_EQ(mode(destination() / "app/lib/core.so"), 0644);
    EXPECT_EQ(mode(destination() / "app/plain.txt"), 0664) << "no permission bits: 0664";
    EXPECT_EQ(mode(destination() / "app/odd.txt"), 0755) << "set-id and sticky bits are dropped";

    // ZIP reports 0 before the first entry and then once after each of the five entries, 100 / 5 =
    // 20 apart; 7z reports only after each entry.
    if (GetParam() == Format::Zip)
        EXPECT_EQ(recorder.progress, (std::vector<double>{0, 20, 40, 60, 80, 100}));
    else
        EXPECT_EQ(recorder.progress, (std::vector<double>{20, 40, 60, 80, 100}));
}

TEST_P(UnpackTest, AnArchiveWithoutEntriesCallsNoDelegate)
{
    // An empty entry list still makes a valid archive in both formats.
    write({});
    Recorder recorder;
    EXPECT_EQ(unpack(recorder), 0);
    EXPECT_TRUE(recorder.progress.empty());
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_P(UnpackTest, InterruptionAfterTheLastEntryStillStops)
{
    // Three entries give steps of 100 / 3. ZIP's reports are 0, 33.3 and 66.7; 7z's are 33.3, 66.7
    // and 100, so 7z's stop falls after the last entry and must still return the interrupted code,
    // not 0.
    write({file("a", "1"), file("b", "2"), file("c", "3")});
    Recorder recorder;
    recorder.stopAt = 3;
    EXPECT_EQ(unpack(recorder), interruptedCode(GetParam()));
    EXPECT_TRUE(recorder.messages.empty());
    // ZIP's closing 100 never comes; 7z's third report is its 100.
    if (GetParam() == Format::Zip)
        EXPECT_EQ(recorder.progress.back(), 200.0 / 3);
    else
        EXPECT_EQ(recorder.progress.back(), 100.0);
    // Exactly three reports: no report follows the granted interrupt.
    EXPECT_EQ(recorder.progress.size(), 3u);
}

TEST_P(UnpackTest, UnreadableArchivesFailWithTheirTexts)
{
    // The package path now holds plain text, a file with a proper name but no archive structure.
    writeFile(archive(), "this is no archive at all, just text");
    Recorder garbage;
    Recorder missing;
    if (GetParam() == Format::Zip) {
        // ZIP returns 4 without a message for both garbage and a missing file; 7z returns 2 with
        // one message naming the failing call.
        EXPECT_EQ(unpack(garbage), 4);
        EXPECT_TRUE(garbage.messages.empty());
        EXPECT_EQ(unpack(missing, (root() / "absent.zip").string()), 4);
        EXPECT_TRUE(missing.messages.empty());
    } else {
        EXPECT_EQ(unpack(garbage), 2);
        ASSERT_EQ(garbage.messages.size(), 1u);
        EXPECT_EQ(garbage.messages[0].find("Error "), 0u);
        EXPECT_NE(garbage.messages[0].find(" while openning archive and reading headers in SzArEx_Open"),
                  std::string::npos);
        EXPECT_EQ(unpack(missing, (root() / "absent.7z").string()), 2);
        EXPECT_EQ(missing.messages, std::vector<std::string>{"Error 2 with 7z file in InFile_Open"});
    }
    // Neither failed open may have created or changed anything in the work folder.
    expectNothingWritten();
}

TEST_P(UnpackTest, ABadChecksumFailsTheEntry)
{
    // Both formats store the bytes unchanged here, so the marker appears verbatim and corrupt
    // flips one byte of it while the first entry stays intact.
    write({file("first.txt", "fine"), file("second.txt", "CORRUPTED-PAYLOAD")});
    corrupt(archive(), "CORRUPTED-PAYLOAD");
    Recorder recorder;
    // Both formats return 2. ZIP's text names unzCloseCurrentFile, the minizip call that compares
    // the checksum once an entry has been read.
    EXPECT_EQ(unpack(recorder), 2);
    ASSERT_EQ(recorder.messages.size(), 1u);
    if (GetParam() == Format::Zip)
        EXPECT_EQ(recorder.messages[0], "error -105 with zipfile in unzCloseCurrentFile");
    else
        EXPECT_NE(recorder.messages[0].find(" while extracting in SzArEx_Extract"), std::string::npos)
            << recorder.messages[0];
}

// One hostile package: a label for the trace, the entries to write, and the name the message must
// start with.
struct Refused {
    std::string label;
    std::vector<PackageEntry> entries;
    // The entry the refusal names.
    std::string named;
};

TEST_P(UnpackTest, HostileEntriesAreRefusedBeforeAnythingIsWritten)
{
    // A 1024-byte name; the message need only start with its first 100 bytes.
    const std::string longName(1024, 'n');
    const std::vector<Refused> cases{
        {"parent element", {file("fine.txt", "x"), file("../escaped.txt", "x")}, "../escaped.txt"},
        {"nested parent element", {file("a/b/../../../escaped.txt", "x")}, "a/b/../../../escaped.txt"},
        {"parent between backslashes", {file("a\\..\\..\\escaped.txt", "x")}, "a\\..\\..\\escaped.txt"},
        {"absolute", {file("/tmp/escaped.txt", "x")}, "/tmp/escaped.txt"},
        {"backslash absolute", {file("\\escaped.txt", "x")}, "\\escaped.txt"},
        {"name of 1024 bytes", {file(longName, "x")}, longName.substr(0, 100)},
        {"symbolic link", {file("fine.txt", "x"), {"link", "/etc", 0120777, 0}, file("link/passwd", "x")}, "link"},
        {"character device", {{"tty", "", 020666, 0}}, "tty"},
        {"block device", {{"disk", "", 060660, 0}}, "disk"},
        {"FIFO", {{"pipe", "", 010644, 0}}, "pipe"},
        {"socket", {{"socket", "", 0140755, 0}}, "socket"},
    };
    // Every case reuses the package path, so the old package is removed first. The destination
    // must still be empty after each case.
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.label);
        fs::remove(archive());
        write(refused.entries);
        Recorder recorder;
        // Code 3, one message and no progress report: the refusal happens before any entry is
        // extracted.
        EXPECT_EQ(unpack(recorder), 3);
        ASSERT_EQ(recorder.messages.size(), 1u);
        // Comparing find with 0 requires the text to begin with this prefix, not merely contain
        // it.
        EXPECT_EQ(recorder.messages[0].find("refused entry '" + refused.named), 0u) << recorder.messages[0];
        EXPECT_TRUE(recorder.progress.empty());
        expectNothingWritten();
    }
}

TEST_P(UnpackTest, TooManyEntriesAreRefused)
{
    std::vector<PackageEntry> entries;
    // i runs from 0 to 10000 inclusive: 10001 folders, one more than the limit the message names.
    for (int i = 0; i <= 10000; ++i)
        entries.push_back(folder("d" + std::to_string(i) + "/"));
    write(entries);
    Recorder recorder;
    EXPECT_EQ(unpack(recorder), 3);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].find("more than 10000 entries"), std::string::npos);
    expectNothingWritten();
}

TEST_P(UnpackTest, DeclaredSizesBeyondTheCapAreRefused)
{
    // The ZIP entries hold 5 bytes each, but their central directory is patched to claim 300 MiB
    // each. The 7z entries really hold 300 MiB of zeros, compressed with LZMA2 so the package
    // stays small.
    if (GetParam() == Format::Zip) {
        write({file("a.bin", "small"), file("b.bin", "small")});
        // Each entry claims 300 MiB: together they pass the cap.
        declareZipSizes(archive(), 300u << 20);
    } else {
        write({{"a.bin", "", 0100644, 300ull << 20}, {"b.bin", "", 0100644, 300ull << 20}}, false);
    }
    Recorder recorder;
    EXPECT_EQ(unpack(recorder), 3);
    // The first entry brings the total to 300 MiB and passes; the second brings it to 600 MiB and
    // is refused, so the cap applies to the running total and lies between those sums.
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"refused entry 'b.bin': too large"});
    expectNothingWritten();
}

TEST_P(UnpackTest, ALinkPlacedInTheDestinationIsNeverWrittenThrough)
{
    // The destination gets two links before unpacking: "sub" to a folder outside it and "note.txt"
    // to the outside file.
    const fs::path elsewhere = root() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, destination() / "sub");
    fs::create_symlink(root() / "outside.txt", destination() / "note.txt");

    write({file("note.txt", "replaced")});
    Recorder replaced;
    // Unpacking note.txt replaces the link with a regular file, so outside.txt keeps its text.
    EXPECT_EQ(unpack(replaced), 0);
    EXPECT_EQ(readFile((destination() / "note.txt").string()), "replaced");
    EXPECT_FALSE(fs::is_symlink(destination() / "note.txt")) << "the link itself is replaced";

    fs::remove(archive());
    // An entry reached through the planted folder link must be refused with code 3 and must not
    // land in "elsewhere".
    write({file("sub/planted.txt", "x")});
    Recorder through;
    EXPECT_EQ(unpack(through), 3);
    EXPECT_EQ(through.messages.size(), 1u);
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(readFile((root() / "outside.txt").string()), "untouched");
}

TEST_P(UnpackTest, AFileInTheWayOfAFolderFails)
{
    // A regular file "app" stands where the entry's parent folder must go.
    writeFile((destination() / "app").string(), "a file");
    write({file("app/app.sh", "x")});
    Recorder recorder;
    EXPECT_EQ(unpack(recorder), 3);
    ASSERT_EQ(recorder.messages.size(), 1u);
    // ZIP names the path it could not create; 7z passes on the system text for "not a directory".
    const std::string expected = GetParam() == Format::Zip
                                     ? "can't create file '" + (destination() / "app/app.sh").string() + "'"
                                     : std::make_error_code(std::errc::not_a_directory).message();
    EXPECT_EQ(recorder.messages[0], expected);
    EXPECT_EQ(readFile((destination() / "app").string()), "a file");
}

// Each TEST_P above runs twice; the lambda names the instances "Zip" and "SevenZip".
INSTANTIATE_TEST_SUITE_P(Formats, UnpackTest, ::testing::Values(Format::Zip, Format::SevenZip),
                         [](const auto& info) { return formatName(info.param) == "7z" ? "SevenZip" : "Zip"; });

TEST(UnpackZip, AnEmptyNameIsRefused)
{
    // Only ZIP can carry an empty name; the 7z writer refuses one.
    QTemporaryDir work;
    const std::string archive = work.path().toStdString() + "/empty-name.zip";
    writeZip(archive, {file("", "x")});
    Recorder recorder;
    EXPECT_EQ(marlo::minizipcxx::Unzip::start(recorder, archive, work.path().toStdString() + "/out"), 3);
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"refused entry '': empty name"});
    // Not even the destination folder is made, so the refusal comes before anything is created.
    EXPECT_FALSE(fs::exists(work.path().toStdString() + "/out"));
}

// The writing pass reads the names from disk again: an archive changed
// after its check (here while the first entry is written) is refused at
// the changed name, and nothing lands outside the destination.
TEST(UnpackZip, ANameChangedAfterTheCheckIsRefusedWhileWriting)
{
    QTemporaryDir work;
    const std::string root = work.path().toStdString();
    const std::string archive = root + "/changing.zip";
    // Entries larger than the reader's buffer, so the second name is read
    // from the file again.
    std::string large(256 * 1024, '\0');
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>((i * 7919u) >> 3);
    writeZip(archive, {file("first.bin", large), file("zz/x.txt", large)});

    struct Swapper : Recorder {
        std::string path;
        // On the first report, which ZIP makes before writing the first entry, every copy of the
        // second name becomes "../x.txt". Both names are 8 bytes, so no offset in the archive
        // shifts.
        void unzipProgress(double percent) override
        {
            if (progress.empty()) {
                std::string bytes = readFile(path);
                // A replaced copy no longer matches, so searching on from at reaches the next copy
                // in the local header and in the central directory alike.
                for (auto at = bytes.find("zz/x.txt"); at != std::string::npos; at = bytes.find("zz/x.txt", at))
                    bytes.replace(at, 8, "../x.txt");
                writeFile(path, bytes);
            }
            Recorder::unzipProgress(percent);
        }
    } swapper;
    swapper.path = archive;
    // Code 3 with the changed name: the writing pass saw "../x.txt" although the check had passed
    // "zz/x.txt".
    EXPECT_EQ(marlo::minizipcxx::Unzip::start(swapper, archive, root + "/out"), 3);
    ASSERT_EQ(swapper.messages.size(), 1u);
    EXPECT_EQ(swapper.messages[0].rfind("refused entry '../x.txt'", 0), 0u) << swapper.messages[0];
    EXPECT_FALSE(fs::exists(root + "/x.txt"));
    // Only first.bin reached the destination; neither "zz/" nor x.txt was made.
    EXPECT_EQ(tree(root + "/out"), (std::map<std::string, std::string>{{"first.bin", large}}));
}

TEST(UnpackText, NamesWithoutTheUtf8FlagAreLatin1AndTheDestinationLosesInvalidBytes)
{
    // Through the shared helpers, which both extractors use.
    QTemporaryDir work;
    const std::string base = work.path().toStdString();
    const std::string archive = base + "/latin1.zip";
    {
        // Written with minizip directly because writeZip always sets the UTF-8 flag; here
        // version-made-by and flags are 0, and the name ends in byte 0xE9.
        zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, "caf\xe9.txt", &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0,
                                          -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, "x", 1), ZIP_OK);
        zipCloseFileInZip(zip);
        zipClose(zip, nullptr);
    }
    Recorder recorder;
    // The destination path holds byte 0xFF, which is invalid in UTF-8; success plus the file under
    // "out" shows that byte was dropped.
    ASSERT_EQ(marlo::minizipcxx::Unzip::start(recorder, archive, base + "/o\xffut"), 0);
    // Read as Latin-1, 0xE9 is é, written to disk as the UTF-8 bytes C3 A9.
    EXPECT_EQ(readFile(base + "/out/caf\xc3\xa9.txt"), "x");
}

// The destination refuses to climb whatever its callers checked: no element
// ".." is walked, and nothing is made on the way to one.
TEST(UnpackDestination, NoWalkClimbsOutOfTheDestination)
{
    QTemporaryDir work;
    const fs::path base = work.path().toStdString();
    marlo::unpack::Destination destination;
    // open must report no failure for a path that does not exist yet; the final listing shows it
    // made "dest".
    ASSERT_FALSE(destination.open((base / "dest").string()));

    // A refused creation must also return a negative descriptor; only the error code goes on to
    // the comparison.
    const auto createFile = [&destination](const std::string& name) {
        std::error_code ec;
        const marlo::unpack::Descriptor fd(destination.createFile(name, true, ec));
        EXPECT_LT(fd.get(), 0);
        return ec;
    };
    // failedAt is discarded; only the returned code is checked.
    const auto makeParents = [&destination](const std::string& name) {
        std::string failedAt;
        return destination.makeParents(name, failedAt);
    };
    struct Case {
        const char* what;
        std::function<std::error_code()> attempt;
    };
    const std::vector<Case> cases{
        {"a file one level up", [&] { return createFile("../escaped.txt"); }},
        {"a file through a made folder", [&] { return createFile("made/../../escaped.txt"); }},
        {"a folder up", [&] { return destination.makeFolder("made/../../up"); }},
        {"a folder named ..", [&] { return destination.makeFolder("made/.."); }},
        {"parents up", [&] { return makeParents("../../far/x.txt"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every attempt must fail with operation_not_permitted, including those that first name a
        // folder inside.
        EXPECT_EQ(c.attempt(), std::make_error_code(std::errc::operation_not_permitted));
    }
    // The recursive listing must hold "dest" alone: no "made", "up", "far" or escaped.txt anywhere
    // in the work folder.
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(base))
        left.push_back(fs::relative(entry.path(), base).string());
    EXPECT_EQ(left, std::vector<std::string>{"dest"});
}

}  // namespace
