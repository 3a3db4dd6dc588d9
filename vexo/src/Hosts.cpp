#include <vexo/Hosts.h>

#include <QSettings>
#include <QUrl>

namespace Vexo::Hosts {

namespace {

QString configured(const char* key, const char* builtIn)
{
    QString value = QSettings().value(QLatin1String(key)).toString().trimmed();
    while (value.endsWith('/'))
        value.chop(1);
    const QUrl url(value, QUrl::StrictMode);
    const bool usable = url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty() && url.path().isEmpty() && !url.hasQuery() && !url.hasFragment()
        && url.userInfo().isEmpty();
    return usable ? value : QString::fromLatin1(builtIn);
}

}  // namespace

QString webSite()
{
    static const QString root = configured(webSiteKey, defaultWebSite);
    return root;
}

QString downloadServer()
{
    static const QString root = configured(downloadServerKey, defaultDownloadServer);
    return root;
}

QString feedbackSite()
{
    static const QString root = configured(feedbackSiteKey, defaultFeedbackSite);
    return root;
}

QString crashServer()
{
    static const QString root = configured(crashServerKey, defaultCrashServer);
    return root;
}

}  // namespace Vexo::Hosts
