#include <VexoImageCompressor/ApplicationLinks.h>

#include <QRegularExpression>
#include <QSettings>

#include <base/Log.h>
#include <feedback/UrlParams.h>
#include <vexo/Hosts.h>

namespace VexoImageCompressor {

namespace {

QString withLocale(const QString& url)
{
    return Feedback::UrlParams::addParams(url, Feedback::UrlParams::LocaleOption);
}

QString crashKey()
{
    const QString key = QSettings().value(QLatin1String(Vexo::Hosts::crashKeyKey)).toString();
    static const QRegularExpression valid(QStringLiteral("\\A[0-9a-f]{32}\\z"));
    if (valid.match(key).hasMatch())
        return key;
    // The value itself is a secret: it stays out of the log.
    if (!key.isEmpty())
        Base::Log::warning(QStringLiteral("ApplicationLinks"),
                           QStringLiteral("The crash report key is not 32 hexadecimal digits; the placeholder is used"));
    return QLatin1String(Vexo::Hosts::crashKeyPlaceholder);
}

}  // namespace

QString ApplicationLinks::downloadXmlUrl()
{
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
    static const QString address = Vexo::Hosts::crashServer() + QStringLiteral("/api/")
        + QLatin1String(Vexo::Hosts::crashProject) + QStringLiteral("/security/?sentry_key=") + crashKey();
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
