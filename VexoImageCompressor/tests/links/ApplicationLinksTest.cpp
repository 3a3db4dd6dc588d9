/*
 * Checks the product's addresses once they are installed as the process-wide link provider. The
 * first test reads every getter before any URL parameters exist and then after they are made for
 * two locales. Only the addresses marked as locale-bearing change: they are empty at first, then
 * carry the source and, for a non-English locale, a redirect locale. The second test stores a
 * crash key in settings before the links are built and expects the key inside the crash address
 * but never in the captured log. The fixture gives each test its own organisation and application
 * names, so `QSettings` reads a store of its own. TearDown deletes both global objects so the next
 * test starts without them.
 */
#include <VexoImageCompressor/ApplicationLinks.h>

#include <QCoreApplication>
#include <QSettings>
#include <gtest/gtest.h>

#include <feedback/UrlParams.h>
#include <vexo/Hosts.h>

#include "support/LogCapture.h"

namespace {

using Links = VexoImageCompressor::ApplicationLinks;

// The fixture sets the names that `QSettings` uses to find its store, so the key written below
// lands in a store that only this test reads.
class ProductLinks : public testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("ProductLinksOrg"));
        QCoreApplication::setApplicationName(QStringLiteral("ProductLinksApp"));
    }
    void TearDown() override
    {
        // Both globals are process-wide. Deleting the URL parameters and clearing the link
        // provider keeps one test's state out of the next.
        Feedback::UrlParams::deleter();
        Feedback::Links::reset(nullptr);
    }
};

TEST_F(ProductLinks, AddressesAreExactAndOnlyLocaleMarkedOnesCarryParameters)
{
    // The provider is installed through the `Feedback` interface and read back through the `Vexo`
    // one. The `dynamic_cast` proves that both interfaces reach the same object.
    Feedback::Links::reset(std::make_unique<Links>());
    auto* installed = dynamic_cast<Links*>(Vexo::ApplicationLinks::instance());
    ASSERT_NE(installed, nullptr);
    Links& links = *installed;

    using Getter = QString (Links::*)();
    // Each address is called through a member pointer. `withLocale` marks the addresses whose text
    // depends on the URL parameters.
    struct Address {
        const char* name;
        Getter getter;
        QString plain;
        bool withLocale;
    };
    // The crash address ends in the placeholder that the hosts header defines, because no key is
    // stored in this test's settings.
    const QString placeholderKey = QString::fromLatin1(Vexo::Hosts::crashKeyPlaceholder);
    const Address addresses[] = {
        {"downloadXmlUrl", &Links::downloadXmlUrl, "https://download.vexoapps.com/app/appcast/imagecompressor.xml", false},
        {"webHelpUrl", &Links::webHelpUrl, "https://www.vexoapps.com/help", true},
        {"webMessagesUrl", &Links::webMessagesUrl, "https://download.vexoapps.com/app/messages/imagecompressor.xml",
         false},
        {"webNewsUrl", &Links::webNewsUrl, "https://download.vexoapps.com/app/news/imagecompressor.json", false},
        {"crashServerUrl", &Links::crashServerUrl,
         "https://crash.vexoapps.com/api/42/security/?sentry_key=" + placeholderKey, false},
        {"crashSettingsUrl", &Links::crashSettingsUrl,
         "https://download.vexoapps.com/app/settings/vexoimagecompressor.crash.json", false},
        {"webVideoTutorial", &Links::webVideoTutorial, "https://www.vexoapps.com/help", true},
        {"webAdvertisementUrl", &Links::webAdvertisementUrl,
         "https://download.vexoapps.com/app/advertisement/imagecompressor.xml", false},
        {"webUrl (family)", &Links::webUrl, "https://www.vexoapps.com", true},
    };

    // Before the parameters exist the locale-marked ones are empty.
    for (const Address& a : addresses)
        EXPECT_EQ((links.*a.getter)(), a.withLocale ? QString() : a.plain) << a.name;

    struct Language {
        const char* locale;
        QString parameters;
    };
    // Worked case: "en" adds only the source, while "fr_FR" also adds `redirect-locale=fr`,
    // keeping only the language part of the locale.
    const Language languages[] = {
        {"en", "?source=imagecompressor"},
        {"fr_FR", "?source=imagecompressor&redirect-locale=fr"},
    };
    for (const Language& language : languages) {
        // The third argument is left empty. Only the source and the locale are checked here.
        Feedback::UrlParams::create(QStringLiteral("imagecompressor"), QString::fromLatin1(language.locale), QString());
        for (const Address& a : addresses)
            EXPECT_EQ((links.*a.getter)(), a.withLocale ? a.plain + language.parameters : a.plain)
                << a.name << " " << language.locale;
        // The parameters are deleted after each language, so the next pass starts, as the first
        // did, with none in place.
        Feedback::UrlParams::deleter();
    }
}

// The address is built once per process: the setting is in place first.
TEST_F(ProductLinks, CrashAddressCarriesTheKeyOfItsSetting)
{
    QSettings settings;
    settings.setValue(QLatin1String(Vexo::Hosts::crashKeyKey), QStringLiteral("0123456789abcdef0123456789abcdef"));
    // The key is written to the store before `Links` is constructed, because the crash address is
    // built only once.
    settings.sync();
    // The capture collects the log records made while the links are built and read, so the loop
    // below can search every one of them.
    marlo::test::LogCapture log;
    Links links;
    EXPECT_EQ(links.crashServerUrl(),
              "https://crash.vexoapps.com/api/42/security/?sentry_key=0123456789abcdef0123456789abcdef");
    // The key's text must not appear in any log record, even though it does appear in the address
    // itself.
    for (const auto& record : log.records())
        EXPECT_EQ(record.message.find("0123456789abcdef"), std::string::npos) << record.message;
}

}  // namespace
