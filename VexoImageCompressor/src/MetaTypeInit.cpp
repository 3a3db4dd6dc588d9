#include <VexoImageCompressor/MetaTypeInit.h>

#include <atomic>

#include <QCoreApplication>
#include <QtQml>

#include <VexoImageCompressor/AdvancedCompressingSettings.h>
#include <VexoImageCompressor/MediaItem.h>
#include <VexoImageCompressor/Settings.h>

namespace {

int s_runs = 0;

void registerTypes()
{
    ++s_runs;
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    constexpr const char* uri = "marlo.application";
    qRegisterMetaType<ViewModel::MediaItem*>("MediaItem *");
    qmlRegisterUncreatableType<ViewModel::MediaItem>(uri, 1, 0, "MediaItemViewModel",
                                                     QStringLiteral("Cant'create MediaItemViewModel!"));
    qRegisterMetaType<ViewModel::MediaItem::State>();
    qRegisterMetaType<ViewModel::MediaItem::Error>();
    qRegisterMetaType<ViewModel::Settings*>("Settings *");
    qmlRegisterUncreatableType<ViewModel::Settings>(uri, 1, 0, "SettingsViewModel",
                                                    QStringLiteral("Cant'create SettingsViewModel!"));
    qRegisterMetaType<ViewModel::AdvancedCompressingSettings*>("AdvancedCompressingSettings *");
    qmlRegisterUncreatableType<ViewModel::AdvancedCompressingSettings>(
        uri, 1, 0, "AdvancedCompressingSettings", QStringLiteral("Cant'create AdvancedCompressingSettings!"));
}

}  // namespace

MetaTypeInit::MetaTypeInit()
{
    static std::atomic<bool> scheduled{false};
    if (scheduled.exchange(true))
        return;
    qAddPreRoutine(registerTypes);
}

int MetaTypeInit::registrationRuns()
{
    return s_runs;
}
