#pragma once

// The product's table of web and service addresses. The application shell
// implements it and installs one instance at start-up; everyone else reads
// addresses through instance().

#include <memory>

#include <QString>

namespace Feedback {

class Links {
public:
    virtual ~Links();

    // Null until a table is installed; the caller does not own it.
    static Links* instance();
    // Installs links, deleting the table installed before.
    static void reset(std::unique_ptr<Links> links);

    virtual QString downloadXmlUrl() = 0;
    virtual QString mailSupport() = 0;
    virtual QString webUrl() = 0;
    virtual QString webCopyrightUrl() = 0;
    virtual QString webHelpUrl() = 0;
    virtual QString webThanksUrl() = 0;
    virtual QString webFeedbackUrl() = 0;
    virtual QString webMessagesUrl() = 0;
    virtual QString webNewsUrl() = 0;
    virtual QString webTwitterUrl() = 0;
    virtual QString webYouTubeUrl() = 0;
    virtual QString webRedditUrl() = 0;
    virtual QString webTrustPilotUrl() = 0;
    virtual QString webPrivacyUrl() = 0;
    virtual QString socialUrl() = 0;
    virtual QString socialReferrerUrl() = 0;
    virtual QString socialViaUrl() = 0;
    virtual QString crashServerUrl() = 0;
    virtual QString crashSettingsUrl() = 0;
};

}  // namespace Feedback
