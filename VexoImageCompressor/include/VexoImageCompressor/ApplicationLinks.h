#pragma once

// The product's own links on top of the family's.

#include <vexo/ApplicationLinks.h>

namespace VexoImageCompressor {

class ApplicationLinks : public Vexo::ApplicationLinks {
public:
    QString downloadXmlUrl() override;
    QString webHelpUrl() override;
    QString webMessagesUrl() override;
    QString webNewsUrl() override;
    // The key comes from the setting "Crash/sentryKey" (32 lowercase
    // hexadecimal digits); without a valid one the shipped placeholder.
    QString crashServerUrl() override;
    QString crashSettingsUrl() override;

    QString webVideoTutorial() override;
    QString webAdvertisementUrl() override;
};

}  // namespace VexoImageCompressor
