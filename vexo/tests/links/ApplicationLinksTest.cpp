#include <vexo/ApplicationLinks.h>
#include <vexo/Hosts.h>

#include <QCoreApplication>
#include <QSettings>
#include <functional>
#include <gtest/gtest.h>

#include <feedback/UrlParams.h>

#include "support/LogCapture.h"
#include "support/TestLinks.h"

namespace {

// A product of the family with nothing of its own.
class FamilyOnly : public Vexo::ApplicationLinks {
public:
    QString downloadXmlUrl() override { return {}; }
    QString webHelpUrl() override { return {}; }
    QString webMessagesUrl() override { return {}; }
    QString webNewsUrl() override { return {}; }
    QString crashServerUrl() override { return {}; }
    QString crashSettingsUrl() override { return {}; }
    QString webVideoTutorial() override { return {}; }
    QString webAdvertisementUrl() override { return {}; }
};

using Getter = QString (Feedback::Links::*)();

struct Address {
    const char* name;
    Getter getter;
    // Without parameters; locale-marked ones get the common parameters.
    QString plain;
    bool withLocale;
};

std::vector<Address> familyAddresses(const QString& site, const QString& feedbackSite)
{
    using L = Feedback::Links;
    return {
        {"mailSupport", &L::mailSupport, "mailto:support@vexoapps.com", false},
        {"webUrl", &L::webUrl, site, true},
        {"webCopyrightUrl", &L::webCopyrightUrl, site, false},
        {"webThanksUrl", &L::webThanksUrl, site + "/thanks-for-installing", true},
        {"webFeedbackUrl", &L::webFeedbackUrl, feedbackSite, true},
        {"webTwitterUrl", &L::webTwitterUrl, "https://twitter.com/vexoapps", false},
        {"webYouTubeUrl", &L::webYouTubeUrl, "https://www.youtube.com/@vexoapps", false},
        {"webRedditUrl", &L::webRedditUrl, "https://www.reddit.com/r/vexoapps/", false},
        {"webTrustPilotUrl", &L::webTrustPilotUrl, "https://www.trustpilot.com/review/vexoapps.com", false},
        {"webPrivacyUrl", &L::webPrivacyUrl, site + "/privacy", true},
        {"socialUrl", &L::socialUrl, site + "/", false},
        {"socialReferrerUrl", &L::socialReferrerUrl, site + "/", false},
        {"socialViaUrl", &L::socialViaUrl, "vexoapps", false},
    };
}

class VexoLinks : public testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("VexoLinksOrg"));
        QCoreApplication::setApplicationName(QStringLiteral("VexoLinksApp"));
    }
    void TearDown() override
    {
        Feedback::UrlParams::deleter();
        Feedback::Links::reset(nullptr);
    }

    // Every family address for each language, read through the base table.
    void expectAddresses(const QString& site, const QString& feedbackSite)
    {
        Feedback::Links::reset(std::make_unique<FamilyOnly>());
        Feedback::Links* links = Feedback::Links::instance();
        struct Language {
            const char* locale;
            QString affiliate;
            QString parameters;
        };
        const Language languages[] = {
            {"en", "", "?source=imagecompressor"},
            {"en_US", "", "?source=imagecompressor"},
            {"de", "", "?source=imagecompressor&redirect-locale=de"},
            {"pt_BR", "a7", "?source=imagecompressor&affiliate=a7&redirect-locale=pt-BR"},
        };
        for (const Language& language : languages) {
            Feedback::UrlParams::create(QStringLiteral("imagecompressor"), QString::fromLatin1(language.locale),
                                        language.affiliate);
            for (const Address& a : familyAddresses(site, feedbackSite)) {
                const QString expected = a.withLocale ? a.plain + language.parameters : a.plain;
                EXPECT_EQ((links->*a.getter)(), expected) << a.name << " " << language.locale;
            }
            Feedback::UrlParams::deleter();
        }
    }
};

TEST_F(VexoLinks, AddressesAreExactAndOnlyLocaleMarkedOnesCarryParameters)
{
    expectAddresses(QStringLiteral("https://www.vexoapps.com"), QStringLiteral("https://feedback.vexoapps.com"));
}

TEST_F(VexoLinks, LocaleMarkedAddressesAreEmptyBeforeTheParametersExist)
{
    FamilyOnly links;
    for (const Address& a : familyAddresses(QStringLiteral("https://www.vexoapps.com"),
                                            QStringLiteral("https://feedback.vexoapps.com")))
        EXPECT_EQ((links.*a.getter)(), a.withLocale ? QString() : a.plain) << a.name;
}

TEST_F(VexoLinks, ServerRootsFollowTheirSettings)
{
    QSettings settings;
    settings.setValue(QLatin1String(Vexo::Hosts::webSiteKey), QStringLiteral("http://127.0.0.1:8080/"));
    settings.setValue(QLatin1String(Vexo::Hosts::feedbackSiteKey), QStringLiteral("https://[::1]:9443"));
    settings.setValue(QLatin1String(Vexo::Hosts::downloadServerKey), QStringLiteral("http://127.0.0.1:8081"));
    settings.setValue(QLatin1String(Vexo::Hosts::crashServerKey), QStringLiteral("http://127.0.0.2"));
    settings.sync();
    marlo::test::LogCapture log;
    expectAddresses(QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("https://[::1]:9443"));
    EXPECT_EQ(Vexo::Hosts::downloadServer(), QStringLiteral("http://127.0.0.1:8081"));
    EXPECT_EQ(Vexo::Hosts::crashServer(), QStringLiteral("http://127.0.0.2"));
    EXPECT_TRUE(log.containing("is refused").empty());
}

// Each refused root is logged with why, never with what it held.
TEST_F(VexoLinks, UnusableRootSettingsKeepTheBuiltInHostsAndSayWhy)
{
    QSettings settings;
    settings.setValue(QLatin1String(Vexo::Hosts::webSiteKey), QStringLiteral("file:///etc"));
    settings.setValue(QLatin1String(Vexo::Hosts::feedbackSiteKey), QStringLiteral("https://h.test/path?x=1"));
    settings.setValue(QLatin1String(Vexo::Hosts::downloadServerKey), QStringLiteral("not an address"));
    settings.setValue(QLatin1String(Vexo::Hosts::crashServerKey), QStringLiteral("https://user:secret@h.test"));
    settings.sync();
    marlo::test::LogCapture log;
    expectAddresses(QStringLiteral("https://www.vexoapps.com"), QStringLiteral("https://feedback.vexoapps.com"));
    EXPECT_EQ(Vexo::Hosts::downloadServer(), QString::fromLatin1(Vexo::Hosts::defaultDownloadServer));
    EXPECT_EQ(Vexo::Hosts::crashServer(), QString::fromLatin1(Vexo::Hosts::defaultCrashServer));

    const struct {
        const char* key;
        const char* why;
        const char* used;
    } refused[] = {
        {Vexo::Hosts::webSiteKey, "it is neither http nor https", Vexo::Hosts::defaultWebSite},
        {Vexo::Hosts::feedbackSiteKey, "it has a path, query or fragment after the host",
         Vexo::Hosts::defaultFeedbackSite},
        {Vexo::Hosts::downloadServerKey, "it is not an address", Vexo::Hosts::defaultDownloadServer},
        {Vexo::Hosts::crashServerKey, "it carries a user name or password", Vexo::Hosts::defaultCrashServer},
    };
    for (const auto& r : refused) {
        const std::string line = std::string("The setting ") + r.key + " is refused (" + r.why + "); " + r.used
            + " is used instead";
        EXPECT_EQ(log.count(line), 1u) << line;
        EXPECT_EQ(log.severityOf(line), static_cast<int>(boost::log::trivial::warning)) << line;
    }
    EXPECT_EQ(log.containing("is refused").size(), std::size(refused));
    EXPECT_TRUE(log.containing("secret").empty());
}

TEST_F(VexoLinks, InstanceIsTheInstalledTableOnlyWhenItIsTheFamilys)
{
    EXPECT_EQ(Vexo::ApplicationLinks::instance(), nullptr);

    Feedback::Links::reset(std::make_unique<marlo::test::TestLinks>());
    EXPECT_NE(Feedback::Links::instance(), nullptr);
    EXPECT_EQ(Vexo::ApplicationLinks::instance(), nullptr);

    auto family = std::make_unique<FamilyOnly>();
    FamilyOnly* raw = family.get();
    Feedback::Links::reset(std::move(family));
    EXPECT_EQ(Vexo::ApplicationLinks::instance(), raw);

    Feedback::Links::reset(nullptr);
    EXPECT_EQ(Vexo::ApplicationLinks::instance(), nullptr);
}

TEST_F(VexoLinks, CrashKeyComesFromItsSettingAndNeverReachesTheLog)
{
    const QString placeholder = QString::fromLatin1(Vexo::Hosts::crashKeyPlaceholder);
    const QString valid = QStringLiteral("0123456789abcdef0123456789abcdef");
    struct Case {
        const char* name;
        QVariant setting;
        QString key;
        bool warned;
    };
    const Case cases[] = {
        {"unset", QVariant(), placeholder, false},
        {"empty", QString(), placeholder, false},
        {"valid", valid, valid, false},
        {"upper case", valid.toUpper(), placeholder, true},
        {"31 digits", valid.left(31), placeholder, true},
        {"33 digits", valid + "0", placeholder, true},
        {"extra query", valid + "&x=1", placeholder, true},
        {"trailing line feed", valid + "\n", placeholder, true},
    };
    for (const Case& c : cases) {
        QSettings settings;
        if (c.setting.isValid())
            settings.setValue(QLatin1String(Vexo::Hosts::crashKeyKey), c.setting);
        else
            settings.remove(QLatin1String(Vexo::Hosts::crashKeyKey));
        settings.sync();

        marlo::test::LogCapture log;
        EXPECT_EQ(Vexo::Hosts::crashKey(), c.key) << c.name;
        EXPECT_EQ(log.containing("crash report key").size(), c.warned ? 1u : 0u) << c.name;
        const std::string secret = c.setting.toString().toStdString();
        for (const auto& record : log.records())
            EXPECT_TRUE(secret.empty() || record.message.find(secret) == std::string::npos) << c.name;
    }
}

}  // namespace
