#include <marlo/SaveFile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace stdfs = std::filesystem;

namespace {

class SaveFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = stdfs::temp_directory_path() / ("marlo-savefile-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        stdfs::remove_all(dir_);
        stdfs::create_directories(dir_);
    }
    void TearDown() override { stdfs::remove_all(dir_); }

    static std::string read(const stdfs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(marlo::SaveFile& file, const std::string& text)
    {
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file.get()), text.size());
    }
    std::vector<std::string> entries(const stdfs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : stdfs::recursive_directory_iterator(folder))
            names.push_back(stdfs::relative(entry.path(), dir_).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    stdfs::path dir_;
};

TEST_F(SaveFileTest, ResultAppearsOnlyOnCommit)
{
    const stdfs::path result = dir_ / "out.jpg";
    std::ofstream(result) << "old";
    {
        marlo::SaveFile file(result.string());
        ASSERT_TRUE(file.isOpen());
        write(file, "new contents");
        // Until the commit the result still holds the old file, and the
        // temporary is hidden beside it.
        EXPECT_EQ(read(result), "old");
        EXPECT_EQ(stdfs::path(file.temporaryPath()).parent_path(), dir_);
        EXPECT_EQ(stdfs::path(file.temporaryPath()).filename().string().rfind(".out.jpg.", 0), 0u);
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(read(result), "new contents");
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"out.jpg"});
}

TEST_F(SaveFileTest, AbandonedFileLeavesResultUntouchedAndNoLeftovers)
{
    const stdfs::path kept = dir_ / "kept.png";
    std::ofstream(kept) << "old";
    {
        marlo::SaveFile file(kept.string());
        write(file, "half");
    }
    {
        marlo::SaveFile file((dir_ / "absent.png").string());
        write(file, "half");
    }
    EXPECT_EQ(read(kept), "old");
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"kept.png"});
}

TEST_F(SaveFileTest, FoldersAndFailures)
{
    std::ofstream(dir_ / "plain") << "x";
    stdfs::create_directories(dir_ / "folder");

    struct Case {
        const char* name;
        stdfs::path result;
        bool opens;
        int openError;
        bool commits;
    };
    const Case cases[] = {
        {"missing folders are created", dir_ / "a" / "b" / "out.webp", true, 0, true},
        {"a file where a folder should be", dir_ / "plain" / "out.webp", false, ENOTDIR, false},
        {"a path naming a folder", dir_ / "folder" / "", false, EISDIR, false},
        {"an existing folder as the result", dir_ / "folder", true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        marlo::SaveFile file(c.result.string());
        EXPECT_EQ(file.isOpen(), c.opens);
        EXPECT_EQ(file.error(), c.openError) << std::strerror(file.error());
        if (!file.isOpen())
            continue;
        write(file, "data");
        EXPECT_EQ(file.commit(), c.commits);
        if (c.commits)
            EXPECT_EQ(read(c.result), "data");
        else
            EXPECT_NE(file.error(), 0);
    }
    // Nothing half-written stays behind in any of the cases.
    for (const auto& name : entries(dir_))
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

}  // namespace
