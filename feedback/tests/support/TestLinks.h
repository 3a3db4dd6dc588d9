/*
 * Gives each Links address a fixed value under .test hosts, plus a mailto address and a bare name.
 * The thanks and feedback addresses are public fields that a test may change, and each call
 * returns their current value. An optional callback runs when the object is destroyed, so a test
 * can see when the instance it handed to Links::reset is dropped.
 */
#pragma once

// A link table of the tests' own: every address under .test hosts.

#include <functional>

#include <feedback/Links.h>

namespace marlo::test {

class TestLinks : public Feedback::Links {
public:
    ~TestLinks() override
    {
        // Checked first, since calling an empty std::function throws.
        if (onDestroyed)
            onDestroyed();
    }

    std::function<void()> onDestroyed;
    // RunLoggerTest expects the opened page to be this address followed by "&install=first" or
    // "&install=update".
    QString thanks = QStringLiteral("https://vexo.test/thanks-for-installing?source=imagecompressor");
    QString feedback = QStringLiteral("https://feedback.vexo.test/?source=imagecompressor");

    QString downloadXmlUrl() override { return QStringLiteral("https://vexo.test/appcast.xml"); }
    QString mailSupport() override { return QStringLiteral("mailto:support@vexo.test"); }
    QString webUrl() override { return QStringLiteral("https://vexo.test/"); }
    QString webCopyrightUrl() override { return QStringLiteral("https://vexo.test/"); }
    QString webHelpUrl() override { return QStringLiteral("https://vexo.test/help"); }
    QString webThanksUrl() override { return thanks; }
    QString webFeedbackUrl() override { return feedback; }
    QString webMessagesUrl() override { return QStringLiteral("https://vexo.test/messages.xml"); }
    QString webNewsUrl() override { return QStringLiteral("https://vexo.test/news.json"); }
    QString webTwitterUrl() override { return QStringLiteral("https://social.test/vexo"); }
    QString webYouTubeUrl() override { return QStringLiteral("https://video.test/vexo"); }
    QString webRedditUrl() override { return QStringLiteral("https://forum.test/vexo"); }
    QString webTrustPilotUrl() override { return QStringLiteral("https://reviews.test/vexo"); }
    QString webPrivacyUrl() override { return QStringLiteral("https://vexo.test/privacy"); }
    QString socialUrl() override { return QStringLiteral("https://vexo.test/"); }
    QString socialReferrerUrl() override { return QStringLiteral("https://vexo.test/"); }
    // This one is a bare name, not an address.
    QString socialViaUrl() override { return QStringLiteral("vexo"); }
    QString crashServerUrl() override { return QStringLiteral("https://crash.vexo.test/"); }
    QString crashSettingsUrl() override { return QStringLiteral("https://crash.vexo.test/settings"); }
};

}  // namespace marlo::test
