#include <vexo/QmlAppInitializer.h>

#include <atomic>

#include <QCoreApplication>

#include <advertisement/Advertisement.h>
#include <apputils/QmlMetaTypeInit.h>
#include <feedback/Identifiers.h>
#include <gui/QmlMetaTypeInit.h>
#include <mvvm/Dialog.h>
#include <notification/MetaTypeInit.h>
#include <recommendation/RecommendationService.h>
#include <vexo/ApplicationLinks.h>

// In the order the family registers them.
static void initFamilyResources()
{
    Q_INIT_RESOURCE(AppUtilsQml);
    Q_INIT_RESOURCE(NotificationQml);
    Q_INIT_RESOURCE(TulipQml);
    Q_INIT_RESOURCE(VexoQml);
    Q_INIT_RESOURCE(VexoGui);
    Q_INIT_RESOURCE(TulipImg);
    Q_INIT_RESOURCE(VexoImg);
}

namespace Vexo {

MetaTypeInit::MetaTypeInit()
{
    static std::atomic<bool> initialized{false};
    initialized.store(true);
}

}  // namespace Vexo

namespace Vexo::Qml {

namespace {

const Vexo::MetaTypeInit s_vexoMetaTypes;
const Notification::MetaTypeInit s_notificationQml;

}  // namespace

AppInitializer::~AppInitializer() = default;

void AppInitializer::initVexoResources()
{
    initFamilyResources();
}

void AppInitializer::initSpecificLogging()
{
    initVexoAppLogging();
}

void AppInitializer::initSpecificSingletons()
{
    Vexo::ApplicationLinks* links = Vexo::ApplicationLinks::instance();
    const QString feed = links ? links->webAdvertisementUrl() : QString();
    if (!Feedback::Advertisement::instance())
        Feedback::Advertisement::create(httpContext(), m_shortApplicationId, m_applicationVersion, feed);
    Recommendation::RecommendationService::initialize(requestsPool(), Feedback::User::identifier(),
                                                      QCoreApplication::applicationName(), appVersionWithSuffix());
    initVexoAppSingletons();
}

void AppInitializer::initVexoDialog()
{
    Mvvm::Qml::Dialog::addImportPath(QString::fromLatin1(AppUtils::Qml::MetaTypeInit::importPath));
    Mvvm::Qml::Dialog::addImportPath(QString::fromLatin1(Notification::MetaTypeInit::importPath));
    Mvvm::Qml::Dialog::addImportPath(QString::fromLatin1(Gui::Qml::MetaTypeInit::tulipImportPath));
    Mvvm::Qml::Dialog::addImportPath(QString::fromLatin1(importPath));
    Mvvm::Qml::Dialog::addQmlComponentContextProperty(QStringLiteral("themeContext"),
                                                      QString::fromLatin1(tulipThemeUrl));
}

void AppInitializer::initSpecificQmlResources()
{
    initVexoResources();
    initVexoDialog();
    initVexoAppResources();
}

void AppInitializer::beforeSpecificQmlApplicationCreated()
{
    beforeSpecificVexoApplicationCreated();
}

}  // namespace Vexo::Qml
