/*
 * Tests the marlo::utils::Filesystem helpers: name filtering and cropping, unique and companion
 * path generation, folder and file creation with their warnings, and the file behind marlo::Log.
 * The name tests touch no disk. FilesystemTest gives each test a fresh temporary folder, which
 * TearDown removes. LogCapture checks both the warnings that are expected and the silence of
 * successful calls and quiet refusals.
 */
#include <marlo/BoostRegex.h>
#include <marlo/DTString.h>
#include <marlo/Filesystem.h>
#include <marlo/Log.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <boost/filesystem/operations.hpp>
#include <boost/smart_ptr/make_shared.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace fs = boost::filesystem;
using marlo::utils::Filesystem;

namespace {

// Four dash-joined groups of four hexadecimal digits; generated names are checked against this
// shape.
const char* const randomStem = "[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}";

// The suffix is regular-expression text, so a literal dot is passed as "\\.". The whole name must
// match.
bool isRandomName(const std::string& name, const std::string& suffix = {})
{
    return boost::regex_match(name, boost::regex(std::string(randomStem) + suffix));
}

class FilesystemTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A random folder name keeps concurrent runs from colliding on the same files.
        dir_ = fs::temp_directory_path() / fs::unique_path("marlo-fs-%%%%-%%%%-%%%%");
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        boost::system::error_code ignored;
        // The working folder is moved out first because one test makes dir_ current. Errors are
        // ignored, so teardown never throws.
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(dir_, ignored);
    }

    fs::path touch(const std::string& name, const std::string& content = {}) const
    {
        const fs::path path = dir_ / name;
        // The temporary stream closes at the end of the statement, so the file is complete when
        // its path is returned. An existing file is truncated.
        std::ofstream(path.string()) << content;
        return path;
    }

    static std::string read(const fs::path& path)
    {
        std::ifstream in(path.string());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

TEST(FilesystemNames, LimitsAndFixExt)
{
    // No path length limit is reported, so every limit reads INT_MAX.
    EXPECT_FALSE(Filesystem::doesLengthLimitExist());
    EXPECT_EQ(Filesystem::maxPathLength(), INT_MAX);
    EXPECT_EQ(Filesystem::maxSelectablePathLength(), INT_MAX);
    EXPECT_EQ(Filesystem::recommendedMaxPathLength(), INT_MAX);

    // A dot is added only when it is missing. An empty extension stays empty rather than becoming
    // a lone dot.
    EXPECT_EQ(Filesystem::fixExt(std::wstring(L"jpg")), L".jpg");
    EXPECT_EQ(Filesystem::fixExt(std::wstring(L".jpg")), L".jpg");
    EXPECT_EQ(Filesystem::fixExt(std::wstring()), L"");
    EXPECT_EQ(Filesystem::fixExt(std::string("png")), ".png");
}

TEST(FilesystemNames, FilterInvalidSymbols)
{
    struct Case {
        std::wstring name;
        std::wstring expected;
    };
    // As the cases expect, '?' and ':' are removed, other unsafe characters become spaces, a run
    // of slashes gives one space, and both ends are trimmed. A name made only of removed
    // characters comes back unchanged, while "///" trims to empty.
    const Case cases[] = {
        {L"a?b:c", L"abc"},
        {L"a/b", L"a b"},
        {L"a//b", L"a b"},
        {L"a < b", L"a   b"},
        {L"  x y  ", L"x y"},
        {L"a\tb", L"a b"},
        {L"a\\b|c*d\"e\nf\rg>h", L"a b c d e f g h"},
        {L"?:?", L"?:?"},
        {L"///", L""},
        {L"\xE9t\xE9", L"\xE9t\xE9"},
        // NUL would cut the name short at the C interfaces.
        {std::wstring(L"a\0b", 3), L"ab"},
        {std::wstring(L"\0?", 2), L"?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(marlo::wstring_to_utf8(c.name));
        // Both values of the flag must give the same result for every case.
        EXPECT_EQ(Filesystem::filterInvalidSymbols(c.name, false), c.expected);
        EXPECT_EQ(Filesystem::filterInvalidSymbols(c.name, true), c.expected);
    }
    // UTF-8 bytes pass through the narrow form untouched.
    EXPECT_EQ(Filesystem::filterInvalidSymbols(std::string("caf\xC3\xA9?/x"), false), "caf\xC3\xA9 x");
}

TEST(FilesystemNames, CropBaseName)
{
    struct Case {
        std::wstring name;
        int count;
        std::wstring expected;
    };
    // The count is how many units the name must shrink by, with "~" taking one of the places left.
    // Worked: "abcdefgh" with 3 becomes 5 units, "abcd~". "abc" with 2 would leave only "~" and
    // lose the first character, so it stays whole, as it does for zero, negative or too large
    // counts.
    const Case cases[] = {
        {L"abcdefgh", 3, L"abcd~"},
        {L"abc", 1, L"a~"},
        {L"abc", 2, L"abc"},
        {L"abc", 5, L"abc"},
        {L"abc", 0, L"abc"},
        {L"abc", -1, L"abc"},
        {L"", 3, L""},
        // Surrogate pairs (as units) are neither split nor lose their first character.
        {{0xD83D, 0xDE00, L'b', L'c', L'd'}, 2, {0xD83D, 0xDE00, L'~'}},
        {{0xD83D, 0xDE00, L'b', L'c'}, 2, {0xD83D, 0xDE00, L'b', L'c'}},
        {{L'a', 0xD83D, 0xDE00, L'b'}, 1, L"a~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.name.size()) + " units, count " + std::to_string(c.count));
        EXPECT_EQ(Filesystem::cropBaseName(c.name, c.count), c.expected);
    }
}

TEST(FilesystemNames, GeneratedNamesAndFixFilePath)
{
    // A name is a random stem plus the extension with a single dot, whether or not the extension
    // brought its own.
    EXPECT_TRUE(isRandomName(Filesystem::generateFilename("jpg").string(), "\\.jpg"));
    EXPECT_TRUE(isRandomName(Filesystem::generateFilename(".jpg").string(), "\\.jpg"));
    EXPECT_TRUE(isRandomName(Filesystem::generateFilename("").string()));
    // Two calls must differ, so names do not depend only on the inputs.
    EXPECT_NE(Filesystem::generateFilename(""), Filesystem::generateFilename(""));

    EXPECT_EQ(Filesystem::fixFilePath("/out/photo", "jpg"), fs::path("/out/photo.jpg"));
    EXPECT_EQ(Filesystem::fixFilePath("/out/photo", ".jpg"), fs::path("/out/photo.jpg"));
    EXPECT_EQ(Filesystem::fixFilePath("/out/photo", ""), fs::path("/out/photo"));
    EXPECT_EQ(Filesystem::fixFilePath("/out/caf\xC3\xA9", "jpg"), fs::path("/out/caf\xC3\xA9.jpg"));
}

TEST(FilesystemNames, FixDirBaseNameNeverNamesFolderOrParent)
{
    EXPECT_EQ(Filesystem::fixDirBaseName("a/b"), fs::path("a b"));
    EXPECT_EQ(Filesystem::fixDirBaseName("  x:y "), fs::path("xy"));
    // Names that filter to empty, "." or ".." would name nothing, the folder itself or its parent,
    // so they get a random name. ". ." is none of these and is kept.
    for (const char* name : {"", ".", "..", "///", " / ", ". ."}) {
        SCOPED_TRACE(name);
        const std::string fixed = Filesystem::fixDirBaseName(name).string();
        if (std::string(name) == ". .")
            EXPECT_EQ(fixed, ". .");
        else
            EXPECT_TRUE(isRandomName(fixed)) << fixed;
    }
}

TEST_F(FilesystemTest, UniqueFilePathNumbersCandidates)
{
    // The first candidate is the plain name, and numbering starts at " (2)".
    EXPECT_EQ(Filesystem::generateUniqueFilePath(dir_, L"photo", L"jpg"), dir_ / "photo.jpg");
    touch("photo.jpg");
    EXPECT_EQ(Filesystem::generateUniqueFilePath(dir_, L"photo", L"jpg"), dir_ / "photo (2).jpg");
    touch("photo (2).jpg");
    EXPECT_EQ(Filesystem::generateUniqueFilePath(dir_, std::string("photo"), std::string(".jpg")),
              dir_ / "photo (3).jpg");

    // The filtered name is used for every candidate.
    EXPECT_EQ(Filesystem::generateUniqueFilePath(dir_, L"a:b", L"jpg"), dir_ / "ab.jpg");
    touch("ab.jpg");
    EXPECT_EQ(Filesystem::generateUniqueFilePath(dir_, L"a:b", L"jpg"), dir_ / "ab (2).jpg");

    EXPECT_EQ(Filesystem::generateUniqueFilePath(dir_, std::string("caf\xC3\xA9"), std::string("png")),
              dir_ / "caf\xC3\xA9.png");

    // An empty name gets a random stem and still keeps the extension.
    const fs::path random = Filesystem::generateUniqueFilePath(dir_, L"", L"jpg");
    EXPECT_EQ(random.parent_path(), dir_);
    EXPECT_TRUE(isRandomName(random.filename().string(), "\\.jpg")) << random;
}

TEST_F(FilesystemTest, UniqueFilePathStaysInsideFolder)
{
    struct Case {
        std::wstring name;
        std::wstring extension;
    };
    // Names and extensions that filter to nothing, to dots or to slashes must still give a new
    // file directly inside dir_, never dir_ itself, its parent, or a path that climbs out.
    const Case cases[] = {
        {L"..", L""}, {L".", L""}, {L"///", L""}, {L"  ", L""}, {L"?", L""}, {L"..", L"jpg"},
        {std::wstring(L"\0", 1), L""}, {L"x", L"/../../evil"}, {L"..", L"/.."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(marlo::wstring_to_utf8(c.name) + " / " + marlo::wstring_to_utf8(c.extension));
        const fs::path found = Filesystem::generateUniqueFilePath(dir_, c.name, c.extension);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.parent_path(), dir_);
        const std::string name = found.filename().string();
        EXPECT_NE(name, ".");
        EXPECT_NE(name, "..");
        EXPECT_FALSE(Filesystem::exists(found));
    }
}

TEST_F(FilesystemTest, UniqueFilePathRelativeFolderIsMadeAbsolute)
{
    fs::current_path(dir_);
    // A relative folder is resolved against the working folder, and it need not exist yet.
    EXPECT_EQ(Filesystem::generateUniqueFilePath(fs::path("sub"), L"a", L"txt"), fs::current_path() / "sub" / "a.txt");
}

TEST_F(FilesystemTest, UniqueFilePathExhausted)
{
    touch("photo.jpg");
    // Takes "photo.jpg" through "photo (9998).jpg", leaving only the last candidate free.
    for (int i = 2; i <= 9998; ++i)
        touch("photo (" + std::to_string(i) + ").jpg");
    EXPECT_EQ(Filesystem::generateUniqueFilePath(dir_, L"photo", L"jpg"), dir_ / "photo (9999).jpg");
    touch("photo (9999).jpg");
    // Once every candidate through " (9999)" is taken, the call returns an empty path rather than
    // reusing a name.
    EXPECT_TRUE(Filesystem::generateUniqueFilePath(dir_, L"photo", L"jpg").empty());
}

TEST(FilesystemPartPath, CompanionBesideTarget)
{
    // Worked: "/out/photo.jpg" gives "/out/photo.jpg.<stem>.part", the full filtered name followed
    // by a random stem.
    const fs::path first = Filesystem::generatePartFilePath("/out/photo.jpg");
    const fs::path second = Filesystem::generatePartFilePath("/out/photo.jpg");
    // Each call draws a new stem, so two companions for one target do not collide.
    EXPECT_NE(first, second);
    for (const auto& path : {first, second}) {
        EXPECT_EQ(path.parent_path(), fs::path("/out"));
        EXPECT_TRUE(boost::regex_match(path.filename().string(),
                                       boost::regex(std::string("photo\\.jpg\\.") + randomStem + "\\.part")))
            << path;
    }
    EXPECT_THAT(Filesystem::generatePartFilePath("/out/a:b").filename().string(), testing::StartsWith("ab."));

    // A target whose name filters to nothing, "." or ".." still gets a
    // companion inside its folder.
    for (const char* target : {"/out/..", "/out/.", "/out/", "/out/???"}) {
        SCOPED_TRACE(target);
        const fs::path part = Filesystem::generatePartFilePath(target);
        EXPECT_EQ(part.parent_path(), fs::path("/out"));
        EXPECT_TRUE(isRandomName(part.filename().string(), std::string("\\.") + randomStem + "\\.part")
                    || part.filename().string().starts_with("???."))
            << part;
    }
}

TEST_F(FilesystemTest, FolderChecks)
{
    const fs::path file = touch("file.txt", "x");
    EXPECT_TRUE(Filesystem::exists(file));
    EXPECT_FALSE(Filesystem::isDir(file));
    EXPECT_TRUE(Filesystem::exists(dir_));
    EXPECT_TRUE(Filesystem::isDir(dir_));
    EXPECT_FALSE(Filesystem::exists(dir_ / "missing"));
    EXPECT_FALSE(Filesystem::isDir(dir_ / "missing"));
    // A path below a regular file reads as missing rather than as an error.
    EXPECT_FALSE(Filesystem::exists(file / "below"));

    marlo::test::LogCapture log;
    // An existing folder counts as created, and missing parents are made along the way.
    EXPECT_TRUE(Filesystem::createDir(dir_));
    EXPECT_TRUE(Filesystem::createDir(dir_ / "x" / "y" / "z"));
    EXPECT_TRUE(Filesystem::isDir(dir_ / "x" / "y" / "z"));
    // An existing non-folder: false, silently.
    EXPECT_FALSE(Filesystem::createDir(file));
    EXPECT_TRUE(log.records().empty());

    // Creating below a regular file fails and logs exactly one warning that names the path and
    // then the system's error text.
    EXPECT_FALSE(Filesystem::createDir(file / "sub"));
    const auto records = log.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].severity, boost::log::trivial::warning);
    EXPECT_THAT(records[0].message, testing::StartsWith("Cannot create directories: " + (file / "sub").string() + ". Error: "));
}

TEST_F(FilesystemTest, CreateFile)
{
    marlo::test::LogCapture log;
    // Preset to a failure, so the first check proves that success clears it.
    boost::system::error_code error = boost::system::errc::make_error_code(boost::system::errc::io_error);

    const fs::path existing = touch("existing.txt", "content");
    EXPECT_TRUE(Filesystem::createFile(existing, error));
    EXPECT_FALSE(error);
    // An existing file is truncated to empty rather than refused.
    EXPECT_EQ(fs::file_size(existing), 0u);

    const fs::path nested = dir_ / "a" / "b" / "new.txt";
    // Missing parent folders are created, and success logs nothing.
    EXPECT_TRUE(Filesystem::createFile(nested));
    EXPECT_TRUE(Filesystem::exists(nested));
    EXPECT_TRUE(log.records().empty());

    struct Case {
        fs::path path;
        int errorNumber;
    };
    const Case failures[] = {
        {dir_, EISDIR},
        // The parent is a regular file: no system call reports it, yet the
        // error code must not read as success.
        {existing / "child.txt", ENOTDIR},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.path.string());
        // A capture for each case keeps the cases' records apart, so back() is this case's
        // warning.
        marlo::test::LogCapture failureLog;
        EXPECT_FALSE(Filesystem::createFile(c.path, error));
        EXPECT_EQ(error.value(), c.errorNumber);
        // The values are errno numbers in the generic category, and the message below quotes the
        // same number with the C library's text for it.
        EXPECT_EQ(error.category(), boost::system::generic_category());
        const auto records = failureLog.records();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back().severity, boost::log::trivial::warning);
        EXPECT_EQ(records.back().message, "Cannot create file: " + c.path.string() + ". Error "
                                              + std::to_string(c.errorNumber) + ": " + std::strerror(c.errorNumber));
    }
}

TEST_F(FilesystemTest, SimpleFileLogHoldsFileForAppending)
{
    // An empty path opens no file.
    EXPECT_FALSE(boost::make_shared<marlo::Log>(std::wstring())->file);

    const fs::path nested = dir_ / "logs" / "deep" / "sdk.log";
    {
        const auto log = boost::make_shared<marlo::Log>(marlo::utf8_to_wstring(nested.string()));
        ASSERT_TRUE(log->file);
    }
    // The folders leading to a log path are created, and the file remains after the log is
    // released.
    EXPECT_TRUE(Filesystem::exists(nested));

    const fs::path existing = touch("kept.log", "old ");
    {
        const auto log = boost::make_shared<marlo::Log>(marlo::utf8_to_wstring(existing.string()));
        ASSERT_TRUE(log->file);
        std::fputs("new", log->file.get());
    }
    // An existing log is opened for appending, so "old " is kept and "new" follows it.
    EXPECT_EQ(read(existing), "old new");

    // A path that cannot be opened leaves the log without a file.
    EXPECT_FALSE(boost::make_shared<marlo::Log>(marlo::utf8_to_wstring((existing / "x.log").string()))->file);
}

}  // namespace
