#include <VexoImageCompressor/Settings.h>

#include <malloc.h>

#include <map>
#include <utility>

#include <QPointer>
#include <QThreadPool>

#include <QSettings>
#include <QStandardPaths>

#include <base/Dispatch.h>
#include <base/FileSystem.h>
#include <gui/ComboBoxItemData.h>
#include <gui/ListModelWithIndex.h>
#include <marlo/compressor/ApplicationContext.h>

namespace ViewModel {

namespace {

const QString presetIndexKey = QStringLiteral("Settings/qualityPresetIndex");
const QString pathKey = QStringLiteral("Settings/path");

// Ordered by format, so walking a table visits Png, Jpeg, WebP, Heic, Pdf.
const std::map<FileFormat, QString> qualitySettingsMap = {
    {Png, QStringLiteral("Settings/qualityPng")},
    {Jpeg, QStringLiteral("Settings/qualityJpeg")},
    {WebP, QStringLiteral("Settings/qualityWebp")},
    {Heic, QStringLiteral("Settings/qualityHeic")},
    {Pdf, QStringLiteral("Settings/qualityPdf")},
};

const std::map<FileFormat, QString> losslessSettingsMap = {
    {Png, QStringLiteral("Settings/pngIsLossless")},
    {WebP, QStringLiteral("Settings/webpIsLossless")},
    {Heic, QStringLiteral("Settings/heicIsLossless")},
};

// Manual has no row: its values live in the settings store.
const std::map<Settings::QualityPreset, std::map<FileFormat, int>> qualityValuesMap = {
    {Settings::Soft, {{Png, 100}, {Jpeg, 75}, {WebP, 100}, {Heic, 100}, {Pdf, 75}}},
    {Settings::Medium, {{Png, 75}, {Jpeg, 50}, {WebP, 75}, {Heic, 75}, {Pdf, 50}}},
    {Settings::Hard, {{Png, 50}, {Jpeg, 50}, {WebP, 50}, {Heic, 50}, {Pdf, 50}}},
};

const std::map<Settings::QualityPreset, std::map<FileFormat, bool>> losslessValuesMap = {
    {Settings::Soft, {{Png, true}, {WebP, true}, {Heic, true}}},
    {Settings::Medium, {{Png, false}, {WebP, false}, {Heic, false}}},
    {Settings::Hard, {{Png, false}, {WebP, false}, {Heic, false}}},
};

QString defaultPath()
{
    return Base::FileSystem::location(QStandardPaths::PicturesLocation, true, false);
}

}  // namespace

Settings::Restorer::Restorer(QSettings& settings, Settings* viewModel)
    : AppUtils::Qml::SettingsViewModel::Restorer(settings, viewModel)
{
    viewModel->setPath(settings.value(pathKey, QString()).toString());
}

Settings::Settings(QSharedPointer<SoftwareUpdate::Manager> manager,
                   std::shared_ptr<marlo::compressor::ApplicationContext> engine)
    : AppUtils::Qml::SettingsViewModel(std::move(manager)),
      m_context(engine ? std::move(engine) : marlo::compressor::ApplicationContext::create())
{
    const auto entry = [](const QString& label, QualityPreset preset) {
        return QVariant::fromValue(Gui::ComboBoxItemData(label, static_cast<int>(preset)));
    };
    m_qualityPresets = std::make_unique<Gui::ListModelWithIndex>(QList<QVariant>{
        //: Compression preset: light compression, best quality. One short word.
        entry(tr("Soft"), Soft),
        //: Compression preset between Soft and Hard. One short word.
        entry(tr("Medium"), Medium),
        //: Compression preset: strong compression, smallest files. One short word.
        entry(tr("Hard"), Hard),
        //: Compression preset: the settings below are set by hand. One short word.
        entry(tr("Manual"), Manual)});
    connect(m_qualityPresets.get(), &Gui::ListModelWithIndex::indexChanged, this, &Settings::onQualityPresetChanged);

    // An index outside the list is refused and leaves no preset selected.
    m_qualityPresets->setIndex(QSettings().value(presetIndexKey, 0).toInt());
}

Settings::~Settings()
{
    // Joins the engine's threads while everything they might reach exists.
    m_context->dispose();
}

QString Settings::path() const
{
    return m_path;
}

void Settings::setPath(const QString& path)
{
    m_path = path.isEmpty() ? defaultPath() : path;
    emit pathChanged();
    QSettings().setValue(pathKey, m_path);
}

std::shared_ptr<marlo::compressor::ApplicationContext> Settings::context() const
{
    return m_context;
}

QStringList Settings::pendingOutputPaths() const
{
    return m_pendingOutputPaths;
}

void Settings::reserveOutputPath(const QString& path)
{
    if (!path.isEmpty())
        m_pendingOutputPaths.append(path);
}

void Settings::releaseOutputPath(const QString& path)
{
    m_pendingOutputPaths.removeOne(path);
}

void Settings::waitForDecodingTurn(std::function<void (DecodingTurn)> start)
{
    m_waitingForDecoding.push_back(std::move(start));
    startWaitingDecodes();
}

void Settings::startWaitingDecodes()
{
    while (m_freeDecodingTurns > 0 && !m_waitingForDecoding.empty()) {
        const std::function<void (DecodingTurn)> start = std::move(m_waitingForDecoding.front());
        m_waitingForDecoding.pop_front();
        --m_freeDecodingTurns;
        // Given back through the event loop, whichever thread lets go of it.
        DecodingTurn turn(nullptr, [context = Base::Dispatch::Context(this), self = this](void*) {
            Base::Dispatch::executeInContextThread(context, [self] {
                ++self->m_freeDecodingTurns;
                self->startWaitingDecodes();
                // The batch is over: the decoders' and encoders' freed blocks
                // stay in the allocator's arenas, one per thread, scattered
                // enough that it keeps them; hand them back to the system.
                if (self->m_freeDecodingTurns == decodingTurns && self->m_waitingForDecoding.empty())
                    QThreadPool::globalInstance()->start([] { ::malloc_trim(0); });
            });
        });
        start(std::move(turn));
    }
}

Gui::ListModelWithIndex* Settings::qualityPresetsListModel() const
{
    return m_qualityPresets.get();
}

Settings::QualityPreset Settings::currentPreset() const
{
    const QVariant current = m_qualityPresets->value();
    if (!current.canConvert<Gui::ComboBoxItemData>())
        return Soft;
    bool ok = false;
    const int preset = current.value<Gui::ComboBoxItemData>().data().toInt(&ok);
    if (!ok || preset < Soft || preset > Manual)
        return Soft;
    return static_cast<QualityPreset>(preset);
}

int Settings::quality(FileFormat format) const
{
    const QualityPreset preset = currentPreset();
    if (preset == Manual)
        return QSettings().value(qualitySettingsMap.at(format)).toInt();
    return qualityValuesMap.at(preset).at(format);
}

bool Settings::lossless(FileFormat format) const
{
    const QualityPreset preset = currentPreset();
    if (preset == Manual)
        return QSettings().value(losslessSettingsMap.at(format)).toBool();
    return losslessValuesMap.at(preset).at(format);
}

void Settings::enterManual()
{
    // Entering Manual seeds the other manual values before the caller's one
    // is stored.
    if (currentPreset() != Manual)
        m_qualityPresets->setIndex(Manual);
}

void Settings::setQuality(FileFormat format, double value, bool switchToManual)
{
    const QString& key = qualitySettingsMap.at(format);
    if (switchToManual)
        enterManual();
    QSettings().setValue(key, value);
    emitQualityChanged(format);
}

void Settings::setLossless(FileFormat format, bool value, bool switchToManual)
{
    const QString& key = losslessSettingsMap.at(format);
    if (switchToManual)
        enterManual();
    QSettings().setValue(key, value);
    emitLosslessChanged(format);
}

void Settings::onQualityPresetChanged(int previousPresetIndex)
{
    QSettings settings;
    settings.setValue(presetIndexKey, m_qualityPresets->index());

    // Manual brings back what the user set the last time; only values never
    // set start from the preset just left.
    // -1 (no preset before) is not a QualityPreset value: never cast it.
    const bool leftAPreset = previousPresetIndex >= Soft && previousPresetIndex <= Manual;
    const auto left = leftAPreset ? qualityValuesMap.find(static_cast<QualityPreset>(previousPresetIndex))
                                  : qualityValuesMap.end();
    if (currentPreset() == Manual && left != qualityValuesMap.end()) {
        for (const auto& [format, value] : left->second) {
            if (!settings.contains(qualitySettingsMap.at(format)))
                setQuality(format, value, false);
        }
        for (const auto& [format, value] : losslessValuesMap.at(left->first)) {
            if (!settings.contains(losslessSettingsMap.at(format)))
                setLossless(format, value, false);
        }
    }

    emit qualityPngChanged();
    emit qualityJpegChanged();
    emit qualityWebpChanged();
    emit qualityHeicChanged();
    emit qualityPdfChanged();
    emit webpOptimizationChanged();
    emit pngOptimizationChanged();
    emit heicOptimizationChanged();
}

void Settings::emitQualityChanged(FileFormat format)
{
    switch (format) {
    case Png:
        emit qualityPngChanged();
        break;
    case Jpeg:
        emit qualityJpegChanged();
        break;
    case WebP:
        emit qualityWebpChanged();
        break;
    case Heic:
        emit qualityHeicChanged();
        break;
    case Pdf:
        emit qualityPdfChanged();
        break;
    default:
        break;
    }
}

void Settings::emitLosslessChanged(FileFormat format)
{
    switch (format) {
    case Png:
        emit pngOptimizationChanged();
        break;
    case WebP:
        emit webpOptimizationChanged();
        break;
    case Heic:
        emit heicOptimizationChanged();
        break;
    default:
        break;
    }
}

std::unique_ptr<AppUtils::Qml::SettingsViewModel::Restorer> Settings::cascadeRestore(QSettings& settings)
{
    return std::make_unique<Restorer>(settings, this);
}

}  // namespace ViewModel
