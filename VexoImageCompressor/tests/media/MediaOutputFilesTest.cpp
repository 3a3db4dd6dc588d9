// What the items write into the user's output folder: names up to the file
// system's limit, what an earlier run left there when it was killed, and the
// reason a row gives when its output cannot be written.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <VexoImageCompressor/MediaItem.h>
#include <marlo/SaveFile.h>
#include <marlo/compressor/ImageCompressor.h>
#include <marlo/compressor/PdfCompressor.h>

#include "MediaFixtures.h"
#include "MediaImages.h"
#include "MediaTestKit.h"
#include "QtPrinters.h"
#include "TestEnvironment.h"
#include "support/FileSizeLimit.h"
#include "support/RunAgain.h"

namespace {

using namespace marlo::test::media;
using ViewModel::MediaItem;

// A fresh folder below this process's own root.
QString freshFolder(const QString& name)
{
    const QString path = QString::fromStdString(marlo::test::isolatedRoot()) + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
}

// Every entry of the folder, hidden ones too, sorted.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

constexpr char cjk[] = "\xE5\x9B\xBE";  // one character, three bytes in UTF-8

// A file name of exactly that many UTF-8 bytes ending in ext: ASCII, or as
// many three-byte characters as fit after a short ASCII start.
QByteArray nameOfBytes(int bytes, const char* ext, bool threeByteCharacters)
{
    const int baseBytes = bytes - static_cast<int>(qstrlen(ext));
    QByteArray base;
    if (threeByteCharacters) {
        base = QByteArray(baseBytes % 3, 'a');
        while (base.size() < baseBytes)
            base += cjk;
    } else {
        base = QByteArray(baseBytes, 'a');
    }
    return base + ext;
}

struct NameRow {
    const char* name;
    int inputBytes;            // length of the input's file name
    const char* inputExt;
    bool threeByte;
    int format;                // toolbar format
    const char* outputExt;
    int outputBytes;           // length of the output's file name
    bool cut = false;          // the output's name is cut to the limit, marked "~"
    bool taken = false;        // a file of the output's plain name is there already
};

void PrintTo(const NameRow& row, std::ostream* out)
{
    *out << row.name;
}

const NameRow nameRows[] = {
    {"Ascii209Jpg", 209, ".jpg", false, SameAsInput, ".jpg", 209},
    {"Ascii210Jpg", 210, ".jpg", false, SameAsInput, ".jpg", 210},
    {"Ascii211Jpg", 211, ".jpg", false, SameAsInput, ".jpg", 211},
    {"Ascii250Jpg", 250, ".jpg", false, SameAsInput, ".jpg", 250},
    {"Ascii209Jpeg", 208, ".jpg", false, Jpeg, ".jpeg", 209},
    {"Ascii210Jpeg", 209, ".png", false, Jpeg, ".jpeg", 210},
    {"Ascii211Jpeg", 210, ".jpg", false, Jpeg, ".jpeg", 211},
    {"Ascii250Jpeg", 249, ".png", false, Jpeg, ".jpeg", 250},
    {"Ascii209Webp", 208, ".jpg", false, WebP, ".webp", 209},
    {"Ascii250Webp", 249, ".jpg", false, WebP, ".webp", 250},
    {"Utf8_209Jpg", 209, ".jpg", true, SameAsInput, ".jpg", 209},
    {"Utf8_210Jpg", 210, ".jpg", true, SameAsInput, ".jpg", 210},
    {"Utf8_211Jpg", 211, ".jpg", true, SameAsInput, ".jpg", 211},
    {"Utf8_250Jpg", 250, ".jpg", true, SameAsInput, ".jpg", 250},
    {"Utf8_211Jpeg", 210, ".jpg", true, Jpeg, ".jpeg", 211},
    {"Utf8_250Jpeg", 249, ".png", true, Jpeg, ".jpeg", 250},
    {"Utf8_211Webp", 210, ".jpg", true, WebP, ".webp", 211},
    {"Utf8_250Webp", 249, ".png", true, WebP, ".webp", 250},
    // Names the file system cannot hold once the output's extension is
    // longer than the input's, or once numbered: cut by whole characters.
    {"AsciiOverTheLimitIsCut", 255, ".jpg", false, Jpeg, ".jpeg", 255, true},
    {"Utf8OverTheLimitIsCut", 255, ".jpg", true, WebP, ".webp", 254, true},
    {"AsciiNumberedAtTheLimitIsCut", 255, ".jpg", false, SameAsInput, ".jpg", 255, true, true},
    {"Utf8NumberedAtTheLimitIsCut", 255, ".jpg", true, SameAsInput, ".jpg", 254, true, true},
};

class MediaItemNameTest : public testing::TestWithParam<NameRow> {};

// Every row ends done with its file under the name it shows.
TEST_P(MediaItemNameTest, EndsDoneWithItsFile)
{
    const NameRow& row = GetParam();
    MediaKit kit;
    const QString inputs = freshFolder(QStringLiteral("inputs"));
    const QString outputs = freshFolder(QStringLiteral("outputs"));
    ASSERT_EQ(::pathconf(QFile::encodeName(outputs).constData(), _PC_NAME_MAX), 255)
        << "the cases are made for a limit of 255 bytes";
    const QByteArray inputName = nameOfBytes(row.inputBytes, row.inputExt, row.threeByte);
    const QString inputPath = inputs + QLatin1Char('/') + QString::fromUtf8(inputName);
    if (QByteArray(row.inputExt) == ".png")
        writeWithQt(inputPath, photo(160, 120), "png");
    else
        writeWithQt(inputPath, photo(160, 120), "jpg", 100);
    const QByteArray plainOutput = inputName.left(inputName.size() - static_cast<int>(qstrlen(row.inputExt))) +
                                   row.outputExt;
    if (row.taken)
        writeFile(outputs + QLatin1Char('/') + QString::fromUtf8(plainOutput), "the user's");

    kit.start(choose(row.format), outputs);
    const auto item = kit.add(inputPath);
    ASSERT_TRUE(MediaKit::settle(item));

    EXPECT_EQ(item->state(), MediaItem::DoneState);
    EXPECT_EQ(item->error(), MediaItem::NoError);
    const QString output = item->outputFilePath();
    const QByteArray outputName = QFile::encodeName(QFileInfo(output).fileName());
    EXPECT_EQ(outputName.size(), row.outputBytes) << outputName.constData();
    EXPECT_TRUE(outputName.endsWith(row.outputExt)) << outputName.constData();
    // Cut between characters, never inside one.
    EXPECT_EQ(QString::fromUtf8(outputName).toUtf8(), outputName);
    if (row.cut) {
        const QByteArray numbered = row.taken ? QByteArray("~ (1)") + row.outputExt : QByteArray("~") + row.outputExt;
        EXPECT_TRUE(outputName.endsWith(numbered)) << outputName.constData();
    } else {
        EXPECT_EQ(outputName, plainOutput);
    }
    EXPECT_EQ(item->title(), QFileInfo(output).completeBaseName());
    EXPECT_TRUE(item->outputAvailable());
    EXPECT_GT(QFileInfo(output).size(), 0);

    // The output, the user's file when there was one, and nothing else.
    QStringList expected{QFileInfo(output).fileName()};
    if (row.taken)
        expected << QString::fromUtf8(plainOutput);
    expected.sort();
    EXPECT_EQ(entriesOf(outputs), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, MediaItemNameTest, testing::ValuesIn(nameRows),
                         [](const testing::TestParamInfo<NameRow>& info) { return std::string(info.param.name); });

// A run killed while it wrote leaves its staging file in the output folder;
// the next item written there removes it, and leaves alone every file of the
// user's, however alike its name.
TEST(MediaItemLeftovers, AKilledRunsStagingFileGoesWithTheNextOutput)
{
    MediaKit kit;
    const QString inputs = freshFolder(QStringLiteral("inputs"));
    const QString outputs = freshFolder(QStringLiteral("outputs"));
    const QString inputPath = inputs + QStringLiteral("/photo.jpg");
    writeWithQt(inputPath, photo(160, 120), "jpg", 100);

    // The earlier run, killed in the middle of its output.
    const std::string resultPath = QFile::encodeName(outputs + QStringLiteral("/photo.jpg")).toStdString();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        marlo::SaveFile file(resultPath);
        if (file.isOpen()) {
            std::fputs("the first half of a picture", file.get());
            std::fflush(file.get());
        }
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QStringList left = entriesOf(outputs);
    ASSERT_EQ(left.size(), 1);
    ASSERT_TRUE(left.front().startsWith(QLatin1Char('.'))) << left.front().toStdString();

    const QStringList users{QStringLiteral(".marlo-notes.part"), QStringLiteral(".photo.jpg.part"),
                            QStringLiteral("..photo.jpg.0123456789abcdef.job.0123456789abcdef.part"),
                            left.front() + QStringLiteral(".bak"), left.front().toUpper()};
    for (const QString& name : users)
        writeFile(outputs + QLatin1Char('/') + name, "the user's");

    kit.start(choose(SameAsInput), outputs);
    const auto item = kit.add(inputPath);
    ASSERT_TRUE(MediaKit::settle(item));
    EXPECT_EQ(item->state(), MediaItem::DoneState);

    QStringList expected = users;
    expected << QStringLiteral("photo.jpg");
    expected.sort();
    EXPECT_EQ(entriesOf(outputs), expected);
    for (const QString& name : users)
        EXPECT_EQ(readFile(outputs + QLatin1Char('/') + name), QByteArray("the user's")) << name.toStdString();
}

// What a row says for each failure the engine reports: the size text is the
// target-size search's alone.
TEST(MediaItemReasons, EachEngineFailureHasItsOwnText)
{
    using marlo::imagecompressor::Error;
    using Pdf = marlo::pdfcompressor::Error;
    const struct {
        const char* what;
        std::error_code code;
        MediaItem::Error error;
    } cases[] = {
        {"target size out of reach", Error::UnreachableDesiredWeight, MediaItem::CompressError},
        {"encoder failure", Error::Unexpected, MediaItem::UnexpectedError},
        {"disk full", std::make_error_code(std::errc::no_space_on_device), MediaItem::InvalidOutputError},
        {"file size limit", std::make_error_code(std::errc::file_too_large), MediaItem::InvalidOutputError},
        {"name too long", std::make_error_code(std::errc::filename_too_long), MediaItem::InvalidOutputError},
        {"not allowed", std::make_error_code(std::errc::permission_denied), MediaItem::InvalidOutputError},
        {"read-only file system", std::make_error_code(std::errc::read_only_file_system),
         MediaItem::InvalidOutputError},
        {"out of memory", std::make_error_code(std::errc::not_enough_memory), MediaItem::FileTooLargeError},
        {"PDF output cannot start", Pdf::WriterStartFailed, MediaItem::InvalidOutputError},
        {"PDF unreadable", Pdf::CopyingContextFailed, MediaItem::InvalidFormatError},
        {"PDF unparsable", Pdf::ParserFailed, MediaItem::InvalidFormatError},
        {"PDF copy failure", Pdf::CopyFailed, MediaItem::UnexpectedError},
        {"PDF unexpected", Pdf::Unexpected, MediaItem::UnexpectedError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MediaItem::errorOf(c.code), c.error);
    }
}

// A decoder helper ended at the limit of its processor time says nothing of
// the picture's format; one that crashes on it does. The engine takes the
// helper from the environment on its threads, so each case runs again with
// the variable given from its start.
struct DecoderEnd {
    const char* signal;
    MediaItem::Error error;
};

void PrintTo(const DecoderEnd& end, std::ostream* out)
{
    *out << end.signal;
}

class DecoderEnds : public testing::TestWithParam<DecoderEnd> {};

TEST_P(DecoderEnds, ADecoderEndedAtItsTimeLimitIsNoFormatError)
{
    const DecoderEnd& c = GetParam();
    if (!marlo::test::runningAgain()) {
        // No core file of it anywhere.
        const QString helper = freshFolder(QStringLiteral("decoders")) + QStringLiteral("/decoder-") + c.signal;
        writeFile(helper, QByteArray("#!/bin/sh\nulimit -c 0\nkill -") + c.signal + " $$\n");
        ASSERT_TRUE(QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        EXPECT_EQ(marlo::test::runAgainWith({{"MARLO_HEIF_DECODER", QFile::encodeName(helper).toStdString()}}), 0);
        return;
    }
    const QString inputPath = freshFolder(QStringLiteral("inputs")) + QStringLiteral("/photo.heic");
    writeHeic(inputPath, enginePicture(96, 64, 3), 90);
    MediaKit kit;
    kit.start(choose(Jpeg), freshFolder(QStringLiteral("outputs")));
    const auto item = kit.add(inputPath);
    ASSERT_TRUE(MediaKit::settle(item));
    EXPECT_EQ(item->state(), MediaItem::ErrorState);
    EXPECT_EQ(item->error(), c.error);
}

INSTANTIATE_TEST_SUITE_P(MediaItemReasons, DecoderEnds,
                         testing::Values(DecoderEnd{"XCPU", MediaItem::UnexpectedError},
                                         DecoderEnd{"SEGV", MediaItem::InvalidFormatError}),
                         [](const testing::TestParamInfo<DecoderEnd>& info) { return std::string(info.param.signal); });

// A disk that fills up under the output: the row says the output cannot be
// written, and nothing half-written stays.
TEST(MediaItemReasons, AFullDiskIsTheOutputsFault)
{
    MediaKit kit;
    const QString inputs = freshFolder(QStringLiteral("inputs"));
    const QString outputs = freshFolder(QStringLiteral("outputs"));
    const QString inputPath = inputs + QStringLiteral("/photo.png");
    writeWithQt(inputPath, photo(160, 120), "png");
    kit.start(choose(Png, Lossless), outputs);

    QSharedPointer<MediaItem> item;
    bool settled = false;
    {
        const marlo::test::FileSizeLimit limit(4096);
        item = kit.add(inputPath);
        settled = MediaKit::settle(item);
    }

    ASSERT_TRUE(settled);
    EXPECT_EQ(item->state(), MediaItem::ErrorState);
    EXPECT_EQ(item->error(), MediaItem::InvalidOutputError);
    EXPECT_EQ(entriesOf(outputs), QStringList());
}

// Peak resident memory of this process, in bytes.
qint64 peakResident()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return -1;
}

// A file that no decoder takes is refused from its first bytes, whatever its
// name says: its gigabytes are never read. The files are sparse.
TEST(MediaItemReasons, ANonPictureIsRefusedFromItsHeader)
{
    const QString folder = freshFolder(QStringLiteral("inputs"));
    constexpr qint64 size = qint64{2} << 30;
    for (const char* name : {"junk.heic", "junk.heif", "junk.jpg", "junk.png", "junk.webp", "junk.bmp"}) {
        SCOPED_TRACE(name);
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        writeFile(path, "not a picture at all");
        ASSERT_TRUE(QFile::resize(path, size));
        // From here the peak counts this decoding alone.
        {
            std::ofstream clear("/proc/self/clear_refs");
            clear << "5";
            ASSERT_TRUE(clear.good());
        }
        const qint64 before = peakResident();
        const ViewModel::detail::DecodedImage decoded =
            ViewModel::detail::decodeFile(path, ViewModel::Png, std::nullopt, 40);
        EXPECT_FALSE(decoded.decoded);
        EXPECT_FALSE(decoded.tooLarge);
        EXPECT_LT(peakResident() - before, size / 8);
        QFile::remove(path);
    }
}

}  // namespace
