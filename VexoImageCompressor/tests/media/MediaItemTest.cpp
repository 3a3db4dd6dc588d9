/*
 * Tests MediaItem end to end from a table: each Row names an input kind, the output choice and
 * every result the item should show. The row test builds the input with the fixtures, starts a
 * MediaKit on an isolated output folder, adds or pastes the item and waits for it to settle. It
 * then checks the state, error, title, output path, finish labels, sizes, savings and thumbnail,
 * and finally decodes the output as the row's Look asks. When the suite runs as root, rows that
 * depend on file modes rerun themselves in a child process under user and group 65534. A separate
 * test makes sparse files one byte over marlo::image::MaxFileBytes and expects FileTooLargeError,
 * both from the item and from decodeFile directly.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <VexoImageCompressor/MediaItem.h>
#include <base/Transform.h>
#include <marlo/image/Image.h>
#include <marlo/image/Limits.h>

#include "MediaFixtures.h"
#include "MediaImages.h"
#include "MediaTestKit.h"
#include "QtPrinters.h"
#include "TestEnvironment.h"
#include "support/AnimatedPictures.h"

namespace {

using namespace marlo::test::media;
using ViewModel::MediaItem;

// Every kind of input the table can ask for; makeInput turns each into a file, and pictureSize
// gives the size a plain output must decode to.
enum class Input {
    Photo,          // photo at JPEG quality 100
    PhotoPng,       // photo as PNG
    Oriented,       // JPEG 64 x 32 asking to be turned clockwise
    AlphaPng,       // alphaBlocks() as PNG
    GrayPng,        // one channel
    GrayAlphaPng,   // two channels
    SamePng,        // RGB written by the engine's own lossless encoder
    TinyPng,        // 8 x 8, smaller than any HEIC
    WebP,           // photo at WebP quality 90
    Heic,           // RGB at quality 95
    HeicAlpha,      // RGBA
    HeicGray,       // one channel
    PdfDoc,         // one page with a photo
    Bmp,
    Gif,
    AnimatedWebP,   // three frames
    Apng,           // two frames
    AnimatedGif,    // two frames
    TextAsPng,      // text in a file named .png
    Exactly1MiB,    // PNG padded to 1,048,576 bytes
    Below1MiB,      // PNG padded to 1,048,575 bytes
    Missing,
    Unreadable,     // exists, mode 000
    Pipe,           // a named pipe: reading it waits for a writer that never comes
    Pasted,         // alphaBlocks() from the clipboard
};

// Missing leaves the output folder for the run to create, Exists creates it beforehand, and
// ReadOnly creates it and then removes write permission.
enum class Folder { Missing, Exists, ReadOnly };

// What else to check in the output, decoded back.
enum class Look {
    Plain,       // decodes to the input's size
    Rotated,     // 32 x 64: the orientation was applied
    Flattened,   // JPEG of alphaBlocks(): transparent white, colours kept, no alpha
    None,        // nothing written
};

// One test case: what to feed the item and every value expected back. Fields left at their
// defaults skip a check (pngColorType, heicChannels at -1) or select the plain case.
struct Row {
    const char* name;
    Input input;
    const char* file;  // input file name
    Choice choice;
    MediaItem::State state;
    MediaItem::Error error;
    const char* title;
    const char* output;  // output file name; "" when there is no output path
    // The exact list kit.finishLabels() must return; it is empty when the item reports no finish
    // line at all.
    QStringList labels;
    Look look = Look::Plain;
    bool saves = false;  // savings above 0
    Folder folder = Folder::Missing;
    const char* existing = "";  // a file already in the output folder
    bool unprivileged = false;  // needs a user that file modes stop
    int pngColorType = -1;      // of a PNG output, when it matters
    int heicChannels = -1;      // of a HEIC output, when it matters
};

// Googletest calls this to print a parameter in failure messages, so a failing row shows its name
// instead of raw bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

QString label(const char* result, const char* weight, const char* input, const char* output, const char* mode,
              const char* message = nullptr)
{
    // One finish line: label("success", "<1MB", "jpg", "png", "auto-soft") gives "success |
    // input-weight <1MB | input-format jpg | output-format png | optimization auto-soft", and " |
    // error-message ..." is added only when a message is given.
    QString text = QStringLiteral("%1 | input-weight %2 | input-format %3 | output-format %4 | optimization %5")
                       .arg(QLatin1String(result), QLatin1String(weight), QLatin1String(input), QLatin1String(output),
                            QLatin1String(mode));
    if (message)
        text += QStringLiteral(" | error-message ") + QLatin1String(message);
    return text;
}

using S = MediaItem;

// Each row becomes one test named by its name field. JpegToPdfLosslessFailsTwice expects two
// labels because both refusals report. The 1 MiB pair pins the boundary between the "<1MB" and
// "<3MB" weights at 1,048,576 bytes. Pasted rows have no file, so their input format label is
// empty.
const Row rows[] = {
    // Names and formats.
    {.name = "JpegSameAsInputKeepsItsSuffixLowerCased", .input = Input::Photo, .file = "IMG.JPG",
     .choice = choose(SameAsInput), .state = S::DoneState, .error = S::NoError, .title = "IMG", .output = "IMG.jpg",
     .labels = {label("success", "<1MB", "jpg", "same-as-input", "auto-soft")}, .saves = true},
    {.name = "JpegToPngIsDoneEvenWhenLarger", .input = Input::Photo, .file = "IMG.JPG", .choice = choose(Png),
     .state = S::DoneState, .error = S::NoError, .title = "IMG", .output = "IMG.png",
     .labels = {label("success", "<1MB", "jpg", "png", "auto-soft")}, .pngColorType = 2},
    {.name = "AnExistingOutputGetsTheNextNumber", .input = Input::Photo, .file = "IMG.JPG", .choice = choose(Png),
     .state = S::DoneState, .error = S::NoError, .title = "IMG (1)", .output = "IMG (1).png",
     .labels = {label("success", "<1MB", "jpg", "png", "auto-soft")}, .folder = Folder::Exists,
     .existing = "IMG.png"},
    {.name = "OrientationIsApplied", .input = Input::Oriented, .file = "turned.jpg", .choice = choose(SameAsInput),
     .state = S::DoneState, .error = S::NoError, .title = "turned", .output = "turned.jpg",
     .labels = {label("success", "<1MB", "jpg", "same-as-input", "auto-soft")}, .look = Look::Rotated,
     .saves = true},
    {.name = "WebPAtTheMediumPreset", .input = Input::WebP, .file = "shot.webp", .choice = choose(SameAsInput, Auto, 1),
     .state = S::DoneState, .error = S::NoError, .title = "shot", .output = "shot.webp",
     .labels = {label("success", "<1MB", "webp", "same-as-input", "auto-medium")}, .saves = true},
    {.name = "HeicAtTheHardPreset", .input = Input::Heic, .file = "shot.heic", .choice = choose(SameAsInput, Auto, 2),
     .state = S::DoneState, .error = S::NoError, .title = "shot", .output = "shot.heic",
     .labels = {label("success", "<1MB", "heic", "same-as-input", "auto-hard")}, .saves = true, .heicChannels = 3},
    {.name = "BmpSameAsInputIsUndefined", .input = Input::Bmp, .file = "pic.bmp", .choice = choose(SameAsInput),
     .state = S::ErrorState, .error = S::InvalidFormatError, .title = "pic", .output = "pic.bmp",
     .labels = {label("error", "<1MB", "bmp", "same-as-input", "auto-soft", "undefined")}, .look = Look::None},
    {.name = "BmpToPng", .input = Input::Bmp, .file = "pic.bmp", .choice = choose(Png), .state = S::DoneState,
     .error = S::NoError, .title = "pic", .output = "pic.png",
     .labels = {label("success", "<1MB", "bmp", "png", "auto-soft")}, .saves = true, .pngColorType = 2},
    {.name = "GifSameAsInputIsUndefined", .input = Input::Gif, .file = "dot.gif", .choice = choose(SameAsInput),
     .state = S::ErrorState, .error = S::InvalidFormatError, .title = "dot", .output = "dot.gif",
     .labels = {label("error", "<1MB", "gif", "same-as-input", "auto-soft", "undefined")}, .look = Look::None},
    {.name = "GifToPng", .input = Input::Gif, .file = "dot.gif", .choice = choose(Png), .state = S::DoneState,
     .error = S::NoError, .title = "dot", .output = "dot.png",
     .labels = {label("success", "<1MB", "gif", "png", "auto-soft")}, .pngColorType = 6},
    // Animations: one frame would stand for the whole, reported as done.
    {.name = "AnAnimatedWebPIsRefused", .input = Input::AnimatedWebP, .file = "moving.webp",
     .choice = choose(SameAsInput), .state = S::ErrorState, .error = S::InvalidFormatError, .title = "moving",
     .output = "moving.webp", .labels = {}, .look = Look::None},
    {.name = "AnApngIsRefused", .input = Input::Apng, .file = "moving.png", .choice = choose(SameAsInput),
     .state = S::ErrorState, .error = S::InvalidFormatError, .title = "moving", .output = "moving.png",
     .labels = {}, .look = Look::None},
    {.name = "AnAnimatedGifIsRefused", .input = Input::AnimatedGif, .file = "moving.gif", .choice = choose(WebP),
     .state = S::ErrorState, .error = S::InvalidFormatError, .title = "moving", .output = "moving.webp",
     .labels = {}, .look = Look::None},
    {.name = "TextNamedPngIsNoPicture", .input = Input::TextAsPng, .file = "notes.png", .choice = choose(Png),
     .state = S::ErrorState, .error = S::InvalidFormatError, .title = "notes", .output = "notes.png", .labels = {},
     .look = Look::None},

    // Results.
    {.name = "ANotSmallerPngStaysAWarning", .input = Input::SamePng, .file = "flat.png", .choice = choose(SameAsInput),
     .state = S::WarningState, .error = S::CompressError, .title = "flat", .output = "flat.png",
     .labels = {label("warning", "<1MB", "png", "same-as-input", "auto-soft", "suboptimal result")}},
    {.name = "ALargerOutputInAnotherFormatIsDone", .input = Input::TinyPng, .file = "tiny.png", .choice = choose(Heic),
     .state = S::DoneState, .error = S::NoError, .title = "tiny", .output = "tiny.heic",
     .labels = {label("success", "<1MB", "png", "heic", "auto-soft")}, .heicChannels = 3},
    {.name = "TransparentBecomesWhiteInJpeg", .input = Input::AlphaPng, .file = "blocks.png", .choice = choose(Jpeg),
     .state = S::DoneState, .error = S::NoError, .title = "blocks", .output = "blocks.jpeg",
     .labels = {label("success", "<1MB", "png", "jpeg", "auto-soft")}, .look = Look::Flattened},
    {.name = "AlphaStaysInPng", .input = Input::AlphaPng, .file = "blocks.png", .choice = choose(Png, Lossless),
     .state = S::DoneState, .error = S::NoError, .title = "blocks", .output = "blocks.png",
     .labels = {label("success", "<1MB", "png", "png", "lossless")}, .saves = true, .pngColorType = 6},

    // The settings checks.
    {.name = "PdfIsRefusedLossless", .input = Input::PdfDoc, .file = "doc.pdf", .choice = choose(SameAsInput, Lossless),
     .state = S::ErrorState, .error = S::LosslessIsNotSupportedError, .title = "doc", .output = "doc.pdf",
     .labels = {label("error", "<1MB", "pdf", "same-as-input", "lossless", "lossless-is-not-supported")},
     .look = Look::None},
    {.name = "PdfIsRefusedATargetSize", .input = Input::PdfDoc, .file = "doc.pdf",
     .choice = fileSize(SameAsInput, Percent, 0, 40), .state = S::ErrorState,
     .error = S::FileSizeIsNotSupportedError, .title = "doc", .output = "doc.pdf",
     .labels = {label("error", "<1MB", "pdf", "same-as-input", "file-size-percent", "file-size-is-not-supported")},
     .look = Look::None},
    {.name = "PdfCannotBecomePng", .input = Input::PdfDoc, .file = "doc.pdf", .choice = choose(Png),
     .state = S::ErrorState, .error = S::ImposibleConvertFromPdf, .title = "doc", .output = "doc.png",
     .labels = {label("error", "<1MB", "pdf", "png", "auto-soft", "imposible-convert-from-pdf")}, .look = Look::None},
    {.name = "PdfIsCompressed", .input = Input::PdfDoc, .file = "doc.pdf", .choice = choose(Pdf),
     .state = S::DoneState, .error = S::NoError, .title = "doc", .output = "doc.pdf",
     .labels = {label("success", "<1MB", "pdf", "pdf", "auto-soft")}, .saves = true},
    {.name = "JpegToPdfLosslessFailsTwice", .input = Input::Photo, .file = "IMG.JPG", .choice = choose(Pdf, Lossless),
     .state = S::ErrorState, .error = S::ImposibleConvertToPdf, .title = "IMG", .output = "IMG.pdf",
     .labels = {label("error", "<1MB", "jpg", "pdf", "lossless", "lossless-is-not-supported"),
                label("error", "<1MB", "jpg", "pdf", "lossless", "imposible-convert-to-pdf")},
     .look = Look::None},
    {.name = "JpegIsRefusedLossless", .input = Input::Photo, .file = "IMG.JPG", .choice = choose(Jpeg, Lossless),
     .state = S::ErrorState, .error = S::LosslessIsNotSupportedError, .title = "IMG", .output = "IMG.jpeg",
     .labels = {label("error", "<1MB", "jpg", "jpeg", "lossless", "lossless-is-not-supported")}, .look = Look::None},
    {.name = "OneMebibyteIsInTheSecondBucket", .input = Input::Exactly1MiB, .file = "big.png", .choice = choose(Pdf),
     .state = S::ErrorState, .error = S::ImposibleConvertToPdf, .title = "big", .output = "big.pdf",
     .labels = {label("error", "<3MB", "png", "pdf", "auto-soft", "imposible-convert-to-pdf")}, .look = Look::None},
    {.name = "OneByteLessIsInTheFirstBucket", .input = Input::Below1MiB, .file = "big.png", .choice = choose(Pdf),
     .state = S::ErrorState, .error = S::ImposibleConvertToPdf, .title = "big", .output = "big.pdf",
     .labels = {label("error", "<1MB", "png", "pdf", "auto-soft", "imposible-convert-to-pdf")}, .look = Look::None},

    // Inputs and folders.
    {.name = "AMissingInputIsRefusedQuietly", .input = Input::Missing, .file = "gone.jpg", .choice = choose(Png),
     .state = S::ErrorState, .error = S::InvalidInputError, .title = "gone", .output = "", .labels = {},
     .look = Look::None},
    {.name = "AnUnreadableInputIsRefusedQuietly", .input = Input::Unreadable, .file = "locked.jpg",
     .choice = choose(Png), .state = S::ErrorState, .error = S::InvalidInputError, .title = "locked", .output = "",
     .labels = {}, .look = Look::None, .unprivileged = true},
    // Whoever runs it: the engine would wait on the pipe for ever and hold
    // back every item behind it.
    {.name = "APipeIsRefusedQuietly", .input = Input::Pipe, .file = "stream.jpg", .choice = choose(Png),
     .state = S::ErrorState, .error = S::InvalidInputError, .title = "stream", .output = "", .labels = {},
     .look = Look::None},
    {.name = "AReadOnlyOutputFolderIsRefused", .input = Input::Photo, .file = "IMG.JPG", .choice = choose(SameAsInput),
     .state = S::ErrorState, .error = S::InvalidOutputFolderError, .title = "IMG", .output = "IMG.jpg", .labels = {},
     .look = Look::None, .folder = Folder::ReadOnly, .unprivileged = true},

    // Pasted pictures.
    {.name = "APastedPictureWithAlphaBecomesJpeg", .input = Input::Pasted, .file = "", .choice = choose(Jpeg),
     .state = S::DoneState, .error = S::NoError, .title = "Pasted Image", .output = "Pasted Image.jpeg",
     .labels = {label("success", "<1MB", "", "jpeg", "auto-soft")}, .look = Look::Flattened, .saves = true},
    {.name = "APastedPictureSameAsInputIsUndefined", .input = Input::Pasted, .file = "",
     .choice = choose(SameAsInput), .state = S::ErrorState, .error = S::InvalidFormatError, .title = "Pasted Image",
     .output = "Pasted Image",
     .labels = {label("error", "<1MB", "", "same-as-input", "auto-soft", "undefined")}, .look = Look::None},

    // Pixels the encoders take.
    {.name = "GrayPngLosslessStaysGray", .input = Input::GrayPng, .file = "gray.png", .choice = choose(Png, Lossless),
     .state = S::WarningState, .error = S::CompressError, .title = "gray", .output = "gray.png",
     .labels = {label("warning", "<1MB", "png", "png", "lossless", "suboptimal result")}, .pngColorType = 0},
    {.name = "GrayAlphaPngLosslessStaysGrayAlpha", .input = Input::GrayAlphaPng, .file = "ga.png",
     .choice = choose(Png, Lossless), .state = S::WarningState, .error = S::CompressError, .title = "ga",
     .output = "ga.png", .labels = {label("warning", "<1MB", "png", "png", "lossless", "suboptimal result")},
     .pngColorType = 4},
    {.name = "GrayPngAtATargetSizeIsCompressed", .input = Input::GrayPng, .file = "gray.png",
     .choice = fileSize(SameAsInput, Percent, 0, 50), .state = S::DoneState, .error = S::NoError, .title = "gray",
     .output = "gray.png", .labels = {label("success", "<1MB", "png", "same-as-input", "file-size-percent")},
     .saves = true, .pngColorType = 3},
    {.name = "GrayAlphaPngAtATargetSizeIsCompressed", .input = Input::GrayAlphaPng, .file = "ga.png",
     .choice = fileSize(SameAsInput, Percent, 0, 50), .state = S::DoneState, .error = S::NoError, .title = "ga",
     .output = "ga.png", .labels = {label("success", "<1MB", "png", "same-as-input", "file-size-percent")},
     .saves = true, .pngColorType = 3},
    {.name = "HeicWithAlphaBecomesJpeg", .input = Input::HeicAlpha, .file = "alpha.heic", .choice = choose(Jpeg),
     .state = S::DoneState, .error = S::NoError, .title = "alpha", .output = "alpha.jpeg",
     .labels = {label("success", "<1MB", "heic", "jpeg", "auto-soft")}, .saves = true},
    {.name = "GrayHeicBecomesWebP", .input = Input::HeicGray, .file = "gray.heic", .choice = choose(WebP, Auto, 1),
     .state = S::DoneState, .error = S::NoError, .title = "gray", .output = "gray.webp",
     .labels = {label("success", "<1MB", "heic", "webp", "auto-medium")}, .saves = true},
    {.name = "GrayHeicStaysHeic", .input = Input::HeicGray, .file = "gray.heic", .choice = choose(SameAsInput, Auto, 2),
     .state = S::DoneState, .error = S::NoError, .title = "gray", .output = "gray.heic",
     .labels = {label("success", "<1MB", "heic", "same-as-input", "auto-hard")}, .saves = true, .heicChannels = 3},
    {.name = "AQualityAbove100IsTakenAs100", .input = Input::PhotoPng, .file = "shot.png",
     .choice = manual(Jpeg, {{QStringLiteral("Settings/qualityJpeg"), 150}}), .state = S::DoneState,
     .error = S::NoError, .title = "shot", .output = "shot.jpeg",
     .labels = {label("success", "<1MB", "png", "jpeg", "auto-manual")}, .saves = true},
};

// The QImage behind the Qt-written inputs and the pasted picture. AlphaPng and Pasted share
// alphaBlocks(), so the Flattened checks apply to both, and Oriented is 64 x 32, so a quarter turn
// shows as 32 x 64.
QImage inputPicture(Input input)
{
    switch (input) {
    case Input::AlphaPng:
    case Input::Pasted:
        return alphaBlocks();
    case Input::Oriented:
        return photo(64, 32);
    default:
        return photo(160, 120);
    }
}

QSize pictureSize(Input input)
{
    // Engine-written inputs are 96 x 64 or 8 x 8, and writeGif writes a single pixel, so these
    // sizes cannot come from inputPicture; every other kind decodes to the QImage it was written
    // from.
    switch (input) {
    case Input::GrayPng:
    case Input::GrayAlphaPng:
    case Input::SamePng:
    case Input::Heic:
    case Input::HeicAlpha:
    case Input::HeicGray:
        return QSize(96, 64);
    case Input::TinyPng:
        return QSize(8, 8);
    case Input::Gif:
        return QSize(1, 1);
    default:
        return inputPicture(input).size();
    }
}

// Makes the input; returns its path (empty for a pasted picture).
QString makeInput(Input input, const QString& folder, const QString& name)
{
    // Missing and Pasted create nothing; Missing still returns a path, one that does not exist.
    const QString path = folder + QLatin1Char('/') + name;
    switch (input) {
    case Input::Photo:
        writeWithQt(path, inputPicture(input), "jpg", 100);
        break;
    case Input::PhotoPng:
        writeWithQt(path, inputPicture(input), "png");
        break;
    case Input::Oriented:
        // Orientation 6 asks for a clockwise quarter turn, so a correct output decodes as 32 x 64.
        writeJpegWithOrientation(path, inputPicture(input), 6);
        break;
    case Input::AlphaPng:
        writeWithQt(path, inputPicture(input), "png");
        break;
    case Input::GrayPng:
        writeEnginePng(path, enginePicture(96, 64, 1));
        break;
    case Input::GrayAlphaPng:
        writeEnginePng(path, enginePicture(96, 64, 2));
        break;
    case Input::SamePng:
        writeEnginePng(path, enginePicture(96, 64, 3));
        break;
    case Input::TinyPng:
        writeEnginePng(path, enginePicture(8, 8, 3));
        break;
    case Input::WebP:
        writeWithQt(path, inputPicture(input), "webp", 90);
        break;
    case Input::Heic:
        // Each HEIC input is written by the engine's encoder at 96 x 64, with 3, 4 or 1 channels.
        writeHeic(path, enginePicture(96, 64, 3), 95);
        break;
    case Input::HeicAlpha:
        writeHeic(path, enginePicture(96, 64, 4), 90);
        break;
    case Input::HeicGray:
        writeHeic(path, enginePicture(96, 64, 1), 90);
        break;
    case Input::PdfDoc:
        writePdf(path, photo(400, 300));
        break;
    case Input::Bmp:
        writeWithQt(path, inputPicture(input), "bmp");
        break;
    case Input::Gif:
        writeGif(path);
        break;
    case Input::AnimatedWebP:
        writeBytes(path, marlo::test::animatedWebP(3, 32, 24));
        break;
    case Input::Apng:
        writeBytes(path, marlo::test::animatedPng(2, 32, 24));
        break;
    case Input::AnimatedGif:
        writeBytes(path, marlo::test::animatedGif(2));
        break;
    case Input::TextAsPng:
        writeFile(path, "not a picture\n");
        break;
    case Input::Exactly1MiB:
    case Input::Below1MiB: {
        writeWithQt(path, alphaBlocks(), "png");
        QByteArray bytes = readFile(path);
        // Pads with zero bytes up to the exact target: a 300-byte PNG gets 1,048,276 bytes
        // appended for Exactly1MiB and one fewer for Below1MiB.
        bytes.append(QByteArray((input == Input::Exactly1MiB ? 1048576 : 1048575) - bytes.size(), '\0'));
        writeFile(path, bytes);
        break;
    }
    case Input::Missing:
        break;
    case Input::Pipe:
        ::mkfifo(QFile::encodeName(path).constData(), 0644);
        break;
    case Input::Unreadable:
        writeWithQt(path, inputPicture(input), "jpg", 90);
        // Clears every permission bit; root can still read the file, which is why this row is
        // marked unprivileged.
        QFile::setPermissions(path, QFileDevice::Permissions());
        break;
    case Input::Pasted:
        // The empty path tells the caller to paste the picture and to skip every check on an input
        // file.
        return QString();
    }
    return path;
}

// Runs this very test as the user "nobody", where file modes stop reading
// and writing also when the suite runs as root.
void runUnprivileged()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The filter names only this test, so the child runs just one; for a parameterized row, the
    // suite and test names already carry the Table/ and /RowName parts.
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name()));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // setpriv sets real and effective user and group to 65534 and drops supplementary groups
    // before running this same binary; in the child geteuid() is no longer 0, so the row runs
    // directly there.
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                 QCoreApplication::applicationFilePath(), filter});
    // Bounded by hangGuard, so a stuck child fails the test instead of hanging the suite.
    ASSERT_TRUE(child.waitForFinished(static_cast<int>(std::chrono::milliseconds(marlo::test::hangGuard).count())));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // Requires exactly one passed test, so a filter that matched nothing, which would also exit
    // with 0, is not taken as success.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

class MediaItemRowTest : public testing::TestWithParam<Row> {};

TEST_P(MediaItemRowTest, Row)
{
    const Row& row = GetParam();
    // Root bypasses file modes, so an unreadable file or read-only folder would not fail here;
    // such rows hand over to a child process, while every other row goes straight on.
    if (row.unprivileged && ::geteuid() == 0) {
        runUnprivileged();
        return;
    }

    MediaKit kit;
    const QString root = QString::fromStdString(marlo::test::isolatedRoot());
    const QString inputs = root + QStringLiteral("/inputs");
    const QString outputs = root + QStringLiteral("/outputs/Vexo");
    ASSERT_TRUE(QDir().mkpath(inputs));
    if (row.folder != Folder::Missing) {
        ASSERT_TRUE(QDir().mkpath(outputs));
    }
    // A non-empty name places a file there first, so the expected output name collides: with
    // IMG.png taken, the item must choose "IMG (1).png".
    if (*row.existing)
        writeFile(outputs + QLatin1Char('/') + QLatin1String(row.existing), "taken");
    if (row.folder == Folder::ReadOnly) {
        // Owner read and search only: the folder can be listed, but nothing can be created in it.
        ASSERT_TRUE(QFile::setPermissions(outputs, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    const QString inputPath = makeInput(row.input, inputs, QLatin1String(row.file));
    // The pipe is never read, since that would block; its bytes stay empty.
    const QByteArray inputBytes = row.input == Input::Pipe ? QByteArray() : readFile(inputPath);
    kit.start(row.choice, outputs);

    const auto item = row.input == Input::Pasted ? kit.paste(inputPicture(row.input)) : kit.add(inputPath);
    // Everything below reads the item's final values, so a timeout stops the test here.
    ASSERT_TRUE(MediaKit::settle(item));

    EXPECT_EQ(item->state(), row.state);
    EXPECT_EQ(item->error(), row.error);
    EXPECT_EQ(item->title(), QLatin1String(row.title));
    // A row output of "" means the item must report no output path at all.
    const QString expectedOutput =
        *row.output ? QDir(outputs).absoluteFilePath(QLatin1String(row.output)) : QString();
    EXPECT_EQ(item->outputFilePath(), expectedOutput);
    EXPECT_EQ(kit.finishLabels(), row.labels);

    // Sizes and savings as shown.
    const quint64 inputSize = row.input == Input::Pasted ? static_cast<quint64>(inputPicture(row.input).sizeInBytes())
                                                         : static_cast<quint64>(inputBytes.size());
    // A missing file must report 0 input bytes; every other row must match the byte count read
    // above.
    EXPECT_EQ(item->inputBytes(), row.input == Input::Missing ? 0u : inputSize);
    EXPECT_EQ(item->inputSize(), Base::Transform::storageSizeToString(item->inputBytes(), QString(), true));
    const bool written = row.look != Look::None;
    const quint64 outputSize = written ? static_cast<quint64>(QFileInfo(expectedOutput).size()) : 0u;
    EXPECT_EQ(item->outputBytes(), outputSize);
    EXPECT_EQ(item->outputSize(), Base::Transform::storageSizeToString(outputSize, QString(), true));
    EXPECT_EQ(item->savings() > 0, row.saves) << item->savings();
    // The exact percentage is checked only for a smaller output, and it rounds down: 10,000 bytes
    // in and 6,543 out give 3,457 * 100 / 10,000 = 34.
    if (written && outputSize < inputSize) {
        EXPECT_EQ(item->savings(), static_cast<int>((inputSize - outputSize) * 100 / inputSize));
    }
    EXPECT_EQ(item->outputAvailable(), written);
    // Unreadable and Pipe rows still have a real path, so they count as showing their input; only
    // Missing and pasted rows do not.
    EXPECT_EQ(item->showInputAvailable(), !inputPath.isEmpty() && row.input != Input::Missing);

    // The input is never touched.
    if (!inputPath.isEmpty() && row.input != Input::Unreadable && row.input != Input::Pipe) {
        EXPECT_EQ(readFile(inputPath), inputBytes);
    }

    // A picture that was decoded has its thumbnail filling 40 x 40.
    const bool decoded = written && row.input != Input::PdfDoc;
    EXPECT_EQ(!item->thumbnail().isEmpty(), decoded);
    if (decoded) {
        QSize size;
        const QPixmap thumbnail = kit.thumbnails->requestPixmap(item->thumbnail(), &size, QSize());
        // The thumbnail's shorter side must equal thumbnailSide, so it fills a square of that
        // side.
        EXPECT_EQ(std::min(thumbnail.width(), thumbnail.height()), ViewModel::detail::thumbnailSide);
    }

    if (!written) {
        // With no expected path there is nothing to look for; otherwise the file must not exist.
        EXPECT_FALSE(expectedOutput.isEmpty() ? false : QFileInfo::exists(expectedOutput)) << "written after all";
        return;
    }

    // The output, decoded back.
    const QByteArray output = readFile(expectedOutput);
    ASSERT_FALSE(output.isEmpty());
    if (row.pngColorType >= 0) {
        // For example, a gray PNG compressed to a target size must come out with colour type 3, a
        // palette.
        EXPECT_EQ(pngColorType(output), row.pngColorType);
    }
    const QString suffix = QFileInfo(expectedOutput).suffix();
    if (suffix == QLatin1String("pdf")) {
        // A PDF output is checked only for its leading magic bytes.
        EXPECT_TRUE(output.startsWith("%PDF-"));
        return;
    }
    if (suffix == QLatin1String("heic")) {
        // HEIC outputs are decoded with the engine's decoder, and only their channel count is
        // compared.
        const marlo::image::Image heic = decodeHeic(expectedOutput);
        EXPECT_EQ(heic.channelsNumber(), row.heicChannels);
        return;
    }
    QImageReader reader(expectedOutput);
    // Without this, the reader would apply the EXIF orientation itself, and a Rotated row could
    // pass on an unturned output that merely kept the tag.
    reader.setAutoTransform(false);
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
    switch (row.look) {
    case Look::Rotated:
        EXPECT_EQ(back.size(), QSize(32, 64));
        break;
    case Look::Flattened: {
        EXPECT_FALSE(back.hasAlphaChannel());
        // Allows a difference under 24 per colour channel to absorb JPEG loss; alpha is not
        // compared.
        const auto near = [&back](int x, int y, QRgb expected) {
            const QRgb got = back.pixel(x, y);
            return std::abs(qRed(got) - qRed(expected)) < 24 && std::abs(qGreen(got) - qGreen(expected)) < 24 &&
                   std::abs(qBlue(got) - qBlue(expected)) < 24;
        };
        // Samples the middle of each 16 x 16 block: transparent green must come out white, and
        // half transparent blue must keep its colour rather than be blended towards white.
        EXPECT_TRUE(near(8, 8, qRgb(255, 0, 0)));
        EXPECT_TRUE(near(24, 8, qRgb(255, 255, 255))) << "transparent green";
        EXPECT_TRUE(near(8, 24, qRgb(0, 0, 255))) << "half-transparent blue";
        EXPECT_TRUE(near(24, 24, qRgb(255, 255, 255)));
        break;
    }
    default:
        // Plain: the output must decode to the size pictureSize gives for the input.
        EXPECT_EQ(back.size(), pictureSize(row.input));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MediaItemRowTest, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// A file larger than any picture the engine decodes, or any document it
// copies, is refused unread, by
// the item when it is made and by the decoding should the file have grown
// since. The files are sparse: they cost nothing here.
TEST(MediaItemLimits, AFileTooLargeForAnyPictureIsRefusedUnread)
{
    MediaKit kit;
    const QString root = QString::fromStdString(marlo::test::isolatedRoot());
    const QString outputs = root + QStringLiteral("/outputs");
    kit.start(choose(Png), outputs);
    // Writes only the format's leading bytes, then grows the file to one byte past MaxFileBytes;
    // the rest is a hole, so the file takes no real disk space.
    const auto huge = [&](const QString& name, const QByteArray& head) {
        const QString path = root + QLatin1Char('/') + name;
        writeFile(path, head);
        EXPECT_TRUE(QFile::resize(path, static_cast<qint64>(marlo::image::MaxFileBytes) + 1));
        return path;
    };

    // JPEG, PNG and BMP heads, all converted to PNG; each must fail with FileTooLargeError and
    // leave no output.
    for (const auto& [name, head] : {std::pair{"huge.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4)},
                                     std::pair{"huge.png", QByteArray("\x89PNG\r\n\x1A\n", 8)},
                                     std::pair{"huge.bmp", QByteArray("BM")}}) {
        SCOPED_TRACE(name);
        const auto item = kit.add(huge(QLatin1String(name), head));
        ASSERT_TRUE(MediaKit::settle(item));
        EXPECT_EQ(item->state(), MediaItem::ErrorState);
        EXPECT_EQ(item->error(), MediaItem::FileTooLargeError);
        EXPECT_FALSE(QFileInfo::exists(item->outputFilePath()));
    }
    // No refused item may have created the output folder.
    EXPECT_FALSE(QFileInfo::exists(outputs));
    {
        SCOPED_TRACE("huge.pdf");
        // Converting a PDF to PNG is refused for another reason (see PdfCannotBecomePng), so the
        // PDF runs with SameAsInput, where only its size can stop it.
        kit.start(choose(SameAsInput), outputs);
        const auto item = kit.add(huge(QStringLiteral("huge.pdf"), QByteArray("%PDF-1.7\n")));
        ASSERT_TRUE(MediaKit::settle(item));
        EXPECT_EQ(item->state(), MediaItem::ErrorState);
        EXPECT_EQ(item->error(), MediaItem::FileTooLargeError);
        EXPECT_FALSE(QFileInfo::exists(outputs));
    }

    // Calls the decoding step directly on an oversized file, as if the file had grown after its
    // item was made; it must report tooLarge and decode nothing.
    const ViewModel::detail::DecodedImage grown =
        ViewModel::detail::decodeFile(huge(QStringLiteral("grown.jpg"), QByteArray("\xFF\xD8\xFF\xE0", 4)),
                                      ViewModel::Png, std::nullopt, 40);
    EXPECT_FALSE(grown.decoded);
    EXPECT_TRUE(grown.tooLarge);
}

}  // namespace
