/*
 * Appends source, affiliate, locale and download query parameters to links, using the values held
 * by the single UrlParams instance.
 */
#include <feedback/UrlParams.h>

#include <QLocale>

namespace Feedback {

namespace {

// An empty value takes the system locale, so de_DE becomes de-DE and then de, while pt_BR becomes
// pt-BR and is kept whole because it matches pt-br ignoring case.
QString reduceLocale(QString locale)
{
    if (locale.isEmpty())
        locale = QLocale::system().name();
    locale.replace('_', '-');
    if (UrlParams::exceptionLanguages().contains(locale, Qt::CaseInsensitive))
        return locale;
    return locale.left(2);
}

}  // namespace

const QStringList& UrlParams::exceptionLanguages()
{
    static const QStringList languages{QStringLiteral("pt-br"), QStringLiteral("zh-cn"), QStringLiteral("zh-tw")};
    return languages;
}

UrlParams::UrlParams(const QString& source, const QString& locale, const QString& affiliate)
    : m_source(source)
    , m_locale(reduceLocale(locale))
    , m_affiliate(affiliate)
{
}

UrlParams::~UrlParams() = default;

QString UrlParams::addParams(const QString& url, Options options)
{
    // Without an instance the result is an empty string, not the url unchanged.
    const UrlParams* self = instance();
    if (!self)
        return {};

    QStringList parameters;
    if (!url.contains(QLatin1String("source=")))
        parameters << QStringLiteral("source=%1").arg(self->m_source);
    if (!self->m_affiliate.isEmpty() && !url.contains(QLatin1String("affiliate=")))
        parameters << QStringLiteral("affiliate=%1").arg(self->m_affiliate);
    if (options.testFlag(LocaleOption) && !self->m_locale.isEmpty() && self->m_locale != QLatin1String("en"))
        parameters << QStringLiteral("redirect-locale=%1").arg(self->m_locale);
    if (options.testFlag(DownloadOption))
        parameters << QStringLiteral("download=true");

    // Values go in as they are: the pages expect them unencoded.
    QString result = url;
    for (int i = 0; i < parameters.size(); ++i) {
        // The first added parameter opens the query with ? unless the url already has one; for
        // example source app and locale de on a bare url give url?source=app&redirect-locale=de.
        result += (i == 0 && !url.contains('?')) ? QLatin1Char('?') : QLatin1Char('&');
        result += parameters[i];
    }
    return result;
}

}  // namespace Feedback
