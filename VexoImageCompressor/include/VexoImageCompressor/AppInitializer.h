#pragma once

// The product's layer of the start-up chain: its links table, its theme, the
// notification sound, the network probe and the main view model.

#include <vexo/QmlAppInitializer.h>

namespace VexoImageCompressor {

class AppInitializer : public Vexo::Qml::AppInitializer {
public:
    static constexpr const char* themeUrl = "qrc:/Gui/Theme.qml";
    static constexpr const char* alertSound = ":/audio/alert.wav";

    // Installs the product's links table; the file dialogs start in the
    // user's movies folder.
    AppInitializer(const QString& mainQml, const AppUtils::ApplicationDesc& desc,
                   marlo::http::HttpApplicationContext& httpContext,
                   const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool);
    ~AppInitializer() override;

    // The descriptor of this product.
    static AppUtils::ApplicationDesc applicationDesc();

protected:
    std::unique_ptr<AppUtils::Qml::MainViewModel> initMainViewModel(
        const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
        std::unique_ptr<Feedback::MessageCenter> messageCenter) override;
    void initVexoAppSingletons() override;
    void initVexoAppResources() override;

    void initImageCompressorDialog();
};

}  // namespace VexoImageCompressor
