#pragma once

// The preferences that decide how the "Auto" mode compresses each format: a
// quality preset, or the user's own quality and lossless flag per format,
// kept in the settings store; and the output folder. Owns the compression
// engine for the whole run.

#include <deque>
#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include <apputils/SettingsViewModel.h>
#include <VexoImageCompressor/FileFormat.h>

namespace Gui {
class ListModelWithIndex;
}

namespace marlo::compressor {
class ApplicationContext;
}

namespace ViewModel {

class Settings : public AppUtils::Qml::SettingsViewModel {
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(Gui::ListModelWithIndex* qualityPresetsListModel READ qualityPresetsListModel CONSTANT)
    Q_PROPERTY(double pngQuality READ pngQuality WRITE setPngQuality NOTIFY qualityPngChanged)
    Q_PROPERTY(double jpegQuality READ jpegQuality WRITE setJpegQuality NOTIFY qualityJpegChanged)
    Q_PROPERTY(double pdfQuality READ pdfQuality WRITE setPdfQuality NOTIFY qualityPdfChanged)
    Q_PROPERTY(double webpQuality READ webpQuality WRITE setWebpQuality NOTIFY qualityWebpChanged)
    Q_PROPERTY(double heicQuality READ heicQuality WRITE setHeicQuality NOTIFY qualityHeicChanged)
    Q_PROPERTY(bool webpIsLossless READ webpIsLossless WRITE setWebpLossless NOTIFY webpOptimizationChanged)
    Q_PROPERTY(bool pngIsLossless READ pngIsLossless WRITE setPngLossless NOTIFY pngOptimizationChanged)
    Q_PROPERTY(bool heicIsLossless READ heicIsLossless WRITE setHeicLossless NOTIFY heicOptimizationChanged)

public:
    // The preset list's positions and data values.
    enum QualityPreset { Soft = 0, Medium = 1, Hard = 2, Manual = 3 };
    Q_ENUM(QualityPreset)

    class Restorer : public AppUtils::Qml::SettingsViewModel::Restorer {
    public:
        Restorer(QSettings& settings, Settings* viewModel);
    };

    // Starts the engine (its own unless one is given) and selects the stored
    // preset.
    explicit Settings(QSharedPointer<SoftwareUpdate::Manager> manager,
                      std::shared_ptr<marlo::compressor::ApplicationContext> engine = {});
    // Disposes of the engine first, joining its threads.
    ~Settings() override;

    QString path() const;
    // An empty text stands for the default folder: the application's folder
    // under the user's Pictures.
    void setPath(const QString& path);

    std::shared_ptr<marlo::compressor::ApplicationContext> context() const;

    // Output paths handed out to media items that the engine may still write:
    // a new item's unique name must avoid them as well as the files on disk.
    // A path is reserved once its item passes its checks and released when
    // the item fails before submitting or the engine reports back.
    QStringList pendingOutputPaths() const;
    void reserveOutputPath(const QString& path);
    void releaseOutputPath(const QString& path);

    // Pictures are decoded on demand, so that memory does not grow with the
    // batch: one for each of the engine's two job threads and one waiting.
    // A turn is held until its last copy goes, which may be on any thread;
    // the picture's task keeps it until the engine has let go of the pixels.
    using DecodingTurn = std::shared_ptr<void>;
    static constexpr int decodingTurns = 3;
    // start runs on this object's thread, at once when a turn is free, else
    // once one is given back; waiting starts run in the order they came.
    void waitForDecodingTurn(std::function<void (DecodingTurn)> start);

    Gui::ListModelWithIndex* qualityPresetsListModel() const;

    // Png, Jpeg, WebP, Heic and Pdf only; other formats throw
    // std::out_of_range.
    int quality(FileFormat format) const;
    // Every call writes and signals. With switchToManual, a preset other than
    // Manual is left for Manual first.
    void setQuality(FileFormat format, double value, bool switchToManual);
    // Png, WebP and Heic only.
    bool lossless(FileFormat format) const;
    void setLossless(FileFormat format, bool value, bool switchToManual);

    int pngQuality() const { return quality(Png); }
    int jpegQuality() const { return quality(Jpeg); }
    int webpQuality() const { return quality(WebP); }
    int heicQuality() const { return quality(Heic); }
    int pdfQuality() const { return quality(Pdf); }
    void setPngQuality(double value) { setQuality(Png, value, true); }
    void setJpegQuality(double value) { setQuality(Jpeg, value, true); }
    void setWebpQuality(double value) { setQuality(WebP, value, true); }
    void setHeicQuality(double value) { setQuality(Heic, value, true); }
    void setPdfQuality(double value) { setQuality(Pdf, value, true); }

    bool pngIsLossless() const { return lossless(Png); }
    bool webpIsLossless() const { return lossless(WebP); }
    bool heicIsLossless() const { return lossless(Heic); }
    void setPngLossless(bool value) { setLossless(Png, value, true); }
    void setWebpLossless(bool value) { setLossless(WebP, value, true); }
    void setHeicLossless(bool value) { setLossless(Heic, value, true); }

signals:
    void pathChanged();
    void qualityPngChanged();
    void qualityJpegChanged();
    void qualityPdfChanged();
    void qualityWebpChanged();
    void qualityHeicChanged();
    void webpOptimizationChanged();
    void pngOptimizationChanged();
    void heicOptimizationChanged();

protected:
    std::unique_ptr<AppUtils::Qml::SettingsViewModel::Restorer> cascadeRestore(QSettings& settings) override;

private slots:
    void onQualityPresetChanged(int previousPresetIndex);

private:
    void startWaitingDecodes();
    // Soft when no preset is selected.
    QualityPreset currentPreset() const;
    void enterManual();
    void emitQualityChanged(FileFormat format);
    void emitLosslessChanged(FileFormat format);

    std::unique_ptr<Gui::ListModelWithIndex> m_qualityPresets;
    std::shared_ptr<marlo::compressor::ApplicationContext> m_context;
    QString m_path;
    QStringList m_pendingOutputPaths;
    int m_freeDecodingTurns = decodingTurns;
    std::deque<std::function<void (DecodingTurn)>> m_waitingForDecoding;
};

}  // namespace ViewModel
