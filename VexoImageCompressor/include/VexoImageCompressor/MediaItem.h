#pragma once

// One row of the media list: one input file or one pasted image, from its
// addition to its compressed output. The constructor checks the settings
// against the input, picks a unique output name and starts the work at once;
// the item then moves through its states on the GUI thread only.

#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <QEnableSharedFromThis>
#include <QImage>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <VexoImageCompressor/FileFormat.h>

namespace Base::Qml {
class ImageProvider;
}

namespace marlo::compressor {
class Cancellation;
struct CompressionTask;
}

namespace ViewModel {

class AdvancedCompressingSettings;
class Settings;

namespace detail {
struct MediaItemLink;
struct DecodedImage;

// Everything an item takes from the toolbar and the settings, read at one
// moment, when it is made: its task and its analytics label both follow it,
// whatever the user changes while the item waits.
struct TaskChoice {
    enum Optimization { Auto = 0, Lossless = 1, FileSize = 2, None = -1 };
    int optimization = Auto;
    bool sizeInPercent = false;
    int percent = 0;
    double sizeInBytes = 0;
    // The settings' quality and lossless flag of the output format.
    int quality = 0;
    bool lossless = false;
    // Whether a grey PNG picture may reach the encoder with one channel.
    bool pngLossless = false;
    int qualityPreset = 0;
    bool sameAsInput = false;
};
}  // namespace detail

class MediaItem : public QObject, public QEnableSharedFromThis<MediaItem> {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString thumbnail READ thumbnail NOTIFY thumbnailChanged)
    Q_PROPERTY(QString inputPath READ inputPath CONSTANT)
    Q_PROPERTY(QString inputSize READ inputSize NOTIFY inputSizeChanged)
    Q_PROPERTY(QString inputExtension READ inputExtension NOTIFY inputExtensionChanged)
    Q_PROPERTY(QString outputPath READ outputPath NOTIFY outputPathChanged)
    Q_PROPERTY(QString outputSize READ outputSize NOTIFY outputSizeChanged)
    Q_PROPERTY(QString outputExtension READ outputExtension NOTIFY outputExtensionChanged)
    Q_PROPERTY(int savings READ savings NOTIFY savingsChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(Error error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool showInputAvailable READ showInputAvailable)
    Q_PROPERTY(bool outputAvailable READ outputAvailable NOTIFY stateChanged)

public:
    enum State {
        InitState = 0,      // created; decoding or waiting for the engine's context
        CompressState = 1,  // handed to the engine
        DoneState = 2,      // written and smaller, or written in another format
        WarningState = 3,   // written in the input's format but not smaller
        ErrorState = 4,     // refused or failed; error() says why
    };
    Q_ENUM(State)

    enum Error {
        NoError = 0,
        InvalidInputError = 1,  // missing or unreadable input
        InvalidOutputError = 2,  // no free output name, the output could not be written, or nothing at the
                                 // output path after success
        ImposibleConvertToPdf = 3,
        ImposibleConvertFromPdf = 4,
        InvalidFormatError = 5,  // undefined output format, or the picture cannot be decoded
        InvalidOutputFolderError = 6,
        CompressError = 7,  // the target size cannot be met; also with WarningState
        LosslessIsNotSupportedError = 8,
        FileSizeIsNotSupportedError = 9,
        FileTooLargeError = 10,  // larger than any picture the engine decodes, or than the memory at hand
        UnexpectedError = 11,    // the encoder failed for a reason of its own, or the decoder was ended at a
                                 // limit of its time
    };
    Q_ENUM(Error)

    // A local input file.
    MediaItem(const QString& inputPath, QSharedPointer<Settings> settings,
              QSharedPointer<AdvancedCompressingSettings> toolbarSettings,
              QSharedPointer<Base::Qml::ImageProvider> thumbnailProvider);
    // A pasted image, titled "Pasted Image".
    MediaItem(const QImage& image, QSharedPointer<Settings> settings,
              QSharedPointer<AdvancedCompressingSettings> toolbarSettings,
              QSharedPointer<Base::Qml::ImageProvider> thumbnailProvider);
    // Results still under way are dropped; an output the engine is writing is
    // still written (the end of the program lets running work finish).
    ~MediaItem() override;

    // The output file's name without its last suffix; the input's when there
    // is no output path.
    QString title() const;
    // Key in the thumbnail provider; empty until a thumbnail is stored.
    QString thumbnail() const;
    // Local-file URL texts, empty when there is no such path.
    QString inputPath() const;
    QString outputPath() const;
    // Size texts ("12 kB").
    QString inputSize() const;
    QString outputSize() const;
    QString inputExtension() const;
    QString outputExtension() const;
    // Per cent saved; 0 unless the output is smaller.
    int savings() const;
    State state() const;
    Error error() const;
    bool showInputAvailable() const;
    bool outputAvailable() const;

    // Plain values for the main view model and the tests.
    QString inputFilePath() const;
    QString outputFilePath() const;
    quint64 inputBytes() const;
    quint64 outputBytes() const;
    FileFormat outputFormat() const;
    // What the item took from the toolbar and the settings when it was made.
    const detail::TaskChoice& taskChoice() const;

    // What a row shows for a failure the engine reported: a target size
    // missed, a file the system refused to write, memory running out, an
    // input the PDF reader cannot take, or the encoder's own failure.
    static Error errorOf(std::error_code engineError);

    // Removes the output file when it is still the one this item wrote (same
    // device, inode, size and modification time as just after writing); any
    // other file now at that path is left alone. True when it was removed.
    bool deleteOutputFile();
    // Calls off the work of a row the user removes: a task handed to the
    // engine never writes its output (an output written before the call
    // counts as this item's). Work not handed over yet goes with the item.
    void cancel();

    Q_INVOKABLE void deleteItem(bool deleteFile = false);
    Q_INVOKABLE void showInput();
    Q_INVOKABLE void showOutput();
    Q_INVOKABLE void viewOutput();

signals:
    void titleChanged();
    void thumbnailChanged();
    void inputSizeChanged();
    void inputExtensionChanged();
    void outputPathChanged();
    void outputSizeChanged();
    void outputExtensionChanged();
    void savingsChanged();
    void stateChanged(ViewModel::MediaItem::State oldState);
    void errorChanged();
    void deleteRequested(bool deleteFile);

private:
    void takeChoice();
    bool assignOutputPath(const QString& baseName);
    bool validateCompressionSettings();
    void fail(Error error);
    void compressImage(const QImage* pasted);
    void startCompression(detail::DecodedImage decoded, std::shared_ptr<void> decodingTurn);
    void compressPdf();
    void submit(marlo::compressor::CompressionTask task, std::shared_ptr<void> decodingTurn);
    void onCompressFinished(std::error_code error, const std::string& resultPath);
    QString analyticsLabel(const QString& reason) const;
    void sendFinishEvent(const QString& reason);
    void setState(State state);
    void setError(Error error);

    QSharedPointer<Settings> m_settings;
    QSharedPointer<AdvancedCompressingSettings> m_toolbarSettings;
    QSharedPointer<Base::Qml::ImageProvider> m_thumbnailProvider;
    QString m_thumbnailId;
    QString m_inputPath;
    quint64 m_inputSize = 0;
    QString m_inputExtension;
    QString m_outputPath;
    quint64 m_outputSize = 0;
    QString m_outputExtension;
    State m_state = InitState;
    Error m_error = NoError;

    FileFormat m_inputFormat = Undefined;
    FileFormat m_outputFormat = Undefined;
    detail::TaskChoice m_choice;
    // Set while this item holds its output path in the settings' registry;
    // once the task is submitted the engine's answer releases it.
    bool m_holdsOutputPath = false;
    // What the written output looked like on disk; unset until it is written.
    struct FileIdentity {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    std::optional<FileIdentity> m_writtenOutput;
    // Set once a task is handed to the engine.
    std::shared_ptr<marlo::compressor::Cancellation> m_cancellation;
    std::shared_ptr<detail::MediaItemLink> m_link;
};

}  // namespace ViewModel
