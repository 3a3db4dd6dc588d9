/*
 * Tests marlo::SaveFile and marlo::staging. SaveFile writes into a staging file beside the result
 * and replaces the result only on commit. marlo::staging names those staging files and tells from
 * a name alone whether its writer is alive or dead, or whether the name is not a staging name at
 * all. Each test gets its own temporary folder. The tests cover commit and abandonment, created
 * folders and error codes, names at the file system's length limit, removal of dead writers'
 * leftovers on the next write into a folder, and, counted with inotify, that each folder is listed
 * for leftovers only once.
 */
#include <marlo/SaveFile.h>
#include <marlo/Staging.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace stdfs = std::filesystem;

namespace {

class SaveFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process ID and test name keep concurrent runs and separate tests out of each other's
        // folders; remove_all first clears anything already at that path.
        dir_ = stdfs::temp_directory_path() / ("marlo-savefile-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        stdfs::remove_all(dir_);
        stdfs::create_directories(dir_);
    }
    void TearDown() override { stdfs::remove_all(dir_); }

    static std::string read(const stdfs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as bytes; a missing file gives an empty string because the stream
        // fails at once.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(marlo::SaveFile& file, const std::string& text)
    {
        // ASSERT inside a void helper returns only from the helper, so a short write fails the
        // test but the caller goes on.
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file.get()), text.size());
    }
    std::vector<std::string> entries(const stdfs::path& folder) const
    {
        std::vector<std::string> names;
        // Lists files and folders recursively, relative to dir_ so names can include subfolders,
        // and sorts them for comparison.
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
    // An existing result lets the test show that the old contents survive until commit.
    std::ofstream(result) << "old";
    {
        marlo::SaveFile file(result.string());
        ASSERT_TRUE(file.isOpen());
        write(file, "new contents");
        // Until the commit the result still holds the old file, and the
        // temporary is hidden beside it.
        EXPECT_EQ(read(result), "old");
        // The temporary lives in the result's own folder, and its name is recognised as a staging
        // name of this live process.
        EXPECT_EQ(stdfs::path(file.temporaryPath()).parent_path(), dir_);
        EXPECT_EQ(marlo::staging::writerOf(stdfs::path(file.temporaryPath()).filename().string()),
            marlo::staging::Writer::Alive);
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(read(result), "new contents");
    // After commit and destruction, only the result is left in the folder.
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"out.jpg"});
}

TEST_F(SaveFileTest, AbandonedFileLeavesResultUntouchedAndNoLeftovers)
{
    const stdfs::path kept = dir_ / "kept.png";
    std::ofstream(kept) << "old";
    {
        // Destroyed without commit: the existing result keeps its old bytes, and the second block
        // shows that no result appears where none existed. Neither block leaves a temporary
        // behind.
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
    // A missing chain of folders is created. A plain file inside the path makes the open fail with
    // ENOTDIR, and a trailing separator makes it fail with EISDIR. An existing folder as the
    // result opens, but the commit fails with a nonzero error.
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
        // error() is 0 after a successful open, and the strerror text is printed only if the check
        // fails.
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

// Staging names have one length whatever the result is called, so a result
// name the file system takes is never refused for its temporary's sake.
TEST_F(SaveFileTest, ResultNamesUpToTheLimitFit)
{
    // _PC_NAME_MAX is the longest single file name, in bytes, that this folder's file system
    // takes.
    const long limit = ::pathconf(dir_.c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 20);
    const std::string threeBytes = "\xE5\x9B\xBE";  // one CJK character
    struct Case {
        const char* name;
        std::string result;
    };
    const Case cases[] = {
        {"ASCII at the limit", std::string(static_cast<std::size_t>(limit) - 4, 'a') + ".jpg"},
        {"three-byte characters at the limit", [&] {
             std::string name;
             // Adds three-byte characters while they and the five bytes of ".webp" still fit, then
             // pads with 'b' up to exactly limit bytes. For a limit of 255 this gives 83
             // characters (249 bytes), one 'b' and ".webp".
             while (name.size() + threeBytes.size() + 5 <= static_cast<std::size_t>(limit))
                 name += threeBytes;
             return name + std::string(static_cast<std::size_t>(limit) - name.size() - 5, 'b') + ".webp";
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.result.size(), static_cast<std::size_t>(limit));
        marlo::SaveFile file((dir_ / c.result).string());
        ASSERT_TRUE(file.isOpen()) << std::strerror(file.error());
        write(file, "data");
        ASSERT_TRUE(file.commit()) << std::strerror(file.error());
        EXPECT_EQ(read(dir_ / c.result), "data");
    }
}

// A name like the temporary of a writer with other particulars.
std::string withField(std::string name, std::size_t offset, const std::string& value)
{
    // Overwrites value.size() characters at offset and keeps the length; for example
    // withField("abcdef", 2, "XY") gives "abXYef".
    return name.replace(offset, value.size(), value);
}

// What a killed writer left behind goes with the next write into its folder;
// the files of live writers, of writers that cannot be judged from here and
// every file of the user's stay.
TEST_F(SaveFileTest, LeftoversOfDeadWritersGoWithTheNextWrite)
{
    // A writer killed in the middle of its file: no destructor runs.
    const pid_t child = ::fork();
    // The child opens and writes, then leaves with _exit, so neither the SaveFile destructor nor
    // exit handlers run and its temporary stays behind. The exit code reports whether the open
    // worked.
    ASSERT_GE(child, 0);
    if (child == 0) {
        marlo::SaveFile file((dir_ / "photo.jpg").string());
        std::fputs("half of a picture", file.get());
        std::fflush(file.get());
        ::_exit(file.isOpen() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::vector<std::string> left = entries(dir_);
    ASSERT_EQ(left.size(), 1u);
    // The single entry must be the child's temporary, and it is judged Dead because that process
    // has exited.
    const std::string deadPart = left.front();
    EXPECT_EQ(marlo::staging::writerOf(deadPart), marlo::staging::Writer::Dead);

    // Names made by this process, which is alive; fields are at fixed places:
    // ".marlo-" machine 7, boot 16, namespace 25, pid 34, start 43, random 60.
    const std::string live = stdfs::path(marlo::staging::path("", "job")).filename().string();
    // Without a machine id the earlier-boot case below cannot be told apart from another machine,
    // so the test is skipped.
    if (live.substr(7, 8) == "00000000")
        GTEST_SKIP() << "no machine id to tell this machine's earlier boots by";
    // Picks a boot field that differs from the current one, so the name reads as an earlier boot
    // of this machine.
    const std::string bootBefore = live.substr(16, 8) == "00000001" ? "00000002" : "00000001";
    using W = marlo::staging::Writer;
    struct Case {
        const char* what;
        std::string name;
        W writer;
    };
    // The same PID with another start, or this machine with another boot, is Dead. Another machine
    // or another PID namespace cannot be judged from here, so it counts as Alive. Upper-case hex,
    // a longer or shorter name and the other patterns are no staging names at all.
    const Case cases[] = {
        {"a live writer's", live, W::Alive},
        {"a writer's of this PID with another start", withField(live, 43, "0000000000000001"), W::Dead},
        {"a writer's of an earlier boot", withField(live, 16, bootBefore), W::Dead},
        {"a writer's on another machine", withField(withField(live, 7, "0123abcd"), 16, bootBefore), W::Alive},
        {"a writer's in another PID namespace", withField(live, 25, "00000001"), W::Alive},
        {"upper-case hex", withField(live, 60, "ABCDEF"), W::NotStaging},
        {"another kind", live + "ial", W::NotStaging},
        {"a field too short", live.substr(0, 59) + live.substr(60), W::NotStaging},
        {"the user's", "photo.jpg.part", W::NotStaging},
        {"an old name", "..photo.jpg.0123456789abcdef.job.0123456789abcdef.part", W::NotStaging},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(marlo::staging::writerOf(c.name), c.writer) << c.name;
        // Each name is also created as a file, so the next write can show which of them are
        // removed.
        std::ofstream(dir_ / c.name) << "kept?";
    }
    // Only files go: a folder of the pattern stays.
    stdfs::create_directories(dir_ / withField(live, 43, "0000000000000002"));

    {
        marlo::SaveFile file((dir_ / "photo.jpg").string());
        write(file, "whole picture");
        ASSERT_TRUE(file.commit());
    }

    // The result, the folder, and every case not judged Dead should remain; the child's temporary
    // and the Dead cases should be gone.
    std::vector<std::string> expected = {"photo.jpg", withField(live, 43, "0000000000000002")};
    for (const auto& c : cases)
        if (c.writer != W::Dead)
            expected.push_back(c.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(dir_), expected);
    EXPECT_EQ(read(dir_ / "photo.jpg"), "whole picture");
}

// Opens of the watched folders themselves (listings), counted per folder.
class FolderReads {
public:
    // IN_NONBLOCK lets take() drain the queued events without waiting. Each watch descriptor is
    // mapped back to its folder.
    explicit FolderReads(const std::vector<stdfs::path>& folders) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const auto& folder : folders)
            m_names[::inotify_add_watch(m_fd, folder.c_str(), IN_OPEN)] = folder;
    }
    ~FolderReads() { ::close(m_fd); }
    FolderReads(const FolderReads&) = delete;
    FolderReads& operator=(const FolderReads&) = delete;

    // The events so far; an open of a file inside names that file.
    std::map<stdfs::path, int> take()
    {
        // The buffer is aligned for inotify_event, and each event is followed by len bytes of
        // name.
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        // read returns -1 once the queue is empty, which ends the loop.
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (const char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // An event without a name and with IN_ISDIR is an open of the watched folder
                // itself; opens of entries inside carry a name and are not counted.
                if (event->len == 0 && (event->mask & IN_ISDIR) != 0)
                    ++m_reads[m_names[event->wd]];
                at += sizeof(inotify_event) + event->len;
            }
        }
        // Counts add up across calls, so each call returns the totals since construction.
        return m_reads;
    }

private:
    int m_fd;
    std::map<int, stdfs::path> m_names;
    std::map<stdfs::path, int> m_reads;
};

// Clearing a folder lists it whole: that happens at the first write into it,
// not at every one, whatever path names the folder.
TEST_F(SaveFileTest, EachFolderIsListedForLeftoversOnce)
{
    const stdfs::path first = dir_ / "first";
    const stdfs::path second = dir_ / "second";
    stdfs::create_directories(first);
    stdfs::create_directories(second);
    // The symlink and the "first/." path name the same folder as first, so writes through them
    // must not cause another listing.
    stdfs::create_directory_symlink(first, dir_ / "also-first");
    FolderReads reads({first, second});
    const std::string targets[] = {
        (first / "a.jpg").string(), (first / "b.jpg").string(), (second / "a.jpg").string(),
        (dir_ / "also-first" / "c.jpg").string(), (first / "." / "d.jpg").string(), (second / "b.jpg").string(),
    };
    for (const std::string& target : targets) {
        marlo::SaveFile file(target);
        write(file, "picture");
        ASSERT_TRUE(file.commit()) << target;
    }
    const std::map<stdfs::path, int> expected{{first, 1}, {second, 1}};
    // Six writes into two folders must give exactly one listing of each.
    EXPECT_EQ(reads.take(), expected);

    // A folder made anew where one was is another folder.
    stdfs::remove_all(second);
    // A new watcher on the new folder expects one listing from the first of the two writes and
    // none from the second.
    stdfs::create_directories(second);
    FolderReads again({second});
    for (const char* name : {"a.jpg", "b.jpg"}) {
        marlo::SaveFile file((second / name).string());
        write(file, "picture");
        ASSERT_TRUE(file.commit()) << name;
    }
    EXPECT_EQ(again.take(), (std::map<stdfs::path, int>{{second, 1}}));
}

}  // namespace
