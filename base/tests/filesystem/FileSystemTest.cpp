/*
 * Tests Base::FileSystem against real files under an "fs" folder in the temporary location:
 * cleaning and cropping names, unique and derived paths, standard and custom locations, copying
 * and removing trees with symbolic links, reading and writing text, and how failures are logged
 * and reported. The fixture's helpers build paths relative to m_root, write and read files, and
 * test presence in a way that counts broken links. errors() reduces a LogCapture to its error
 * records. Hand-offs to the desktop are observed through a QDesktopServices "file" handler that
 * records URLs, or through Desktop::openFailed when no handler is installed.
 */
#include <base/FileSystem.h>

#include <utility>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

#include <gtest/gtest.h>

#include <base/Desktop.h>

#include "support/LogCapture.h"

namespace {

using Base::FileSystem;

// Lowercase version-4 UUID text, as produced by generateFileName and used when a name cleans to
// nothing.
const QString uuidPattern = QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkpath also succeeds when the folder already exists.
        m_root = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/fs";
        ASSERT_TRUE(QDir().mkpath(m_root));
    }

    QString path(const QString& relative) const { return m_root + "/" + relative; }

    // Missing parent folders are created first; the ASSERT ends only this helper, not the calling
    // test.
    void write(const QString& relative, const QByteArray& content = "x") const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << relative.toStdString();
        file.write(content);
    }

    QByteArray read(const QString& relative) const
    {
        QFile file(path(relative));
        // The "<missing>" sentinel tells an absent file apart from an empty one, which reads as
        // "".
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    bool present(const QString& relative) const
    {
        const QFileInfo info(path(relative));
        // exists() follows links and is false for a dangling one, so isSymLink() also makes a
        // broken link count as present.
        return info.exists() || info.isSymLink();
    }

    // Error records by channel, each as "channel: message".
    static QStringList errors(const marlo::test::LogCapture& log)
    {
        // Records of other severities are dropped, so assertions see only the error lines, in
        // logged order.
        QStringList found;
        for (const auto& record : log.records())
            if (record.severity == boost::log::trivial::error)
                found << QString::fromStdString(record.channel + ": " + record.message);
        return found;
    }

    QString m_root;
};

TEST_F(FileSystemTest, CleaningAndCropping)
{
    // Each name must clean to the same result through all three functions. ':', '?' and '*'
    // vanish, while a run of '/', '<', '>', '|', control characters, backslashes or quotes becomes
    // one blank ("a<>|b" gives "a b"). Outer whitespace, including the ideographic and no-break
    // spaces, is trimmed.
    const std::pair<QString, QString> names[] = {
        {"  a:b?c  ", "abc"},
        {"a//b", "a b"},
        {"name*", "name"},
        {"a<>|b", "a b"},
        {"a\tb\nc\r\\d", "a b c d"},
        {"say \"hi\"", "say  hi"},  // the blank and the quote each become one
        {"??", ""},
        {QString::fromUtf8("\u3000photo\u00A0"), "photo"},
        {"plain name.jpg", "plain name.jpg"},
    };
    for (const auto& [name, cleaned] : names) {
        EXPECT_EQ(FileSystem::filterInvalidSymbols(name), cleaned) << name.toStdString();
        EXPECT_EQ(FileSystem::filterInvalidSymbols(name, true), cleaned) << name.toStdString();
        EXPECT_EQ(FileSystem::validateDirBaseName(name), cleaned) << name.toStdString();
    }

    // extra is how many characters are over the limit; one more is dropped to fit "~". "abcdef" by
    // 2 drops 3 and gives "abc~", "abcd" by 2 gives "a~", but "abc" by 2 would leave nothing and
    // stays as is. Zero or a negative extra changes nothing.
    struct Crop {
        const char* name;
        int extra;
        const char* expected;
    };
    const Crop crops[] = {
        {"abcdef", 2, "abc~"}, {"abcd", 2, "a~"}, {"abc", 2, "abc"}, {"abc", 0, "abc"}, {"abcdef", -1, "abcdef"},
    };
    for (const Crop& c : crops)
        EXPECT_EQ(FileSystem::cropBaseName(c.name, c.extra), c.expected) << c.name << " by " << c.extra;

    // No limit on this platform: nothing is ever shortened.
    const QString longPath = "/" + QString(5000, 'a') + "/" + QString(300, 'b') + ".jpg";
    EXPECT_EQ(FileSystem::validatePath(longPath), longPath);
    EXPECT_EQ(FileSystem::validatePath(longPath, false), longPath);
    EXPECT_EQ(FileSystem::countExtraSymbols("/tmp", {QString(5000, 'c')}), 0);
    EXPECT_FALSE(FileSystem::isLengthLimitExists());
    for (int limit : {FileSystem::maxPathLength(), FileSystem::maxSelectablePathLength(),
                      FileSystem::recommendedMaxPathLength()})
        EXPECT_EQ(limit, 2147483647);
}

TEST_F(FileSystemTest, UniquePaths)
{
    // "taken" holds photo.jpg and (1); "nine" holds photo.jpg and (1) to (9), so the counter must
    // reach two digits.
    write("taken/photo.jpg");
    write("taken/photo (1).jpg");
    write("nine/photo.jpg");
    for (int n = 1; n <= 9; ++n)
        write(QString("nine/photo (%1).jpg").arg(n));
    ASSERT_TRUE(QDir().mkpath(path("folder/photo.jpg")));
    ASSERT_TRUE(QDir().mkpath(path("dangling")));
    // The link points at "nowhere", which never exists, so the name is held by a broken link.
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling/photo.jpg")));

    struct Case {
        QString folder;
        QString name;
        QString ext;
        QStringList exclude;
        QString expected;
    };
    // Numbering starts at (1) and takes the first free number. Paths in the exclusion list count
    // as taken even when nothing is on disk, compared by exact text. The name is cleaned, and the
    // extension is appended exactly as given.
    const Case cases[] = {
        {"free", "photo", ".jpg", {}, "free/photo.jpg"},
        {"taken", "photo", ".jpg", {}, "taken/photo (2).jpg"},
        {"taken", "photo", ".png", {}, "taken/photo.png"},
        {"free", "photo", ".jpg", {path("free/photo.jpg")}, "free/photo (1).jpg"},
        {"free", "photo", ".jpg", {path("free/photo.jpg"), path("free/photo (1).jpg")}, "free/photo (2).jpg"},
        {"free", "photo", ".jpg", {path("free/Photo.jpg")}, "free/photo.jpg"},  // exclusion is case-sensitive
        {"nine", "photo", ".jpg", {}, "nine/photo (10).jpg"},
        {"folder", "photo", ".jpg", {}, "folder/photo (1).jpg"},      // a folder takes the name too
        {"dangling", "photo", ".jpg", {}, "dangling/photo (1).jpg"},  // and so does a broken link
        {"free", "a:b", ".jpg", {}, "free/ab.jpg"},
        {"free", "a/b", "jpg", {}, "free/a bjpg"},  // the extension is taken as given
        {"free", "archive.tar", ".gz", {}, "free/archive.tar.gz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileSystem::generateUniqueFilePath(path(c.folder), c.name, c.ext, c.exclude), path(c.expected))
            << c.folder.toStdString() << "/" << c.name.toStdString();

    // Nothing left to clean into a name: a UUID, never the hidden ".jpg".
    for (const QString& name : {QString(), QString("??"), QString(" : ")}) {
        const QString unique = FileSystem::generateUniqueFilePath(path("free"), name, ".jpg");
        EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(path("free/")) + uuidPattern + "\\.jpg$")
                        .match(unique)
                        .hasMatch())
            << unique.toStdString();
    }

    // A relative folder is taken from the working folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_root);
    EXPECT_EQ(FileSystem::generateUniqueFilePath("taken", "photo", ".jpg"), path("taken/photo (2).jpg"));
    EXPECT_EQ(FileSystem::generateFilePath("sub", "a|b", ".png"), path("sub/a b.png"));
    QDir::setCurrent(previous);
}

// A name longer than the file system holds is cut to fit and marked "~",
// between what a person sees as characters: never half a flag, never a
// letter without its accent.
TEST_F(FileSystemTest, ANameTooLongIsCutBetweenCharactersAsSeen)
{
    ASSERT_TRUE(QDir().mkpath(path("long")));
    // The expected lengths assume a 255-byte name limit; on another file system this assertion
    // stops the test.
    ASSERT_EQ(::pathconf(QFile::encodeName(path("long")).constData(), _PC_NAME_MAX), 255)
        << "the cases are made for a limit of 255 bytes";
    // Eight bytes each, then three.
    const QString flag = QString::fromUtf8("\U0001F1EF\U0001F1F5");
    const QString accented = QString::fromUtf8("e\u0301");
    struct Case {
        const char* what;
        QString name;
        QString kept;  // of the 250 bytes before "~.jpg"
    };
    // 255 bytes minus the 5 of "~.jpg" leaves 250. Letters keep 250 'a's. For flags, "photo "
    // takes 6, leaving 244, which fits 30 flags (240 bytes) but not 31. Accented letters fit 83
    // whole pairs (249 bytes), since 84 would need 252.
    const Case cases[] = {
        {"letters", QString(300, 'a'), QString(250, 'a')},
        {"flags", "photo " + flag.repeated(40), "photo " + flag.repeated(30)},
        {"accented letters", accented.repeated(100), accented.repeated(83)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileSystem::generateUniqueFilePath(path("long"), c.name, ".jpg"), path("long/" + c.kept + "~.jpg"))
            << c.what;
}

TEST_F(FileSystemTest, UniquePathGivesUpAfterTheLastNumber)
{
    ASSERT_TRUE(QDir().mkpath(path("full")));
    write("full/photo.jpg");
    // photo.jpg plus (1) to (9999) fill every number, so the call returns an empty string instead
    // of trying (10000). Removing (9999) frees exactly the last number.
    for (int n = 1; n <= 9999; ++n) {
        QFile file(path(QString("full/photo (%1).jpg").arg(n)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(FileSystem::generateUniqueFilePath(path("full"), "photo", ".jpg"), "");
    QFile::remove(path("full/photo (9999).jpg"));
    EXPECT_EQ(FileSystem::generateUniqueFilePath(path("full"), "photo", ".jpg"), path("full/photo (9999).jpg"));
}

TEST_F(FileSystemTest, DerivedNames)
{
    // One argument removes only the last suffix, and two replace it. A name without a suffix gets
    // the new one appended. A name starting with a dot counts as all suffix, so "/a/.hidden"
    // becomes "/a/.x".
    const std::pair<QStringList, QString> extensions[] = {
        {{"/a/b.tar.gz", ".zip"}, "/a/b.tar.zip"},
        {{"/a/b.tar.gz"}, "/a/b.tar"},
        {{"/a/b", ".x"}, "/a/b.x"},
        {{"/file.txt", ".md"}, "/file.md"},
        {{"/a/.hidden", ".x"}, "/a/.x"},
    };
    for (const auto& [arguments, expected] : extensions) {
        const QString result = arguments.size() == 2 ? FileSystem::changeFilePathExt(arguments[0], arguments[1])
                                                     : FileSystem::changeFilePathExt(arguments[0]);
        EXPECT_EQ(result, expected) << arguments.join(" ").toStdString();
    }

    const QString name = FileSystem::generateFileName(".png");
    EXPECT_TRUE(QRegularExpression("^" + uuidPattern + "\\.png$").match(name).hasMatch()) << name.toStdString();
    // Each call yields a fresh UUID, so two names differ.
    EXPECT_NE(FileSystem::generateFileName(), FileSystem::generateFileName());

    // The part path keeps the cleaned target name without its last suffix, then ".", a UUID and
    // ".part": "my?photo.tar.gz" gives "myphoto.tar.<uuid>.part", and a name without a suffix
    // still gets the dot.
    const std::pair<QString, QString> parts[] = {
        {"/data/photo.jpg", "/data/photo\\."},
        {"/data/my?photo.tar.gz", "/data/myphoto\\.tar\\."},
        {"/data/noext", "/data/noext\\."},
    };
    for (const auto& [target, prefix] : parts) {
        const QString part = FileSystem::generatePartFilePath(target);
        EXPECT_TRUE(QRegularExpression("^" + prefix + uuidPattern + "\\.part$").match(part).hasMatch())
            << part.toStdString();
    }
}

TEST_F(FileSystemTest, Locations)
{
    // With the second argument the application name is appended as a subfolder, and the third
    // argument also creates it.
    QCoreApplication::setApplicationName("Vexo Test");
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_FALSE(pictures.isEmpty());
    const QString expected = pictures + "/Vexo Test";

    EXPECT_EQ(FileSystem::location(QStandardPaths::PicturesLocation, true), expected);
    // Without the third argument nothing is created on disk.
    EXPECT_FALSE(QFileInfo::exists(expected));
    EXPECT_EQ(FileSystem::location(QStandardPaths::PicturesLocation, true, true), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(FileSystem::location(QStandardPaths::PicturesLocation), pictures);

    // A file where the folder should go.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    QFile blocker(documents + "/Vexo Test");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A file holds the subfolder's name, so creation fails and yields an empty string; without
    // creation the path is returned anyway.
    EXPECT_EQ(FileSystem::location(QStandardPaths::DocumentsLocation, true, true), "");
    EXPECT_EQ(FileSystem::location(QStandardPaths::DocumentsLocation, true), documents + "/Vexo Test");

    // No Resources folder beside the test program: its own folder.
    const QString programFolder = QCoreApplication::applicationDirPath();
    ASSERT_FALSE(QFileInfo::exists(programFolder + "/Resources"));
    EXPECT_EQ(FileSystem::customLocation(FileSystem::ResourcesLocation), programFolder);
    EXPECT_EQ(FileSystem::customLocation(FileSystem::ResourcesLocation, "qml"), programFolder);
    EXPECT_EQ(FileSystem::customLocation(static_cast<FileSystem::Location>(1)), "");
}

TEST_F(FileSystemTest, CopyTrees)
{
    write("src/file.txt", "file");
    write("src/.hidden", "hidden");
    write("src/sub/inner.txt", "inner");
    write("outside/target.txt", "outside");
    // "near" is a relative link inside src, "far" an absolute link to a file outside, and "outdir"
    // a link to a folder outside.
    ASSERT_TRUE(QFile::link("file.txt", path("src/near")));
    ASSERT_TRUE(QFile::link(path("outside/target.txt"), path("src/far")));
    ASSERT_TRUE(QFile::link(path("outside"), path("src/outdir")));

    // With default arguments the copy is recursive and includes hidden entries.
    ASSERT_TRUE(FileSystem::copy(path("src"), path("all")));
    EXPECT_EQ(read("all/file.txt"), "file");
    EXPECT_EQ(read("all/.hidden"), "hidden");
    EXPECT_EQ(read("all/sub/inner.txt"), "inner");
    // A link within its own folder stays relative, one outside stays absolute,
    // and a link to a folder is copied as a link.
    EXPECT_EQ(QFileInfo(path("all/near")).symLinkTarget(), path("all/file.txt"));
    EXPECT_EQ(QFileInfo(path("all/far")).symLinkTarget(), path("outside/target.txt"));
    EXPECT_TRUE(QFileInfo(path("all/outdir")).isSymLink());

    // With both flags false, subfolders and the folder link are left out, while plain files,
    // hidden files and the file link are still copied.
    ASSERT_TRUE(FileSystem::copy(path("src"), path("flat"), false, false));
    EXPECT_EQ(read("flat/file.txt"), "file");
    EXPECT_TRUE(present("flat/.hidden"));
    EXPECT_TRUE(present("flat/near"));
    EXPECT_FALSE(present("flat/sub"));
    EXPECT_FALSE(present("flat/outdir"));
}

TEST_F(FileSystemTest, CopyLinkTextIsRelativeInItsOwnFolder)
{
    write("src/file.txt");
    write("src/deeper/inner.txt");
    ASSERT_TRUE(QFile::link(path("src/file.txt"), path("src/absolute")));
    ASSERT_TRUE(QFile::link("deeper/inner.txt", path("src/down")));
    ASSERT_TRUE(QDir().mkpath(path("dst")));
    // An absolute link to a file in its own folder is stored as just the name; a relative link
    // keeps its text.
    ASSERT_TRUE(FileSystem::copy(path("src/absolute"), path("dst/a")));
    ASSERT_TRUE(FileSystem::copy(path("src/down"), path("dst/d")));

    // The link text itself, as the file system stores it.
    auto linkText = [this](const QString& relative) {
        char buffer[4096];
        const ssize_t n = ::readlink(QFile::encodeName(path(relative)).constData(), buffer, sizeof buffer);
        return n < 0 ? QString() : QString::fromUtf8(buffer, static_cast<int>(n));
    };
    EXPECT_EQ(linkText("dst/a"), "file.txt");
    EXPECT_EQ(linkText("dst/d"), "deeper/inner.txt");

    // Only the leading folder goes, also when its path recurs further down.
    const QString recurring = "nest" + path("src/file.txt");
    write("src/" + recurring, "deep");
    ASSERT_TRUE(QFile::link(path("src/" + recurring), path("src/repeat")));
    ASSERT_TRUE(FileSystem::copy(path("src/repeat"), path("src/copied")));
    EXPECT_EQ(linkText("src/copied"), recurring);
    EXPECT_EQ(read("src/copied"), "deep");
}

TEST_F(FileSystemTest, CopyNeverOntoOrIntoItsOwnSource)
{
    write("self.txt", "self");
    write("tree/a", "a");
    write("tree/sub/b", "b");
    ASSERT_TRUE(QFile::link(m_root, path("alias")));
    struct Case {
        const char* name;
        QString source;
        QString target;
    };
    // Each spelling must be seen through ("..", a trailing slash, the link to the root) before
    // copying, and after each refusal every file and listing must be exactly as before.
    const Case cases[] = {
        {"a file onto itself", path("self.txt"), path("self.txt")},
        {"a file onto itself by another spelling", path("self.txt"), path("tree/../self.txt")},
        {"a file onto itself through a linked folder", path("self.txt"), path("alias/self.txt")},
        {"a folder onto itself", path("tree"), path("tree/")},
        {"a folder into its own subfolder", path("tree"), path("tree/sub/copy")},
        {"a folder into itself through a linked folder", path("tree"), path("alias/tree/new")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(FileSystem::copy(c.source, c.target, true));
        EXPECT_EQ(read("self.txt"), "self");
        EXPECT_EQ(read("tree/a"), "a");
        EXPECT_EQ(read("tree/sub/b"), "b");
        EXPECT_EQ(QDir(path("tree")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"a", "sub"}));
        EXPECT_EQ(QDir(path("tree/sub")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"b"});
    }
    // A sibling whose name starts like the source is not inside it.
    EXPECT_TRUE(FileSystem::copy(path("tree"), path("tree2")));
    EXPECT_EQ(read("tree2/sub/b"), "b");
}

TEST_F(FileSystemTest, CopyOverwriting)
{
    write("new.txt", "new");
    write("old.txt", "old");
    // Without the overwrite flag an existing target is refused and keeps its content.
    EXPECT_FALSE(FileSystem::copy(path("new.txt"), path("old.txt")));
    EXPECT_EQ(read("old.txt"), "old");

    write("locked.txt", "locked");
    // A read-only target is still replaced once overwriting is asked for.
    ASSERT_TRUE(QFile::setPermissions(path("locked.txt"), QFileDevice::ReadUser | QFileDevice::ReadOwner));
    EXPECT_TRUE(FileSystem::copy(path("new.txt"), path("locked.txt"), true));
    EXPECT_EQ(read("locked.txt"), "new");

    // A folder in the way of a file cannot be replaced by one.
    QDir().mkpath(path("busy/dir"));
    write("busy/dir/keep", "keep");
    // A non-empty folder at the target's path is not replaced by a file, and its content survives.
    EXPECT_FALSE(FileSystem::copy(path("new.txt"), path("busy/dir"), true));
    EXPECT_EQ(read("busy/dir/keep"), "keep");

    // The first failing entry ends the copy.
    write("tree/a", "a");
    write("tree/sub/b", "b");
    // "into/sub" is a file, so copying the tree's subfolder there fails and the whole copy returns
    // false.
    write("into/sub", "a file where the folder should go");
    EXPECT_FALSE(FileSystem::copy(path("tree"), path("into")));
}

TEST_F(FileSystemTest, RemoveCombinations)
{
    struct Case {
        bool contentOnly;
        bool recursive;
        bool result;
        bool folderStays;
        bool subfolderStays;
    };
    // Fields: the two flags, the expected result, and whether the folder and the subfolder's file
    // remain. Files at the top level always go; only with both flags false does the call fail.
    const Case cases[] = {
        {false, true, true, false, false},
        {true, true, true, true, false},
        {true, false, true, true, true},
        {false, false, false, true, true},  // fails on the subfolder, after its files went
    };
    for (const Case& c : cases) {
        // Flags in the name keep each case in its own folder, for example "tree-1-0".
        const QString name = QString("tree-%1-%2").arg(c.contentOnly).arg(c.recursive);
        write(name + "/file", "f");
        write(name + "/.hidden", "h");
        write(name + "/sub/inner", "i");
        EXPECT_EQ(FileSystem::remove(path(name), c.contentOnly, c.recursive), c.result) << name.toStdString();
        EXPECT_FALSE(present(name + "/file")) << name.toStdString();
        EXPECT_FALSE(present(name + "/.hidden")) << name.toStdString();
        EXPECT_EQ(present(name), c.folderStays) << name.toStdString();
        EXPECT_EQ(present(name + "/sub/inner"), c.subfolderStays) << name.toStdString();
    }

    // A folder with no subfolder is removed whole even without recursion.
    write("flat/file");
    EXPECT_TRUE(FileSystem::remove(path("flat"), false, false));
    EXPECT_FALSE(present("flat"));

    write("single.txt");
    EXPECT_TRUE(FileSystem::remove(path("single.txt")));
    EXPECT_FALSE(present("single.txt"));

    // A broken link is removed as an entry of its own.
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling")));
    EXPECT_TRUE(FileSystem::remove(path("dangling")));
    EXPECT_FALSE(present("dangling"));
}

TEST_F(FileSystemTest, RemoveTakesLinksNotWhatTheyPointTo)
{
    write("precious/keep.txt", "keep");
    // Every combination of the two flags is tried; the link goes each time while the folder it
    // points to keeps its file.
    const std::pair<bool, bool> flags[] = {{false, true}, {true, true}, {true, false}, {false, false}};
    for (const auto& [contentOnly, recursive] : flags) {
        ASSERT_TRUE(QFile::link(path("precious"), path("link")));
        EXPECT_TRUE(FileSystem::remove(path("link"), contentOnly, recursive)) << contentOnly << recursive;
        EXPECT_FALSE(present("link"));
        EXPECT_EQ(read("precious/keep.txt"), "keep") << contentOnly << recursive;

        // A link met inside a folder being emptied.
        write("holder/file");
        ASSERT_TRUE(QFile::link(path("precious"), path("holder/link")));
        // The result is not checked here, only that the linked folder survives. The default call
        // then clears "holder" for the next round.
        FileSystem::remove(path("holder"), contentOnly, recursive);
        EXPECT_EQ(read("precious/keep.txt"), "keep") << contentOnly << recursive;
        FileSystem::remove(path("holder"));
    }
}

TEST_F(FileSystemTest, ReadingLines)
{
    struct Case {
        QByteArray content;
        QStringList lines;
    };
    // Lines split on LF or CRLF, and a final line ending adds no empty line, though a lone "\n"
    // gives one. Bytes are decoded as UTF-8. readText joins the lines with nothing between them,
    // so "a\nb\n" reads as "ab".
    const Case cases[] = {
        {"", {}},
        {"a\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"\n", {""}},
        {"a\n\nb", {"a", "", "b"}},
        {"\xC3\xA9t\xC3\xA9\n", {QString::fromUtf8("été")}},
    };
    for (const Case& c : cases) {
        write("lines.txt", c.content);
        EXPECT_EQ(FileSystem::readLines(path("lines.txt")), c.lines) << c.content.toStdString();
        EXPECT_EQ(FileSystem::readText(path("lines.txt")), c.lines.join("")) << c.content.toStdString();
    }
    write("two.txt", "a\nb\n");
    EXPECT_EQ(FileSystem::readText(path("two.txt")), "ab");
}

TEST_F(FileSystemTest, WritingText)
{
    // The longer text goes first so the second write proves the file is truncated.
    ASSERT_TRUE(FileSystem::writeToFile(path("out.txt"), QString::fromUtf8("long first text ✓")));
    EXPECT_TRUE(FileSystem::writeToFile(path("out.txt"), QString::fromUtf8("é")));
    EXPECT_EQ(read("out.txt"), "\xC3\xA9");  // truncated, no byte-order mark
    EXPECT_TRUE(FileSystem::writeToFile(path("out.txt"), ""));
    EXPECT_EQ(read("out.txt"), "");
}

TEST_F(FileSystemTest, WritingToAFullDeviceFails)
{
    // Writes to /dev/full fail for lack of space, which exercises the failure after a successful
    // open.
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    marlo::test::LogCapture log;
    EXPECT_FALSE(FileSystem::writeToFile("/dev/full", "some text"));
    EXPECT_EQ(errors(log), QStringList{"FileSystem::writeToFile: Failed to write to '/dev/full'."});
}

TEST_F(FileSystemTest, FailuresAreLoggedWithTheirTag)
{
    const QString missing = path("missing");
    QDir().mkpath(path("a folder"));
    marlo::test::LogCapture log;

    // Each failing call logs one error; readText's failure is logged under the readLines channel,
    // as the expected list shows.
    EXPECT_FALSE(FileSystem::copy(missing, path("x")));
    EXPECT_FALSE(FileSystem::remove(missing));
    EXPECT_EQ(FileSystem::readLines(missing), QStringList());
    EXPECT_EQ(FileSystem::readText(missing), "");
    EXPECT_FALSE(FileSystem::writeToFile(path("a folder"), "text"));
    FileSystem::show(missing);
    FileSystem::open(missing);

    EXPECT_EQ(errors(log), (QStringList{
                               "FileSystem::copy: Failed to copy '" + missing + "'. File doesn't exist",
                               "FileSystem::remove: Failed to remove '" + missing + "'. File doesn't exist",
                               "FileSystem::readLines: Failed to read from '" + missing + "'.",
                               "FileSystem::readLines: Failed to read from '" + missing + "'.",
                               "FileSystem::writeToFile: Failed to open '" + path("a folder") + "'.",
                               "FileSystem::show: Failed to show '" + missing + "'. File doesn't exist",
                               "FileSystem::open: Failed to open '" + missing + "'. File doesn't exist",
                           }));
}

// Registered by slot name with QDesktopServices::setUrlHandler; keeps each handed URL in call
// order.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void record(const QUrl& url) { urls << url; }
};

TEST_F(FileSystemTest, ShowAndOpenHandTheDesktopFileUrls)
{
    write("docs/report.pdf");
    write("docs/with blank #1.txt");
    UrlRecorder recorder;
    // Each file URL opened through QDesktopServices now reaches record() instead of the desktop.
    QDesktopServices::setUrlHandler("file", &recorder, "record");

    FileSystem::show(path("docs/report.pdf"));
    FileSystem::show(path("docs"));
    FileSystem::open(path("docs/with blank #1.txt"));
    FileSystem::open(path("docs"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(path("docs"));
    FileSystem::open("report.pdf");
    QDir::setCurrent(previous);
    FileSystem::show(path("missing"));
    FileSystem::open(path("missing"));
    QDesktopServices::unsetUrlHandler("file");

    // show() hands over a file's containing folder and a folder itself, while open() hands over
    // the path itself. The relative "report.pdf" resolves against the working folder, and missing
    // paths hand over nothing.
    EXPECT_EQ(recorder.urls, (QList<QUrl>{
                                 QUrl::fromLocalFile(path("docs")),
                                 QUrl::fromLocalFile(path("docs")),
                                 QUrl::fromLocalFile(path("docs/with blank #1.txt")),
                                 QUrl::fromLocalFile(path("docs")),
                                 QUrl::fromLocalFile(path("docs/report.pdf")),
                             }));
}

// The offscreen platform has no desktop services, as a desktop without a
// file manager or a web browser opens nothing: each thing asked for is told
// by its kind and by the name the user finds it under; what the desktop
// takes is not.
TEST_F(FileSystemTest, WhatTheDesktopCannotOpenIsTold)
{
    write("docs/report.pdf");
    // Each emission records its arguments: the kind and the target.
    QSignalSpy told(Base::Desktop::instance(), &Base::Desktop::openFailed);
    ASSERT_TRUE(told.isValid());

    FileSystem::show(path("docs/report.pdf"));
    FileSystem::open(path("docs/report.pdf"));
    FileSystem::open(path("docs"));
    // A web address fails too and is reported as an Address.
    EXPECT_FALSE(Base::Desktop::open(QUrl("https://help.example/guide?page=1")));
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "record");
    // With a handler installed the open succeeds, so only the recorder sees it and no signal is
    // added.
    FileSystem::open(path("docs/report.pdf"));
    QDesktopServices::unsetUrlHandler("file");

    // The kind is printed as a number so both lists compare as plain text.
    const auto line = [](Base::Desktop::Kind kind, const QString& target) {
        return QStringLiteral("%1 %2").arg(int(kind)).arg(target);
    };
    QStringList seen;
    for (const QList<QVariant>& arguments : std::as_const(told))
        seen << line(arguments.at(0).value<Base::Desktop::Kind>(), arguments.at(1).toString());
    // Showing the file is reported as its folder, matching what show() hands over; entries appear
    // in call order.
    const QStringList expected{
        line(Base::Desktop::Folder, path("docs")),
        line(Base::Desktop::File, path("docs/report.pdf")),
        line(Base::Desktop::Folder, path("docs")),
        line(Base::Desktop::Address, "https://help.example/guide?page=1"),
    };
    // Comparing joined strings prints both lists in full on a mismatch.
    EXPECT_EQ(seen.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(path("docs/report.pdf"))});
}

}  // namespace

#include "FileSystemTest.moc"
