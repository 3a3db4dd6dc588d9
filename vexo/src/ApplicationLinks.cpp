#include <vexo/ApplicationLinks.h>

#include <vexo/Hosts.h>

#include <feedback/UrlParams.h>

namespace Vexo {

QString ApplicationLinks::withLocale(const QString& url)
{
    return Feedback::UrlParams::addParams(url, Feedback::UrlParams::LocaleOption);
}

ApplicationLinks* ApplicationLinks::instance()
{
    return dynamic_cast<ApplicationLinks*>(Feedback::Links::instance());
}

QString ApplicationLinks::mailSupport()
{
    static const QString address = QStringLiteral("mailto:") + QLatin1String(Hosts::supportMail);
    return address;
}

QString ApplicationLinks::webUrl()
{
    static const QString address = Hosts::webSite();
    return withLocale(address);
}

QString ApplicationLinks::webCopyrightUrl()
{
    static const QString address = Hosts::webSite();
    return address;
}

QString ApplicationLinks::webThanksUrl()
{
    static const QString address = Hosts::webSite() + QStringLiteral("/thanks-for-installing");
    return withLocale(address);
}

QString ApplicationLinks::webFeedbackUrl()
{
    static const QString address = Hosts::feedbackSite();
    return withLocale(address);
}

QString ApplicationLinks::webTwitterUrl()
{
    static const QString address = QLatin1String(Hosts::twitterPage);
    return address;
}

QString ApplicationLinks::webYouTubeUrl()
{
    static const QString address = QLatin1String(Hosts::youTubeChannel);
    return address;
}

QString ApplicationLinks::webRedditUrl()
{
    static const QString address = QLatin1String(Hosts::redditForum);
    return address;
}

QString ApplicationLinks::webTrustPilotUrl()
{
    static const QString address = QLatin1String(Hosts::trustPilotPage);
    return address;
}

QString ApplicationLinks::webPrivacyUrl()
{
    static const QString address = Hosts::webSite() + QStringLiteral("/privacy");
    return withLocale(address);
}

QString ApplicationLinks::socialUrl()
{
    static const QString address = Hosts::webSite() + QLatin1Char('/');
    return address;
}

QString ApplicationLinks::socialReferrerUrl()
{
    return socialUrl();
}

QString ApplicationLinks::socialViaUrl()
{
    static const QString account = QLatin1String(Hosts::socialAccount);
    return account;
}

}  // namespace Vexo
