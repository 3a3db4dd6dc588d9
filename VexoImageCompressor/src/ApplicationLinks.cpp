/*
 * Builds the application's web addresses from the shared host names. Each getter joins a host and
 * a fixed path once, in a function-local static, and returns that string on every later call. The
 * help and tutorial getters pass their cached base through withLocale on each call, so only the
 * base is fixed.
 */
#include <VexoImageCompressor/ApplicationLinks.h>

#include <vexo/Hosts.h>

namespace VexoImageCompressor {

QString ApplicationLinks::downloadXmlUrl()
{
    // The static is set on the first call, so the download host is read only once per process.
    static const QString address = Vexo::Hosts::downloadServer() + QStringLiteral("/app/appcast/imagecompressor.xml");
    return address;
}

QString ApplicationLinks::webHelpUrl()
{
    static const QString address = Vexo::Hosts::webSite() + QStringLiteral("/help");
    return withLocale(address);
}

QString ApplicationLinks::webMessagesUrl()
{
    static const QString address = Vexo::Hosts::downloadServer() + QStringLiteral("/app/messages/imagecompressor.xml");
    return address;
}

QString ApplicationLinks::webNewsUrl()
{
    static const QString address = Vexo::Hosts::downloadServer() + QStringLiteral("/app/news/imagecompressor.json");
    return address;
}

QString ApplicationLinks::crashServerUrl()
{
    // Joins crash host, "/api/", project name and path, then appends the key as the query value.
    static const QString address = Vexo::Hosts::crashServer() + QStringLiteral("/api/")
        + QLatin1String(Vexo::Hosts::crashProject) + QStringLiteral("/security/?sentry_key=") + Vexo::Hosts::crashKey();
    return address;
}

QString ApplicationLinks::crashSettingsUrl()
{
    static const QString address =
        Vexo::Hosts::downloadServer() + QStringLiteral("/app/settings/vexoimagecompressor.crash.json");
    return address;
}

QString ApplicationLinks::webVideoTutorial()
{
    static const QString address = Vexo::Hosts::webSite() + QStringLiteral("/help");
    return withLocale(address);
}

QString ApplicationLinks::webAdvertisementUrl()
{
    static const QString address =
        Vexo::Hosts::downloadServer() + QStringLiteral("/app/advertisement/imagecompressor.xml");
    return address;
}

}  // namespace VexoImageCompressor
