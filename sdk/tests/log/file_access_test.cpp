/*
 * Tests for dt_fopen, readWholeFile, writeFile and the dt error types and category. Each
 * FileAccess test runs in a fresh temporary folder that is also the working directory, so the
 * relative paths passed to dt_fopen land inside it and are removed afterwards. The tests show that
 * write modes create missing parent folders while read modes do not, that failures come back as
 * errno values through the optional int pointer, and that narrow UTF-8 and wide names reach the
 * same file. They also check that handles are shared copies which close the stream with the last
 * one. The last two tests cover the exception messages and bases and the identity and texts of
 * dt_category.
 */
#include <marlo/DTError.h>
#include <marlo/DTFOpen.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>
#include <boost/system/error_code.hpp>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = boost::filesystem;

// A fresh folder per test that is also the working directory.
class FileAccess : public testing::Test {
protected:
    // The previous directory is saved before switching so TearDown can return to it. unique_path
    // replaces each % with a random hex digit, so concurrent runs get separate folders.
    void SetUp() override
    {
        previous_ = fs::current_path();
        root_ = fs::temp_directory_path() / fs::unique_path("marlo-fopen-%%%%-%%%%-%%%%");
        fs::create_directories(root_);
        fs::current_path(root_);
    }
    void TearDown() override
    {
        // The working directory is restored first so that remove_all does not delete the folder
        // the process is still standing in.
        fs::current_path(previous_);
        fs::remove_all(root_);
    }

    static void writeBytes(const fs::path& path, const std::string& bytes)
    {
        // The temporary stream is destroyed at the end of the statement, so the file is complete
        // and closed before the next line reads it. Binary mode writes the bytes unchanged.
        std::ofstream(path.string(), std::ios::binary) << bytes;
    }

    fs::path previous_;
    fs::path root_;
};

TEST_F(FileAccess, WriteModeCreatesMissingFoldersAndKeepsErrnoUntouched)
{
    // The -7 sentinel shows that a successful open leaves the error out-parameter unwritten.
    int error = -7;
    auto file = marlo::dt_fopen(std::string("out/a/b.bin"), "wb", &error);
    ASSERT_TRUE(file);
    EXPECT_EQ(error, -7);
    EXPECT_TRUE(fs::is_directory(root_ / "out" / "a"));
    EXPECT_TRUE(fs::exists(root_ / "out" / "a" / "b.bin"));
}

TEST_F(FileAccess, ReadingMissingFileLeavesNoFolderAndReportsEnoent)
{
    // r+b can also write, yet like rb it must not create the missing folder.
    for (const char* mode : {"rb", "r+b"}) {
        SCOPED_TRACE(mode);
        int error = 0;
        auto file = marlo::dt_fopen(std::string("missing/x.bin"), mode, &error);
        EXPECT_FALSE(file);
        EXPECT_EQ(error, ENOENT);
        EXPECT_FALSE(fs::exists(root_ / "missing"));
    }

    // No error pointer: still just an empty handle.
    EXPECT_FALSE(marlo::dt_fopen(std::string("missing/y.bin"), "rb"));
}

TEST_F(FileAccess, ParentThatIsAFileReportsEnotdir)
{
    writeBytes(root_ / "plain", "x");
    // "plain" is a regular file, so every path that runs through it must fail with ENOTDIR,
    // whether the file is the direct parent or further up.
    struct {
        const char* path;
        const char* mode;
    } const cases[] = {
        {"plain/child.bin", "wb"},       // parent is the file itself
        {"plain/deeper/child.bin", "wb"},  // a file is in the way further up
        {"plain/child.bin", "rb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Reset for each case so that every ENOTDIR comes from that case's call.
        int error = 0;
        errno = 0;
        EXPECT_FALSE(marlo::dt_fopen(std::string(c.path), c.mode, &error));
        EXPECT_EQ(error, ENOTDIR);
    }
    // The failed opens must not have replaced or removed the file that was in the way.
    EXPECT_TRUE(fs::is_regular_file(root_ / "plain"));
}

TEST_F(FileAccess, WideAndMixedFormsOpenTheSameFile)
{
    {
        auto file = marlo::dt_fopen(std::wstring(L"w\u00E9/data.txt"), std::wstring(L"wb"));
        ASSERT_TRUE(file);
        EXPECT_TRUE(marlo::writeFile({'h', 'i'}, file.get()));
    }
    auto narrow = marlo::dt_fopen(std::string("w\xC3\xA9/data.txt"), "rb");
    ASSERT_TRUE(narrow);
    EXPECT_EQ(marlo::readWholeFile(narrow.get()), (std::vector<unsigned char>{'h', 'i'}));

    auto mixed = marlo::dt_fopen(std::wstring(L"w\u00E9/data.txt"), std::string("rb"));
    ASSERT_TRUE(mixed);
    EXPECT_EQ(marlo::readWholeFile(mixed.get()), (std::vector<unsigned char>{'h', 'i'}));

    int error = 0;
    EXPECT_FALSE(marlo::dt_fopen(std::wstring(L"w\u00E9/none.txt"), std::wstring(L"rb"), &error));
    EXPECT_EQ(error, ENOENT);
}

TEST_F(FileAccess, LastHandleCopyClosesTheStream)
{
    auto file = marlo::dt_fopen(std::string("h.bin"), "wb");
    ASSERT_TRUE(file);
    // The descriptor is taken before any reset. fcntl(F_GETFD) returns -1 once the descriptor is
    // closed, which shows exactly when the stream is released.
    const int fd = fileno(file.get());
    auto copy = file;
    file.reset();
    EXPECT_NE(fcntl(fd, F_GETFD), -1) << "a copy still holds the stream";
    copy.reset();
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
}

TEST_F(FileAccess, ReadWholeFileReadsFromCurrentPositionToEnd)
{
    // Values follow i * 7 % 251 and repeat every 251 bytes. Reading from offset 100 therefore
    // gives different bytes than reading from offset 0.
    std::string bytes(40000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    writeBytes(root_ / "big.bin", bytes);
    writeBytes(root_ / "empty.bin", "");

    auto big = marlo::dt_fopen(std::string("big.bin"), "rb");
    ASSERT_TRUE(big);
    const auto all = marlo::readWholeFile(big.get());
    EXPECT_EQ(std::string(all.begin(), all.end()), bytes);

    auto partial = marlo::dt_fopen(std::string("big.bin"), "rb");
    ASSERT_TRUE(partial);
    char skipped[100];
    // Consumes the first 100 bytes so that readWholeFile must start from position 100, not from
    // the beginning of the file.
    ASSERT_EQ(std::fread(skipped, 1, sizeof(skipped), partial.get()), sizeof(skipped));
    const auto rest = marlo::readWholeFile(partial.get());
    EXPECT_EQ(std::string(rest.begin(), rest.end()), bytes.substr(100));

    auto empty = marlo::dt_fopen(std::string("empty.bin"), "rb");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(marlo::readWholeFile(empty.get()).empty());
    // A null stream yields an empty result rather than a failure.
    EXPECT_TRUE(marlo::readWholeFile(nullptr).empty());
}

TEST_F(FileAccess, ReadWholeFileStopsOnReadError)
{
    // A write-only stream fails every read without ever reaching end-of-file.
    auto file = marlo::dt_fopen(std::string("wo.bin"), "wb");
    ASSERT_TRUE(file);
    // The result is empty and the stream's error flag stays set, which tells a failed read apart
    // from an empty file.
    EXPECT_TRUE(marlo::readWholeFile(file.get()).empty());
    EXPECT_TRUE(std::ferror(file.get()));
}

TEST_F(FileAccess, WriteFileResults)
{
    EXPECT_FALSE(marlo::writeFile({1, 2, 3}, nullptr));

    auto file = marlo::dt_fopen(std::string("w.bin"), "wb");
    ASSERT_TRUE(file);
    // An empty buffer throws out_of_range instead of returning a result.
    EXPECT_THROW(marlo::writeFile({}, file.get()), std::out_of_range);
    EXPECT_TRUE(marlo::writeFile({1, 2, 3}, file.get()));
    // Closing the handle flushes the three bytes before the size is checked.
    file.reset();
    EXPECT_EQ(fs::file_size(root_ / "w.bin"), 3u);

    // A read-only stream cannot take the write.
    writeBytes(root_ / "r.bin", "x");
    auto readonly = marlo::dt_fopen(std::string("r.bin"), "rb");
    ASSERT_TRUE(readonly);
    EXPECT_FALSE(marlo::writeFile({1}, readonly.get()));
}

TEST(DtError, MessagesAndBases)
{
    // With no argument the message is the library's fixed text.
    EXPECT_STREQ(marlo::errors::dt_error().what(), "marlo sdk error");
    EXPECT_STREQ(marlo::errors::dt_error("x").what(), "x");

    try {
        throw marlo::errors::invalid_operation("write refused");
    } catch (const boost::exception& e) {
        EXPECT_STREQ(dynamic_cast<const std::exception&>(e).what(), "write refused");
    }
    EXPECT_THROW(throw marlo::errors::dt_error("y"), std::exception);
    EXPECT_THROW(throw marlo::errors::invalid_operation(), marlo::errors::dt_error);
}

TEST(DtCategory, NameMessagesAndIdentity)
{
    const auto& category = marlo::errors::dt_category();
    // Every call returns the same object. Error codes compare categories by identity, so this is
    // what makes the equality checks below hold.
    EXPECT_EQ(&category, &marlo::errors::dt_category());
    EXPECT_STREQ(category.name(), "marlo.dt");
    EXPECT_EQ(category.message(1), "file write failed");
    // Only code 1 has its own text; 0, 2 and negative codes all get the same fallback text.
    for (int code : {0, 2, -1})
        EXPECT_EQ(category.message(code), "unknown dt error") << code;

    const boost::system::error_code failed(marlo::errors::file_write_failed, category);
    EXPECT_TRUE(failed.failed());
    EXPECT_FALSE(boost::system::error_code(0, category).failed());
    EXPECT_EQ(failed, boost::system::error_code(1, marlo::errors::dt_category()));
    // The same number in the generic category is a different error.
    EXPECT_NE(failed, boost::system::error_code(1, boost::system::generic_category()));
}

}  // namespace
