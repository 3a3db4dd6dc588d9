/*
 * One row of the compression list. Each item takes either a file path or a pasted picture, copies
 * the toolbar and settings choices into m_choice on the GUI thread, reserves a unique output path
 * and hands the work to the engine. An image waits for a decoding turn from Settings, is decoded
 * on the engine's threads and comes back through startCompression, which submits the task; a PDF
 * is submitted at once by its path. The engine's answer reaches onCompressFinished, which sets the
 * state, the output size and the error, then sends an analytics event. A shared MediaItemLink lets
 * callbacks that outlive the item find it gone. The reserved output path is released by the item
 * if no task is submitted, and otherwise by the callback that carries the engine's answer.
 */
#include <VexoImageCompressor/MediaItem.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QUrl>
#include <QUuid>

#include <VexoImageCompressor/AdvancedCompressingSettings.h>
#include <VexoImageCompressor/Settings.h>
#include <base/Dispatch.h>
#include <base/FileSystem.h>
#include <base/QmlImageProvider.h>
#include <base/Transform.h>
#include <feedback/Analytics.h>
#include <gui/ListModelWithIndex.h>
#include <marlo/AsyncContext.h>
#include <marlo/compressor/ApplicationContext.h>
#include <marlo/compressor/CompressionTask.h>

#include "MediaImages.h"

namespace ViewModel {

namespace detail {

// What the engine's threads may hold of an item. The decoding job reads only
// the flag; the pointer is written and read on the GUI thread alone, so a
// result that arrives after the item is gone finds null and is dropped.
struct MediaItemLink {
    // Atomic because the decoding job reads it on another thread. The destructor sets it, so a job
    // that starts after the item is removed skips decoding.
    std::atomic<bool> gone{false};
    MediaItem* item = nullptr;
};

}  // namespace detail

namespace {

// Copies of the TaskChoice modes as constants, so they can serve as case labels when switching on
// m_choice.optimization.
constexpr int AutoMode = detail::TaskChoice::Auto;
constexpr int LosslessMode = detail::TaskChoice::Lossless;
constexpr int FileSizeMode = detail::TaskChoice::FileSize;
constexpr int NoMode = detail::TaskChoice::None;

// Used as the output base name of a pasted picture, and as its title while it has no path.
const QString pastedImageName = QStringLiteral("Pasted Image");

// Thumbnails are made for the densest screen, so they are sharp wherever the
// window goes; a row on another screen asks for them at its own ratio.
qreal densestScreenRatio()
{
    // Starts at 1.0, so with no screens, or only screens with a lower ratio, the result is 1.
    qreal ratio = 1.0;
    for (const QScreen* screen : QGuiApplication::screens())
        ratio = std::max(ratio, screen->devicePixelRatio());
    return ratio;
}

// The file itself, not its name: another file put at the same path later
// differs in one of these.
template <class Identity>
std::optional<Identity> identityOfFile(const QString& path)
{
    // lstat does not follow a symlink. A link, like a missing file, fails the S_ISREG check and
    // gives nullopt.
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // Modification time in nanoseconds: for example, 5 s and 200 ns become 5000000200.
    return Identity{static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino),
                    static_cast<qint64>(info.st_size),
                    static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

QString localUrlText(const QString& path)
{
    // An empty path stays empty instead of becoming a bare file URL.
    return path.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString();
}

QString sizeBucket(quint64 bytes)
{
    // Whole mebibytes, rounded down: a 2.9 MiB file gives 2 and falls in "<3MB", and anything from
    // 20 MiB up falls in ">=20MB".
    const quint64 mib = bytes / 1048576u;
    if (mib < 1)
        return QStringLiteral("<1MB");
    if (mib < 3)
        return QStringLiteral("<3MB");
    if (mib < 5)
        return QStringLiteral("<5MB");
    if (mib < 10)
        return QStringLiteral("<10MB");
    if (mib < 20)
        return QStringLiteral("<20MB");
    return QStringLiteral(">=20MB");
}

// Names the preset for the analytics label. An index outside the four presets gives an empty name,
// so the label then reads "auto-".
QString presetName(int index)
{
    switch (index) {
    case Settings::Soft:
        return QStringLiteral("soft");
    case Settings::Medium:
        return QStringLiteral("medium");
    case Settings::Hard:
        return QStringLiteral("hard");
    case Settings::Manual:
        return QStringLiteral("manual");
    default:
        return QString();
    }
}

}  // namespace

MediaItem::MediaItem(const QString& inputPath, QSharedPointer<Settings> settings,
                     QSharedPointer<AdvancedCompressingSettings> toolbarSettings,
                     QSharedPointer<Base::Qml::ImageProvider> thumbnailProvider)
    : m_settings(std::move(settings)),
      m_toolbarSettings(std::move(toolbarSettings)),
      m_thumbnailProvider(std::move(thumbnailProvider)),
      m_inputPath(inputPath),
      m_link(std::make_shared<detail::MediaItemLink>())
{
    // Set before any check, so that callbacks created later can reach this item; the destructor
    // clears it.
    m_link->item = this;

    // An input that cannot be read is as good as missing: nothing could be
    // made of it, and it is not the settings' fault. Only plain files are
    // read: a pipe or a device would keep the engine waiting for ever.
    const QFileInfo input(m_inputPath);
    // Returning here leaves the output path empty, so title() falls back to the input's base name
    // and no output path is reserved.
    if (!input.exists() || !input.isFile() || !input.isReadable()) {
        setState(ErrorState);
        setError(InvalidInputError);
        return;
    }

    // The size on disk. It is later compared with the output's size to judge the result and to
    // compute savings.
    m_inputSize = static_cast<quint64>(input.size());
    // Lower-cased, so the format lookup and the later comparison with the output extension ignore
    // case.
    m_inputExtension = input.suffix().toLower();
    m_inputFormat = asFileFormat(m_inputExtension);
    // With "Same as Input" the output keeps the input's own extension rather than one derived from
    // the format.
    if (m_toolbarSettings->outputFormat() == SameAsInput) {
        m_outputExtension = m_inputExtension;
        m_outputFormat = m_inputFormat;
    } else {
        m_outputFormat = m_toolbarSettings->outputFormat();
        m_outputExtension = extensionOf(m_outputFormat);
    }
    // Must come after the output format is set, because the quality and lossless values are read
    // for that format.
    takeChoice();

    // Both checks set the error themselves. No path is reserved yet and m_holdsOutputPath is still
    // false, so nothing needs releasing.
    if (!assignOutputPath(input.completeBaseName()) || !validateCompressionSettings())
        return;
    // No picture the engine decodes fills a file this large, and no document
    // the engine copies: refused unread.
    if (!detail::fileSizeAllowed(input.size())) {
        fail(FileTooLargeError);
        return;
    }

    // Reserving the path makes later items pick another name even before this file exists. The
    // flag tells the destructor to give the path back if no task is ever submitted.
    m_settings->reserveOutputPath(m_outputPath);
    m_holdsOutputPath = true;
    // A PDF goes to the engine by its path, with no decoding and no thumbnail. Any other input
    // takes a decoding turn.
    if (m_inputFormat == Pdf)
        compressPdf();
    else
        compressImage(nullptr);
}

// A pasted picture has no input path, extension or input format. Its input size is the pixel
// buffer's size in bytes, clamped at zero.
MediaItem::MediaItem(const QImage& image, QSharedPointer<Settings> settings,
                     QSharedPointer<AdvancedCompressingSettings> toolbarSettings,
                     QSharedPointer<Base::Qml::ImageProvider> thumbnailProvider)
    : m_settings(std::move(settings)),
      m_toolbarSettings(std::move(toolbarSettings)),
      m_thumbnailProvider(std::move(thumbnailProvider)),
      m_inputSize(static_cast<quint64>(std::max<qsizetype>(image.sizeInBytes(), 0))),
      m_link(std::make_shared<detail::MediaItemLink>())
{
    m_link->item = this;
    // "Same as Input" has no input format to follow: no extension, and the
    // checks refuse it as undefined.
    const FileFormat toolbarFormat = m_toolbarSettings->outputFormat();
    m_outputFormat = toolbarFormat == SameAsInput ? Undefined : toolbarFormat;
    m_outputExtension = extensionOf(m_outputFormat);
    takeChoice();

    // Unlike a file input, no size check runs before the job is queued.
    if (!assignOutputPath(pastedImageName) || !validateCompressionSettings())
        return;

    m_settings->reserveOutputPath(m_outputPath);
    m_holdsOutputPath = true;
    // The picture is captured by value into the job, so the caller's image need not outlive this
    // call.
    compressImage(&image);
}

MediaItem::~MediaItem()
{
    // The flag is set first, for the decoding threads, and then the pointer is cleared for
    // GUI-thread callbacks. The link itself lives on in the captures of those callbacks.
    m_link->gone.store(true);
    m_link->item = nullptr;
    // Never submitted: the engine will not write this path.
    if (m_holdsOutputPath)
        m_settings->releaseOutputPath(m_outputPath);
    // No other row shows this thumbnail.
    if (!m_thumbnailId.isEmpty())
        m_thumbnailProvider->removePixmap(m_thumbnailId);
}

void MediaItem::takeChoice()
{
    // Takes a snapshot of the toolbar and settings, so later toolbar changes do not alter a task
    // already set up. The analytics label and compressionSettings read this copy.
    const AdvancedCompressingSettings& toolbar = *m_toolbarSettings;
    m_choice.sameAsInput = toolbar.outputFormat() == SameAsInput;
    switch (toolbar.optimization()) {
    case AdvancedCompressingSettings::Optimization::Auto:
        m_choice.optimization = AutoMode;
        break;
    case AdvancedCompressingSettings::Optimization::Lossless:
        m_choice.optimization = LosslessMode;
        break;
    case AdvancedCompressingSettings::Optimization::FileSize:
        m_choice.optimization = FileSizeMode;
        break;
    // Any other optimization becomes NoMode, which leaves the analytics label's optimization
    // empty.
    default:
        m_choice.optimization = NoMode;
        break;
    }
    m_choice.sizeInPercent = toolbar.sizeInPercentage();
    m_choice.percent = toolbar.fileSizePercent();
    m_choice.sizeInBytes = toolbar.fileSizeInByte();
    const Settings& settings = *m_settings;
    // The index of the selected quality preset, read here only by the analytics label.
    m_choice.qualityPreset = settings.qualityPresetsListModel()->index();
    // Only a lossless task may hand the PNG encoder one or two channels; the
    // lossy one takes three or four.
    m_choice.pngLossless = m_choice.optimization == LosslessMode ||
                           (m_choice.optimization == AutoMode && settings.lossless(Png));
    // For any other output format, m_choice keeps the quality it already holds.
    if (m_outputFormat == Png || m_outputFormat == Jpeg || m_outputFormat == WebP || m_outputFormat == Heic ||
        m_outputFormat == Pdf)
        m_choice.quality = settings.quality(m_outputFormat);
    // JPEG and PDF get no lossless value, and validateCompressionSettings refuses Lossless mode
    // for them.
    if (m_outputFormat == Png || m_outputFormat == WebP || m_outputFormat == Heic)
        m_choice.lossless = settings.lossless(m_outputFormat);
}

bool MediaItem::assignOutputPath(const QString& baseName)
{
    // With no extension, as for a pasted picture under "Same as Input", the name gets no suffix.
    QString suffix;
    if (!m_outputExtension.isEmpty())
        suffix = QLatin1Char('.') + m_outputExtension;
    // Pending reservations are passed along with the folder, so names reserved by queued items
    // count as taken.
    m_outputPath = Base::FileSystem::generateUniqueFilePath(m_settings->path(), baseName, suffix,
                                                           m_settings->pendingOutputPaths());
    if (!m_outputPath.isEmpty())
        return true;
    // Every numbered name is taken: there is nowhere to write.
    setState(ErrorState);
    setError(InvalidOutputError);
    return false;
}

// The checks run one after another. Each refusal sets the error again and sends its own analytics
// event, so the last refusal decides the error the row shows.
bool MediaItem::validateCompressionSettings()
{
    const bool lossless = m_choice.optimization == LosslessMode;
    const bool fileSize = m_choice.optimization == FileSizeMode;
    const FileFormat toolbarFormat = m_toolbarSettings->outputFormat();

    const auto refuse = [this](Error error, const char* reason) {
        fail(error);
        sendFinishEvent(QString::fromLatin1(reason));
    };

    if (m_outputFormat == Undefined)
        refuse(InvalidFormatError, "undefined");
    if ((m_outputFormat == Jpeg || m_outputFormat == Pdf) && lossless)
        refuse(LosslessIsNotSupportedError, "lossless-is-not-supported");
    else if (m_outputFormat == Pdf && fileSize)
        refuse(FileSizeIsNotSupportedError, "file-size-is-not-supported");
    // For example, a PNG input with the toolbar set to PDF is refused with ImposibleConvertToPdf,
    // while a PDF input with "Same as Input" passes.
    if (m_inputFormat != Pdf && toolbarFormat == Pdf)
        refuse(ImposibleConvertToPdf, "imposible-convert-to-pdf");
    else if (m_inputFormat == Pdf && toolbarFormat != Pdf && toolbarFormat != SameAsInput)
        refuse(ImposibleConvertFromPdf, "imposible-convert-from-pdf");

    // True only when nothing above refused, since every refusal sets ErrorState.
    return m_state != ErrorState;
}

void MediaItem::fail(Error error)
{
    setState(ErrorState);
    setError(error);
}

void MediaItem::compressImage(const QImage* pasted)
{
    std::optional<bool> flag;
    // The PNG flag is set only for a pasted picture or a PNG input; any other input passes
    // nullopt.
    if (pasted || m_inputFormat == Png)
        flag = m_choice.pngLossless;

    // Copies only: the job runs on the engine's decoding threads.
    auto deliver = Base::Dispatch::executableInContextThread(
        m_settings.data(), [link = m_link](detail::DecodedImage& decoded, Settings::DecodingTurn& turn) {
            // Null once the item is destroyed; the decoded picture and the turn are then dropped
            // here.
            if (MediaItem* item = link->item)
                item->startCompression(std::move(decoded), std::move(turn));
        });
    // Until its turn comes the item waits as its path; an item removed by
    // then gives its turn back unused.
    m_settings->waitForDecodingTurn([settings = m_settings.data(), link = m_link, path = m_inputPath,
                                     image = pasted ? *pasted : QImage(), isPasted = pasted != nullptr,
                                     outputFormat = m_outputFormat, flag,
                                     deliver](Settings::DecodingTurn turn) {
        // The item is already gone, so the turn is dropped before anything is decoded.
        if (!link->item)
            return;
        // Computed from the screens present when the turn comes.
        const int side = detail::thumbnailPixels(densestScreenRatio());
        // The job captures only copies and the link, never the item itself.
        auto job = [link, path, image, isPasted, outputFormat, flag, deliver, turn, side]() {
            // Checked again on the decoding thread, because the item may be removed while the job
            // waits in the queue.
            if (link->gone.load())
                return;
            // Whatever decoding throws, the row gets its answer.
            detail::DecodedImage decoded;
            try {
                decoded = isPasted ? detail::prepareImage(image, outputFormat, flag, side)
                                   : detail::decodeFile(path, outputFormat, flag, side);
            } catch (const std::bad_alloc&) {
                // A lack of memory is reported as a file too large. Any other exception leaves a
                // default result, which startCompression reports as InvalidFormatError.
                decoded = {};
                decoded.tooLarge = true;
            } catch (...) {
                decoded = {};
            }
            // Hands the result and the turn back. The turn then travels inside the task and
            // returns with the engine's answer.
            deliver(std::move(decoded), turn);
        };
        // When the engine is shutting down the job is not posted and the
        // item stays in its first state.
        marlo::AsyncContextBinder<decltype(job)>(settings->context()->asyncContextWeakPtr(), std::move(job))();
    });
}

void MediaItem::startCompression(detail::DecodedImage decoded, Settings::DecodingTurn turn)
{
    // Chooses the error: tooLarge gives FileTooLargeError, otherwise stopped gives
    // UnexpectedError, otherwise InvalidFormatError. The reserved path is freed, since no task
    // will write it.
    if (!decoded.decoded) {
        fail(decoded.tooLarge ? FileTooLargeError : decoded.stopped ? UnexpectedError : InvalidFormatError);
        m_settings->releaseOutputPath(m_outputPath);
        m_holdsOutputPath = false;
        return;
    }

    const QFileInfo folder(QFileInfo(m_outputPath).absolutePath());
    // A missing folder passes this check. Only an existing non-folder, or a folder that cannot be
    // written, is refused.
    if (folder.exists() && (!folder.isDir() || !folder.isWritable())) {
        fail(InvalidOutputFolderError);
        m_settings->releaseOutputPath(m_outputPath);
        m_holdsOutputPath = false;
        return;
    }

    // The id is made once and then reused, so a later call replaces the pixmap under the same id.
    if (m_thumbnailId.isEmpty())
        m_thumbnailId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_thumbnailProvider->updatePixmap(m_thumbnailId, QPixmap::fromImage(decoded.thumbnail));
    emit thumbnailChanged();

    // Set before submitting, because cancel() acts only in CompressState.
    setState(CompressState);

    marlo::compressor::ImageCompressionTask imageTask;
    imageTask.image = std::move(decoded.engineImage);
    // Built from the snapshot in m_choice and from the input size.
    imageTask.settings = detail::compressionSettings(m_choice, m_outputFormat, m_inputSize);
    imageTask.format = static_cast<marlo::imagecompressor::ImageFormat>(asSdkImageFromat(m_outputFormat, QString()));

    marlo::compressor::CompressionTask task;
    task.image = std::move(imageTask);
    submit(std::move(task), std::move(turn));
}

void MediaItem::compressPdf()
{
    setState(CompressState);
    marlo::compressor::PdfCompressionTask pdfTask;
    // Clamped to 0..100, because the engine drops a task with a higher quality without answering.
    // No turn is passed, since nothing is decoded.
    pdfTask.settings.quality = detail::clampedQuality(m_choice.quality);
    // The engine reads the PDF itself from this UTF-8 path.
    pdfTask.sourcePath = m_inputPath.toUtf8().toStdString();
    marlo::compressor::CompressionTask task;
    task.pdf = std::move(pdfTask);
    submit(std::move(task), nullptr);
}

void MediaItem::submit(marlo::compressor::CompressionTask task, Settings::DecodingTurn turn)
{
    // From here the engine's answer releases the output path, also when the
    // item is gone by then; the answer reaches the item only while it exists.
    // The decoding turn goes back with the answer, when the engine has let
    // go of the picture.
    m_holdsOutputPath = false;
    // Each submission gets a fresh cancellation, which cancel() uses to stop the running task.
    m_cancellation = std::make_shared<marlo::compressor::Cancellation>();
    task.cancellation = m_cancellation;
    auto finished = Base::Dispatch::executableInContextThread(
        m_settings.data(), [settings = m_settings.data(), link = m_link, path = m_outputPath,
                            turn = std::move(turn)](std::error_code error, const std::string& resultPath) {
            // Released before the item check, so the reservation ends even when the item is gone.
            settings->releaseOutputPath(path);
            if (MediaItem* item = link->item)
                item->onCompressFinished(error, resultPath);
        });
    // The engine receives the output path encoded as UTF-8. m_outputPath stays the path that is
    // checked and shown afterwards.
    m_settings->context()->compress(std::move(task), m_outputPath.toUtf8().toStdString(), std::move(finished));
}

// Maps an engine error to a row error by its category. A generic not_enough_memory becomes
// FileTooLargeError and any other generic error InvalidOutputError. An unreachable size target
// becomes CompressError, and an unknown category UnexpectedError.
MediaItem::Error MediaItem::errorOf(std::error_code engineError)
{
    if (engineError.category() == std::generic_category())
        return engineError == std::errc::not_enough_memory ? FileTooLargeError : InvalidOutputError;
    if (engineError.category() == marlo::imagecompressor::imagecompressor_category())
        return engineError == marlo::imagecompressor::Error::UnreachableDesiredWeight ? CompressError
                                                                                       : UnexpectedError;
    if (engineError.category() == marlo::pdfcompressor::pdfcompressor_category()) {
        switch (static_cast<marlo::pdfcompressor::Error>(engineError.value())) {
        case marlo::pdfcompressor::Error::WriterStartFailed:
            return InvalidOutputError;
        case marlo::pdfcompressor::Error::CopyingContextFailed:
        case marlo::pdfcompressor::Error::ParserFailed:
            return InvalidFormatError;
        default:
            return UnexpectedError;
        }
    }
    return UnexpectedError;
}

void MediaItem::onCompressFinished(std::error_code error, const std::string& /*resultPath*/)
{
    const QFileInfo output(m_outputPath);
    if (error) {
        fail(errorOf(error));
    } else if (!output.exists()) {
        fail(InvalidOutputError);
    } else {
        // Records which file was written, so that deleteOutputFile can tell it apart from another
        // file put at the same path later.
        m_writtenOutput = identityOfFile<FileIdentity>(m_outputPath);
        m_outputSize = static_cast<quint64>(output.size());
        emit outputSizeChanged();
        emit savingsChanged();
        // A result that is not smaller counts as a warning unless the extension changed. For
        // example, a 2 MB PNG that becomes 2.1 MB as PNG warns, but PNG to WebP of any size is
        // done.
        if (m_outputSize < m_inputSize || m_inputExtension != m_outputExtension) {
            setState(DoneState);
        } else {
            setState(WarningState);
            setError(CompressError);
        }
    }
    // The message is passed even on success, but the label includes the reason only for states
    // other than Done and Warning.
    sendFinishEvent(QString::fromStdString(error.message()));
}

// For example, a 4 MiB PNG done in Auto with the medium preset and WebP chosen gives "success |
// input-weight <5MB | input-format png | output-format webp | optimization auto-medium".
QString MediaItem::analyticsLabel(const QString& reason) const
{
    QString result;
    switch (m_state) {
    case DoneState:
        result = QStringLiteral("success");
        break;
    case WarningState:
        result = QStringLiteral("warning");
        break;
    default:
        result = QStringLiteral("error");
        break;
    }

    // Stays empty for NoMode.
    QString optimization;
    switch (m_choice.optimization) {
    case AutoMode:
        optimization = QStringLiteral("auto-") + presetName(m_choice.qualityPreset);
        break;
    case FileSizeMode:
        optimization = m_choice.sizeInPercent ? QStringLiteral("file-size-percent") : QStringLiteral("file-size-weight");
        break;
    case LosslessMode:
        optimization = QStringLiteral("lossless");
        break;
    default:
        break;
    }

    QString message;
    if (m_state == WarningState)
        message = QStringLiteral(" | error-message suboptimal result");
    else if (m_state != DoneState)
        message = QStringLiteral(" | error-message ") + reason;

    return QStringLiteral("%1 | input-weight %2 | input-format %3 | output-format %4 | optimization %5%6")
        .arg(result, sizeBucket(m_inputSize), m_inputExtension,
             m_choice.sameAsInput ? QStringLiteral("same-as-input") : m_outputExtension, optimization, message);
}

void MediaItem::sendFinishEvent(const QString& reason)
{
    Feedback::Analytics::addEvent(QStringLiteral("Compression"), QStringLiteral("Finish"), analyticsLabel(reason),
                                  std::nullopt, {}, true);
}

void MediaItem::setState(State state)
{
    // Sends no signal when the state is unchanged. The signal carries the previous state.
    if (m_state == state)
        return;
    const State old = m_state;
    m_state = state;
    emit stateChanged(old);
}

void MediaItem::setError(Error error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}

QString MediaItem::title() const
{
    // Once an output path is assigned, the title is that path's base name, including any number
    // added to keep it unique.
    if (!m_outputPath.isEmpty())
        return QFileInfo(m_outputPath).completeBaseName();
    return m_inputPath.isEmpty() ? pastedImageName : QFileInfo(m_inputPath).completeBaseName();
}

QString MediaItem::thumbnail() const
{
    return m_thumbnailId;
}

QString MediaItem::inputPath() const
{
    return localUrlText(m_inputPath);
}

QString MediaItem::outputPath() const
{
    return localUrlText(m_outputPath);
}

QString MediaItem::inputSize() const
{
    return Base::Transform::storageSizeToString(m_inputSize, QString(), true);
}

QString MediaItem::outputSize() const
{
    return Base::Transform::storageSizeToString(m_outputSize, QString(), true);
}

QString MediaItem::inputExtension() const
{
    return m_inputExtension;
}

QString MediaItem::outputExtension() const
{
    return m_outputExtension;
}

int MediaItem::savings() const
{
    // Zero when either size is unknown or the output is not smaller. Otherwise it is whole
    // percent, rounded down: 1000 bytes in and 333 out give 667*100/1000 = 66.
    if (m_inputSize == 0 || m_outputSize == 0 || m_outputSize >= m_inputSize)
        return 0;
    return static_cast<int>((m_inputSize - m_outputSize) * 100u / m_inputSize);
}

MediaItem::State MediaItem::state() const
{
    return m_state;
}

MediaItem::Error MediaItem::error() const
{
    return m_error;
}

bool MediaItem::showInputAvailable() const
{
    return !m_inputPath.isEmpty() && QFileInfo::exists(m_inputPath);
}

bool MediaItem::outputAvailable() const
{
    // True only after a written result, and only while that file still exists on disk.
    return (m_state == DoneState || m_state == WarningState) && QFileInfo::exists(m_outputPath);
}

QString MediaItem::inputFilePath() const
{
    return m_inputPath;
}

QString MediaItem::outputFilePath() const
{
    return m_outputPath;
}

quint64 MediaItem::inputBytes() const
{
    return m_inputSize;
}

quint64 MediaItem::outputBytes() const
{
    return m_outputSize;
}

FileFormat MediaItem::outputFormat() const
{
    return m_outputFormat;
}

const detail::TaskChoice& MediaItem::taskChoice() const
{
    return m_choice;
}

bool MediaItem::deleteOutputFile()
{
    // Removes only the file this item wrote. If the path now holds a file with a different device,
    // inode, size or time, nothing is removed and the result is false.
    if (!m_writtenOutput || m_outputPath.isEmpty() || identityOfFile<FileIdentity>(m_outputPath) != m_writtenOutput)
        return false;
    return QFile::remove(m_outputPath);
}

void MediaItem::cancel()
{
    // Only a submitted task that is still running can be cancelled.
    if (!m_cancellation || m_state != CompressState)
        return;
    // Written a moment ago, its answer still on the way: the file at the
    // output path is this item's own.
    if (!m_cancellation->cancel() && !m_writtenOutput)
        m_writtenOutput = identityOfFile<FileIdentity>(m_outputPath);
}

void MediaItem::deleteItem(bool deleteFile)
{
    // Only sends the signal; the removal is left to whatever handles deleteRequested.
    emit deleteRequested(deleteFile);
}

void MediaItem::showInput()
{
    if (!m_inputPath.isEmpty())
        Base::FileSystem::show(m_inputPath);
}

void MediaItem::showOutput()
{
    if (!m_outputPath.isEmpty())
        Base::FileSystem::show(m_outputPath);
}

void MediaItem::viewOutput()
{
    if (!m_outputPath.isEmpty())
        Base::FileSystem::open(m_outputPath);
}

}  // namespace ViewModel
