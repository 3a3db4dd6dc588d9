#include <vexo/Hosts.h>

#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <base/Log.h>

namespace Vexo::Hosts {

namespace {

// Why the root a setting names is not taken; empty when it is.
QString refusal(const QString& value)
{
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid())
        return QStringLiteral("it is not an address");
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return QStringLiteral("it is neither http nor https");
    if (!url.userInfo().isEmpty())
        return QStringLiteral("it carries a user name or password");
    if (url.host().isEmpty())
        return QStringLiteral("it names no host");
    if (!url.path().isEmpty() || url.hasQuery() || url.hasFragment())
        return QStringLiteral("it has a path, query or fragment after the host");
    return {};
}

QString configured(const char* key, const char* builtIn)
{
    QString value = QSettings().value(QLatin1String(key)).toString().trimmed();
    while (value.endsWith('/'))
        value.chop(1);
    if (value.isEmpty())
        return QString::fromLatin1(builtIn);
    const QString why = refusal(value);
    if (why.isEmpty())
        return value;
    // The value itself may hold a password: only the reason is written.
    Base::Log::warning(QStringLiteral("Hosts"), QStringLiteral("The setting %1 is refused (%2); %3 is used instead")
                                                    .arg(QLatin1String(key), why, QLatin1String(builtIn)));
    return QString::fromLatin1(builtIn);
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
