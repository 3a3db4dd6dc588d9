#include <vexo/Hosts.h>

#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <base/Log.h>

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

QString crashKey()
{
    const QString key = QSettings().value(QLatin1String(crashKeyKey)).toString();
    static const QRegularExpression valid(QStringLiteral("\\A[0-9a-f]{32}\\z"));
    if (valid.match(key).hasMatch())
        return key;
    if (!key.isEmpty())
        Base::Log::warning(QStringLiteral("Hosts"),
                           QStringLiteral("The crash report key is not 32 hexadecimal digits; the placeholder is used"));
    return QLatin1String(crashKeyPlaceholder);
}

}  // namespace Vexo::Hosts
