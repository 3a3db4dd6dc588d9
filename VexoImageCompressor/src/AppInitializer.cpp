#include <VexoImageCompressor/AppInitializer.h>

#include <malloc.h>

#include <QStandardPaths>

#include <base/FileSystem.h>
#include <base/NetworkReachability.h>
#include <feedback/Links.h>
#include <feedback/MessageCenter.h>
#include <mvvm/Dialog.h>
#include <notification/Center.h>
#include <SoftwareUpdate/Manager.h>
#include <VexoImageCompressor/ApplicationLinks.h>
#include <VexoImageCompressor/Main.h>
#include <VexoImageCompressor/MetaTypeInit.h>

namespace VexoImageCompressor {

namespace {

const ::MetaTypeInit s_productMetaTypes;

}  // namespace

AppInitializer::AppInitializer(const QString& mainQml, const AppUtils::ApplicationDesc& desc,
                               marlo::http::HttpApplicationContext& httpContext,
                               const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool)
    : Vexo::Qml::AppInitializer(mainQml, desc, httpContext, requestsPool,
                                Base::FileSystem::location(QStandardPaths::MoviesLocation, false, false))
{
    Feedback::Links::reset(std::make_unique<ApplicationLinks>());
    // Pictures come and go in blocks of megabytes. With glibc's moving
    // threshold they end up in the threads' arenas, which keep them long
    // after a batch; blocks from 4 MiB up are taken from the system and
    // handed back to it directly.
    ::mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    // glibc gives each thread that meets a busy arena one of its own, up to
    // eight per processor, and each reserves 64 MiB of address space: the
    // encoders' worker threads alone reserved gigabytes for a few hundred
    // megabytes in use, and a process under an address-space limit ran out.
    // Pictures come from the system anyway (above); a few arenas serve the
    // rest.
    ::mallopt(M_ARENA_MAX, 4);
}

AppInitializer::~AppInitializer() = default;

AppUtils::ApplicationDesc AppInitializer::applicationDesc()
{
    AppUtils::ApplicationDesc desc;
    desc.organizationName = QStringLiteral("vexoapps.com");
    desc.applicationName = QStringLiteral("Vexo Image Compressor");
    desc.applicationVersion = QStringLiteral("1.5.0.0280");
    desc.applicationId = QStringLiteral("vexoimagecompressor");
    desc.shortApplicationId = QStringLiteral("imagecompressor");
    desc.translationName = QStringLiteral("vexoImageCompressor");
    desc.urlSource = QStringLiteral("imagecompressor");
    desc.singleInstanceKey = QStringLiteral("VEXOIMAGECOMPRESSOR");
    desc.windowIcon = QStringLiteral(":/image/application-icon.ico");
    desc.agreementVersion = 1;
    desc.installerId = QStringLiteral("5f3c2a71-8e4d-4b9a-a6c2-1d7e9b0f4c38");
    return desc;
}

std::unique_ptr<AppUtils::Qml::MainViewModel> AppInitializer::initMainViewModel(
    const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
    std::unique_ptr<Feedback::MessageCenter> messageCenter)
{
    return std::make_unique<ViewModel::Main>(updateManager, requestsPool(), std::move(messageCenter));
}

void AppInitializer::initVexoAppSingletons()
{
    Notification::Center::instance()->setAudioFilePath(QString::fromLatin1(alertSound));
    if (!Base::NetworkReachability::instance())
        Base::NetworkReachability::create(httpContext(), QStringList());
}

void AppInitializer::initImageCompressorDialog()
{
    Mvvm::Qml::Dialog::addQmlComponentContextProperty(QStringLiteral("themeContext"), QString::fromLatin1(themeUrl));
}

void AppInitializer::initVexoAppResources()
{
    initImageCompressorDialog();
}

}  // namespace VexoImageCompressor
