#pragma once

// The links every product of the family shares; a product adds its own.

#include <feedback/Links.h>

namespace Vexo {

class ApplicationLinks : public virtual Feedback::Links {
public:
    // The installed table when it is one of the family's, else null.
    static ApplicationLinks* instance();

    QString mailSupport() override;
    QString webUrl() override;
    QString webCopyrightUrl() override;
    QString webThanksUrl() override;
    QString webFeedbackUrl() override;
    QString webTwitterUrl() override;
    QString webYouTubeUrl() override;
    QString webRedditUrl() override;
    QString webTrustPilotUrl() override;
    QString webPrivacyUrl() override;
    QString socialUrl() override;
    QString socialReferrerUrl() override;
    QString socialViaUrl() override;

    virtual QString webVideoTutorial() = 0;
    virtual QString webAdvertisementUrl() = 0;

protected:
    // url with the common parameters and the interface language; empty
    // while the parameters do not exist.
    static QString withLocale(const QString& url);
};

}  // namespace Vexo
