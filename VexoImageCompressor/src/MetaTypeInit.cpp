/*
 * Loads the product's resource bundles and arranges QML and meta-type registration for the view
 * models. The constructor acts only on its first call, even across threads: it initialises
 * resources at once and queues registerTypes as a QCoreApplication pre-routine, which Qt calls
 * when the application object is built. registerTypes counts every call, which registrationRuns
 * reports, but registers only the first time.
 */
#include <VexoImageCompressor/MetaTypeInit.h>

#include <atomic>

#include <QCoreApplication>
#include <QtQml>

#include <VexoImageCompressor/AdvancedCompressingSettings.h>
#include <VexoImageCompressor/MediaItem.h>
#include <VexoImageCompressor/Settings.h>

// The product's pictures, sound and QML; the static objects of their units
// register them at start, naming them here keeps them linked.
static void initProductResources()
{
    Q_INIT_RESOURCE(AppIcon);
    Q_INIT_RESOURCE(Audio);
    Q_INIT_RESOURCE(Image);
    Q_INIT_RESOURCE(Qml);
}

namespace {

int s_runs = 0;

void registerTypes()
{
    // Counted before the guard, so repeat calls still show in registrationRuns.
    ++s_runs;
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    constexpr const char* uri = "marlo.application";
    qRegisterMetaType<ViewModel::MediaItem*>("MediaItem *");
    // Uncreatable: QML can use the type's properties and enums, but creating one fails with this
    // message.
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
    // exchange returns the old value, so exactly one caller ever proceeds.
    if (scheduled.exchange(true))
        return;
    initProductResources();
    qAddPreRoutine(registerTypes);
}

int MetaTypeInit::registrationRuns()
{
    return s_runs;
}
