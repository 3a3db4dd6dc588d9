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
    // The key is Vexo::Hosts::crashKey().
    QString crashServerUrl() override;
    QString crashSettingsUrl() override;

    QString webVideoTutorial() override;
    QString webAdvertisementUrl() override;
};

}  // namespace VexoImageCompressor
