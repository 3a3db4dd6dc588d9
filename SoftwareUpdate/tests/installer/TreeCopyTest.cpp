// Copying a new version over the installed one: the tree it leaves, the
// overlaps it refuses, and an installed tree left byte for byte as it was
// whenever the copy cannot finish.

#include <filesystem>
#include <functional>
#include <map>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "PackageWriter.h"
#include "TreeCopy.h"

namespace fs = std::filesystem;
using SoftwareUpdate::detail::copyTree;
using SoftwareUpdate::Test::readFile;
using SoftwareUpdate::Test::writeFile;

namespace {

// Every entry below root: files with their bytes and mode, folders, links.
std::map<std::string, std::string> snapshot(const fs::path& root)
{
    // Keys are paths relative to root, with a trailing slash for folders. Two snapshots compare
    // equal only if names, kinds, contents and permission bits all match.
    std::map<std::string, std::string> entries;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(item.path(), root).string();
        // This check comes before is_directory, so a link to a folder is recorded by its target
        // and not as a folder. The iterator does not descend into it, because directory links are
        // not followed by default.
        if (item.is_symlink()) {
            entries[name] = "-> " + fs::read_symlink(item.path()).string();
        } else if (item.is_directory()) {
            entries[name + "/"] = "";
        } else if (!item.is_regular_file()) {
            entries[name] = "special";
        } else {
            struct stat status{};
            ::stat(item.path().c_str(), &status);
            // The mode is masked to the permission bits and printed in decimal, so 0755 shows as
            // 493 and 0644 as 420.
            entries[name] = readFile(item.path().string()) + " mode " + std::to_string(status.st_mode & 0777);
        }
    }
    return entries;
}

class TreeCopyTest : public testing::Test {
protected:
    // The installed tree also has a settings.ini absent from the package. outside.txt sits beside
    // both trees under the temporary root, so writes outside the target show up in a snapshot of
    // root.
    TreeCopyTest()
    {
        fs::create_directories(source() / "lib/plugins");
        writeFile((source() / "app").string(), "new app");
        fs::permissions(source() / "app", fs::perms(0755));
        writeFile((source() / "app.sh").string(), "new script");
        writeFile((source() / "lib/core.so").string(), "new core");
        writeFile((source() / "lib/plugins/x.so").string(), "new plugin");

        fs::create_directories(installed() / "lib");
        writeFile((installed() / "app").string(), "old app");
        writeFile((installed() / "lib/core.so").string(), "old core");
        writeFile((installed() / "settings.ini").string(), "kept");
        writeFile((root() / "outside.txt").string(), "untouched");
    }

    fs::path root() const { return fs::path(m_root.path().toStdString()); }
    fs::path source() const { return root() / "package"; }
    fs::path installed() const { return root() / "installed"; }
    // Converts a path for copyTree, which takes QString paths.
    QString q(const fs::path& path) const { return QString::fromStdString(path.string()); }

    QTemporaryDir m_root;
};

TEST_F(TreeCopyTest, TheNewVersionReplacesTheOldOneAndLeavesNothingElse)
{
    const auto result = copyTree(q(source()), q(installed()));
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    // settings.ini survives because files found only in the installed tree are kept, and copied
    // files carry the package's modes.
    const std::map<std::string, std::string> expected{
        {"app", "new app mode 493"},          {"app.sh", "new script mode 420"},
        {"lib/", ""},                         {"lib/core.so", "new core mode 420"},
        {"lib/plugins/", ""},                 {"lib/plugins/x.so", "new plugin mode 420"},
        {"settings.ini", "kept mode 420"},
    };
    EXPECT_EQ(snapshot(installed()), expected);

    // Into a folder that does not exist yet.
    ASSERT_TRUE(copyTree(q(source()), q(root() / "fresh/install")).ok);
    // Copying into a path whose parents are missing creates them and yields a tree equal to the
    // package.
    EXPECT_EQ(snapshot(root() / "fresh/install"), snapshot(source()));
}

TEST_F(TreeCopyTest, AMissingTargetThatCannotBeMadeLeavesNoParentsBehind)
{
    // The parents new and deeper could be created, so an unchanged snapshot shows that none is
    // left behind once the last element fails.
    const auto before = snapshot(root());
    // The last element is longer than any file name may be.
    const fs::path target = root() / "new" / "deeper" / std::string(300, 'n');
    const auto result = copyTree(q(source()), q(target));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.reason.startsWith("target not created")) << result.reason.toStdString();
    EXPECT_EQ(snapshot(root()), before);
}

TEST_F(TreeCopyTest, RefusedCopiesTouchNothing)
{
    // source and target are functions so that paths are computed after prepare has made any link,
    // FIFO or alias for the row.
    struct Row {
        const char* label;
        std::function<void()> prepare;
        std::function<QString()> source;
        std::function<QString()> target;
    };
    // The rows cover the target overlapping the source directly, through a link or by nesting
    // either way, an empty or root target, and a source holding a link or a FIFO.
    const std::vector<Row> rows{
        {"target is the source", [] {}, [&] { return q(source()); }, [&] { return q(source()); }},
        {"target is the source through a link", [&] { fs::create_directory_symlink(source(), root() / "alias"); },
         [&] { return q(source()); }, [&] { return q(root() / "alias"); }},
        {"target inside the source", [] {}, [&] { return q(source()); }, [&] { return q(source() / "lib/nested"); }},
        {"target contains the source", [] {}, [&] { return q(source()); }, [&] { return q(root()); }},
        {"empty target", [] {}, [&] { return q(source()); }, [] { return QString(); }},
        {"root target", [] {}, [&] { return q(source()); }, [] { return QStringLiteral("/"); }},
        {"root through dots", [] {}, [&] { return q(source()); }, [] { return QStringLiteral("/tmp/../"); }},
        {"link in the middle of the source",
         [&] { fs::create_symlink(root() / "outside.txt", source() / "lib/a-link"); }, [&] { return q(source()); },
         [&] { return q(installed()); }},
        {"FIFO in the source", [&] { ::mkfifo((source() / "lib/pipe").c_str(), 0644); }, [&] { return q(source()); },
         [&] { return q(installed()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        row.prepare();
        const auto sourceBefore = snapshot(source());
        const auto before = snapshot(root());
        const auto result = copyTree(row.source(), row.target());
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.reason.isEmpty());
        // Comparing the whole root shows that neither the target nor anything beside it was
        // written.
        EXPECT_EQ(snapshot(root()), before);
        EXPECT_EQ(snapshot(source()), sourceBefore);
        // These clear whatever a row may have made. remove returns false for a path that does not
        // exist, so rows that made nothing pass through.
        fs::remove(root() / "alias");
        fs::remove(source() / "lib/a-link");
        fs::remove(source() / "lib/pipe");
    }
}

TEST_F(TreeCopyTest, AFailureHalfWayPutsTheOldTreeBack)
{
    struct Row {
        const char* label;
        std::function<void()> inTheWay;
    };
    // Each row puts something under lib/plugins that clashes with the package's folder or file of
    // the same name.
    const std::vector<Row> rows{
        // Sorted after "app": some files are already renamed in by then.
        {"a folder where a file goes", [&] { fs::create_directories(installed() / "lib/plugins/x.so/inner"); }},
        {"a file where a folder goes", [&] { writeFile((installed() / "lib/plugins").string(), "a file"); }},
        {"a link where a folder goes",
         [&] {
             fs::create_directories(root() / "elsewhere");
             fs::create_directory_symlink(root() / "elsewhere", installed() / "lib/plugins");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        row.inTheWay();
        const auto before = snapshot(installed());
        const auto rootBefore = snapshot(root());
        const auto result = copyTree(q(source()), q(installed()));
        EXPECT_FALSE(result.ok);
        // The whole installed tree, contents and modes included, must match the snapshot taken
        // before the copy.
        EXPECT_EQ(snapshot(installed()), before) << "byte for byte as it was, no copies left beside";
        // The root snapshot also catches backup or temporary copies left beside the installed
        // folder.
        EXPECT_EQ(snapshot(root()), rootBefore);
        // In the link row, the copy must not have written through the link into elsewhere.
        if (fs::exists(root() / "elsewhere")) {
            EXPECT_TRUE(fs::is_empty(root() / "elsewhere"));
        }
        // remove_all removes a link itself rather than what it points to, so elsewhere is cleared
        // separately on the next line.
        fs::remove_all(installed() / "lib/plugins");
        fs::remove_all(root() / "elsewhere");
    }
}

}  // namespace
